#! --scene CommandoMenu --seed 1
# The battle paused (the commando levels share its pause panel), then OPTIONS: the game page.
frames 2
press "ButtonClicks Start"
frames 1
press "ButtonClicks Battle"
until-scene Battle
frames 2
press PauseBtn
frames 2
press gamepause/OPTIONS
frames 1
press "ShowPage GAME"
frames 2
