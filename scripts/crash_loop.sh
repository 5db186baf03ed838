#!/usr/bin/env bash
# Kills a scripted headless run with SIGKILL at random moments, N times (default 200), on
# one data folder, and after each kill checks the progress file:
#   - PRAGMA integrity_check must say ok, and the game must not have moved a file aside;
#   - the loss: how long before the kill the oldest write missing from the file was made.
# The run is the hangar (whose spinner writes every frame) plus a script that writes a
# counter and logs it at once; the log, written line by line, says which counter value was
# in memory when (sampled every few milliseconds). Usage:
#   scripts/crash_loop.sh [RUNS] [MAX_SECONDS_BEFORE_THE_KILL]      (defaults 200 and 4)
# Needs a built game (build/check, or HELIOPS=path) and the sqlite3 command.
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-200}"
maxKill="${2:-4}"
heliops="${HELIOPS:-build/check/src/app/heliops}"
[ -x "$heliops" ] || { echo "crash_loop: build the game first ($heliops not found)" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "crash_loop: needs the sqlite3 command (Debian: sqlite3)" >&2; exit 2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/heliops_crash_loop.XXXXXX")"
trap 'rm -rf "$work"' EXIT
data="$work/data"
mkdir -p "$data"
echo '{}' >"$work/settings.json"

# Long enough never to end before the kill.
script="$work/run.hx"
{
  echo "frames 2"
  for ((i = 1; i <= 40000; i++)); do
    printf 'set tick int %d\ncall "Main Camera" tick_%d\nframes 400\n' "$i" "$i"
  done
} >"$script"

now_ms() { local t=${EPOCHREALTIME/./}; echo $((t / 1000)); }

corrupt=0
ended=0      # runs that finished before their kill came: they prove nothing, and are said
asideTotal=0
worst=0      # milliseconds
worstRun=0
lossSum=0
measured=0
for ((run = 1; run <= runs; run++)); do
  rm -f "$data/heliops.log" "$data/heliops.log.1"
  killAfter=$((RANDOM % (maxKill * 1000) + 1))   # ms after the start
  samples="$work/samples"
  : >"$samples"
  start=$(now_ms)
  "$heliops" --scene mainmenu --headless --seed "$run" --script "$script" --data-dir "$data" \
    --config "$work/settings.json" >/dev/null 2>&1 &
  pid=$!
  # Sample the counter the log shows, until the moment of the kill.
  while :; do
    t=$(now_ms)
    n=$(tail -c 400 "$data/heliops.log" 2>/dev/null | grep -o 'tick_[0-9]*' | tail -1 || true)
    [ -n "$n" ] && echo "$((t - start)) ${n#tick_}" >>"$samples"
    [ $((t - start)) -ge "$killAfter" ] && break
    if ! kill -0 "$pid" 2>/dev/null; then ended=$((ended + 1)); break; fi
    sleep 0.005
  done
  kill -STOP "$pid" 2>/dev/null || true
  t=$(now_ms)
  n=$(tail -c 400 "$data/heliops.log" 2>/dev/null | grep -o 'tick_[0-9]*' | tail -1 || true)
  [ -n "$n" ] && echo "$((t - start)) ${n#tick_}" >>"$samples"
  killedAt=$((t - start))
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  aside=$(find "$data" -maxdepth 1 -name 'progress.db.bad-*' | wc -l)
  if [ "$aside" -gt "$asideTotal" ]; then
    echo "run $run: the game moved a damaged file aside" >&2
    corrupt=$((corrupt + 1))
    asideTotal=$aside
  fi
  [ -f "$data/progress.db" ] || continue
  # A reader replays the -wal as the next start would; the copy keeps the files as the kill left them.
  rm -rf "$work/check" && mkdir "$work/check" && cp "$data"/progress.db* "$work/check/" 2>/dev/null || true
  ok=$(sqlite3 "$work/check/progress.db" 'PRAGMA integrity_check;' 2>&1 || true)
  if [ "$ok" != "ok" ]; then
    echo "run $run: integrity_check says: $ok" >&2
    corrupt=$((corrupt + 1))
    cp -r "$work/check" "build/crash_loop_corrupt_run_$run" 2>/dev/null || true
    continue
  fi
  saved=$(sqlite3 "$work/check/progress.db" "SELECT value FROM progress WHERE key='tick';" 2>/dev/null || true)
  [ -s "$samples" ] || continue   # killed before the first write: nothing to lose
  # Each run starts its counter at 1, so a value from an earlier run means none of this run's.
  last=$(tail -1 "$samples" | cut -d' ' -f2)
  if [ -z "$saved" ] || [ "$saved" -gt "$last" ]; then saved=0; fi
  if [ "$saved" -ge "$last" ]; then
    loss=0
  else
    # The newest sample that shows no more than what was saved: the first lost write came after it.
    before=$(awk -v s="$saved" '$2 <= s { t = $1 } END { print t + 0 }' "$samples")
    [ "$saved" -eq 0 ] && before=$(head -1 "$samples" | cut -d' ' -f1)
    loss=$((killedAt - before))
  fi
  [ -n "${CRASH_LOOP_VERBOSE:-}" ] && echo "run $run: killed at ${killedAt} ms, saved $saved of $last, loss $loss ms" >&2
  measured=$((measured + 1))
  lossSum=$((lossSum + loss))
  if [ "$loss" -gt "$worst" ]; then worst=$loss; worstRun=$run; fi
done

mean=0
[ "$measured" -gt 0 ] && mean=$((lossSum / measured))
printf 'crash loop: %d runs killed with SIGKILL (%d ended before their kill), %d corrupt; largest loss %d.%03d s (run %d), mean loss %d.%03d s over %d runs that had written\n' \
  "$runs" "$ended" "$corrupt" $((worst / 1000)) $((worst % 1000)) "$worstRun" $((mean / 1000)) $((mean % 1000)) "$measured"
[ "$corrupt" -eq 0 ]
