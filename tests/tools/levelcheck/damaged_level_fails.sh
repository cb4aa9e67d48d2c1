#!/bin/bash
# levelcheck fails a level whose file is damaged instead of parking in the open yard it plays as,
# and names the file and the fault.
set -u
levelcheck=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$assets" "$work/assets"
sed -i 's/"parkedCars"/"parkedcars"/' "$work/assets/levels/beginner/04.json"
out=$("$levelcheck" --assets "$work/assets" --only beginner:4 --jobs 1 2>&1)
status=$?
echo "$out"
if [ "$status" -ne 1 ]; then
    echo "expected exit status 1, got $status"
    exit 1
fi
if ! grep -q "FAILED.*damaged: levels/beginner/04.json:[0-9]*:[0-9]*: unknown member \"parkedcars\"" <<<"$out"; then
    echo "no failure naming the file and the fault"
    exit 1
fi
