from pilot import *  # noqa: F403 (the plan language)
DOC = ["Mission 5 flown as a player would: round the rock in front, the two rocket turrets from outside",
       "their reach, then a missile into each row of crates; the last row is under the missile turret."]
HELI = ("Havoc",); LOADOUT = "Havoc with armour 3 (1200 HP) and missiles 3 (24)"
LEVELS = {"health": 3, "missile": 3}
SETS = [("Havocstat", 1), ("HeliNum", 4), ("HavocHP", 1200), ("Havochealthupgrade", 3),
        ("HavocMissleCapacity", 24), ("Havocmisileupgrade", 3)]
AMMO = 24
START = (0, 50, -520); SPEED = 80; LOWER = 12; UPPER = 140
T = [((-60,2.5,200),340), ((70,2.5,260),340), ((0,2.5,400),420)]
def plan(p, objs):
    R1=(-60,2.5,200); R2=(70,2.5,260); M=(0,2.5,400); A=(0,0,255.5); B=(-80,0,355.5); C=(90,0,375.5)
    p.comment("Round the rock on the left."); goto(p, (-100,0,-190), 5)
    strike(p, objs, T, R1, 360, 3, "The rocket turret on the left, from 360 units out.")
    strike(p, objs, T, R2, 360, 3, "The rocket turret on the right.")
    strike(p, objs, T, A, 400, 1, "The main row.")
    strike(p, objs, T, B, 400, 1, "The left row.")
    strike(p, objs, T, C, 400, 1, "The right row, under the missile turret.")
