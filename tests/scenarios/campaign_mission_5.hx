#! --scene CampaignMissions
# Mission 5: the laptop taken to where it jams the signal
set CurrentLevels int 5
set UnlockedLevels int 5
frames 2
expect text MissionDescription " Find Laptop and go to specfic location to jam signal"
expect inactive "MissionsObjects 5/Destination"
place RFPSPlayer -30 0 47
frames 2
aim "MissionsObjects 5/MissionItem"
frames 2
expect active GetInBtn
press GetInBtn
frames 2
expect active "MissionsObjects 5/Destination"
expect inactive GetInBtn
# most of the way there in one step, the last metres on foot
place RFPSPlayer 70 0 64
frames 1
aim "MissionsObjects 5/Destination"
hold-key W
seconds 1.2
release-key W
frames 1
expect active DropButton
press DropButton
seconds 2.9
expect inactive gameclear
seconds 0.2
expect active gameclear
expect timescale 0
expect store UnlockedLevels 6
