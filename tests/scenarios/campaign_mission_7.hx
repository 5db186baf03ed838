#! --scene CampaignMissions
# Mission 7: three zombie dogs that run at the commando; shot as they come
set CurrentLevels int 7
set UnlockedLevels int 7
frames 2
expect text MissionDescription "Kill 3 Zombies dog"
aim "MissionsObjects 7/Weapon Rifle"
hold-key W
seconds 2.5
release-key W
expect field FPSWeapons PlayerWeapons.CurrentWeapon 1
place RFPSPlayer -135 0 -115
frames 2
aim Dog/AimPoint#0
mouse-down 0
frames 8
aim Dog/AimPoint#0
frames 8
aim Dog/AimPoint#0
frames 8
aim Dog/AimPoint#0
frames 8
aim Dog/AimPoint#0
frames 8
aim Dog/AimPoint#0
frames 8
aim Dog/AimPoint#0
mouse-up 0
aim Dog/AimPoint#1
mouse-down 0
frames 8
aim Dog/AimPoint#1
frames 8
aim Dog/AimPoint#1
frames 8
aim Dog/AimPoint#1
frames 8
aim Dog/AimPoint#1
frames 8
aim Dog/AimPoint#1
frames 8
aim Dog/AimPoint#1
mouse-up 0
expect field MissionController MissionController.KillZombieDog 2
expect field gamecontroler gamecontroler.DeadEnemies 0
damage Dog#2 100 RFPSPlayer
seconds 1.9
expect inactive gameclear
seconds 0.2
expect active gameclear
expect timescale 0
expect store UnlockedLevels 8
