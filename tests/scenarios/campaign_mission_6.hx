#! --scene CampaignMissions
# Mission 6: the machine gun, then fourteen of the base's sixteen soldiers
# (The soldiers walk on the navigation mesh and round each other: two of them take a few more
# bursts to reach than when they walked straight.)
set CurrentLevels int 6
set UnlockedLevels int 6
frames 2
expect text MissionDescription "Kill atleast 14 Enemy"
aim "MissionsObjects 6/Weapon MachineGun"
hold-key W
seconds 2.5
release-key W
expect field FPSWeapons PlayerWeapons.CurrentWeapon 2
place RFPSPlayer 0 0 92
frames 2
aim "MissionsObjects 6/Enemy/AimPoint#2"
mouse-down 0
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#2"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#2"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#2"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#2"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#2"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#2"
mouse-up 0
aim "MissionsObjects 6/Enemy/AimPoint#1"
mouse-down 0
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#1"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#1"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#1"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#1"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#1"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#1"
mouse-up 0
aim "MissionsObjects 6/Enemy/AimPoint#3"
mouse-down 0
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#3"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#3"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#3"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#3"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#3"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#3"
mouse-up 0
aim "MissionsObjects 6/Enemy/AimPoint#0"
mouse-down 0
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#0"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#0"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#0"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#0"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#0"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#0"
mouse-up 0
aim "MissionsObjects 6/Enemy/AimPoint#4"
mouse-down 0
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#4"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#4"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#4"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#4"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#4"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#4"
mouse-up 0
aim "MissionsObjects 6/Enemy/AimPoint#7"
mouse-down 0
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#7"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#7"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#7"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#7"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#7"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#7"
mouse-up 0
aim "MissionsObjects 6/Enemy/AimPoint#6"
mouse-down 0
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#6"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#6"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#6"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#6"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#6"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#6"
mouse-up 0
aim "MissionsObjects 6/Enemy/AimPoint#8"
mouse-down 0
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#8"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#8"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#8"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#8"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#8"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#8"
mouse-up 0
aim "MissionsObjects 6/Enemy/AimPoint#5"
mouse-down 0
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#5"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#5"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#5"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#5"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#5"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#5"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#5"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#5"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#5"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#5"
mouse-up 0
aim "MissionsObjects 6/Enemy/AimPoint#9"
mouse-down 0
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#9"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#9"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#9"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#9"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#9"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#9"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#9"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#9"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#9"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#9"
mouse-up 0
aim "MissionsObjects 6/Enemy/AimPoint#14"
mouse-down 0
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#14"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#14"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#14"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#14"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#14"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#14"
mouse-up 0
aim "MissionsObjects 6/Enemy/AimPoint#10"
mouse-down 0
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#10"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#10"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#10"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#10"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#10"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#10"
mouse-up 0
aim "MissionsObjects 6/Enemy/AimPoint#11"
mouse-down 0
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#11"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#11"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#11"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#11"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#11"
frames 10
aim "MissionsObjects 6/Enemy/AimPoint#11"
mouse-up 0
# the last bursts also fell a soldier who ran in behind the others: fourteen, and the win follows
expect field gamecontroler gamecontroler.DeadEnemies 14
seconds 2.1
expect active gameclear
expect timescale 0
expect store UnlockedLevels 7
