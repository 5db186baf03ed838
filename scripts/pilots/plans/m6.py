from pilot import *  # noqa: F403 (the plan language)
DOC = ["Mission 6 flown as a player would: the rocket turret in front and the two missile turrets, each",
       "from just outside its reach, then a missile into each row of crates."]
HELI = ("Havoc",); LOADOUT = "Havoc fully upgraded (speed 98, 1200 HP, 24 missiles)"
LEVELS = {"speed": 3, "health": 3, "missile": 3}
SETS = [("Havocstat", 1), ("HeliNum", 4), ("HavocTopSpeed", 98), ("Havocspeedupgrade", 3), ("HavocHP", 1200),
        ("Havochealthupgrade", 3), ("HavocMissleCapacity", 24), ("Havocmisileupgrade", 3)]
AMMO = 24
START = (0, 45, -550); SPEED = 98; LOWER = 10; UPPER = 140
T = [((-60,2.5,120),430), ((80,2.5,90),430), ((-35,2.5,20),350)]
def plan(p, objs):
    R=(-35,2.5,20); M1=(-60,2.5,120); M2=(80,2.5,90); A=(0,0,75.5); B=(-110,0,55.5); C=(110,0,15.5)
    strike(p, objs, T, R, 390, 3, "The rocket turret in front, from 390 units out.")
    strike(p, objs, T, M1, 440, 4, "The missile turret on the left, from 440.")
    strike(p, objs, T, M2, 440, 4, "The missile turret on the right.")
    strike(p, objs, T, A, 400, 1, "The main row.")
    strike(p, objs, T, B, 400, 1, "The left row.")
    strike(p, objs, T, C, 400, 1, "The right row.")
