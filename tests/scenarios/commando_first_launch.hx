# A fresh installation starts at the commando menu: only the first mission is open, and a
# chosen mission's briefing types itself out.
frames 2
expect scene CommandoMenu
expect store UnlockedLevels 0
expect active menubox
expect inactive ModeSelection
expect inactive LevelSelection
expect interactable "LevelsButtons 0"
expect not-interactable "LevelsButtons 1"
expect not-interactable "LevelsButtons 9"

press "menubox/ButtonClicks Start"
frames 1
expect active ModeSelection
expect sound crash1
press "ModeSelection/ButtonClicks Isolated"
frames 1
expect active LevelSelection
expect inactive ModeSelection
press "LevelsButtons 0"
frames 1
expect store CurrentLevels 0
expect active DescriptionPanel
expect inactive LevelSelection
expect sound typing
seconds 1
expect field DescriptionPanel/Missions AudioSource.isPlaying true
seconds 1.5
expect text DescriptionPanel/Missions " Pick deadly Weapons and Kill atleast 5 Enemy"
expect field DescriptionPanel/Missions AudioSource.isPlaying false

# Back to the list, and on to the last unlocked mission once more have been won.
press "DescriptionPanel/ButtonClicks Back"
frames 1
expect active LevelSelection
set UnlockedLevels int 4
press "LevelSelection/ButtonClicks Back"
press "ModeSelection/ButtonClicks Back"
frames 1
expect active menubox
expect inactive ModeSelection
