#! --scene level1 --seed 7
# Hits by tag reach only the active helicopter; a hit credited to the player's helicopter pays
# the APC's bounty; a helicopter put over the camp draws its fire at once.
set cash int 1000
frames 2
expect field Appache DamageManager.HP 600
damage-tag Player 50
expect field Appache DamageManager.HP 550
expect field Tiger DamageManager.HP 700
place Appache 0 40 150
seconds 3
expect sound enemyshot
damage APC 100000 Appache
frames 1
expect store cash 1250
expect count cub 8
