# The back key opens the exit confirmation; "no" dismisses it. In the settings state the back
# key only returns to the main menu box; "yes" quits.
frames 2
key Escape
frames 2
expect active exitbox
expect inactive menubox
expect sound crash1
press exitbox/no
frames 1
expect inactive exitbox
expect active menubox

press menubox/settings
frames 1
expect inactive menubox
expect active SettingsPanel/audioff
press SettingsPanel/audioff
frames 1
expect field menucontroler menucontroler.isaudio true
press SettingsPanel/audioon
frames 1
expect field menucontroler menucontroler.isaudio false
key Escape
frames 2
expect active menubox
expect inactive exitbox
expect field menucontroler menucontroler.issetting false
key Escape
frames 2
expect active exitbox
# "yes" asks the game to quit, which ends the run here.
press exitbox/yes
