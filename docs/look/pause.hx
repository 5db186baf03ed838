# level1 paused a few seconds in.
seconds 3
key Escape
seconds 1
