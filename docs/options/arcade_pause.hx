#! --scene Sortie2 --seed 1
# An arcade sortie paused, then OPTIONS: the display page.
seconds 2
key Escape
frames 2
gui OPTIONS
frames 2
