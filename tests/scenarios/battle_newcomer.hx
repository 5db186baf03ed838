#! --scene Battle
# A newcomer's start: the hint says what to do and goes at his first steps; looking at a gun on
# the table says how to take it, and the use key takes it.
frames 2
expect active FirstHint
expect text FirstHint "Take a gun from the table, go out through the gate, kill 12 before the clock runs out"
expect inactive TakePrompt
hold-key A
seconds 1
release-key A
expect inactive FirstHint
place RFPSPlayer -14.3 0 -137
frames 2
aim "Pickup Assault rifle"
frames 2
expect active TakePrompt
expect text TakePrompt "E  Take Assault rifle"
expect field FPSWeapons PlayerWeapons.CurrentWeapon 1
key E
frames 2
expect field FPSWeapons PlayerWeapons.CurrentWeapon 3
expect inactive TakePrompt
