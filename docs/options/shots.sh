#!/usr/bin/env bash
# Takes the options screen's pictures: opened from each place (the .hx files beside this one) at
# 800 x 600, 1280 x 720 and 2560 x 1080, off-screen on whatever OpenGL there is. Fails when a run
# fails or leaves no picture.
#   docs/options/shots.sh [HELIOPS]   (default build/release/src/app/heliops)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
heliops="${1:-$here/../../build/release/src/app/heliops}"
[ -x "$heliops" ] || { echo "shots.sh: no game at $heliops (build it first)" >&2; exit 1; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for script in "$here"/*.hx; do
  place="$(basename "$script" .hx)"
  for size in 800x600 1280x720 2560x1080; do
    w="${size%x*}" h="${size#*x}"
    shot="$here/$place-$size.png"
    rm -f "$shot"
    printf '{"video": {"width": %s, "height": %s}}\n' "$w" "$h" > "$scratch/settings.json"
    rm -rf "$scratch/data"
    "$heliops" --headless --data-dir "$scratch/data" --config "$scratch/settings.json" --script "$script" \
      --screenshot "$shot" > /dev/null 2> "$scratch/err" || { cat "$scratch/err" >&2; exit 1; }
    [ -s "$shot" ] || { echo "shots.sh: $place at $size left no picture" >&2; exit 1; }
    echo "$shot"
  done
done
