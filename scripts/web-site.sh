#!/usr/bin/env bash
# Puts the browser build together in one folder any static web server can serve: the page, the
# program and its data, the AI car's drives in a package of their own (fetched once the menu shows),
# the icons, the manifest and the offline worker stamped with this build.
#
# Usage: scripts/web-site.sh PROGRAM_DIR RECORDS_DIR SITE_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
program=$(cd "$1" && pwd) site=$3
records=$(cd "$2" 2>/dev/null && pwd) || { echo "web-site: no AI drives in $2; the desktop release build makes them (records target)" >&2; exit 1; }
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

for f in parkyard.js parkyard.wasm parkyard.data; do
    [[ -f $program/$f ]] || { echo "web-site: $program/$f is missing; build the web preset first" >&2; exit 1; }
done

rm -rf "$site.new"
mkdir -p "$site.new/icons"
cp "$program"/parkyard.{js,wasm,data} "$here"/web/{index.html,page.js,page.css,manifest.webmanifest} "$site.new/"
python3 "$here/web/make_icon.py" "$site.new/icons" 192 512

# the drives keep their path under the resources' second folder, as on the desktop
packager=$(dirname "$(readlink -f "$(command -v emcc)")")/tools/file_packager.py
[[ -f $packager ]] || packager=/usr/share/emscripten/tools/file_packager.py
# (its reminder to build the program with a file system is for programs that have none; ours has)
(cd "$site.new" && python3 "$packager" records.data --preload "$records@/records/Resources" \
    --js-output=records.js 2>&1 >/dev/null | { grep -v "FORCE_FILESYSTEM" || true; } >&2)

build=$(cat "$site.new"/{parkyard.js,parkyard.wasm,page.js,page.css,index.html,records.js} | sha256sum | cut -c1-12)
sed "s/@BUILD@/$build/" "$here/web/sw.js" >"$site.new/sw.js"

rm -rf "$site"
mv "$site.new" "$site"
echo "web-site: $site (build $build)"
