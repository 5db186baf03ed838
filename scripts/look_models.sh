#!/usr/bin/env bash
# The pictures of docs/look/style.md: each committed model rendered by Blender (authoring only,
# skipped with a note when Blender is missing) and the models in the game, by the game itself.
#   scripts/look_models.sh [build/src/app/heliops]
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/src/app/heliops}
[ -x "$game" ] || { echo "look_models: no game at $game" >&2; exit 1; }
out=docs/look/models
mkdir -p "$out"
if command -v blender >/dev/null; then
  for m in assets/models/*.glb; do
    name=$(basename "$m" .glb)
    blender -b --factory-startup -P assets/tools/preview.py -- "$m" "$out/$name.png" >/dev/null 2>&1 ||
      { echo "look_models: the preview of $name failed" >&2; exit 1; }
    [ -s "$out/$name.png" ] || { echo "look_models: no preview of $name" >&2; exit 1; }
  done
else
  echo "look_models: blender not installed, the model previews are left as they are" >&2
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
shoot() {  # scene, script, picture, width, height
  rm -rf "${data:?}"/*
  printf 'screen %s %s\n' "$4" "$5" | cat - "$2" >"$data/run.hx"
  "$game" --headless --seed 1 --data-dir "$data" --scene "$1" --script "$data/run.hx" --screenshot "$3" >/dev/null
  [ -s "$3" ] || { echo "look_models: no picture $3" >&2; exit 1; }
}
for size in "800 600" "1280 720" "2560 1080"; do
  set -- $size
  shoot Battle docs/look/soldiers.hx "$out/soldiers_$1x$2.png" "$1" "$2"
  shoot level1 docs/look/fight.hx "$out/apache_$1x$2.png" "$1" "$2"
  shoot CampaignMissions docs/look/enemies.hx "$out/enemies_$1x$2.png" "$1" "$2"
done
echo "look_models: pictures in $out"
