#!/bin/bash
# recorddrives on the shortest level, into a fresh folder: five drives through the game's own
# recorder, each slower to the finish line than the autopilot's best by 1.2x to 1.8x, in a record
# that the resource loader finds; and a pace outside its range is refused.
set -u
recorddrives=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$1"; exit 1; }

out=$("$recorddrives" --drive 13 --pace 0 2>&1)
[ $? -eq 2 ] || fail "a pace of 0 was not refused: $out"
grep -q -- "--pace takes a number from" <<<"$out" || fail "no reason given for the refused pace: $out"

out=$("$recorddrives" --out "$work/records" --levels 13 --jobs 2 2>&1)
status=$?
echo "$out"
[ "$status" -eq 0 ] || fail "expected exit status 0, got $status"
record="$work/records/Resources/VechicleRecordingData/dev/Level_13.json"
[ -s "$record" ] || fail "no record at $record"
[ ! -e "$work/records/work" ] || fail "the recording folders were left behind"
row=$(grep -E '^ +13 ' <<<"$out") || fail "no table row for level 13"
ratios=$(grep -oE '[0-9]+\.[0-9]+x' <<<"$row")
[ "$(wc -l <<<"$ratios")" -eq 5 ] || fail "not five drives: $row"
while read -r r; do
    awk -v r="${r%x}" 'BEGIN { exit !(r >= 1.2 && r <= 1.8) }' || fail "a drive at ${r} the best is outside 1.2x .. 1.8x"
done <<<"$ratios"
# the record's five straight slots hold drives, its reverse slots none
slots=$(grep -c '"record_array": \[\]' "$record")
[ "$slots" -eq 25 ] || fail "expected the 25 reverse slots empty and no straight one, found $slots empty slots"
