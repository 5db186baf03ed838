# The mode selection leads to the helicopter hangar with a click that is heard through the load.
frames 2
press "menubox/ButtonClicks Start"
frames 1
press ModeSelection/OpenHangar
frames 1
expect active LoadingPanel
until-scene mainmenu 5
expect scene mainmenu
expect sound crash1
expect active adsfather
