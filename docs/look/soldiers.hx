# Battle: the squad walking out of the yard, seen close from in front of the first of them.
frames 2
place RFPSPlayer -8 0 -124
aim Soilder1/Head
frames 30
