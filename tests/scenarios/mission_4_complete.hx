#! --scene level4 --seed 4
# Mission 4: clear every target block and the mission completes, settles and unlocks the next.
frames 2
expect scene level4
expect inactive MissionCompdialog
destroy-tag cub
frames 2
expect count cub 0
expect active MissionCompdialog
expect field Plane Pause.MissionComplete true
expect store Unlockedmissions 5
press MissionCompdialog/next
until-scene level5 2
