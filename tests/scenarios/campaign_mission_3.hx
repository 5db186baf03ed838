#! --scene CampaignMissions
# Mission 3: the rifle, then five fuel barrels shot until they blow
set CurrentLevels int 3
set UnlockedLevels int 3
frames 2
expect text MissionDescription "Destroy 5 Fuel Supply"
aim "MissionsObjects 3/Weapon Rifle"
hold-key W
seconds 2.5
release-key W
expect field FPSWeapons PlayerWeapons.CurrentWeapon 1
place RFPSPlayer -66 0 22
frames 2
aim BarrelGameObject/AimPoint#0
mouse-down 0
frames 2
mouse-up 0
frames 20
aim BarrelGameObject/AimPoint#0
mouse-down 0
frames 2
mouse-up 0
frames 20
aim BarrelGameObject/AimPoint#0
mouse-down 0
frames 2
mouse-up 0
frames 20
aim BarrelGameObject/AimPoint#0
mouse-down 0
frames 2
mouse-up 0
frames 20
expect field MissionController MissionController.OilSupplyBlast 4
expect inactive gameclear
aim BarrelGameObject/AimPoint#0
damage BarrelGameObject#0 100 RFPSPlayer
frames 1
seconds 1.9
expect inactive gameclear
seconds 0.2
expect active gameclear
expect timescale 0
expect field MissionController MissionController.OilSupplyBlast 0
expect store UnlockedLevels 4
