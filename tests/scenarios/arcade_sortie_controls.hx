#! --scene Sortie1 --seed 4
# The HUD's weapon line: nothing for the endless gun, the missile count, then the reload's
# remaining share ("Reloading 62%" at 0.375 of it). A and D held together cancel out.
frames 2
expect gui "ARMOR 1000"
expect gui "R : Switch Guns C : Change Camera"
expect no-gui "8"
key R
frames 1
expect field Player WeaponController.CurrentWeapon 1
expect gui "8"
hold-key A
hold-key D
seconds 1
expect field Player FlightSystem.heading 0
release-key A
release-key D
# Eight missiles half a second apart; the pull after the last starts the six-second reload.
mouse-down 0
seconds 4
mouse-up 0
expect field Player/Missiles WeaponLauncher.Ammo 0
expect field Player/Missiles WeaponLauncher.Reloading true
frames 107
expect field Player/Missiles WeaponLauncher.ReloadingProcess 0.375
expect gui "Reloading 62%"
key R
frames 1
expect no-gui "Reloading 62%"
expect no-gui "0"
key C
frames 1
expect field CameraSwitcher CameraSwitcher.Index 1
expect active Player/CockpitCamera
