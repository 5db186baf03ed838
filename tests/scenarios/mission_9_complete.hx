#! --scene level9 --seed 9
# Mission 9: clear every target block and the mission completes, settles and unlocks the next.
frames 2
expect scene level9
expect inactive MissionCompdialog
destroy-tag cub
frames 2
expect count cub 0
expect active MissionCompdialog
expect field Plane Pause.MissionComplete true
expect store Unlockedmissions 10
press MissionCompdialog/next
until-scene level10 2
