#! --scene CampaignMissions
# Mission 4: gold coins taken by walking into them; the fourth wins
set CurrentLevels int 4
set UnlockedLevels int 4
frames 2
expect text MissionDescription "Collect 5  Gold coins"
place RFPSPlayer 20 0 -74
frames 1
aim Coin#0
hold-key W
seconds 1
release-key W
frames 1
expect field MissionController MissionController.KeyCollected 1
place RFPSPlayer 40 0 -89
frames 1
aim Coin#0
hold-key W
seconds 1
release-key W
frames 1
expect field MissionController MissionController.KeyCollected 2
place RFPSPlayer 60 0 -74
frames 1
aim Coin#0
hold-key W
seconds 1
release-key W
frames 1
expect field MissionController MissionController.KeyCollected 3
place RFPSPlayer 75 0 -99
frames 1
aim Coin#0
hold-key W
seconds 1
release-key W
expect field MissionController MissionController.KeyCollected 0
seconds 1.5
expect inactive gameclear
seconds 0.6
expect active gameclear
expect active Coin
expect store UnlockedLevels 5
