#! --scene CampaignMissions
# The current mission's things stand out from afar by a light pole over each; the other missions'
# are away with their groups. Mission 4: the coins.
set CurrentLevels int 4
frames 2
expect active "MissionsObjects 4/Coin/Beacon#0"
expect active "MissionsObjects 4/Coin/Beacon#4"
expect inactive "MissionsObjects 3/BarrelGameObject/Beacon#0"
expect inactive "MissionsObjects 5/MissionItem/Beacon"
