#! --scene level10 --seed 10
# Mission 10 flown as a player would: round the enemy group on the approach, the front rocket
# turret and the two forward missile turrets from outside their reach, the rear rocket turrets,
# the far missile turret, which outranges the missiles, under its fire; then the four rows.
# Cash: 37619 (mission 1) + 36300 (mission 2) + 46306 (mission 3) + 30789 (mission 4) + 45749
# (mission 5) + 33080 (mission 6) + 44491 (mission 7) + 38234 (mission 8) + 38225 (mission 9) =
# 350793, as the game pays them.
# Loadout: Havoc fully upgraded (speed 98, 1200 HP, 24 missiles) (166000 spent), leaving 184793.
set cash int 184793
set Havocstat int 1
set HeliNum int 4
set HavocTopSpeed int 98
set Havocspeedupgrade int 3
set HavocHP int 1200
set Havochealthupgrade int 3
set HavocMissleCapacity int 24
set Havocmisileupgrade int 3
frames 2
# Round the west of the enemy group.
axis Vertical 0
axis Horizontal -0.5
frames 105
axis Horizontal 0
touch 0 113 606
frames 576
lift 0
axis Vertical 0
axis Horizontal 0.5
frames 104
axis Horizontal 0
touch 0 113 606
frames 721
lift 0
axis Vertical 0
axis Horizontal 0.5
frames 132
axis Horizontal 0
touch 0 113 606
frames 538
lift 0
# The front rocket turret, from due south.
axis Vertical 0
axis Horizontal -0.5
frames 130
axis Horizontal 0
touch 0 113 606
frames 0
lift 0
axis Vertical 0.138
frames 150
# Nose on turretsrocket, 400 units out: the missile locks on it.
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
# The west missile turret, from just outside its reach.
axis Vertical 0
axis Horizontal -0.5
frames 18
axis Horizontal 0
touch 0 113 606
frames 48
lift 0
axis Vertical 0.116
frames 150
# Nose on turretsmisile, 460 units out: the missile locks on it.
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
touch 1 961 612
frames 1
lift 1
frames 32
frames 180
# The east one.
axis Vertical 0
axis Horizontal 0.5
frames 37
axis Horizontal 0
touch 0 113 606
frames 10
lift 0
axis Vertical 0.116
frames 150
# Nose on turretsmisile, 459 units out: the missile locks on it.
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
touch 1 961 612
frames 1
lift 1
frames 32
frames 180
# The west rear rocket turret.
axis Vertical 0
axis Horizontal -0.5
frames 27
axis Horizontal 0
touch 0 113 606
frames 501
lift 0
axis Horizontal -0.5
frames 1
axis Horizontal 0
axis Vertical 0.1
frames 150
# Nose on turretsrocket, 399 units out: the missile locks on it.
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
frames 26
axis Horizontal 0
touch 0 113 606
frames 18
lift 0
axis Vertical 0.098
frames 150
# Nose on turretsrocket, 399 units out: the missile locks on it.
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
# The far missile turret, inside its reach.
axis Vertical 0
axis Horizontal -0.5
frames 14
axis Horizontal 0
touch 0 113 606
frames 168
lift 0
axis Vertical 0.078
frames 150
# Nose on turretsmisile, 444 units out: the missile locks on it.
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
touch 1 961 612
frames 1
lift 1
frames 32
frames 180
# The main row.
axis Vertical 0
touch 0 113 606
frames 0
lift 0
axis Vertical 0.106
frames 150
# Nose on minijeep, 370 units out: the missile locks on it.
touch 1 961 612
frames 1
lift 1
frames 32
frames 180
# The west row.
axis Vertical 0
axis Horizontal -0.5
frames 17
axis Horizontal 0
touch 0 113 606
frames 202
lift 0
axis Vertical 0.086
frames 150
# Nose on VEHICLE_SUV, 394 units out: the missile locks on it.
touch 1 961 612
frames 1
lift 1
frames 32
frames 180
# The east row.
axis Vertical 0
axis Horizontal 0.5
frames 39
axis Horizontal 0
touch 0 113 606
frames 35
lift 0
axis Vertical 0.084
frames 150
# Nose on minijeep, 394 units out: the missile locks on it.
touch 1 961 612
frames 1
lift 1
frames 32
frames 180
# The last row.
axis Vertical 0
axis Horizontal -0.5
frames 21
axis Horizontal 0
touch 0 113 606
frames 158
lift 0
axis Vertical 0.074
frames 150
# Nose on minijeep, 394 units out: the missile locks on it.
touch 1 961 612
frames 1
lift 1
frames 32
frames 180
expect count cub 0
expect active MissionCompdialog
expect field Plane Pause.MissionComplete true
