#! --scene CommandoMenu
# A newcomer walks from the start scene into each side, pauses, and leaves by the pause panel's
# menu button: every screen reached that way runs at normal speed.
frames 2
press "menubox/ButtonClicks Start"
frames 1
press "ModeSelection/ButtonClicks Battle"
until-scene Battle
frames 2
press PauseBtn
frames 1
expect timescale 0
# a click on the panel is not a shot, and moving the pointer to a button does not turn the view
expect text Ammo "12 / 96"
mouse-down 0
axis "Mouse X" 5
frames 3
mouse-up 0
axis "Mouse X" 0
frames 1
expect text Ammo "12 / 96"
press gamepause/gotmenu
until-scene CommandoMenu
frames 2
expect timescale 1

press "menubox/ButtonClicks Start"
frames 1
press "ModeSelection/OpenArcade"
until-scene Mainmenu
frames 2
press "Panel/PlaySortie 3"
until-scene Sortie3
seconds 1
key Escape
frames 2
expect timescale 0
expect gui "Pause"
gui "Main menu"
until-scene Mainmenu
frames 2
expect timescale 1
press Panel/LevelSelect
until-scene LevelSelect
frames 2
press LevelSelect/level1
until-scene level1 10
seconds 1
key Escape
frames 2
expect active PauseMenu
press PauseMenu/Menu
until-scene storeScene2 10
frames 2
expect timescale 1
