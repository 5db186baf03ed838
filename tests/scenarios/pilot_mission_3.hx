#! --scene level3 --seed 3
# Mission 3 flown as a player would: the rocket turret in front first, from outside its reach; a
# missile into the small row; the missile turret beside the main row; then one into the main row.
# Cash: 37619 (mission 1) + 36300 (mission 2) = 73919, as the game pays them.
# Loadout: Apache fully upgraded (speed 80, 800 HP, 16 missiles) (66000 spent), leaving 7919.
set cash int 7919
set AppcheTopSpeed int 80
set Appachespeedupgrade int 3
set AppcheHP int 800
set Appachehealthupgrade int 3
set AppcheMissleCapacity int 16
set Appachemisileupgrade int 3
frames 2
# The rocket turret, from 360 units out.
touch 0 113 606
frames 549
lift 0
axis Vertical 0.19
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
# The small row.
axis Horizontal -0.5
frames 20
axis Horizontal 0
axis Vertical 0.185
frames 150
# Nose on VEHICLE_SUV, 391 units out: the missile locks on it.
touch 1 961 612
frames 1
lift 1
frames 35
frames 180
# The missile turret by the main row.
axis Horizontal 0.5
frames 6
axis Horizontal 0
axis Vertical 0.161
frames 150
# Nose on turretsmisile, 421 units out: the missile locks on it.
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
# In, and one into the main row.
axis Vertical 0
touch 0 113 606
frames 200
lift 0
axis Horizontal 0.5
frames 17
axis Horizontal 0
axis Vertical 0.165
frames 150
# Nose on minijeep, 395 units out: the missile locks on it.
touch 1 961 612
frames 1
lift 1
frames 35
frames 180
expect count cub 0
expect active MissionCompdialog
expect store Unlockedmissions 4
