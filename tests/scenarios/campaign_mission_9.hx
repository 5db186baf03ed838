#! --scene CampaignMissions
# Mission 9: the rifle, then the communication system's five masts blown up
set CurrentLevels int 9
set UnlockedLevels int 9
frames 2
expect text MissionDescription " Find and Blast communication system"
aim "MissionsObjects 9/Weapon Rifle"
hold-key W
seconds 2.5
release-key W
expect field FPSWeapons PlayerWeapons.CurrentWeapon 1
place RFPSPlayer 112 0 18
frames 2
aim CommunicationSystem/AimPoint#0
mouse-down 0
frames 20
mouse-up 0
frames 30
aim CommunicationSystem/AimPoint#0
mouse-down 0
frames 20
mouse-up 0
frames 30
aim CommunicationSystem/AimPoint#0
mouse-down 0
frames 20
mouse-up 0
frames 30
aim CommunicationSystem/AimPoint#0
mouse-down 0
frames 20
mouse-up 0
frames 30
expect field MissionController MissionController.CommunicationBlast 4
expect inactive gameclear
damage CommunicationSystem#0 200 RFPSPlayer
seconds 1.9
expect inactive gameclear
seconds 0.2
expect active gameclear
expect timescale 0
expect store UnlockedLevels 10
