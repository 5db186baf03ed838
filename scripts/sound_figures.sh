#!/usr/bin/env bash
# Prints the mixer's cost for docs/sound.md and fails when it is over its goal or was not measured:
# 32 voices in space, 10 ms of 48 kHz audio a block, goal at most 0.5 ms of CPU a block.
# Usage: scripts/sound_figures.sh [BUILD_DIR]   (a Release build with the desktop front end)
set -euo pipefail
build=${1:-build}
bench="$build/bench/heliops_bench"
[[ -x "$bench" ]] || { echo "sound_figures: no $bench; build the project first" >&2; exit 1; }
json=$("$bench" --benchmark_filter='^BM_Mixer32VoicesInSpace$' --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_format=json)
python3 - "$json" <<'PY'
import json, sys
runs = {b["name"]: b for b in json.loads(sys.argv[1])["benchmarks"]}
median = runs.get("BM_Mixer32VoicesInSpace_median")
if not median or median.get("time_unit") != "us":
    sys.exit("sound_figures: the mixer benchmark did not run (is the desktop front end built?)")
cpu = median["cpu_time"]
mixed = int(median.get("mixed", 0))
print(f"mixer, 32 voices in space: {cpu:.1f} us CPU per 10 ms of audio (median of 5), {mixed} voices mixed")
if mixed != 32:
    sys.exit(f"sound_figures: {mixed} voices were mixed, not 32")
if cpu > 500:
    sys.exit(f"sound_figures: {cpu:.1f} us is over the 500 us goal")
PY
