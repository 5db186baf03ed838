#! --scene level1 --platform windows
# Mission 1 on a desktop: the mouse stands in for a finger (id -1), the named axes set the attitude.
frames 2
expect field Appache HeliController.RectForward.width 162

# Resting over the forward button moves nothing; moving over it flies, frame after frame.
mouse 113 606
frames 5
expect field Appache HeliController.RectForward.width 162
axis "Mouse X" 0.2
frames 1
expect field Appache HeliController.RectForward.width 180
# 22.1 units a second at 60 frames a second: the enemy group's volume, 166 units ahead, in about 7.5 s.
seconds 7.2
expect inactive Enemies
seconds 0.5
expect active Enemies

# Moving off the buttons returns them to normal.
mouse 640 300
frames 1
expect field Appache HeliController.RectForward.width 162

# The two named axes set the attitude.
axis Horizontal 0.5
frames 2
expect field Appache HeliController.input [0.5,0,0]
axis Horizontal 0
frames 1

# Paused: moving over the button neither presses nor flies.
key Escape
seconds 0.5
expect timescale 0
mouse 113 606
frames 5
expect field Appache HeliController.RectForward.width 162
mouse 640 300
frames 1
key Escape
frames 2
expect timescale 1

# A click on the gun button fires at once; a still button held fires no more.
axis "Mouse X" 0
mouse 1160 435
frames 1
mouse-down 0
frames 1
expect field Appache/Gun FireControllerASM.chk 1
seconds 0.5
expect field Appache/Gun FireControllerASM.chk 1
mouse-up 0
frames 1

# A click on the missile button fires the launcher; moving over it keeps asking.
mouse 961 612
frames 1
mouse-down 0
frames 1
expect field Appache/MissileLauncher WeaponLauncher.Ammo 7
axis "Mouse X" 0.2
seconds 1.1
expect field Appache/MissileLauncher WeaponLauncher.Ammo 5
mouse-up 0
mouse 640 300
frames 1
axis "Mouse X" 0
seconds 6
# Targets fall: a target that pays 100 is destroyed.
expect store cash 100

# The keys', the pad's and a touch screen's fingers press the buttons beside the mouse, also while
# it holds a button elsewhere: a finger resting on the forward button flies frame after frame.
mouse-down 0
frames 1
expect field Appache HeliController.RectForward.width 162
touch 5 113 606
seconds 1
expect field Appache HeliController.RectForward.width 180
lift 5
mouse-up 0
frames 1
expect field Appache HeliController.RectForward.width 162
