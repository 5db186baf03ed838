#! --scene Missions
# Lock marks and the blocked state after pressing a locked mission.
set Unlockedmissions int 4
frames 2
expect inactive "locks 0"
expect inactive "locks 2"
expect active "locks 3"
press "LoadLevel level5"
expect field Missions Missions.check true
press "LoadLevel level2"
frames 10
expect scene Missions
expect text Loadingtext ""
key Escape
until-scene storeScene2 2
