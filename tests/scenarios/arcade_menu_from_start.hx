# The start scene's mode selection leads to the arcade menu; it shows each sortie's best, starts
# a sortie, offers the level select (whose back key returns to the commando menu) and goes back.
set SortieBest4 int 1750
frames 2
press "menubox/ButtonClicks Start"
frames 1
press ModeSelection/OpenArcade
until-scene Mainmenu 5
frames 1
expect text "BestScores 3" "Best 1750"
expect text "BestScores 0" "No score yet"
expect text "PlaySortie 12" "12  Capital Siege"
press LevelSelect
until-scene LevelSelect 5
key Escape
until-scene CommandoMenu 5
press "menubox/ButtonClicks Start"
frames 1
press ModeSelection/OpenArcade
until-scene Mainmenu 5
press "PlaySortie 4"
until-scene Sortie4 2
expect gui "ARMOR 900"
key Escape
frames 2
gui "Main menu"
until-scene Mainmenu 2
press CommandoMenu
until-scene CommandoMenu 2
