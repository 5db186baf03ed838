#! --scene level2 --seed 2
# Mission 2 flown as a player would: from outside the guns' reach a missile into the first row of
# crates, three at the rocket turret beside it, then in and one into the second row.
# Cash: 37619 (mission 1) = 37619, as the game pays them.
# Loadout: Apache with armour 3 (800 HP) and missiles 2 (14) (34000 spent), leaving 3619.
set cash int 3619
set AppcheHP int 800
set Appachehealthupgrade int 3
set AppcheMissleCapacity int 14
set Appachemisileupgrade int 2
frames 2
# The first row, from 400 units out.
touch 0 113 606
frames 336
lift 0
axis Horizontal -0.5
frames 4
axis Horizontal 0
axis Vertical 0.174
frames 150
# Nose on minijeep, 395 units out: the missile locks on it.
touch 1 961 612
frames 1
lift 1
frames 35
frames 180
# The rocket turret by it.
axis Horizontal -0.5
frames 9
axis Horizontal 0
axis Vertical 0.165
frames 150
# Nose on turretsrocket, 386 units out: the missile locks on it.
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
# In past the first row, and one into the second.
axis Vertical 0
touch 0 113 606
frames 561
lift 0
axis Horizontal 0.5
frames 26
axis Horizontal 0
axis Vertical 0.131
frames 150
# Nose on minijeep, 405 units out: the missile locks on it.
touch 1 961 612
frames 1
lift 1
frames 35
frames 180
expect count cub 0
expect active MissionCompdialog
expect store Unlockedmissions 3
