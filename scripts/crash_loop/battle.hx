#! --scene Battle --seed 3
# probe: Terrain
# keys: Battle
# wins: Battle 1
# The battle won: out through the gate, twelve enemies down, the win 2 s later.
set Battle int 0
frames 2
place RFPSPlayer WeaponsArea
frames 3
damage-tag Enemy 1000 RFPSPlayer
frames 2
seconds 2.2
