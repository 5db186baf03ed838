#! --scene level4 --seed 4
# Mission 4 flown as a player would: the two turrets that cover the approach, each from outside
# its reach, then a missile into each row of crates.
# Cash: 37619 (mission 1) + 36300 (mission 2) + 46306 (mission 3) = 120225, as the game pays them.
# Loadout: Havoc with armour 1 (1100 HP) and missiles 2 (22) (117000 spent), leaving 3225.
set cash int 3225
set Havocstat int 1
set HeliNum int 4
set HavocHP int 1100
set Havochealthupgrade int 1
set HavocMissleCapacity int 22
set Havocmisileupgrade int 2
frames 2
# The rocket turret on the right, from 360 units out.
axis Vertical 0
axis Horizontal 0.5
frames 10
axis Horizontal 0
touch 0 113 606
frames 796
lift 0
axis Horizontal 0.5
frames 1
axis Horizontal 0
axis Vertical 0.146
frames 150
# Nose on turretsrocket, 355 units out: the missile locks on it.
touch 1 961 612
frames 1
lift 1
frames 35
touch 1 961 612
frames 1
lift 1
frames 35
touch 1 961 612
frames 1
lift 1
frames 35
frames 180
# The missile turret on the left, from 400.
axis Vertical 0
axis Horizontal -0.5
frames 35
axis Horizontal 0
touch 0 113 606
frames 36
lift 0
axis Vertical 0.129
frames 150
# Nose on turretsmisile, 395 units out: the missile locks on it.
touch 1 961 612
frames 1
lift 1
frames 35
touch 1 961 612
frames 1
lift 1
frames 35
touch 1 961 612
frames 1
lift 1
frames 35
touch 1 961 612
frames 1
lift 1
frames 35
frames 180
# The main row.
axis Vertical 0
axis Horizontal 0.5
frames 18
axis Horizontal 0
touch 0 113 606
frames 80
lift 0
axis Vertical 0.135
frames 150
# Nose on minijeep, 395 units out: the missile locks on it.
touch 1 961 612
frames 1
lift 1
frames 35
frames 180
# The small row.
axis Vertical 0
axis Horizontal -0.5
frames 22
axis Horizontal 0
touch 0 113 606
frames 191
lift 0
axis Vertical 0.121
frames 150
# Nose on VEHICLE_SUV, 395 units out: the missile locks on it.
touch 1 961 612
frames 1
lift 1
frames 35
frames 180
expect count cub 0
expect active MissionCompdialog
expect store Unlockedmissions 5
