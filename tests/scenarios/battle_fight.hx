#! --scene Battle --seed 8
# Played as a person would: take the assault rifle from the armory, walk out through the gate,
# aim at the enemy in front of it and hold the trigger until he falls.
frames 2
place RFPSPlayer "Pickup Assault rifle"
frames 3
expect field FPSWeapons PlayerWeapons.CurrentWeapon 3
expect text Ammo "30 / 180"
place RFPSPlayer 0 0 -112
frames 2
hold-key W
seconds 2
release-key W
expect log "18enemy"
aim "GameObjectContainAllEnemy/Enemy/Head#0"
mouse-down 0
seconds 3
mouse-up 0
frames 2
expect field gamecontroler gamecontroler.DeadEnemies 1
expect text KillText "1 Kill"
expect text KilledEnemy "Dead 1/12"
# Q changes to the next weapon he owns: the rifle was the last, so round to the knife.
key Q
frames 2
expect field FPSWeapons PlayerWeapons.CurrentWeapon 0
