#! --scene level5 --seed 5
# Mission 5: clear every target block and the mission completes, settles and unlocks the next.
frames 2
expect scene level5
expect inactive MissionCompdialog
destroy-tag cub
frames 2
expect count cub 0
expect active MissionCompdialog
expect field Plane Pause.MissionComplete true
expect store Unlockedmissions 6
press MissionCompdialog/next
until-scene level6 2
