#! --scene CampaignMissions
# The commando's death fails a mission a second after the fade; retry reloads the mission with its
# counters afresh, and the menu button leads to the commando menu's main box.
set CurrentLevels int 4
frames 2
place RFPSPlayer 20 0 -74
hold-key W
seconds 1
release-key W
expect field MissionController MissionController.KeyCollected 1
damage RFPSPlayer 1000
frames 1
expect field RFPSPlayer FPSPlayer.Dead true
# the fade takes 2 s, then a second more
seconds 2.9
expect inactive gameover
seconds 0.2
expect active gameover
expect field gamecontroler gamecontroler.isgameover true
expect timescale 0
press gameover/retrygame
until-scene CampaignMissions 5
frames 2
expect field MissionController MissionController.KeyCollected 0
expect field RFPSPlayer FPSPlayer.Dead false
expect inactive gameover
expect active Coin#0
damage RFPSPlayer 1000
seconds 3.2
expect active gameover
press gameover/gotmenu
until-scene CommandoMenu 5
frames 2
expect active menubox
expect inactive LevelSelection
