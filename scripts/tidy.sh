#!/usr/bin/env bash
# Runs clang-tidy with the checked-in .clang-tidy over src/ (warnings are errors, as for the compiler).
#   scripts/tidy.sh BUILD_DIR   a build folder configured with CMAKE_EXPORT_COMPILE_COMMANDS (./check's)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/check}
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json: configure the build first" >&2; exit 1; }
runner=$(command -v run-clang-tidy-14 || command -v run-clang-tidy || true)
[ -n "$runner" ] || { echo "run-clang-tidy not found (scripts/setup.sh installs clang-tidy-14)" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# run-clang-tidy exits 0 on warnings; the warnings themselves decide.
"$runner" -p "$build" -j "$(nproc)" -quiet -extra-arg=-Wno-unknown-warning-option "$PWD/src/" 2>&1 |
  sed 's/\x1b\[[0-9;]*m//g' >"$log" || true
if grep -qE '(warning|error): ' "$log"; then
  grep -E '(warning|error): ' "$log" | sed "s|$PWD/||" | sort -u >&2
  echo "clang-tidy: the lines above need mending" >&2
  exit 1
fi
files=$(grep -c '^clang-tidy' "$log" || true)
[ "$files" -gt 0 ] || { echo "clang-tidy read no file" >&2; cat "$log" >&2; exit 1; }
echo "clang-tidy: $files files, no warning"
