#! --scene level1 --platform android
# Mission 1's cockpit and enemies: calibration, health bar, cash, spawner, jets, chase camera.
set manualcalib int 1
set cash int 1234
tilt 0.3 -0.2 -0.9
frames 2
# Automatic calibration: no button, and the present attitude reads as level.
expect inactive CalliberateButton
expect field AccelerometerCalibrator AccelerometerCalibrator.CalliberatedInput [0,0,0]
expect text dollars "1234"
expect field Cockpit HealthController.TotalHealth 600

# Half the hit points gone: I6 to I10 empty, the rest full.
damage Appache 300
frames 1
expect sprite I5 healthfull
expect sprite I6 Empty
expect sprite I10 Empty
# Below 2 %: the bar stays as it was.
damage Appache 295
frames 1
expect sprite I1 healthfull

# The spawner keeps three enemies, jets included, one every 90 frames; the first jet comes at 2 s.
expect field Spawner Spawner.enemyCount 3
expect field Spawner Spawner.timeSpawnMax 90
seconds 2
expect field jetsInstantiation jetsInstantiation.i 1
seconds 1.2
expect count Enemy 3
destroy-tag Enemy
frames 2
expect count Enemy 0
seconds 1.6
expect count Enemy 1
# (checked before the new ones land: at the lake's edge some end in a splash)
seconds 1.3
expect count Enemy 2
seconds 40
expect field jetsInstantiation jetsInstantiation.i 2

# The rigid chase camera sits behind the marker; the helicopter destroyed, it stays on the wreck
# and the bar empties.
expect count MainCamera 1
damage Appache 10
frames 2
expect count MainCamera 1
expect count Player 0
expect sprite I1 Empty
expect active GameOverDialog
