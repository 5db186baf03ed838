#! --scene level1 --seed 1
# A helicopter mission paused, then OPTIONS: the controls page.
seconds 1
key Escape
seconds 1
press PauseMenu/OPTIONS
frames 1
press "ShowPage CONTROLS"
frames 2
