#! --scene Sortie1 --seed 3
# probe: SortieDirector
# keys: SortieBest1
# wins: SortieBest1 250
# A sortie's best score: ground guns shot at by the player's guns, then one more enemy downed by
# the player for certain.
set SortieBest1 int 0
seconds 1.5
aim Enemy#1
mouse-down 0
seconds 2
aim Enemy#0
seconds 2
mouse-up 0
damage Enemy#0 100000 Player
frames 2
