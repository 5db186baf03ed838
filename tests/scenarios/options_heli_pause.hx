#! --scene level1
# The mission's pause panel has OPTIONS; the mission stays paused while it is open and after.
frames 2
key Escape
seconds 0.5
expect active PauseMenu
expect timescale 0
press PauseMenu/OPTIONS
frames 1
expect active OptionsScreen
press "ShowPage CONTROLS"
frames 1
press "More input.stickDeadZone"
frames 1
expect text "Value input.stickDeadZone" "Stick dead zone: 0.2"
press Close
frames 2
expect inactive OptionsScreen
expect active PauseMenu
expect timescale 0
# The back key leaves the options screen only: the mission stays paused.
press PauseMenu/OPTIONS
frames 1
key Escape
frames 2
expect inactive OptionsScreen
expect active PauseMenu
expect timescale 0
