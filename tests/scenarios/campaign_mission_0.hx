#! --scene CampaignMissions
# Mission 0: the rifle by the landing ground, then five of the camp's soldiers.
set CurrentLevels int 0
frames 2
expect text MissionDescription "Kill 5 Enemies"
expect inactive "MissionsObjects 1"
aim "MissionsObjects 0/Weapon Rifle"
hold-key W
seconds 2.5
release-key W
expect field FPSWeapons PlayerWeapons.CurrentWeapon 1
place RFPSPlayer 36 0 28
frames 2
aim "MissionsObjects 0/Enemy/AimPoint#0"
mouse-down 0
frames 8
aim "MissionsObjects 0/Enemy/AimPoint#0"
frames 8
aim "MissionsObjects 0/Enemy/AimPoint#0"
frames 8
aim "MissionsObjects 0/Enemy/AimPoint#0"
frames 8
aim "MissionsObjects 0/Enemy/AimPoint#0"
frames 8
aim "MissionsObjects 0/Enemy/AimPoint#0"
frames 8
aim "MissionsObjects 0/Enemy/AimPoint#0"
mouse-up 0
aim "MissionsObjects 0/Enemy/AimPoint#1"
mouse-down 0
frames 8
aim "MissionsObjects 0/Enemy/AimPoint#1"
frames 8
aim "MissionsObjects 0/Enemy/AimPoint#1"
frames 8
aim "MissionsObjects 0/Enemy/AimPoint#1"
frames 8
aim "MissionsObjects 0/Enemy/AimPoint#1"
frames 8
aim "MissionsObjects 0/Enemy/AimPoint#1"
frames 8
aim "MissionsObjects 0/Enemy/AimPoint#1"
mouse-up 0
aim "MissionsObjects 0/Enemy/AimPoint#2"
mouse-down 0
frames 8
aim "MissionsObjects 0/Enemy/AimPoint#2"
frames 8
aim "MissionsObjects 0/Enemy/AimPoint#2"
frames 8
aim "MissionsObjects 0/Enemy/AimPoint#2"
frames 8
aim "MissionsObjects 0/Enemy/AimPoint#2"
frames 8
aim "MissionsObjects 0/Enemy/AimPoint#2"
frames 8
aim "MissionsObjects 0/Enemy/AimPoint#2"
mouse-up 0
aim "MissionsObjects 0/Enemy/AimPoint#3"
mouse-down 0
frames 8
aim "MissionsObjects 0/Enemy/AimPoint#3"
frames 8
aim "MissionsObjects 0/Enemy/AimPoint#3"
frames 8
aim "MissionsObjects 0/Enemy/AimPoint#3"
frames 8
aim "MissionsObjects 0/Enemy/AimPoint#3"
frames 8
aim "MissionsObjects 0/Enemy/AimPoint#3"
frames 8
aim "MissionsObjects 0/Enemy/AimPoint#3"
mouse-up 0
expect field gamecontroler gamecontroler.DeadEnemies 4
expect inactive gameclear
# the last one falls to one more shot now, so the 2 s can be timed
damage "MissionsObjects 0/Enemy#5" 100 RFPSPlayer
expect field gamecontroler gamecontroler.DeadEnemies 5
seconds 1.9
expect inactive gameclear
seconds 0.2
expect active gameclear
expect timescale 0
expect store UnlockedLevels 1
expect store CampaignMissions 1
press gameclear/gotnext
until-scene CommandoMenu 5
frames 2
expect active LevelSelection
expect interactable "LevelsButtons 1"
