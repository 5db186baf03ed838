from pilot import *  # noqa: F403 (the plan language)
DOC = ["Mission 8 flown as a player would: the walls shield the base from the south, so round to the",
       "west side: the west turrets from outside their reach, then a missile into each row of crates",
       "along the gap between the walls, under the east missile turret's fire."]
HELI = ("Havoc",); LOADOUT = "Havoc fully upgraded (speed 98, 1200 HP, 24 missiles)"
LEVELS = {"speed": 3, "health": 3, "missile": 3}
SETS = [("Havocstat", 1), ("HeliNum", 4), ("HavocTopSpeed", 98), ("Havocspeedupgrade", 3), ("HavocHP", 1200),
        ("Havochealthupgrade", 3), ("HavocMissleCapacity", 24), ("Havocmisileupgrade", 3)]
AMMO = 24
START = (0, 55, -600); SPEED = 98; LOWER = 12; UPPER = 150
M1=(-120,2.5,200); M2=(120,2.5,200); R1=(-60,2.5,330); R2=(60,2.5,330)
A=(0,0,233); B=(-100,0,384.5); C=(100,0,384.5)
T = [(M1,440), (M2,440), (R1,360), (R2,360)]
def plan(p, objs):
    p.comment("Round to the west of the base."); goto(p, (-520,0,-100), 5); goto(p, (-570,0,200), 5)
    strike(p, objs, T, M1, 445, 6, "The west missile turret, from 445 units out.")
    strike(p, objs, T, R1, 380, 5, "The west rocket turret.")
    strike(p, objs, T, B, 400, 1, "The west row.")
    strike(p, objs, T, A, 400, 1, "The main row.")
    strike(p, objs, T, C, 410, 1, "The east row, from just outside the east rocket turret's reach.")
