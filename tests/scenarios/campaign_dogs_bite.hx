#! --scene CampaignMissions
# Standing still among the zombie dogs: they run at the commando and bite until he dies.
set CurrentLevels int 7
frames 2
expect text MissionDescription "Kill 3 Zombies dog"
place RFPSPlayer -133 0 -123
seconds 12
expect field RFPSPlayer FPSPlayer.Dead true
expect active gameover
expect field MissionController MissionController.KillZombieDog 0
