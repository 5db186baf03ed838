#! --scene mainmenu
# The hangar's main menu has OPTIONS beside SETTINGS.
frames 2
press Menu/OPTIONS
frames 1
expect active OptionsScreen
press "ShowPage SOUND"
frames 1
press "Less sound.master"
frames 1
expect text "Value sound.master" "Master volume: 90%"
press Close
frames 1
expect inactive OptionsScreen
expect active Menu/play
# The back key leaves the options screen only: it does not ask to quit.
press Menu/OPTIONS
frames 1
key Escape
frames 2
expect inactive OptionsScreen
expect active Menu/play
expect inactive quitdialog
