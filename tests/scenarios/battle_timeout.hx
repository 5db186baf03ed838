#! --scene Battle --seed 4
# Waiting in the yard until the clock runs out: the frame with under a second left reads 00:00
# and fails the battle.
frames 10735
expect text timer "00:01"
expect inactive gameover
frames 10
expect text timer "00:00"
expect active gameover
expect inactive timer
expect timescale 0
expect field gamecontroler gamecontroler.isgameover true
expect field BattleControler BattleControler.IsPlayerDieInBattle false
# Retry starts a fresh battle.
press gameover/retrygame
frames 3
expect inactive gameover
expect text timer "02:59"
