#! --scene level6 --seed 6
# Mission 6: clear every target block and the mission completes, settles and unlocks the next.
frames 2
expect scene level6
expect inactive MissionCompdialog
destroy-tag cub
frames 2
expect count cub 0
expect active MissionCompdialog
expect field Plane Pause.MissionComplete true
expect store Unlockedmissions 7
press MissionCompdialog/next
until-scene level7 2
