#! --scene level1
# The player's helicopter dies: the game-over dialog opens, nothing is paid, the world runs on.
frames 2
expect active Appache
damage Appache 100000
frames 2
expect active GameOverDialog
expect inactive TopBar
expect field Plane Pause.Gameover true
expect log "level fail/ game over"
expect store cash absent
expect timescale 1
# The back key only clicks.
key Escape
frames 1
expect inactive PauseMenu
expect sound click
press GameOverDialog/Restart
frames 2
expect scene level1
expect active TopBar
expect inactive GameOverDialog
expect field Plane Pause.Gameover false
