#! --scene CampaignMissions
# probe: Terrain
# keys: UnlockedLevels CampaignMissions
# wins: UnlockedLevels 1
# A campaign mission won: the rifle, five of the camp's soldiers shot at, those still standing
# then downed by the commando, the win 2 s later. It starts where the mission does (no landing
# point of a paradrop).
set PlayerX float 0
set PlayerY float 0
set PlayerZ float 0
set UnlockedLevels int 0
set CurrentLevels int 0
frames 2
aim "MissionsObjects 0/Weapon Rifle"
hold-key W
seconds 2.5
release-key W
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
damage-tag Enemy 1000 RFPSPlayer
seconds 1.9
seconds 0.2
frames 2
