#!/usr/bin/env bash
# Prints a headless dump of every scene of the build list (by index, a fixed seed, two moments
# each) into DIR/NN.json, so two builds' scripted output can be compared byte for byte:
#   scripts/dump_scenes.sh build/src/app/heliops /tmp/before
#   scripts/dump_scenes.sh build/src/app/heliops /tmp/after && diff -r /tmp/before /tmp/after
set -euo pipefail
heliops=${1:?usage: dump_scenes.sh HELIOPS DIR}
out=${2:?usage: dump_scenes.sh HELIOPS DIR}
mkdir -p "$out"
script=$(mktemp)
data=$(mktemp -d)
trap 'rm -rf "$script" "$data"' EXIT
printf 'frames 30\ndump\nseconds 4\ndump\n' >"$script"
count=0
for i in $(seq 0 33); do
  rm -rf "${data:?}"/*
  if "$heliops" --headless --seed 1 --data-dir "$data" --scene "$i" --script "$script" >"$out/$(printf %02d "$i").json" 2>&1; then
    count=$((count + 1))
  else
    echo "dump_scenes: scene $i failed (see $out/$(printf %02d "$i").json)" >&2
    exit 1
  fi
done
[ "$count" -eq 34 ] || { echo "dump_scenes: only $count scenes dumped" >&2; exit 1; }
echo "dump_scenes: $count scenes into $out"
