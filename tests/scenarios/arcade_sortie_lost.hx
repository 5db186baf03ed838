#! --scene Sortie3 --seed 2
# The player's jet goes down: "Game Over" over a world that keeps running, the back key does
# nothing, "Restart" flies the sortie again, "Main menu" leads to the arcade menu.
seconds 2
damage Player 100000 Enemy#0
frames 1
expect field GameUI GameUI.Mode 1
expect gui "Game Over"
expect gui "Restart"
expect gui "Main menu"
expect no-gui "Resume"
expect timescale 1
key Escape
frames 2
expect field GameUI GameUI.Mode 1
expect gui "Game Over"
expect no-gui "Pause"
expect timescale 1
gui Restart
frames 2
expect scene Sortie3
expect field GameUI GameUI.Mode 0
expect gui "ARMOR 900"
expect gui "Score 0"
damage Player 100000
frames 1
expect gui "Game Over"
gui "Main menu"
until-scene Mainmenu 2
expect text "BestScores 2" "No score yet"
