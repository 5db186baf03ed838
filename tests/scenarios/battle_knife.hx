#! --scene Battle --seed 8
# The knife uses no rounds: close to the enemy in front of the gate it stabs on every pull,
# so two stabs of 50 fell a soldier of 60.
frames 2
place RFPSPlayer 0 0 -112
frames 2
hold-key W
seconds 2
release-key W
frames 2
key Q
frames 2
key Q
frames 2
expect field FPSWeapons PlayerWeapons.CurrentWeapon 0
place RFPSPlayer 0 0 -63.3
frames 2
aim "GameObjectContainAllEnemy/Enemy/Head#0"
mouse-down 0
frames 2
mouse-up 0
seconds 0.6
aim "GameObjectContainAllEnemy/Enemy/Head#0"
mouse-down 0
frames 2
mouse-up 0
seconds 0.6
aim "GameObjectContainAllEnemy/Enemy/Head#0"
mouse-down 0
frames 2
mouse-up 0
frames 2
expect field GameObjectContainAllEnemy/Enemy#0 CharacterDamage.Dead true
expect field gamecontroler gamecontroler.DeadEnemies 1
expect field Knife FPSWeapon.Ammo 1
