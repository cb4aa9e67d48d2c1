#!/usr/bin/env bash
# Runs the program with the given options and checks that it refuses them: exit code 2 and the
# expected words on standard error. Usage: expect_refused.sh PROGRAM WORDS OPTION...
set -uo pipefail
bin=$1
words=$2
shift 2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# some cases name folders of their own below the fresh data folder
args=()
for a in "$@"; do args+=("${a//@DATA@/$data}"); done
touch "$data/a-file"
err=$(SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen timeout 60 "$bin" --data-dir "$data/store" "${args[@]}" 2>&1 >/dev/null)
code=$?
echo "$err"
if [[ "$code" != 2 ]]; then
    echo "refused run: exit code $code, expected 2"
    exit 1
fi
if [[ "$err" != *"$words"* ]]; then
    echo "refused run: standard error lacks: $words"
    exit 1
fi
exit 0
