from pilot import *  # noqa: F403 (the plan language)
DOC = ["Mission 2 flown as a player would: from outside the guns' reach a missile into the first row of",
       "crates, three at the rocket turret beside it, then in and one into the second row."]
HELI = ("Appache",); LOADOUT = "Apache with armour 3 (800 HP) and missiles 2 (14)"
LEVELS = {"health": 3, "missile": 2}
SETS = [("AppcheHP", 800), ("Appachehealthupgrade", 3), ("AppcheMissleCapacity", 14), ("Appachemisileupgrade", 2)]
AMMO = 14
START = (0, 40, -450); SPEED = 62; LOWER = 10; UPPER = 120
def plan(p, objs):
    A=(-20,0,73); R1=(-60,2.5,60); B=(30,0,283)
    p.comment("The first row, from 400 units out.")
    p.fly_until(A, 400); aim(p, A, objs); p.check(); p.missile(1); p.wait(3); p.check()
    p.comment("The rocket turret by it.")
    aim(p, R1, objs); p.missile(3, 0.6); p.wait(3); p.check()
    p.comment("In past the first row, and one into the second.")
    p.pitch(0); p.fly_until(B, 410); aim(p, B, objs); p.check(); p.missile(1); p.wait(3); p.check()
