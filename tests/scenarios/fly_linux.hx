#! --scene level1 --platform linux
# Mission 1 on linux: the touch list (the desktop front end turns mouse presses into touches),
# the named axes for the attitude.
frames 2

# Two fingers on the forward button fly twice as far: the volume 166 units ahead in about 3.8 s.
touch 1 113 606
touch 2 130 620
frames 1
seconds 3.6
expect inactive Enemies
seconds 0.4
expect active Enemies

# A finger lifted anywhere returns the buttons to normal, even while another holds one.
touch 3 640 300
frames 2
lift 3
frames 1
expect field Appache HeliController.RectForward.width 162
frames 1
expect field Appache HeliController.RectForward.width 180
lift 1
lift 2
frames 1

# Tilt is not read here; the two named axes are.
tilt 0.5 0.5 -1
axis Vertical -0.5
frames 2
expect field Appache HeliController.input [0,-0.5,0]
axis Vertical 0
frames 1

# Paused: a touch on the button does not press it.
key Escape
seconds 0.5
touch 4 113 606
frames 5
expect field Appache HeliController.RectForward.width 162
lift 4
frames 1
key Escape
frames 2

# The gun, held: at once, then every 0.4 s.
touch 5 1160 435
frames 1
expect field Appache/Gun FireControllerASM.chk 1
seconds 0.82
expect field Appache/Gun FireControllerASM.chk 3
lift 5
frames 1
touch 6 961 612
frames 1
expect field Appache/MissileLauncher WeaponLauncher.Ammo 7
lift 6
frames 1
