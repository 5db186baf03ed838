#!/usr/bin/env bash
# Formats the C++ sources with the checked-in .clang-format; with --check, changes nothing and
# fails on any file that differs (./check runs it so the tree stays formatted).
set -euo pipefail
cd "$(dirname "$0")/.."
cf=$(command -v clang-format-14 || command -v clang-format)
mapfile -t files < <(git ls-files -co --exclude-standard -- 'src/*.cpp' 'src/*.hpp' 'tests/*.cpp' 'tests/*.hpp' \
  'bench/*.cpp' 'bench/*.hpp' 'fuzz/*.cpp' 'fuzz/*.hpp' | while read -r f; do [ -f "$f" ] && echo "$f"; done)
if [ "${1:-}" = "--check" ]; then
  bad=$("$cf" --dry-run "${files[@]}" 2>&1 | grep -oE '^[^:]+:[0-9]+:[0-9]+: (warning|error)' | cut -d: -f1 | sort -u || true)
  if [ -n "$bad" ]; then
    echo "Not formatted (run scripts/format.sh):" >&2
    echo "$bad" >&2
    exit 1
  fi
  echo "format: ${#files[@]} files match .clang-format ($("$cf" --version | grep -oE '[0-9]+\.[0-9.]+' | head -1))"
else
  "$cf" -i "${files[@]}"
fi
