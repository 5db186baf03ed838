#! --scene Battle --seed 3
# The battle is won at the kill target: the win panel comes 2 s later, the battle's own key is
# set and the campaign's unlocking is left alone.
frames 2
expect text KilledEnemy "Dead 0/12"
expect text timer "02:59"
expect inactive Enemy#0
# Out through the gate: the field is armed with twelve enemies.
place RFPSPlayer WeaponsArea
frames 3
expect log "18enemy"
expect count Enemy 12
damage-tag Enemy 1000 RFPSPlayer
frames 2
expect field BattleControler BattleControler.EnemyToKill 12
expect text KilledEnemy "Dead 0/12"
seconds 1.9
expect inactive gameclear
seconds 0.2
expect active gameclear
expect inactive timer
expect timescale 0
expect store Battle 1
expect store UnlockedLevels absent
expect log "Battle"
# Next leads to the commando menu's mode selection.
press gameclear/gotnext
until-scene CommandoMenu
frames 2
expect active ModeSelection
