#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need, only those that are missing,
# so a second run costs a dpkg query and nothing more.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config make
    libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
    libbullet-dev libsimdjson-dev libsqlite3-dev libglm-dev libstb-dev
    fonts-dejavu-core
    libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
    xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    if [[ "$status" != "install ok installed" ]]; then
        missing+=("$p")
    fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

echo "setup: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "setup: these Debian packages are missing: ${missing[*]}" >&2
    echo "setup: run as root or install sudo, or install them yourself with apt-get install" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "setup: done"
