#! --scene Sortie2 --seed 1
# The sortie's pause screen draws OPTIONS under "Main menu"; while the options screen is up its
# own buttons are not drawn, so a click cannot reach them through it.
seconds 2
key Escape
frames 2
expect gui "Resume"
expect gui "OPTIONS"
gui OPTIONS
frames 2
expect active OptionsScreen
expect no-gui "Resume"
expect timescale 0
press Close
frames 2
expect inactive OptionsScreen
expect gui "Resume"
