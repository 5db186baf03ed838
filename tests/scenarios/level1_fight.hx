#! --scene level1
# Flying in on the forward button brings the camp's guns to bear: the turrets turn and fire.
# A tap on the missile button fires one guided missile, charged to the ammunition account.
frames 2
expect field Appache/MissileLauncher WeaponLauncher.Ammo 8
touch 0 110 610
seconds 14
expect sound enemyshot
lift 0
frames 1
touch 1 960 610
frames 1
lift 1
frames 2
expect sound missileshot
expect field Appache/MissileLauncher WeaponLauncher.Ammo 7
expect field Appache AmmoUsedCost.AmmoUsedPrice 50
