from pilot import *  # noqa: F403 (the plan language)
DOC = ["Mission 10 flown as a player would: round the enemy group on the approach, the front rocket",
       "turret and the two forward missile turrets from outside their reach, the rear rocket turrets,",
       "the far missile turret, which outranges the missiles, under its fire; then the four rows."]
HELI = ("Havoc",); LOADOUT = "Havoc fully upgraded (speed 98, 1200 HP, 24 missiles)"
LEVELS = {"speed": 3, "health": 3, "missile": 3}
SETS = [("Havocstat", 1), ("HeliNum", 4), ("HavocTopSpeed", 98), ("Havocspeedupgrade", 3), ("HavocHP", 1200),
        ("Havochealthupgrade", 3), ("HavocMissleCapacity", 24), ("Havocmisileupgrade", 3)]
AMMO = 24
START = (0, 55, -700); SPEED = 98; LOWER = 12; UPPER = 160
M1=(-100,2.5,150); M2=(100,2.5,150); M3=(0,2.5,420); R0=(0,2.5,80); R1=(-60,2.5,300); R2=(60,2.5,300)
A=(0,0,345.5); B=(-90,0,445.5); C=(90,0,445.5); D=(0,0,525.5)
T = [(M1,460), (M2,460), (M3,480), (R0,400), (R1,400), (R2,400)]
def plan(p, objs):
    p.comment("Round the west of the enemy group."); goto(p, (-220,0,-620), 5); goto(p, (-220,0,-330), 5)
    goto(p, (0,0,-325), 5)
    strike(p, objs, T, R0, 405, 5, "The front rocket turret, from due south.")
    strike(p, objs, T, M1, 465, 7, "The west missile turret, from just outside its reach.")
    strike(p, objs, T, M2, 465, 7, "The east one.")
    strike(p, objs, T, R1, 405, 5, "The west rear rocket turret.")
    strike(p, objs, T, R2, 405, 5, "The east one.")
    strike(p, objs, T, M3, 450, 7, "The far missile turret, inside its reach.")
    strike(p, objs, T, A, 400, 1, "The main row.")
    strike(p, objs, T, B, 400, 1, "The west row.")
    strike(p, objs, T, C, 400, 1, "The east row.")
    strike(p, objs, T, D, 400, 1, "The last row.")
