# The helicopters: the five the player flies (Apache, Tiger, Cobra, Havoc, Mi-17) and the
# campaign's Mi-24. Each is a body and two rotor nodes, "MainRotor" and "TailRotor", whose
# origins are the hubs: the game turns its rotor objects and the drawn nodes turn with them.
# Sizes follow the mission tables (body, tail, wings, rotor), so each fits its collider.
#   blender -b --factory-startup -P assets/src/helicopters.py
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hxkit  # noqa: E402

# name: body (x, y, z), tail, wings, rotor diameter, blades, livery, look
TYPES = {
    "apache": dict(body=(1.8, 2.2, 8.0), tail=7.0, wings=4.6, rotor=14.0, blades=4, paint="apache"),
    "tiger": dict(body=(1.7, 2.0, 7.6), tail=6.6, wings=4.2, rotor=13.0, blades=4, paint="tiger"),
    "cobra": dict(body=(1.1, 1.9, 8.4), tail=7.6, wings=3.6, rotor=13.5, blades=2, paint="cobra"),
    "havoc": dict(body=(2.2, 2.4, 9.0), tail=7.4, wings=5.4, rotor=16.0, blades=5, paint="havoc"),
    "mi17": dict(body=(3.4, 3.4, 11.0), tail=8.0, wings=0.0, rotor=21.0, blades=5, paint="mi17"),
    # The campaign's gunship: the scene's hull is 13 long, its rotor 17 across at 2 up.
    "mi24": dict(body=(2.6, 2.6, 11.0), tail=7.5, wings=5.0, rotor=17.0, blades=5, paint="mi24", hub=2.0),
    # The campaign's transports the commando boards: a shorter Mi-24 standing on its wheels (origin
    # on the ground, like the scene's object), rotor 14 across.
    # The missions' parked Mi-24s, standing on their wheels, the hull 12 m.
    "mi24_parked": dict(body=(2.6, 2.6, 8.5), tail=4.0, wings=3.6, rotor=18.0, blades=5, paint="mi24", lift=1.75),
    "mi24_campaign": dict(body=(2.6, 2.6, 7.0), tail=2.5, wings=3.0, rotor=14.0, blades=5, paint="mi24", lift=1.75),
}


def rotor(name, hub, diameter, blades, chord, spin_axis="y"):
    p = hxkit.Part(name, smooth_angle=20)
    if spin_axis == "y":
        p.rod((hub[0], hub[1] - 0.12, hub[2]), (hub[0], hub[1] + 0.12, hub[2]), 0.42, color="gunmetal", segments=8)
        for i in range(blades):
            a = 180.0 * i / blades if blades == 2 else 360.0 * i / blades
            r = diameter / 4
            ang = math.radians(a)
            c = (hub[0] + math.sin(ang) * r, hub[1], hub[2] + math.cos(ang) * r)
            p.box((chord, 0.05, diameter / 2), at=c, color="rotor", yaw=a, roll=0)
    else:  # a tail rotor turning about x, its blades in the y-z plane
        p.rod((hub[0] - 0.1, hub[1], hub[2]), (hub[0] + 0.1, hub[1], hub[2]), 0.25, color="gunmetal", segments=6)
        for i in range(blades):
            a = 360.0 * i / blades
            r = diameter / 4
            ang = math.radians(a)
            c = (hub[0], hub[1] + math.cos(ang) * r, hub[2] + math.sin(ang) * r)
            p.box((0.04, diameter / 2, chord), at=c, color="rotor", pitch=a)
    return p.to_object(origin=hub)


def build(kind, t):
    bx, by, bz = t["body"]
    tail, wings, dia, blades, paint = t["tail"], t["wings"], t["rotor"], t["blades"], t["paint"]
    front, back = bz / 2, -bz / 2
    tail_end = -(bz / 2 + tail * 0.6) - 1.0  # the fin's back edge, a little past the collider
    hub = (0, t.get("hub", by * 0.5 + 0.7), 0)
    floor = -by / 2
    p = hxkit.Part("Body", smooth_angle=35)
    dark = "gunmetal"
    if kind == "mi17":
        # A tall cabin, a rounded glazed nose, the engine hump, fuel tanks at the sides.
        p.box((bx, by * 0.85, bz * 0.62), at=(0, -0.05, -0.4), color=paint)
        p.ball((bx * 0.98, by * 0.8, bz * 0.36), at=(0, -0.1, front - bz * 0.2), color=paint, segments=12, rings=7)
        p.box((bx * 0.7, by * 0.28, bz * 0.14), at=(0, by * 0.17, front - bz * 0.08), color="glass", pitch=-25)
        p.box((bx * 0.6, by * 0.3, bz * 0.38), at=(0, by * 0.5, 0.2), color=paint)
        p.rod((0.5, by * 0.55, 1.6), (0.5, by * 0.55, -1.0), 0.7, color=paint, segments=8)
        p.rod((-0.5, by * 0.55, 1.6), (-0.5, by * 0.55, -1.0), 0.7, color=paint, segments=8)
        for i in range(4):
            for x in (bx / 2 + 0.01, -bx / 2 - 0.01):
                p.box((0.04, 0.45, 0.55), at=(x, 0.3, 1.5 - 1.25 * i), color="glass")
        p.box((0.05, by * 0.6, 1.1), at=(bx / 2 + 0.02, -0.25, -2.4), color=dark)  # door
        for x in (bx / 2 + 0.35, -bx / 2 - 0.35):
            p.rod((x, floor + 0.6, 0.6), (x, floor + 0.6, -1.6), 0.65, color=paint, segments=8)
        p.rod((0, 0.5, back + 1.2), (0, 0.8, tail_end + 0.4), 1.2, d2=0.45, color=paint, segments=8)
        p.box((0.14, 1.8, 1.1), at=(0, 1.4, tail_end + 0.55), color=paint, pitch=-20)
        tail_hub = (-0.3, 1.6, tail_end + 0.6)
        for z, x in ((front - 1.0, 0), (-1.0, bx / 2 - 0.3), (-1.0, -bx / 2 + 0.3)):
            p.rod((x, floor, z), (x, floor + 0.6, z), 0.12, color=dark, segments=5)
            p.rod((x - 0.15, floor - 0.1, z), (x + 0.15, floor - 0.1, z), 0.6, color="boot", segments=8)
    else:
        narrow = kind == "cobra"
        # A hull tapering to the nose, a tandem canopy stepped up to the back seat.
        hull_w = bx * (0.95 if narrow else 0.85)
        p.box((hull_w, by * 0.62, bz * 0.6), at=(0, -0.05, -0.3), color=paint)
        nose_len = bz * 0.3
        p.wedge((hull_w, by * 0.55, nose_len), at=(0, -0.15, front - nose_len / 2), color=paint, taper=0.45)
        p.box((hull_w * 0.85, by * 0.3, bz * 0.16), at=(0, by * 0.3, front - bz * 0.2), color="glass", pitch=-10)
        p.box((hull_w * 0.85, by * 0.34, bz * 0.16), at=(0, by * 0.36, front - bz * 0.36), color="glass",
              pitch=-6)
        if kind == "tiger":
            p.ball((hull_w * 1.1, by * 0.7, bz * 0.5), at=(0, 0, 0.2), color=paint, segments=12, rings=7)
            p.ball((0.4, 0.35, 0.4), at=(0, hub[1] + 0.25, 0), color=dark, segments=8, rings=5)  # mast sight
        if kind == "havoc":
            p.ball((0.9, 0.8, 0.9), at=(0, -0.45, front - 0.3), color=dark, segments=8, rings=5)  # nose sensor
        # Engines beside the rotor mast, with their intakes and exhausts.
        eng_x = hull_w * 0.45 + 0.2
        for x in (eng_x, -eng_x):
            p.rod((x, by * 0.3, 0.9), (x, by * 0.3, -1.7), 0.62, color=paint, segments=8)
            p.rod((x, by * 0.3, -1.7), (x, by * 0.3, -2.1), 0.5, d2=0.35, color=dark, segments=8)
        p.box((hull_w * 0.7, by * 0.3, bz * 0.3), at=(0, by * 0.32, -0.3), color=paint)
        p.rod((0, by * 0.4, 0), (0, hub[1], 0), 0.3, color=dark, segments=6)
        # Stub wings with rocket pods.
        if wings > 0:
            p.box((wings, 0.14, 1.0), at=(0, -0.15, 0.1), color=paint, roll=0)
            for x in (wings * 0.42, -wings * 0.42, wings * 0.25, -wings * 0.25):
                p.rod((x, -0.5, 0.9), (x, -0.5, -0.6), 0.42, color=dark, segments=7)
        # The tail boom, fin and stabiliser.
        p.rod((0, 0.1, back + 0.5), (0, 0.35, tail_end + 0.5), by * 0.3, d2=by * 0.16, color=paint, segments=7)
        p.box((0.14, 1.6, 1.0), at=(0, 1.0, tail_end + 0.55), color=paint, pitch=-15)
        p.box((2.0 if kind != "tiger" else 1.8, 0.08, 0.55), at=(0, 0.35, tail_end + 1.3), color=paint)
        if kind == "tiger":
            for x in (0.95, -0.95):
                p.box((0.08, 0.6, 0.5), at=(x, 0.4, tail_end + 1.3), color=paint)
        tail_hub = (0.2 if kind != "tiger" else -0.2, 1.0, tail_end + 0.6)
        # A chin gun, and skids (Cobra) or wheels.
        p.ball((0.35, 0.35, 0.35), at=(0, floor + 0.1, front - 0.9), color=dark, segments=8, rings=5)
        p.rod((0, floor + 0.05, front - 0.8), (0, floor + 0.05, front + 0.2), 0.08, color=dark, segments=5)
        if narrow:
            for x in (0.75, -0.75):
                p.box((0.1, 0.1, bz * 0.5), at=(x, floor - 0.35, 0.4), color=dark)
                for z in (1.5, -0.6):
                    p.rod((x, floor - 0.35, z), (x * 0.4, floor + 0.1, z), 0.08, color=dark, segments=5)
        else:
            for x in (bx * 0.45, -bx * 0.45):
                p.rod((x, floor + 0.2, front - 2.2), (x, floor - 0.2, front - 2.2), 0.1, color=dark, segments=5)
                p.rod((x - 0.12, floor - 0.2, front - 2.2), (x + 0.12, floor - 0.2, front - 2.2), 0.5,
                      color="boot", segments=8)
            p.rod((0, 0.1, tail_end + 1.2), (0, -0.25, tail_end + 1.2), 0.08, color=dark, segments=5)
        p.box((0.1, 0.1, 0.1), at=(0, -0.05, tail_end + 0.1), color="light_red")
    body = p.to_object()
    main = rotor("MainRotor", hub, dia, blades, chord=0.45 if dia < 18 else 0.55)
    tail_rotor = rotor("TailRotor", tail_hub, max(1.6, dia * 0.16), 2 if blades == 2 else 4, chord=0.2,
                       spin_axis="x")
    hxkit.bake_ao([body], distance=1.2, rays=12, strength=0.5)
    lift = t.get("lift", 0.0)
    for o in (body, main, tail_rotor):  # raised whole, wheels on the ground
        o.location = o.location + hxkit.G(0, lift, 0)
    return [body, main, tail_rotor]


def main():
    script = hxkit.script_arg_path()
    for kind, t in TYPES.items():
        hxkit.reset()
        build(kind, t)
        hxkit.export(kind, script, nodes=["Body", "MainRotor", "TailRotor"])


main()
