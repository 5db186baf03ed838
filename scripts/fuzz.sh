#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang and runs each on its seed corpus.
#   scripts/fuzz.sh                 every target for 600 s, the three at once
#   scripts/fuzz.sh --seconds S     every target for S seconds
#   scripts/fuzz.sh --runs          a short, fixed number of inputs each (what ./check runs)
# Prints one line a target: inputs tried and crashes found. Exit 1 when any target crashed;
# its crashing input is kept under build/fuzz/crashes/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=seconds
seconds=600
case "${1:-}" in
  --runs) mode=runs ;;
  --seconds) seconds="${2:?--seconds needs a number}" ;;
  "") ;;
  *) echo "usage: scripts/fuzz.sh [--runs | --seconds S]" >&2; exit 2 ;;
esac

# The targets need clang 16 or newer (C++20 as the game uses it) with its libFuzzer runtime.
cxx=""
for c in clang++-19 clang++-18 clang++-17 clang++-16 clang++; do
  command -v "$c" >/dev/null || continue
  v=$("$c" -dumpversion 2>/dev/null | cut -d. -f1)
  [ "${v:-0}" -ge 16 ] 2>/dev/null || continue
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
    | "$c" -x c++ -fsanitize=fuzzer - -o /tmp/heliops_fuzz_probe.$$ 2>/dev/null || continue
  rm -f /tmp/heliops_fuzz_probe.$$
  cxx="$c"
  break
done
if [ -z "$cxx" ]; then
  echo "fuzz: skipped, no clang 16 or newer with libFuzzer (Debian: clang-16 libclang-rt-16-dev)"
  exit 0
fi
cc="${cxx/clang++/clang}"

build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHELIOPS_FUZZ=ON -DHELIOPS_DESKTOP=OFF \
  -DHELIOPS_BENCH=OFF -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_COMPILER="$cc" >/dev/null
cmake --build "$build" -j "${HELIOPS_JOBS:-6}" >/dev/null

# Inputs per target for --runs: the store opens a real SQLite file for each, so it is slower.
declare -A runs=([script]=20000 [settings]=20000 [store]=5000)

status=0
pids=()
for t in script settings store; do
  work="$build/corpus/$t"
  crashes="$build/crashes/$t"
  rm -rf "$crashes"  # what a previous run found is in its own report
  mkdir -p "$work" "$crashes"
  if [ "$mode" = runs ]; then limit=(-runs="${runs[$t]}"); else limit=(-max_total_time="$seconds"); fi
  # Standard output and error of the code under test are closed (settings messages); libFuzzer's own go on.
  "$build/fuzz/fuzz_$t" "${limit[@]}" -close_fd_mask=3 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$crashes/" "$work" "fuzz/corpus/$t" >"$build/fuzz_$t.log" 2>&1 &
  pids+=($!)
done
i=0
for t in script settings store; do
  rc=0
  wait "${pids[$i]}" || rc=$?
  i=$((i + 1))
  done_line=$(grep -E '^Done [0-9]+ runs' "$build/fuzz_$t.log" | tail -1 || true)
  inputs=$(echo "$done_line" | awk '{print $2}')
  if [ -z "$inputs" ]; then
    inputs=$(grep -oE '^#[0-9]+' "$build/fuzz_$t.log" | tail -1 | tr -d '#' || true)
  fi
  found=$(find "$build/crashes/$t" -type f | wc -l)
  echo "fuzz_$t: ${inputs:-0} inputs, $found crashes"
  if [ "$rc" -ne 0 ] || [ "$found" -ne 0 ]; then
    status=1
    echo "fuzz_$t failed (exit $rc); its log: $build/fuzz_$t.log; crashing inputs: $build/crashes/$t/" >&2
    tail -30 "$build/fuzz_$t.log" >&2
  fi
done
exit $status
