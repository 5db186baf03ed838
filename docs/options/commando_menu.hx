#! --scene CommandoMenu --seed 1
# The commando menu's settings panel, then OPTIONS: the display page.
frames 2
press menubox/settings
frames 1
press SettingsPanel/OPTIONS
frames 2
