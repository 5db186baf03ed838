#! --scene LevelSelect
# Every level but the second shows the loading notice behind its click; the way back is a button too.
frames 2
press LevelSelect/level1
frames 1
expect active loading
until-scene level1 5
