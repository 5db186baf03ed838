#! --scene CommandoMenu
# The commando level's pause panel (the battle's, shared with the campaign) has OPTIONS.
frames 2
press "ButtonClicks Start"
frames 1
press "ButtonClicks Battle"
until-scene Battle
frames 2
press PauseBtn
frames 2
expect active gamepause
press gamepause/OPTIONS
frames 1
expect active OptionsScreen
press "ShowPage DISPLAY"
frames 1
press "Less video.maxFps"
frames 1
expect text "Value video.maxFps" "Frame rate cap: 60"
press Close
frames 1
expect inactive OptionsScreen
expect active gamepause
