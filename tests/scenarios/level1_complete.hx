#! --scene level1 --seed 7
# Destroying the APC and then every target block completes the mission: the account is
# settled, the dialog opens and mission 2 unlocks.
set cash int 1000
frames 2
expect text TopBar/Targetcounter "8/8"
damage APC 100000
frames 1
expect store cash 1250
destroy-tag cub
frames 2
expect count cub 0
expect active MissionCompdialog
expect inactive TopBar
expect text MissionCompdialog/PreviousCashText "1000 $"
expect text MissionCompdialog/DestructionCashText "250 $"
expect text MissionCompdialog/AmmoUsedText "0 $"
expect field Plane Pause.MissionComplete true
expect field Plane MissionCompleteController.TotalEnemies 8
expect store Unlockedmissions 2
# The reward is drawn from the seeded generator; the stored cash is the unclamped total.

expect field Plane Pause.TotalCash 38487
expect store cash 38487
expect text MissionCompdialog/TotalCashText "38487 $"
# The back key changes nothing on this dialog; next opens mission 2.
key Escape
frames 1
expect active MissionCompdialog
press MissionCompdialog/next
until-scene level2 2
