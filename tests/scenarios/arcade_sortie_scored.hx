#! --scene Sortie1 --seed 3
# The first wave arrives (a jet, two ground guns); the player's guns destroy a ground gun (250
# and one kill, kept as the sortie's best); kills by an enemy or by nobody add nothing.
seconds 1.5
expect log "Sortie wave 1: 3 enemies"
expect count Enemy 3
expect gui "Score 0"
aim Enemy#1
mouse-down 0
seconds 2
mouse-up 0
expect count Enemy 2
expect field GameManager GameManager.Score 250
expect field GameManager GameManager.Killed 1
expect gui "Killed 1"
expect gui "Score 250"
expect store SortieBest1 250
damage Enemy#1 100000 Enemy#0
frames 1
expect count Enemy 1
expect gui "Score 250"
expect gui "Killed 1"
damage Enemy#0 100000
frames 1
expect count Enemy 0
expect gui "Score 250"
expect gui "Killed 1"
# The wave is gone: after a breather the next, larger one comes.
seconds 4.1
expect field SortieDirector SortieDirector.Wave 2
expect log "Sortie wave 2: 4 enemies"
damage Enemy#0 100000 Player
frames 1
expect gui "Score 500"
expect gui "Killed 2"
expect store SortieBest1 500
