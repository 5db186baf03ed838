# level1: flown in on the forward button until the camp's guns fire, both weapons held.
frames 2
touch 0 110 610
seconds 12
touch 1 960 610
seconds 1.5
