#!/usr/bin/env bash
# Screenshots of every menu and of the newcomer's screens, at the three sizes the game is looked at:
#   docs/look/skin/shots.sh BUILD_DIR OUT_DIR [SIZE...]     (sizes default: 800x600 1280x720 2560x1080)
# Each row: picture name, scene, script steps (";" between commands). A run that fails, or a
# picture that is not written, fails the whole script.
set -euo pipefail
bin="${1:?build dir}/src/app/heliops"
out="${2:?out dir}"
shift 2
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(800x600 1280x720 2560x1080)
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

shots=(
  "commando-menu|CommandoMenu|seconds 2"
  "commando-settings|CommandoMenu|frames 2;press menubox/settings;seconds 1"
  "commando-mode|CommandoMenu|frames 2;press \"menubox/ButtonClicks Start\";seconds 1"
  "commando-missions|CommandoMenu|set UnlockedLevels int 3;frames 2;press \"menubox/ButtonClicks Start\";frames 1;press \"ModeSelection/ButtonClicks Isolated\";seconds 1"
  "commando-briefing|CommandoMenu|frames 2;press \"menubox/ButtonClicks Start\";frames 1;press \"ModeSelection/ButtonClicks Isolated\";frames 1;press \"LevelsButtons 0\";seconds 3"
  "commando-exit|CommandoMenu|frames 2;press menubox/exit;seconds 1"
  "hangar|mainmenu|seconds 3"
  "store|storeScene2|seconds 2"
  "upgrades|upgradescene|seconds 2"
  "mission-select|Missions|set level3 int 1;seconds 2"
  "level-select|LevelSelect|set level3 int 1;seconds 2"
  "arcade-menu|Mainmenu|seconds 2"
  "mission-pause|level1|seconds 3;key Escape;seconds 1"
  "mission-gameover|level1|seconds 2;damage-tag Player 100000;seconds 4"
  "sortie-fire|Sortie2|seconds 1;mouse-down 0;seconds 1"
  "sortie-pause|Sortie2|seconds 2;key Escape;seconds 1"
  "battle-hud|Battle|seconds 3"
  "battle-pause|Battle|seconds 2;press PauseBtn;seconds 1;press AdOverlay/Close;frames 3"
  "campaign-hud|CampaignMissions|seconds 3"
)

for size in "${sizes[@]}"; do
  w=${size%x*}
  h=${size#*x}
  for row in "${shots[@]}"; do
    IFS='|' read -r name scene steps <<<"$row"
    script="$data/$name.hx"
    { echo "screen $w $h"; tr ';' '\n' <<<"$steps"; } >"$script"
    png="$out/$name-$size.png"
    rm -f "$png" "$data/progress.db"*
    "$bin" --headless --seed 1 --data-dir "$data/store" --scene "$scene" --script "$script" --screenshot "$png" \
      >/dev/null 2>"$data/err" || { echo "shots: $name at $size failed:" >&2; cat "$data/err" >&2; exit 1; }
    rm -rf "$data/store"
    [ -s "$png" ] || { echo "shots: $name at $size wrote no picture" >&2; exit 1; }
  done
  echo "shots: ${#shots[@]} pictures at $size in $out"
done
