#! --scene level7 --seed 7
# Mission 7 flown as a player would, up the pass: each turret from just outside its reach and
# each row of crates as soon as it can be struck without coming into a turret's reach.
# Cash: 37619 (mission 1) + 36300 (mission 2) + 46306 (mission 3) + 30789 (mission 4) + 45749
# (mission 5) + 33080 (mission 6) = 229843, as the game pays them.
# Loadout: Havoc fully upgraded (speed 98, 1200 HP, 24 missiles) (166000 spent), leaving 63843.
set cash int 63843
set Havocstat int 1
set HeliNum int 4
set HavocTopSpeed int 98
set Havocspeedupgrade int 3
set HavocHP int 1200
set Havochealthupgrade int 3
set HavocMissleCapacity int 24
set Havocmisileupgrade int 3
frames 2
# The first rocket turret, from 380 units out.
axis Vertical 0
axis Horizontal -0.5
frames 7
axis Horizontal 0
touch 0 113 606
frames 206
lift 0
axis Horizontal -0.5
frames 1
axis Horizontal 0
axis Vertical 0.252
frames 150
# Nose on turretsrocket, 377 units out: the missile locks on it.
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
# The second.
axis Vertical 0
axis Horizontal 0.5
frames 16
axis Horizontal 0
touch 0 113 606
frames 253
lift 0
axis Vertical 0.227
frames 150
# Nose on turretsrocket, 376 units out: the missile locks on it.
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
# The first row.
axis Vertical 0
axis Horizontal -0.5
frames 14
axis Horizontal 0
touch 0 113 606
frames 188
lift 0
axis Vertical 0.209
frames 150
# Nose on minijeep, 396 units out: the missile locks on it.
touch 1 961 612
frames 1
lift 1
frames 32
frames 180
# The first missile turret, from 445.
axis Vertical 0
axis Horizontal 0.5
frames 6
axis Horizontal 0
touch 0 113 606
frames 22
lift 0
axis Vertical 0.174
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
# The middle row.
axis Vertical 0
axis Horizontal 0.5
frames 4
axis Horizontal 0
touch 0 113 606
frames 379
lift 0
axis Horizontal -0.5
frames 1
axis Horizontal 0
axis Vertical 0.175
frames 150
# Nose on VEHICLE_SUV, 395 units out: the missile locks on it.
touch 1 961 612
frames 1
lift 1
frames 32
frames 180
# The second missile turret.
axis Vertical 0
axis Horizontal -0.5
frames 10
axis Horizontal 0
touch 0 113 606
frames 2
lift 0
axis Vertical 0.147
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
# The last row.
axis Vertical 0
axis Horizontal 0.5
frames 3
axis Horizontal 0
touch 0 113 606
frames 351
lift 0
axis Vertical 0.147
frames 150
# Nose on minijeep, 395 units out: the missile locks on it.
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
expect store Unlockedmissions 8
