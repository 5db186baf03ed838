#!/usr/bin/env bash
# Kills a scripted headless run with SIGKILL at random moments, N times (default 200), on one
# data folder, and after each kill checks the progress file as the kill left it:
#   - PRAGMA integrity_check must say ok, and the game must not have moved a file aside;
#   - the loss: how long before the kill the oldest write missing from the file was made.
# Each run plays one of the roads that write progress (scripts/crash_loop/*.hx: a purchase, a
# helicopter mission completed, a campaign mission won, the battle won, a sortie's best score),
# after a random number of counter writes and followed by endless ones. Every write is followed
# by a dump whose "store" the loop samples from the run's output every few milliseconds, so it
# knows which value of each key was in memory when.
#   scripts/crash_loop.sh [RUNS] [MAX_SECONDS_BEFORE_THE_KILL]      (defaults 200 and 4)
# Fails when a run ends before its kill (it proved nothing), when a loss is over 2 s, when a
# file is damaged, when a road was never reached before a kill, or when a check cannot run.
# Needs a built game (build/check, or HELIOPS=path), sqlite3 and stdbuf.
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-200}"
maxKill="${2:-4}"
heliops="${HELIOPS:-build/check/src/app/heliops}"
maxLoss=2000 # ms: the game's promise
[ -x "$heliops" ] || { echo "crash_loop: build the game first ($heliops not found)" >&2; exit 2; }
for tool in sqlite3 stdbuf awk; do
  command -v "$tool" >/dev/null || { echo "crash_loop: needs the $tool command (Debian: sqlite3, coreutils, gawk)" >&2; exit 2; }
done
roads=(scripts/crash_loop/*.hx)
[ "${#roads[@]}" -gt 0 ] && [ -f "${roads[0]}" ] || { echo "crash_loop: no roads in scripts/crash_loop/" >&2; exit 2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/heliops_crash_loop.XXXXXX")"
pid=
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
data="$work/data"
mkdir -p "$data"
echo '{}' >"$work/settings.json"

now_ms() { local t=${EPOCHREALTIME/./}; echo $((t / 1000)); }

# The run's script: the road's options line, a first dump (the file as loaded), the marker
# "road" at 0, PREFIX counter writes (1 to PREFIX), the road, the marker at the road's number,
# then counter writes from 100 on until the kill (written once a road).
make_script() {
  local road=$1 number=$2 prefix=$3 probe i
  probe=$(sed -n 's/^# probe: //p' "$road")
  head -1 "$road"
  echo "dump" # before the first frame nothing is loaded: only the store
  echo "set road int 0"
  echo "frames 1"
  for ((i = 1; i <= prefix; i++)); do printf 'set tick int %d\ndump %s\nframes 3\n' "$i" "$probe"; done
  sed -n '2,$p' "$road" | grep -v '^#'
  printf 'set road int %d\ndump %s\n' "$number" "$probe"
  local tail="$work/tail_$number.hx"
  if [ ! -f "$tail" ]; then
    for ((i = 100; i <= 30000; i++)); do printf 'set tick int %d\ndump %s\nframes 300\n' "$i" "$probe"; done >"$tail"
  fi
  cat "$tail"
}

corrupt=0
ended=0
unchecked=0
asideTotal=0
worst=0 # milliseconds
worstRun=0
worstKey=
lossSum=0
measured=0
declare -A covered
for ((run = 1; run <= runs; run++)); do
  n=$(((run - 1) % ${#roads[@]}))
  road=${roads[$n]}
  name=$(basename "$road" .hx)
  keys="road tick $(sed -n 's/^# keys: //p' "$road")"
  make_script "$road" $((n + 1)) $((RANDOM % 60)) >"$work/run.hx"
  rm -f "$data/heliops.log" "$data/heliops.log.1"
  killAfter=$((RANDOM % (maxKill * 1000) + 1)) # ms after the start
  samples="$work/samples"
  : >"$samples"
  : >"$work/out"
  start=$(now_ms)
  stdbuf -oL "$heliops" --headless --seed "$run" --script "$work/run.hx" --data-dir "$data" \
    --config "$work/settings.json" >"$work/out" 2>"$work/err" &
  pid=$!
  # Every dump printed since the last look, until the moment of the kill, with the time of that
  # last look: each was printed after it, so its values were in memory from then on at the
  # latest. (A store cut off at the end of what was read is missed; that only makes the bound
  # looser.)
  offset=0
  looked=0
  sample() {
    local size t
    t=$(($(now_ms) - start))
    size=$(stat -c %s "$work/out" 2>/dev/null || echo 0)
    if [ "$size" -gt "$offset" ]; then
      tail -c +$((offset + 1)) "$work/out" | head -c $((size - offset)) |
        LC_ALL=C grep -o '"store":{[^}]*}' | sed "s/^/$looked /" >>"$samples" || true
      offset=$size
    fi
    looked=$t
  }
  while :; do
    sample
    [ $(($(now_ms) - start)) -ge "$killAfter" ] && break
    if ! kill -0 "$pid" 2>/dev/null; then
      ended=$((ended + 1))
      echo "run $run ($name): the game ended before its kill: $(tail -c 300 "$work/err")" >&2
      break
    fi
    sleep 0.005
  done
  kill -STOP "$pid" 2>/dev/null || true
  sample
  killedAt=$(($(now_ms) - start))
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=

  aside=$(find "$data" -maxdepth 1 -name 'progress.db.bad-*' | wc -l)
  if [ "$aside" -gt "$asideTotal" ]; then
    echo "run $run ($name): the game moved a damaged file aside" >&2
    corrupt=$((corrupt + 1))
    asideTotal=$aside
  fi
  if [ ! -f "$data/progress.db" ]; then
    # Only a kill before the store was made leaves no file.
    if [ -s "$samples" ] && [ "$killedAt" -gt 1500 ]; then
      echo "run $run ($name): no progress.db after ${killedAt} ms" >&2
      unchecked=$((unchecked + 1))
    fi
    continue
  fi
  # A reader replays the -wal as the next start would; the copy keeps the files as the kill left them.
  rm -rf "$work/check" && mkdir "$work/check" && cp "$data"/progress.db* "$work/check/" 2>/dev/null || true
  ok=$(sqlite3 "$work/check/progress.db" 'PRAGMA integrity_check;' 2>&1 || true)
  if [ "$ok" != "ok" ]; then
    echo "run $run ($name): integrity_check says: $ok" >&2
    corrupt=$((corrupt + 1))
    cp -r "$work/check" "build/crash_loop_corrupt_run_$run" 2>/dev/null || true
    continue
  fi
  if ! saved=$(sqlite3 "$work/check/progress.db" "SELECT key || '=' || value FROM progress;" 2>&1); then
    echo "run $run ($name): cannot read the saved values: $saved" >&2
    unchecked=$((unchecked + 1))
    continue
  fi
  if [ ! -s "$samples" ]; then
    # Killed before the first dump: nothing was written yet, unless the run was slow to show it.
    if [ "$killedAt" -gt 1500 ]; then
      echo "run $run ($name): no dump seen in ${killedAt} ms: $(tail -c 300 "$work/err")" >&2
      unchecked=$((unchecked + 1))
    fi
    continue
  fi
  # For each key: the newest sample holding the value the file holds; the first lost write came
  # after it. A file value no sample showed means every write of this run to it may be lost.
  result=$(printf '%s\n' "$saved" | awk -v keys="$keys" -v killed="$killedAt" -v road=$((n + 1)) -v samples="$samples" '
    function value(store, key,   m) {
      if (match(store, "\"" key "\":[^,}]*")) return substr(store, RSTART + length(key) + 3, RLENGTH - length(key) - 3)
      return "absent"
    }
    function same(v, f) { return ((v == "absent") == (f == "absent")) && v + 0 == f + 0 }
    { i = index($0, "="); file[substr($0, 1, i - 1)] = substr($0, i + 1) }
    END {
      nk = split(keys, k, " ")
      while ((getline line < samples) > 0) { ns++; t[ns] = substr(line, 1, index(line, " ") - 1); s[ns] = line }
      worst = 0; which = "-"
      for (j = 1; j <= nk; j++) {
        f = (k[j] in file) ? file[k[j]] : "absent"
        if (same(value(s[ns], k[j]), f)) continue
        before = 0
        for (x = ns; x >= 1; x--)
          if (same(value(s[x], k[j]), f)) { before = t[x]; break }
        if (killed - before > worst) { worst = killed - before; which = k[j] }
      }
      print worst, which, (value(s[ns], "road") + 0 == road ? 1 : 0)
    }')
  read -r loss key reached <<<"$result"
  [ -n "${CRASH_LOOP_VERBOSE:-}" ] && echo "run $run ($name): killed at ${killedAt} ms, loss $loss ms ($key), road reached $reached" >&2
  covered[$name]=$((${covered[$name]:-0} + reached))
  measured=$((measured + 1))
  lossSum=$((lossSum + loss))
  if [ "$loss" -gt "$worst" ]; then
    worst=$loss
    worstRun=$run
    worstKey=$key
  fi
  [ "$loss" -gt "$maxLoss" ] && echo "run $run ($name): lost $loss ms of writes ($key)" >&2
done

mean=0
[ "$measured" -gt 0 ] && mean=$((lossSum / measured))
printf 'crash loop: %d runs killed with SIGKILL (%d ended before their kill), %d corrupt, %d unchecked; largest loss %d.%03d s (run %d, %s), mean loss %d.%03d s over %d runs that had written\n' \
  "$runs" "$ended" "$corrupt" "$unchecked" $((worst / 1000)) $((worst % 1000)) "$worstRun" "${worstKey:--}" \
  $((mean / 1000)) $((mean % 1000)) "$measured"
line="crash loop: kills after the road's writes:"
for road in "${roads[@]}"; do
  name=$(basename "$road" .hx)
  line+=" $name ${covered[$name]:-0}"
done
echo "$line"

fail=0
[ "$ended" -eq 0 ] || { echo "crash loop: FAILED: $ended run(s) ended before their kill" >&2; fail=1; }
[ "$corrupt" -eq 0 ] || { echo "crash loop: FAILED: $corrupt damaged file(s)" >&2; fail=1; }
[ "$unchecked" -eq 0 ] || { echo "crash loop: FAILED: $unchecked run(s) could not be checked" >&2; fail=1; }
[ "$measured" -gt 0 ] || { echo "crash loop: FAILED: no run could be measured" >&2; fail=1; }
[ "$worst" -le "$maxLoss" ] || { echo "crash loop: FAILED: a loss of $worst ms, over $maxLoss ms" >&2; fail=1; }
if [ "$runs" -ge $((2 * ${#roads[@]})) ]; then
  for road in "${roads[@]}"; do
    name=$(basename "$road" .hx)
    [ "${covered[$name]:-0}" -gt 0 ] || { echo "crash loop: FAILED: no kill came after the $name road's writes" >&2; fail=1; }
  done
fi
exit "$fail"
