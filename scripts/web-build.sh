#!/usr/bin/env bash
# The browser build, start to end: the AI car's drives from the desktop release build, the web
# libraries (kept between builds, scripts/web-deps.sh), the game program through the web preset, and
# the site folder (scripts/web-site.sh). Says how long it took.
#
# Usage: scripts/web-build.sh [SITE_DIR]     (default build/web/site)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
site=${1:-build/web/site}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
started=$(date +%s)

cmake --preset release >/dev/null
cmake --build --preset release --target records -j "$jobs"

PARKYARD_WEB_PREFIX=$(bash scripts/web-deps.sh | tail -n 1)
export PARKYARD_WEB_PREFIX
cmake --preset web >/dev/null
cmake --build --preset web --target parkyard -j "$jobs"

bash scripts/web-site.sh build/web/app build/release/records/Resources "$site"
echo "web: built in $(($(date +%s) - started)) s; serve it with: python3 -m http.server -d $site 8000"
