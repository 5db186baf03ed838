#! --scene mainmenu --seed 1
# The hangar's main menu, then OPTIONS: the sound page.
frames 2
press Menu/OPTIONS
frames 1
press "ShowPage SOUND"
frames 2
