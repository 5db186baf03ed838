# level1: flown in on the forward button until the camp is near, the gun held, a jeep blown up.
frames 2
touch 0 110 610
seconds 9
touch 5 1160 436
seconds 1.5
damage minijeep 100000
seconds 0.35
