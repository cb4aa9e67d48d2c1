#!/usr/bin/env bash
# Runs the program on a fresh data folder and checks its exit code and a piece of its standard error
# (empty: any). Usage: run_program.sh PROGRAM EXIT WORDS OPTION...
# In the options, @DATA@ stands for that fresh folder, which also holds a plain file named a-file.
set -uo pipefail
bin=$1
want_exit=$2
words=$3
shift 3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
touch "$data/a-file"
args=()
for a in "$@"; do args+=("${a//@DATA@/$data}"); done
# a window without a display or a sound card: SDL's offscreen video and dummy audio
err=$(SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen timeout 120 "$bin" --data-dir "$data/store" "${args[@]}" 2>&1 >/dev/null)
code=$?
echo "$err"
if [[ "$code" != "$want_exit" ]]; then
    echo "run: exit code $code, expected $want_exit"
    exit 1
fi
if [[ -n "$words" && "$err" != *"$words"* ]]; then
    echo "run: standard error lacks: $words"
    exit 1
fi
exit 0
