#! --scene Sortie1
# The sortie's HUD and pause screen are drawn by the immediate-mode GUI: the back key pauses and
# swaps the HUD for the pause screen, whose Resume goes back to the game.
frames 3
expect gui "Killed 0"
expect gui "ARMOR 1000"
expect no-gui "Resume"
key Escape
frames 2
expect gui "Pause"
expect gui "Resume"
expect gui "Main menu"
expect no-gui "ARMOR 1000"
expect timescale 0
gui Resume
frames 2
expect timescale 1
expect no-gui "Pause"
expect gui "ARMOR 1000"
