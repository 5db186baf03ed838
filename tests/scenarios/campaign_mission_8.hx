#! --scene CampaignMissions
# Mission 8: a time bomb placed at each of the five sites
set CurrentLevels int 8
set UnlockedLevels int 8
frames 2
expect text MissionDescription " Place 5 time Bomp to different Location"
place RFPSPlayer -30 0 -26
frames 1
aim "level 9-1"
hold-key W
seconds 1
release-key W
frames 1
expect active DropButton
press DropButton
frames 2
expect field MissionController MissionController.LandMinesDrop 1
expect inactive DropButton
place RFPSPlayer 35 0 19
frames 1
aim "level 9-2"
hold-key W
seconds 1
release-key W
frames 1
expect active DropButton
press DropButton
frames 2
expect field MissionController MissionController.LandMinesDrop 2
expect inactive DropButton
place RFPSPlayer -60 0 64
frames 1
aim "level 9-3"
hold-key W
seconds 1
release-key W
frames 1
expect active DropButton
press DropButton
frames 2
expect field MissionController MissionController.LandMinesDrop 3
expect inactive DropButton
place RFPSPlayer 80 0 -56
frames 1
aim "level 9-4"
hold-key W
seconds 1
release-key W
frames 1
expect active DropButton
press DropButton
frames 2
expect field MissionController MissionController.LandMinesDrop 4
expect inactive DropButton
place RFPSPlayer 10 0 89
frames 1
aim "level 9-5"
hold-key W
seconds 1
release-key W
frames 1
expect active DropButton
press DropButton
frames 2
expect field MissionController MissionController.LandMinesDrop 5
expect inactive DropButton
seconds 1.9
expect inactive gameclear
seconds 0.2
expect active gameclear
expect timescale 0
expect store UnlockedLevels 9
