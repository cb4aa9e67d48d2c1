#!/usr/bin/env bash
# Runs every benchmark program and repeats their BENCH lines together at the end.
set -uo pipefail
dir=$1
log=$(mktemp)
status=0
for prog in "$dir"/bench_*; do
    [[ -x "$prog" && -f "$prog" ]] || continue
    echo "== $(basename "$prog")"
    "$prog" | tee -a "$log" || status=1
done
echo
echo "== summary"
grep '^BENCH ' "$log" || true
rm -f "$log"
exit $status
