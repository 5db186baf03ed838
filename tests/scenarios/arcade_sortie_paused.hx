#! --scene Sortie2 --seed 1
# The back key pauses from the next drawing on and keeps time stopped at every drawing;
# "Resume" lets it run again, "Main menu" leaves for the arcade menu at normal speed.
seconds 2
expect timescale 1
key Escape
frames 1
expect field GameUI GameUI.Mode 2
frames 1
expect timescale 0
expect gui "Pause"
expect gui "Resume"
expect gui "Main menu"
expect no-gui "Restart"
expect no-gui "Score 0"
expect field Player PlayerController.Active false
frames 30
expect timescale 0
key Escape
frames 2
expect timescale 0
expect gui "Pause"
gui Resume
frames 1
expect timescale 1
expect field GameUI GameUI.Mode 0
frames 1
expect gui "Score 0"
expect field Player PlayerController.Active true
key Escape
frames 2
gui "Main menu"
until-scene Mainmenu 2
expect timescale 1
