from pilot import *  # noqa: F403 (the plan language)
DOC = ["Mission 4 flown as a player would: the two turrets that cover the approach, each from outside",
       "its reach, then a missile into each row of crates."]
HELI = ("Havoc",); LOADOUT = "Havoc with armour 1 (1100 HP) and missiles 2 (22)"
LEVELS = {"health": 1, "missile": 2}
SETS = [("Havocstat", 1), ("HeliNum", 4), ("HavocHP", 1100), ("Havochealthupgrade", 1),
        ("HavocMissleCapacity", 22), ("Havocmisileupgrade", 2)]
AMMO = 22
START = (0, 40, -500); SPEED = 80; LOWER = 10; UPPER = 130
TURRETS = [((-80,2.5,200),380), ((80,2.5,160),330), ((0,2.5,330),340)]
def plan(p, objs):
    R=(80,2.5,160); M=(-80,2.5,200); A=(0,0,245.5); B=(-120,0,295.5)
    p.comment("The rocket turret on the right, from 360 units out.")
    goto(p, R, 360); aim(p, R, objs); p.check(); p.missile(3, 0.6); p.wait(3); p.check()
    p.comment("The missile turret on the left, from 400.")
    goto(p, M, 400); aim(p, M, objs); p.check(); p.missile(4, 0.6); p.wait(3); p.check()
    p.comment("The main row.")
    goto(p, A, 400); aim(p, A, objs); p.check(); p.missile(1); p.wait(3); p.check()
    p.comment("The small row.")
    goto(p, B, 400); aim(p, B, objs); p.check(); p.missile(1); p.wait(3); p.check()
