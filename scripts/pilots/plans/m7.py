from pilot import *  # noqa: F403 (the plan language)
DOC = ["Mission 7 flown as a player would, up the pass: each turret from just outside its reach and",
       "each row of crates as soon as it can be struck without coming into a turret's reach."]
HELI = ("Havoc",); LOADOUT = "Havoc fully upgraded (speed 98, 1200 HP, 24 missiles)"
LEVELS = {"speed": 3, "health": 3, "missile": 3}
SETS = [("Havocstat", 1), ("HeliNum", 4), ("HavocTopSpeed", 98), ("Havocspeedupgrade", 3), ("HavocHP", 1200),
        ("Havochealthupgrade", 3), ("HavocMissleCapacity", 24), ("Havocmisileupgrade", 3)]
AMMO = 24
START = (0, 55, -560); SPEED = 98; LOWER = 12; UPPER = 150
R1=(-40,2.5,-100); R2=(40,2.5,0); M1=(0,2.5,150); M2=(-30,2.5,300); A=(-30,0,95.5); B=(20,0,255.5); C=(-20,0,395.5)
T = [(R1,360), (R2,360), (M1,440), (M2,440)]
def plan(p, objs):
    strike(p, objs, T, R1, 380, 5, "The first rocket turret, from 380 units out.")
    strike(p, objs, T, R2, 380, 5, "The second.")
    strike(p, objs, T, A, 400, 1, "The first row.")
    strike(p, objs, T, M1, 445, 6, "The first missile turret, from 445.")
    strike(p, objs, T, B, 400, 1, "The middle row.")
    strike(p, objs, T, M2, 445, 6, "The second missile turret.")
    strike(p, objs, T, C, 400, 1, "The last row.")
