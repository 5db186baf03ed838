#! --scene Sortie1 --seed 3
# probe: SortieDirector
# keys: SortieBest1
# A sortie's best score: a ground gun shot down by the player's guns.
set SortieBest1 int 0
seconds 1.5
aim Enemy#1
mouse-down 0
seconds 2
mouse-up 0
frames 2
