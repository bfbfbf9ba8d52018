#!/usr/bin/env bash
# tests/scripts/sim_cli.sh — skyrend-sim's command line as players and
# other programs use it, started from another folder than the game's: a
# scripted run with its trace, a shot, the world and the sound; a run
# recorded and its replay verified; and the error statuses.
# What the runs do is checked in-process (tests/scenario).
set -euo pipefail
: "${GAME_DIR:?}" "${SOURCE_DIR:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
status_of() { local s=0; "$@" > out 2> err || s=$?; echo "$s"; }
sim() { "$GAME_DIR/skyrend-sim" --dir g "$@"; }
cd "$work"
cp -r "$GAME_DIR" g
printf '0\r\n' > g/aufloesung.cfg
printf '30\r\n' > g/schiffe.cfg

printf '2 click 262 131\n5 hold Up Space\n' > input.txt
sim --frames 40 --input input.txt --trace t.jsonl --shot 35:s.png --world w.json --audio a.wav --record run.skr
python3 - <<'PY' || fail "the outputs"
import json, struct, wave
lines = [json.loads(l) for l in open("t.jsonl")]
assert [l["step"] for l in lines] == list(range(41))
png = open("s.png", "rb").read(24)
assert png[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">II", png[16:24]) == (1024, 768), png
assert set(json.load(open("w.json"))) == {"near", "far", "bonus"}
mix = wave.open("a.wav")
assert (mix.getnchannels(), mix.getsampwidth(), mix.getframerate(), mix.getnframes()) == (2, 2, 44100, 40 * 33 * 44100 // 1000)
PY
ticks=$(grep -c '"ticked": true' t.jsonl)
out=$(sim --replay run.skr --verify) || fail "the replay differs: $out"
[ "$out" = "$ticks ticks, $ticks frames, all identical" ] || fail "$out (the run ticked $ticks times)"

[ "$(status_of sim --frames x)" = 2 ] || fail "bad --frames not refused"
[ "$(status_of sim --modes 1024x768x32z)" = 2 ] || fail "bad --modes not refused"
[ "$(status_of sim --input none.txt)" = 2 ] || fail "missing script not refused"
printf '3 jump\n' > bad.txt
[ "$(status_of sim --input bad.txt)" = 2 ] || fail "bad script not refused"
[ "$(status_of sim --replay run.skr --frames 3)" = 2 ] || fail "--replay with --frames not refused"
printf 'SKYRPLAY\003\000' > newer.skr
[ "$(status_of sim --replay newer.skr)" = 2 ] &&
    grep -qx "skyrend-sim: $work/newer.skr: replay format version 3 is newer than this program's (1) at byte 8" err ||
    fail "a newer replay: $(cat err)"
printf '1\r\n' > g/aufloesung.cfg
[ "$(status_of sim --replay run.skr --verify)" = 1 ] || fail "other game files verify"
grep -q "recorded with another aufloesung.cfg than the one here" err &&
    grep -q "(the game files differ from the recording's)" err || fail "$(cat err)"
echo "sim command-line checks passed"
