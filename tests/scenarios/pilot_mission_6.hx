#! --scene level6 --seed 6
# Mission 6 flown as a player would: the rocket turret in front and the two missile turrets, each
# from just outside its reach, then a missile into each row of crates.
# Cash: 37619 (mission 1) + 36300 (mission 2) + 46306 (mission 3) + 30789 (mission 4) + 45749
# (mission 5) = 196763, as the game pays them.
# Loadout: Havoc fully upgraded (speed 98, 1200 HP, 24 missiles) (166000 spent), leaving 30763.
set cash int 30763
set Havocstat int 1
set HeliNum int 4
set HavocTopSpeed int 98
set Havocspeedupgrade int 3
set HavocHP int 1200
set Havochealthupgrade int 3
set HavocMissleCapacity int 24
set Havocmisileupgrade int 3
frames 2
# The rocket turret in front, from 390 units out.
axis Vertical 0
axis Horizontal -0.5
frames 5
axis Horizontal 0
touch 0 113 606
frames 455
lift 0
axis Vertical 0.181
frames 150
# Nose on turretsrocket, 386 units out: the missile locks on it.
touch 1 961 612
frames 1
lift 1
frames 32
touch 1 961 612
frames 1
lift 1
frames 32
touch 1 961 612
frames 1
lift 1
frames 32
frames 180
# The missile turret on the left, from 440.
axis Vertical 0
axis Horizontal -0.5
frames 4
axis Horizontal 0
touch 0 113 606
frames 130
lift 0
axis Vertical 0.148
frames 150
# Nose on turretsmisile, 435 units out: the missile locks on it.
touch 1 961 612
frames 1
lift 1
frames 32
touch 1 961 612
frames 1
lift 1
frames 32
touch 1 961 612
frames 1
lift 1
frames 32
touch 1 961 612
frames 1
lift 1
frames 32
frames 180
# The missile turret on the right.
axis Vertical 0
axis Horizontal 0.5
frames 29
axis Horizontal 0
touch 0 113 606
frames 0
lift 0
axis Vertical 0.155
frames 150
# Nose on turretsmisile, 414 units out: the missile locks on it.
touch 1 961 612
frames 1
lift 1
frames 32
touch 1 961 612
frames 1
lift 1
frames 32
touch 1 961 612
frames 1
lift 1
frames 32
touch 1 961 612
frames 1
lift 1
frames 32
frames 180
# The main row.
axis Vertical 0
axis Horizontal -0.5
frames 17
axis Horizontal 0
touch 0 113 606
frames 0
lift 0
axis Vertical 0.177
frames 150
# Nose on minijeep, 389 units out: the missile locks on it.
touch 1 961 612
frames 1
lift 1
frames 32
frames 180
# The left row.
axis Vertical 0
axis Horizontal -0.5
frames 24
axis Horizontal 0
touch 0 113 606
frames 0
lift 0
axis Vertical 0.181
frames 150
# Nose on VEHICLE_SUV, 381 units out: the missile locks on it.
touch 1 961 612
frames 1
lift 1
frames 32
frames 180
# The right row.
axis Vertical 0
axis Horizontal 0.5
frames 52
axis Horizontal 0
touch 0 113 606
frames 0
lift 0
axis Vertical 0.195
frames 150
# Nose on minijeep, 352 units out: the missile locks on it.
touch 1 961 612
frames 1
lift 1
frames 32
frames 180
expect count cub 0
expect active MissionCompdialog
expect store Unlockedmissions 7
