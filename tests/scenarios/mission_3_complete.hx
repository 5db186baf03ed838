#! --scene level3 --seed 3
# Mission 3: clear every target block and the mission completes, settles and unlocks the next.
frames 2
expect scene level3
expect inactive MissionCompdialog
destroy-tag cub
frames 2
expect count cub 0
expect active MissionCompdialog
expect field Plane Pause.MissionComplete true
expect store Unlockedmissions 4
press MissionCompdialog/next
until-scene level4 2
