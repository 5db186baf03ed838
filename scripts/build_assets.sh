#!/usr/bin/env bash
# Regenerates every model in assets/models from its Blender script in assets/src (authoring only:
# the build and the tests never need Blender). Needs Debian's blender and python3-numpy.
#   scripts/build_assets.sh            every script
#   scripts/build_assets.sh soldier    the scripts named
set -euo pipefail
cd "$(dirname "$0")/.."
command -v blender >/dev/null || { echo "build_assets: blender is not installed (apt-get install blender python3-numpy)" >&2; exit 1; }
scripts=()
if [ $# -eq 0 ]; then
  for s in assets/src/*.py; do [ "$(basename "$s")" = hxkit.py ] || scripts+=("$s"); done
else
  for n in "$@"; do scripts+=("assets/src/${n%.py}.py"); done
fi
status=0
for s in "${scripts[@]}"; do
  log=$(mktemp)
  # Blender exits 0 even when the script raised: its traceback is what tells.
  if ! blender -b --factory-startup -P "$s" >"$log" 2>&1 || grep -q "^Traceback\|Error: Python" "$log"; then
    echo "build_assets: $s failed:" >&2
    cat "$log" >&2
    status=1
  else
    grep "^exported" "$log" || true
  fi
  rm -f "$log"
done
exit $status
