# A player with four missions won comes back to the menu: missions 1-5 are open, and
# mission 5's briefing keeps its double blank before "Gold".
set UnlockedLevels int 4
frames 2
expect interactable "LevelsButtons 4"
expect not-interactable "LevelsButtons 5"
press "menubox/ButtonClicks Start"
press "ModeSelection/ButtonClicks Isolated"
press "LevelsButtons 4"
frames 1
expect store CurrentLevels 4
expect text DescriptionPanel/Missions "  "
seconds 1
expect field menucontroler menucontroler.LevelDescription " Dear Commando you have to Collect 5  Gold coins in mission"
seconds 2
expect text DescriptionPanel/Missions "  Dear Commando you have to Collect 5  Gold coins in mission"
