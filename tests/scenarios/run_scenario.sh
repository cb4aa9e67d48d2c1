#!/usr/bin/env bash
# Runs one console script headless on a fresh data folder and checks its exit code and, when the
# script's header asks, a piece of its output; "# options: ..." adds options to the program's.
# "# assets: copy" runs the game on a copy of the assets (so that a recording run writes into the
# copy), and each "# file: SRC DEST" then puts SRC, relative to the script's folder, at DEST inside it.
set -uo pipefail
bin=$1
script=$2
want_exit=$(sed -n 's/^# exit: *\([0-9]*\).*/\1/p' "$script" | head -n 1)
want_output=$(sed -n 's/^# output: *//p' "$script" | head -n 1)
want_exit=${want_exit:-0}
read -r -a options <<<"$(sed -n 's/^# options: *//p' "$script" | head -n 1)"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
if grep -q '^# assets: *copy' "$script"; then
    here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
    cp -r "$here/../../assets" "$data/assets"
    options+=(--assets "$data/assets")
    while read -r src dest; do
        mkdir -p "$(dirname "$data/assets/$dest")"
        cp "$(dirname "$script")/$src" "$data/assets/$dest"
    done < <(sed -n 's/^# file: *//p' "$script")
fi
out=$("$bin" --headless --data-dir "$data" "${options[@]}" --script "$script" 2>&1)
code=$?
echo "$out"
if [[ "$code" != "$want_exit" ]]; then
    echo "scenario: exit code $code, expected $want_exit"
    exit 1
fi
if [[ -n "$want_output" && "$out" != *"$want_output"* ]]; then
    echo "scenario: the output lacks: $want_output"
    exit 1
fi
exit 0
