#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run. Quick when all are there.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libbullet-dev librecast-dev nlohmann-json3-dev libcli11-dev libstb-dev libtinygltf-dev
  libsdl2-dev libsdl2-ttf-dev libepoxy-dev fonts-dejavu-core
  libegl-dev libegl-mesa0 libgl1-mesa-dri libgles-dev
  clang-16 libclang-rt-16-dev sqlite3 clang-format-14 clang-tidy-14
  python3 desktop-file-utils appstream groff-base dpkg-dev file
  time # scripts/perf_report.sh: peak memory of a run
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then sudo="sudo"; else
    echo "Need root (or sudo) to install: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
