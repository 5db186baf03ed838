#! --scene level1 --seed 7
# probe: Terrain
# keys: cash Unlockedmissions
# wins: Unlockedmissions 2
# A helicopter mission completed: the APC's bounty, every target block, the settlement.
set cash int 1000
set Unlockedmissions int 1
frames 2
damage APC 100000
frames 1
destroy-tag cub
frames 4
