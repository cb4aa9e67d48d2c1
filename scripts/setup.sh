#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need, only those that are missing,
# so a second run costs a dpkg query and nothing more. `setup.sh web` adds what the browser build and
# its tests need: emscripten, Chromium, and a source entry for Debian's own archive, from which the
# browser build's libraries are built (scripts/web-deps.sh).
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config make
    libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
    libbullet-dev libsimdjson-dev libsqlite3-dev libglm-dev libstb-dev
    fonts-dejavu-core
    libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
    xvfb xauth
)
if [[ "${1:-}" == web ]]; then
    # dpkg-dev unpacks the source packages; tcl makes SQLite's one-file source; chromium runs the tests
    packages+=(emscripten binaryen dpkg-dev tcl python3 chromium)
fi

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    if [[ "$status" != "install ok installed" ]]; then
        missing+=("$p")
    fi
done

# The source entry: the same archive as the first Debian binary entry, for source packages.
source_entry=/etc/apt/sources.list.d/parkyard-debian-src.sources
need_sources=0
if [[ "${1:-}" == web ]] && ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then
    need_sources=1
fi

if [[ ${#missing[@]} -eq 0 && $need_sources -eq 0 ]]; then
    exit 0
fi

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
if [[ $need_sources -eq 1 ]]; then
    # deb822 files first (Debian 12), then one-line lists
    entry=$(awk 'BEGIN{RS=""} /Types:[^\n]*deb/ && /URIs:[^\n]*debian/ && !/debian-security/ {print; exit}' \
                /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
    if [[ -n $entry ]]; then
        text=$(printf '%s\n' "$entry" | grep -v '^#' | sed 's/^Types:.*/Types: deb-src/')
    else
        line=$(grep -h '^deb .*debian' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
               grep -v security | head -n 1 || true)
        [[ -n $line ]] || { echo "setup: no Debian archive entry to add a source entry for" >&2; exit 1; }
        source_entry=${source_entry%.sources}.list
        text=${line/#deb /deb-src }
    fi
    echo "setup: adding the source entry $source_entry"
    printf '%s\n' "$text" | "${as_root[@]}" tee "$source_entry" >/dev/null
fi
"${as_root[@]}" apt-get update -qq
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "setup: installing ${missing[*]}"
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
echo "setup: done"
