#! --scene LevelSelect
# The ninth level is the first arcade sortie, build index 14, behind the loading notice.
frames 2
press LevelSelect/level9
frames 1
expect active loading
until-scene Sortie1 5
