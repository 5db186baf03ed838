#! --scene CommandoMenu
# The settings panel's OPTIONS opens the options screen over the menu; a change shows at once
# and BACK leaves the settings panel as it was.
frames 2
press menubox/settings
frames 1
press SettingsPanel/OPTIONS
frames 1
expect active OptionsScreen
expect active "Page DISPLAY"
expect inactive "Page SOUND"
expect text "Value video.vsync" "Vertical sync: On"
press "Switch video.vsync"
frames 1
expect text "Value video.vsync" "Vertical sync: Off"
expect text Status "Vertical sync off"
press "ShowPage GAME"
frames 1
expect text "Value ads.enabled" "Advertisements: On"
press Close
frames 1
expect inactive OptionsScreen
expect active SettingsPanel/adson
# The back key leaves the options screen only: the settings panel stays under it.
press SettingsPanel/OPTIONS
frames 1
expect active OptionsScreen
key Escape
frames 2
expect inactive OptionsScreen
expect active SettingsPanel/adson
expect inactive menubox
