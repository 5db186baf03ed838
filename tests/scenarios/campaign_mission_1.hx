#! --scene CampaignMissions
# Mission 1: the weapon box taken to its destination and supplied there
set CurrentLevels int 1
set UnlockedLevels int 1
frames 2
expect text MissionDescription " Find and supply Weapon Boxes"
expect inactive "MissionsObjects 1/Destination"
place RFPSPlayer 30 0 -33
frames 2
aim "MissionsObjects 1/MissionItem"
frames 2
expect active GetInBtn
press GetInBtn
frames 2
expect active "MissionsObjects 1/Destination"
expect inactive GetInBtn
# most of the way there in one step, the last metres on foot
place RFPSPlayer -40 0 -66
frames 1
aim "MissionsObjects 1/Destination"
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
expect store UnlockedLevels 2
