# Out of the gate with the squad, into the fight, turning.
frames 5
hold-key W
seconds 12
axis "Mouse X" 0.4
seconds 2
