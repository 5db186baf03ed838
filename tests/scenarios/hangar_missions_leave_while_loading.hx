#! --scene Missions
# Leaving mission select while a mission is still loading: the store replaces the half-built
# mission at the end of the frame, and the mission never takes over.
frames 2
press "LoadLevel level1"
frames 1
key Escape
until-scene storeScene2 5
seconds 2
expect scene storeScene2
expect count cub 0
