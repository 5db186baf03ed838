#!/usr/bin/env bash
# The long soak: the playing bot through every scene of the build list, run after run with a new
# seed each, until the time is up. Counts the runs, the findings (sanitizer reports, the bot's own:
# frozen scenes, loads that do not end, error lines, scenes not played, roads not won; non-zero
# exits) and samples the resident memory after every round of every run.
#
#   scripts/soak.sh [SECONDS] [BUILD_DIR] [SECONDS_PER_SCENE] [ROUNDS_PER_RUN]
#   defaults: 3600 build/sanitize 20 200
#
# Build the sanitizer tree first:
#   cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHELIOPS_SANITIZE=ON -DHELIOPS_DESKTOP=OFF
#   cmake --build build/sanitize -j 6
# Writes its logs and memory.tsv (elapsed seconds, run, round, resident KiB) to $SOAK_OUT
# (default build/soak) and prints a summary.
set -uo pipefail
cd "$(dirname "$0")/.."
total=${1:-3600}
build=${2:-build/sanitize}
per_scene=${3:-20}
rounds=${4:-200}
out=${SOAK_OUT:-build/soak}
heliops=$build/src/app/heliops
[ -x "$heliops" ] || { echo "soak: no $heliops; build it first" >&2; exit 2; }
rm -rf "$out"
mkdir -p "$out"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
start=$(date +%s)
runs=0 findings=0 failed=0 visits=0
printf 'elapsed_s\trun\tround\tresident_kib\n' > "$out/memory.tsv"
seed=1
while [ $(( $(date +%s) - start )) -lt "$total" ]; do
  runs=$((runs + 1))
  data="$out/data"
  rm -rf "$data"
  "$heliops" --bot "$per_scene" --bot-rounds "$rounds" --seed "$seed" --data-dir "$data" --config "$data/none.json" \
    > "$out/run$runs.out" 2> >(while IFS= read -r line; do
         printf '%s\t%s\n' "$(( $(date +%s) - start ))" "$line"
       done > "$out/run$runs.err")
  rc=$?
  wait
  [ "$rc" -ne 0 ] && failed=$((failed + 1))
  n=$(grep -c -E 'ERROR: (Address|Leak)Sanitizer|runtime error:|bot: finding:' "$out/run$runs.err")
  roads=$(sed -n -E 's/.*roads won ([0-9]+ of [0-9]+).*/\1/p' "$out/run$runs.err" | tail -1)
  findings=$((findings + n))
  visits=$((visits + $(wc -l < "$out/run$runs.out")))
  sed -n -E "s/^([0-9]+)\tbot: round ([0-9]+) of [0-9]+: .*resident ([0-9-]+) KiB.*/\1\t$runs\t\2\t\3/p" \
    "$out/run$runs.err" >> "$out/memory.tsv"
  echo "soak: run $runs (seed $seed) exit $rc, $n findings, $(wc -l < "$out/run$runs.out") scene visits, roads won ${roads:-none}"
  seed=$((seed + 1))
done
elapsed=$(( $(date +%s) - start ))
echo "soak: $elapsed s, $runs runs, $visits scene visits, $findings findings, $failed runs failed"
awk -F'\t' 'NR > 1 { r[$2] = r[$2] ? r[$2] : $4; last[$2] = $4; if ($4 > peak[$2]) peak[$2] = $4 }
  END { for (k in r) printf "soak: run %s resident first %d KiB, last %d KiB, peak %d KiB\n", k, r[k], last[k], peak[k] }' \
  "$out/memory.tsv" | sort -t' ' -k3n
[ "$findings" -eq 0 ] && [ "$failed" -eq 0 ]
