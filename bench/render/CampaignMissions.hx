# The base mission, the commando in front of it firing at a soldier.
set CurrentLevels int 6
frames 2
place RFPSPlayer 0 0 100
aim "MissionsObjects 6/Enemy/AimPoint#2"
mouse-down 0
seconds 2
