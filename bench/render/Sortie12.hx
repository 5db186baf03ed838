# A late sortie flown in a turn with the gun held.
mouse-down 0
axis "Mouse X" 0.3
seconds 6
