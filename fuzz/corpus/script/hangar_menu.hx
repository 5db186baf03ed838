#! --scene mainmenu
# Main menu settings, dialogs, the carousel and links, all through the buttons and the back key.
set tigerstat int 1
set Mi17stat int 1
frames 2
expect active title
press Menu/Next
expect active Tiger
expect inactive Gunship
press Menu/Next
expect active mi17showcase
press Menu/Next
expect active Gunship
press Menu/Previous
expect active mi17showcase

# Back key: quit dialog opens, then closes.
key Escape
frames 2
expect active quitdialog
expect inactive Menu
key Escape
frames 2
expect inactive quitdialog
expect active Menu

# Sound off and on again: a click only on the second press.
press Menu/settings
expect active SettingDialauge
expect inactive title
press soundButton
expect store sound 0
expect sprite soundButton S_off
press calliberationButton
expect store manualcalib 1
expect sprite calliberationButton S_off
press soundButton
expect store sound 1
expect sprite soundButton S_on
expect sound click
key Escape
frames 2
expect inactive SettingDialauge
expect active Menu

press Menu/more
press Menu/Rate
expect link "https://play.google.com/store/apps/developer?id=Heliops+Games"
expect link "https://play.google.com/store/apps/details?id=com.heliops.game"

# Upgrade from the menu returns to the menu.
press Menu/Upgrade
expect store HeliNum 5
until-scene upgradescene 2
frames 2
expect active mi17showcase
press Canvas/back
until-scene mainmenu 2
frames 1
expect active Gunship
