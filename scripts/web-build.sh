#!/usr/bin/env bash
# The browser build, start to end: the AI car's drives from the desktop release build, the web
# libraries (kept between builds, scripts/web-deps.sh), the game program through the web preset, and
# the site folder (scripts/web-site.sh). Says how long it took.
#
# Usage: scripts/web-build.sh [SITE_DIR]     (default build/web/site)
#
# PARKYARD_WEB_RECORDS=quick (CI) records only level 1's drives with the debug build's recorder,
# which `make test` has built already, instead of building the release preset for all twenty: the
# same drives for that level (physics repeats bit for bit), minutes sooner. The site then races the
# AI car on level 1 only.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
site=${1:-build/web/site}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
started=$(date +%s)

records=build/release/records/Resources
if [[ "${PARKYARD_WEB_RECORDS:-}" == quick && -x build/debug/tools/recorddrives/recorddrives ]]; then
    records=build/web/records/Resources
    [[ -f $records/VechicleRecordingData/dev/Level_1.json ]] ||
        build/debug/tools/recorddrives/recorddrives --out build/web/records --levels 1
else
    cmake --preset release >/dev/null
    cmake --build --preset release --target records -j "$jobs"
fi

PARKYARD_WEB_PREFIX=$(bash scripts/web-deps.sh | tail -n 1)
export PARKYARD_WEB_PREFIX
cmake --preset web >/dev/null
cmake --build --preset web --target parkyard -j "$jobs"

bash scripts/web-site.sh build/web/app "$records" "$site"
echo "web: built in $(($(date +%s) - started)) s; serve it with: python3 -m http.server -d $site 8000"
