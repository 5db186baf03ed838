from pilot import *  # noqa: F403 (the plan language)
DOC = ["Mission 9 flown as a player would: the two forward missile turrets from outside their reach, the",
       "two small rows, the rocket turrets, then the main row under the fire of the far missile turret,",
       "which outranges the missiles."]
HELI = ("Havoc",); LOADOUT = "Havoc fully upgraded (speed 98, 1200 HP, 24 missiles)"
LEVELS = {"speed": 3, "health": 3, "missile": 3}
SETS = [("Havocstat", 1), ("HeliNum", 4), ("HavocTopSpeed", 98), ("Havocspeedupgrade", 3), ("HavocHP", 1200),
        ("Havochealthupgrade", 3), ("HavocMissleCapacity", 24), ("Havocmisileupgrade", 3)]
AMMO = 24
START = (0, 50, -650); SPEED = 98; LOWER = 10; UPPER = 150
M1=(-80,2.5,60); M2=(80,2.5,60); M3=(0,2.5,240); R1=(-50,2.5,160); R2=(50,2.5,160)
A=(0,0,175.5); B=(-60,0,85.5); C=(60,0,85.5)
T = [(M1,440), (M2,440), (M3,480), (R1,380), (R2,380)]
def plan(p, objs):
    strike(p, objs, T, M1, 445, 6, "The west missile turret, from 445 units out.")
    strike(p, objs, T, M2, 445, 6, "The east one.")
    strike(p, objs, T, B, 400, 1, "The west row.")
    strike(p, objs, T, C, 400, 1, "The east row.")
    strike(p, objs, T, R1, 385, 5, "The west rocket turret.")
    strike(p, objs, T, R2, 385, 5, "The east rocket turret.")
    strike(p, objs, T, A, 400, 1, "The main row, under the far missile turret.")
