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
