# The level select, reached by clicking from the commando menu: covers by the stored wins,
# level 2 opens without the loading notice, the back key returns to the menu.
set level3 int 1
frames 2
press "menubox/ButtonClicks Start"
frames 1
press ModeSelection/OpenLevelSelect
until-scene LevelSelect 5
frames 1
expect inactive loading
expect active Level2
expect active Level3
expect inactive Level4
expect active Level5
key Escape
until-scene CommandoMenu 5
press "menubox/ButtonClicks Start"
frames 1
press ModeSelection/OpenLevelSelect
until-scene LevelSelect 5
frames 1
press LevelSelect/level2
frames 1
expect inactive loading
expect sound crash1
until-scene level2 5
