#! --scene level8 --seed 8
# Mission 8: clear every target block and the mission completes, settles and unlocks the next.
frames 2
expect scene level8
expect inactive MissionCompdialog
destroy-tag cub
frames 2
expect count cub 0
expect active MissionCompdialog
expect field Plane Pause.MissionComplete true
expect store Unlockedmissions 9
press MissionCompdialog/next
until-scene level9 2
