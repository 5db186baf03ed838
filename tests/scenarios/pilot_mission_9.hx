#! --scene level9 --seed 9
# Mission 9 flown as a player would: the two forward missile turrets from outside their reach, the
# two small rows, the rocket turrets, then the main row under the fire of the far missile turret,
# which outranges the missiles.
# Cash: 37619 (mission 1) + 36300 (mission 2) + 46306 (mission 3) + 30789 (mission 4) + 45749
# (mission 5) + 33080 (mission 6) + 44491 (mission 7) + 38234 (mission 8) = 312568, as the game
# pays them.
# Loadout: Havoc fully upgraded (speed 98, 1200 HP, 24 missiles) (166000 spent), leaving 146568.
set cash int 146568
set Havocstat int 1
set HeliNum int 4
set HavocTopSpeed int 98
set Havocspeedupgrade int 3
set HavocHP int 1200
set Havochealthupgrade int 3
set HavocMissleCapacity int 24
set Havocmisileupgrade int 3
frames 2
# The west missile turret, from 445 units out.
axis Vertical 0
axis Horizontal -0.5
frames 10
axis Horizontal 0
touch 0 113 606
frames 677
lift 0
axis Horizontal 0.5
frames 1
axis Horizontal 0
axis Vertical 0.167
frames 150
# Nose on turretsmisile, 441 units out: the missile locks on it.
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
# The east one.
axis Vertical 0
axis Horizontal 0.5
frames 30
axis Horizontal 0
touch 0 113 606
frames 28
lift 0
axis Vertical 0.164
frames 150
# Nose on turretsmisile, 440 units out: the missile locks on it.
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
# The west row.
axis Vertical 0
axis Horizontal -0.5
frames 27
axis Horizontal 0
touch 0 113 606
frames 146
lift 0
axis Vertical 0.183
frames 150
# Nose on VEHICLE_SUV, 396 units out: the missile locks on it.
touch 1 961 612
frames 1
lift 1
frames 32
frames 180
# The east row.
axis Vertical 0
axis Horizontal 0.5
frames 26
axis Horizontal 0
touch 0 113 606
frames 25
lift 0
axis Vertical 0.18
frames 150
# Nose on minijeep, 395 units out: the missile locks on it.
touch 1 961 612
frames 1
lift 1
frames 32
frames 180
# The west rocket turret.
axis Vertical 0
axis Horizontal -0.5
frames 24
axis Horizontal 0
touch 0 113 606
frames 200
lift 0
axis Vertical 0.158
frames 150
# Nose on turretsrocket, 380 units out: the missile locks on it.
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
# The east rocket turret.
axis Vertical 0
axis Horizontal 0.5
frames 23
axis Horizontal 0
touch 0 113 606
frames 22
lift 0
axis Horizontal -0.5
frames 1
axis Horizontal 0
axis Vertical 0.156
frames 150
# Nose on turretsrocket, 380 units out: the missile locks on it.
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
# The main row, under the far missile turret.
axis Vertical 0
axis Horizontal -0.5
frames 11
axis Horizontal 0
touch 0 113 606
frames 0
lift 0
axis Vertical 0.165
frames 150
# Nose on minijeep, 388 units out: the missile locks on it.
# The launcher is empty: a press starts the reload, then hold on target.
touch 1 961 612
frames 1
lift 1
frames 32
frames 750
touch 1 961 612
frames 1
lift 1
frames 32
frames 180
expect count cub 0
expect active MissionCompdialog
expect store Unlockedmissions 10
