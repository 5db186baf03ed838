from pilot import *  # noqa: F403 (the plan language)
DOC = ["Mission 3 flown as a player would: the rocket turret in front first, from outside its reach; a",
       "missile into the small row; the missile turret beside the main row; then one into the main row."]
HELI = ("Appache",); LOADOUT = "Apache fully upgraded (speed 80, 800 HP, 16 missiles)"
LEVELS = {"speed": 3, "health": 3, "missile": 3}
SETS = [("AppcheTopSpeed", 80), ("Appachespeedupgrade", 3), ("AppcheHP", 800), ("Appachehealthupgrade", 3),
        ("AppcheMissleCapacity", 16), ("Appachemisileupgrade", 3)]
AMMO = 16
START = (0, 45, -480); SPEED = 80; LOWER = 12; UPPER = 130
def plan(p, objs):
    R=(0,2.5,90); M1=(-70,2.5,150); A=(0,0,205.5); B=(-90,0,115.5)
    p.comment("The rocket turret, from 360 units out.")
    p.fly_until(R, 360); aim(p, R, objs); p.check(); p.missile(3, 0.6); p.wait(3); p.check()
    p.comment("The small row.")
    aim(p, B, objs); p.missile(1); p.wait(3); p.check()
    p.comment("The missile turret by the main row.")
    aim(p, M1, objs); p.missile(4, 0.6); p.wait(3); p.check()
    p.comment("In, and one into the main row.")
    p.pitch(0); p.fly_until(A, 400); aim(p, A, objs); p.check(); p.missile(1); p.wait(3); p.check()
