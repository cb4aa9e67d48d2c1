#!/bin/bash
# recorddrives on the shortest level, into a fresh folder: five drives through the game's own
# recorder, each slower to the finish line than the autopilot's best by 1.2x to 1.8x; the AI race of
# the level check then races each of them, and the autopilot wins every race. A pace outside its
# range is refused.
set -u
recorddrives=$1
levelcheck=$2
assets=$3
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

# the record as a shipped resource of an assets folder of its own, raced drive by drive
mkdir -p "$work/assets/Resources/VechicleRecordingData/dev"
ln -s "$assets/levels" "$work/assets/levels"
cp "$assets"/Resources/*.* "$work/assets/Resources/"
cp "$record" "$work/assets/Resources/VechicleRecordingData/dev/"
out=$("$levelcheck" --race --levels 13 --assets "$work/assets" --jobs 2 2>&1)
status=$?
echo "$out"
[ "$status" -eq 0 ] || fail "the AI race: expected exit status 0, got $status"
grep -qE '^ +13 +5 .* 5/5$' <<<"$out" || fail "not every drive of level 13 raced and won"
