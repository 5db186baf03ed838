#! --scene level5 --seed 5
# Mission 5 flown as a player would: round the rock in front, the two rocket turrets from outside
# their reach, then a missile into each row of crates; the last row is under the missile turret.
# Cash: 37619 (mission 1) + 36300 (mission 2) + 46306 (mission 3) + 30789 (mission 4) = 151014, as
# the game pays them.
# Loadout: Havoc with armour 3 (1200 HP) and missiles 3 (24) (144000 spent), leaving 7014.
set cash int 7014
set Havocstat int 1
set HeliNum int 4
set HavocHP int 1200
set Havochealthupgrade int 3
set HavocMissleCapacity int 24
set Havocmisileupgrade int 3
frames 2
# Round the rock on the left.
axis Vertical 0
axis Horizontal -0.5
frames 25
axis Horizontal 0
touch 0 113 606
frames 888
lift 0
# The rocket turret on the left, from 360 units out.
axis Vertical 0
axis Horizontal 0.5
frames 33
axis Horizontal 0
touch 0 113 606
frames 94
lift 0
axis Vertical 0.187
frames 150
# Nose on turretsrocket, 355 units out: the missile locks on it.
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
# The rocket turret on the right.
axis Vertical 0
axis Horizontal 0.5
frames 24
axis Horizontal 0
touch 0 113 606
frames 234
lift 0
axis Vertical 0.167
frames 150
# Nose on turretsrocket, 355 units out: the missile locks on it.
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
frames 16
axis Horizontal 0
touch 0 113 606
frames 0
lift 0
axis Vertical 0.193
frames 150
# Nose on minijeep, 332 units out: the missile locks on it.
touch 1 961 612
frames 1
lift 1
frames 32
frames 180
# The left row.
axis Vertical 0
axis Horizontal -0.5
frames 20
axis Horizontal 0
touch 0 113 606
frames 81
lift 0
axis Vertical 0.155
frames 150
# Nose on VEHICLE_SUV, 395 units out: the missile locks on it.
touch 1 961 612
frames 1
lift 1
frames 32
frames 180
# The right row, under the missile turret.
axis Vertical 0
axis Horizontal 0.5
frames 34
axis Horizontal 0
touch 0 113 606
frames 121
lift 0
axis Vertical 0.146
frames 150
# Nose on minijeep, 395 units out: the missile locks on it.
touch 1 961 612
frames 1
lift 1
frames 32
frames 180
expect count cub 0
expect active MissionCompdialog
expect store Unlockedmissions 6
