#! --scene level1 --platform android
# Mission 1 on a phone: touch buttons, tilt, gun and missiles.
frames 2
expect field Appache HeliController.speedmax 62
expect field Appache HeliController.speedmin 20
expect field Appache HeliController.RectForward.width 162

# Hold the forward button (its normal rectangle is 32, 525.6, 162 x 162 on 1280 x 720).
# At 60 frames a second it flies 20 + 0.05 x (62 - 20) = 22.1 units a second from the touch's
# second frame on; the enemy group's volume begins 166 units ahead of the nose: about 7.5 s.
touch 1 113 606
frames 1
expect field Appache HeliController.RectForward.width 162
frames 1
expect field Appache HeliController.RectForward.width 180
seconds 7.2
expect inactive Enemies
seconds 0.5
expect active Enemies
lift 1
frames 1
expect field Appache HeliController.RectForward.width 162

# Tilt: calibrated at 1 s, so holding the phone as then reads as no input.
expect field AccelerometerCalibrator AccelerometerCalibrator.CalliberatedInput [0,0,0]
tilt 0.5 0 -1
frames 2
expect field Appache HeliController.input [0.5,0,0]
tilt 0 0 -1
frames 2

# Paused: touches on the buttons neither press nor move, and the buttons are not drawn; also in
# the 0.4 s before the freeze, while the game still runs.
key Escape
frames 2
expect timescale 1
touch 2 113 606
frames 5
expect field Appache HeliController.RectForward.width 162
seconds 0.5
expect timescale 0
expect field Appache HeliController.RectForward.width 162
lift 2
frames 1
key Escape
frames 2
expect timescale 1

# The gun: a new touch fires at once (long past the first frame), then every 0.4 s from the left
# and right muzzles in turn.
touch 3 1160 435
frames 1
expect field Appache/Gun FireControllerASM.chk 1
seconds 0.35
expect field Appache/Gun FireControllerASM.chk 1
seconds 0.1
expect field Appache/Gun FireControllerASM.chk 2
lift 3
frames 1

# The missile button fires the launcher on the touch and keeps asking while held (0.5 s apart).
touch 4 961 612
frames 1
expect field Appache/MissileLauncher WeaponLauncher.Ammo 7
seconds 1.1
expect field Appache/MissileLauncher WeaponLauncher.Ammo 5
lift 4
seconds 6
# Targets fall: the missiles and bullets destroy a target that pays 100.
expect store cash 100
