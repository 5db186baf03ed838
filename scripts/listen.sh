#!/usr/bin/env bash
# Records scenes as a player hears them, through SDL's disk audio driver (real time, no sound
# card), and renders a spectrogram of each with sox (an authoring tool: apt-get install sox).
# Usage: scripts/listen.sh OUT_DIR [SECONDS] [SCENE...]   (default: 10 s of every scene below)
# Writes OUT_DIR/SCENE.wav and OUT_DIR/SCENE.png, and prints each recording's length and RMS.
set -euo pipefail
out=${1:?usage: scripts/listen.sh OUT_DIR [SECONDS] [SCENE...]}
seconds=${2:-10}
shift $(( $# >= 2 ? 2 : $# ))
scenes=("$@")
if [[ ${#scenes[@]} -eq 0 ]]; then
  scenes=(CommandoMenu Battle Paradrop CampaignMissions level1 level5 Sortie1 Sortie9 Mainmenu LevelSelect
          mainmenu loadingScene storeScene2 upgradescene Missions AdTest)
fi
game=${HELIOPS:-build/src/app/heliops}
command -v sox >/dev/null || { echo "listen: sox is not installed" >&2; exit 1; }
[[ -x "$game" ]] || { echo "listen: no $game; build first" >&2; exit 1; }
mkdir -p "$out"
frames=$(( seconds * 60 ))
for s in "${scenes[@]}"; do
  data=$(mktemp -d)
  # The window's loop keeps real time (video.maxFps 60), so the driver's file is what a player hears.
  echo '{"video":{"maxFps":60}}' > "$data/settings.json"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/$s.raw" \
    "$game" --window --scene "$s" --frames "$frames" --data-dir "$data" --config "$data/settings.json" \
    >/dev/null 2>&1 || { echo "listen: $s did not run" >&2; rm -rf "$data"; exit 1; }
  rm -rf "$data"
  sox -t raw -r 48000 -e floating-point -b 32 -c 2 "$out/$s.raw" "$out/$s.wav"
  rm -f "$out/$s.raw"
  sox "$out/$s.wav" -n remix 1,2 spectrogram -x 1000 -y 400 -z 90 -t "$s" -o "$out/$s.png"
  stats=$(sox "$out/$s.wav" -n stat 2>&1)
  len=$(awk '/^Length/ {print $3}' <<<"$stats")
  rms=$(awk '/^RMS +amplitude/ {print $3}' <<<"$stats")
  [[ -n "$len" && -n "$rms" ]] || { echo "listen: $s: sox could not measure the recording" >&2; exit 1; }
  printf '%-18s %6.2f s  RMS %s\n' "$s" "$len" "$rms"
done
