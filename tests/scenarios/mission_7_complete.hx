#! --scene level7 --seed 7
# Mission 7: clear every target block and the mission completes, settles and unlocks the next.
frames 2
expect scene level7
expect inactive MissionCompdialog
destroy-tag cub
frames 2
expect count cub 0
expect active MissionCompdialog
expect field Plane Pause.MissionComplete true
expect store Unlockedmissions 8
press MissionCompdialog/next
until-scene level8 2
