#! --scene level1
# Restart from the pause menu reloads the mission unfrozen; Menu goes back to the store.
frames 2
damage minijeep 100000
frames 1
expect store cash 250
key Escape
seconds 0.5
expect timescale 0
press PauseMenu/Restart
frames 2
expect scene level1
expect timescale 1
expect active minijeep
expect active TopBar
expect inactive PauseMenu
expect field Plane Pause.PreviousCash 250
key Escape
seconds 0.5
press PauseMenu/Menu
until-scene storeScene2 2
expect timescale 1
