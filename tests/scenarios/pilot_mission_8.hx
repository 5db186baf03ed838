#! --scene level8 --seed 8
# Mission 8 flown as a player would: the walls shield the base from the south, so round to the
# west side: the west turrets from outside their reach, then a missile into each row of crates
# along the gap between the walls, under the east missile turret's fire.
# Cash: 37619 (mission 1) + 36300 (mission 2) + 46306 (mission 3) + 30789 (mission 4) + 45749
# (mission 5) + 33080 (mission 6) + 44491 (mission 7) = 274334, as the game pays them.
# Loadout: Havoc fully upgraded (speed 98, 1200 HP, 24 missiles) (166000 spent), leaving 108334.
set cash int 108334
set Havocstat int 1
set HeliNum int 4
set HavocTopSpeed int 98
set Havocspeedupgrade int 3
set HavocHP int 1200
set Havochealthupgrade int 3
set HavocMissleCapacity int 24
set Havocmisileupgrade int 3
frames 2
# Round to the west of the base.
axis Vertical 0
axis Horizontal -0.5
frames 69
axis Horizontal 0
touch 0 113 606
frames 1801
lift 0
axis Vertical 0
axis Horizontal 0.5
frames 54
axis Horizontal 0
touch 0 113 606
frames 759
lift 0
# The west missile turret, from 445 units out.
axis Vertical 0
axis Horizontal 0.5
frames 149
axis Horizontal 0
touch 0 113 606
frames 9
lift 0
axis Vertical 0.078
frames 150
# Nose on turretsmisile, 439 units out: the missile locks on it.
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
touch 1 961 612
frames 1
lift 1
frames 32
touch 1 961 612
frames 1
lift 1
frames 32
frames 180
# The west rocket turret.
axis Vertical 0
axis Horizontal -0.5
frames 21
axis Horizontal 0
touch 0 113 606
frames 358
lift 0
axis Vertical 0.067
frames 150
# Nose on turretsrocket, 374 units out: the missile locks on it.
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
touch 1 961 612
frames 1
lift 1
frames 32
frames 180
# The west row.
axis Vertical 0
axis Horizontal -0.5
frames 16
axis Horizontal 0
touch 0 113 606
frames 0
lift 0
axis Vertical 0.084
frames 150
# Nose on VEHICLE_SUV, 355 units out: the missile locks on it.
touch 1 961 612
frames 1
lift 1
frames 32
frames 180
# The main row.
axis Vertical 0
axis Horizontal 0.5
frames 38
axis Horizontal 0
touch 0 113 606
frames 68
lift 0
axis Vertical 0.072
frames 150
# Nose on minijeep, 394 units out: the missile locks on it.
touch 1 961 612
frames 1
lift 1
frames 32
frames 180
# The east row, from just outside the east rocket turret's reach.
axis Vertical 0
axis Horizontal -0.5
frames 25
axis Horizontal 0
touch 0 113 606
frames 283
lift 0
axis Horizontal -0.5
frames 1
axis Horizontal 0
axis Vertical 0.056
frames 150
# Nose on minijeep, 404 units out: the missile locks on it.
touch 1 961 612
frames 1
lift 1
frames 32
frames 180
expect count cub 0
expect active MissionCompdialog
expect store Unlockedmissions 9
