#! --scene level2 --seed 2
# Mission 2: clear every target block and the mission completes, settles and unlocks the next.
frames 2
expect scene level2
expect inactive MissionCompdialog
destroy-tag cub
frames 2
expect count cub 0
expect active MissionCompdialog
expect field Plane Pause.MissionComplete true
expect store Unlockedmissions 3
press MissionCompdialog/next
until-scene level3 2
