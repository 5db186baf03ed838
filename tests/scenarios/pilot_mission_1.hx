#! --scene level1 --seed 1
# Mission 1 flown as a player would, with the base Apache and no cash: in on the forward button,
# the nose tipped down on the tilt axis, missiles from outside the turrets' range.
set cash int 0
frames 2
touch 0 113 606
seconds 10.5
lift 0
axis Vertical 0.19
seconds 5
# The camp's six blocks, from 380 units out.
touch 1 961 612
frames 1
lift 1
seconds 3.5
expect count cub 2
# The oil tank in front of the last two: the missiles that strike it clear them too.
axis Horizontal 0.5
seconds 0.7
axis Horizontal 0
seconds 3
touch 1 961 612
frames 1
lift 1
seconds 3
touch 1 961 612
frames 1
lift 1
seconds 3
expect count cub 0
expect active MissionCompdialog
expect store Unlockedmissions 2
