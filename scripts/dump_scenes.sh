#!/usr/bin/env bash
# Prints a scripted state dump of every scene of the build list (after 3 frames and after 5 s, seed 7,
# fresh data folder), one block per scene, so two builds can be compared byte for byte:
#   scripts/dump_scenes.sh build/check/src/app/heliops > before.txt   (then after; diff the two)
# Fails when the game cannot run a scene's script.
set -euo pipefail
game=${1:-build/check/src/app/heliops}
[ -x "$game" ] || { echo "no game at $game" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'frames 3\ndump\nseconds 5\ndump\n' >"$work/dump.hx"
scenes=$(seq 0 40)
count=0
for s in $scenes; do
  rm -rf "$work/data" && mkdir -p "$work/data"
  set +e
  out=$("$game" --headless --scene "$s" --seed 7 --data-dir "$work/data" --config "$work/none.json" \
    --script "$work/dump.hx" 2>"$work/err")
  rc=$?
  set -e
  if [ $rc -ne 0 ]; then
    # An index past the build list is refused on the command line: the list has ended.
    grep -q -i 'scene' "$work/err" && [ -z "$out" ] && break
    echo "scene $s: exit $rc" >&2; cat "$work/err" >&2; exit 1
  fi
  echo "== scene $s"
  echo "$out"
  count=$((count + 1))
done
[ $count -gt 0 ] || { echo "no scene dumped" >&2; exit 1; }
echo "== $count scenes" >&2
