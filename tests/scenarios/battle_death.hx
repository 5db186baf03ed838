#! --scene Battle --seed 5
# The commando's death continues the battle: the clock, the weapons he owned on leaving the
# yard, the squad's positions and the next spawn slot carry over; retry starts afresh.
frames 2
expect store PositionsOfPlayer 0
place RFPSPlayer "Pickup Carbine"
frames 3
place RFPSPlayer "Pickup Machine gun"
frames 3
expect field "Weapons 1" FPSWeapon.Owned true
expect field "Weapons 3" FPSWeapon.Owned true
place RFPSPlayer WeaponsArea
frames 3
expect store hasWeapons0 0
expect store hasWeapons1 1
expect store hasWeapons2 0
expect store hasWeapons3 1
# Squad member 2 falls in the yard: his death stores where; the fade saves where the others stand.
place Soilder2 5 0 -140
damage Soilder2 1000
frames 1
expect store Player2X 5
expect store Player2z -140
expect field BattleControler BattleControler.Solilder2Alive false
expect text KillText "0 Kill"
expect text KilledEnemy "Dead 0/12"
damage RFPSPlayer 1000
seconds 2.5
frames 2
expect scene Battle
expect field BattleControler BattleControler.IsPlayerDieInBattle true
expect store PositionsOfPlayer 1
expect store Player2X 5
expect field BattleControler BattleControler.Solilder2Alive true
expect field Soilder2 SquadMember.Post [5,0,-140]
expect field BattleControler BattleControler.FirstWeapon 6
expect field FPSWeapons PlayerWeapons.FirstWeapon 6
expect field FPSWeapons PlayerWeapons.CurrentWeapon 6
expect field "Weapons 1" FPSWeapon.Owned true
expect field "Weapons 3" FPSWeapon.Owned true
expect field "Weapons 0" FPSWeapon.Owned false
expect active GameObjectContainAllEnemy
expect count Enemy 12
expect text KilledEnemy "Dead 0/12"
expect no-log "BattleControler: no RFPSPlayer in this scene"
# Three more deaths: the slots go 2, 3, 0.
damage RFPSPlayer 1000
seconds 2.5
frames 2
expect store PositionsOfPlayer 2
damage RFPSPlayer 1000
seconds 2.5
frames 2
expect store PositionsOfPlayer 3
damage RFPSPlayer 1000
seconds 2.5
frames 2
expect store PositionsOfPlayer 0
expect text timer "02:49"
# Retry from the pause panel clears the continuation.
press PauseBtn
frames 1
press gamepause/retrygame
frames 3
expect field BattleControler BattleControler.IsPlayerDieInBattle false
expect inactive GameObjectContainAllEnemy
expect text timer "02:59"
expect store hasWeapons1 0
