#! --scene level10 --seed 10
# Mission 10: clear every target block and the mission completes, settles and unlocks the next.
frames 2
expect scene level10
expect inactive MissionCompdialog
destroy-tag cub
frames 2
expect count cub 0
expect active MissionCompdialog
expect field Plane Pause.MissionComplete true
# The last mission unlocks nothing, and next stays.
expect store Unlockedmissions absent
press MissionCompdialog/next
frames 3
expect scene level10
