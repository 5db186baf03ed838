#!/usr/bin/env bash
# Two games on one data folder: the first wins a mission's cash while the second, started meanwhile,
# buys something. The second is told at start, never writes, and ends non-zero; the first one's
# progress is what the folder keeps. Usage: two_games.sh HELIOPS
set -uo pipefail
heliops=$(realpath "$1")
work=$(mktemp -d)
trap 'kill "$first" 2>/dev/null; rm -rf "$work"' EXIT
fail() {
  echo "two_games: FAILED: $*" >&2
  exit 1
}
data=$work/data
printf 'set cash int 40827\nframes 2\n' | "$heliops" --headless --data-dir "$data" --config "$work/none.json" \
  --script - 2>"$work/err0" || fail "the saved game: $(cat "$work/err0")"
{
  echo "frames 2"
  echo "set cash int 50827"
  for i in $(seq 1 100000); do printf 'set tick int %d\nframes 300\n' "$i"; done
} >"$work/first.hx"
"$heliops" --headless --data-dir "$data" --config "$work/none.json" --script "$work/first.hx" 2>"$work/err1" &
first=$!
# Once the first has saved its mission's cash, the second starts.
for _ in $(seq 1 200); do
  [ "$(sqlite3 "$data/progress.db" "SELECT value FROM progress WHERE key='cash'" 2>/dev/null)" = 50827 ] && break
  sleep 0.05
done
printf 'frames 2\nexpect store cash 50827\nset cash int 45827\nframes 2\n' |
  "$heliops" --headless --data-dir "$data" --config "$work/none.json" --script - 2>"$work/err2"
rc=$?
[ "$rc" -eq 4 ] || fail "the second game exited $rc, not 4: $(cat "$work/err2")"
grep -q "another game is using" "$work/err2" || fail "the second game was not told: $(cat "$work/err2")"
kill -TERM "$first"
wait "$first"
rc=$?
[ "$rc" -eq 143 ] || fail "the first game exited $rc: $(cat "$work/err1")"
saved=$(sqlite3 "$data/progress.db" "SELECT value FROM progress WHERE key='cash'")
[ "$saved" = 50827 ] || fail "the folder keeps cash $saved, not the first game's 50827"
echo "two_games: the first game's progress kept, the second told and not saved"
