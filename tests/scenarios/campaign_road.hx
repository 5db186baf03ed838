# The campaign from the front door: mission 1's button, its briefing, skip, the paradrop by the
# jump button, and the missions scene with the commando where he came down.
frames 2
press "menubox/ButtonClicks Start"
frames 1
press "ModeSelection/ButtonClicks Isolated"
frames 1
press "LevelSelection/LevelsButtons 0"
seconds 3
press DescriptionPanel/SkipButton
until-scene Paradrop 5
frames 3
expect active Camera1
expect inactive Soilder
seconds 2
press BtnJump
frames 1
expect inactive BtnJump
expect active Soilder
expect active FreeFall
seconds 3.1
expect active SoilderParashoot
expect inactive FreeFall
until-scene CampaignMissions 60
frames 2
expect text MissionDescription "Kill 5 Enemies"
expect store PlayerX -221.22634887695312
expect store PlayerZ -15.09185791015625
expect store CurrentLevels 0
