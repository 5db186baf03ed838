#! --scene CommandoMenu
# The commando menu's "Battle" leads here; pause, resume, the back key, the fail panel and the
# way back to the menu.
frames 2
press "ButtonClicks Start"
frames 1
press "ButtonClicks Battle"
until-scene Battle
frames 2
expect active PauseBtn
expect active Minimap
expect active ui2freak
expect inactive gamepause
expect timescale 1
press PauseBtn
frames 1
expect sound click
expect active gamepause
expect inactive PauseBtn
expect inactive Minimap
expect inactive timer
expect timescale 0
press gamepause/resumegame
frames 1
expect inactive gamepause
expect active PauseBtn
expect active timer
expect timescale 1
key Escape
frames 2
expect active gamepause
expect timescale 0
press gamepause/resumegame
frames 1
# The fail panel: the back key brings the pause panel up under it and clears the flag again.
call gamecontroler LoseDelay
frames 1
expect active gameover
expect timescale 0
key Escape
frames 2
expect active gameover
expect active gamepause
expect field gamecontroler gamecontroler.ispause false
press gameover/gotmenu
until-scene CommandoMenu
expect timescale 1
