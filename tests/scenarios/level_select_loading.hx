#! --scene LevelSelect
# Every level but the second shows the loading notice behind its click.
frames 2
press LevelSelect/level1
frames 1
expect active loading
until-scene level1 5
