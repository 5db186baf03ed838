# The helicopter missions' ground targets: the jeep, the APC, the SUV, the anti-aircraft gun, the
# oil tank and the two turrets. Each stands as the mission tables place it (origin on the ground;
# a turret's origin is its head, which turns), sized to its collider, nose along +z.
#   blender -b --factory-startup -P assets/src/vehicles.py
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hxkit  # noqa: E402


def wheels(p, xs, zs, y, d, width):
    for x in xs:
        for z in zs:
            p.rod((x - width / 2, y, z), (x + width / 2, y, z), d, color="tyre", segments=10)
            p.rod((x - width / 2 - 0.01, y, z), (x + width / 2 + 0.01, y, z), d * 0.5, color="steel", segments=8)


def minijeep(p):
    p.box((1.9, 0.7, 3.6), at=(0, 0.85, 0), color="olive")  # tub
    p.wedge((1.85, 0.45, 1.2), at=(0, 1.3, 1.15), color="olive", taper=0.85)  # bonnet
    p.box((1.7, 0.55, 0.05), at=(0, 1.5, 0.5), color="glass", pitch=-20)  # windscreen
    p.box((1.8, 0.08, 1.6), at=(0, 2.15, -0.6), color="canvas")  # soft top
    for x in (0.85, -0.85):
        p.rod((x, 1.2, 0.2), (x, 2.15, 0.2), 0.06, color="gunmetal", segments=4)
        p.rod((x, 1.2, -1.4), (x, 2.15, -1.4), 0.06, color="gunmetal", segments=4)
    p.rod((0.6, 1.35, -1.75), (0.6, 1.35, -1.95), 0.5, color="tyre", segments=10)  # spare wheel
    wheels(p, (0.95, -0.95), (1.2, -1.2), 0.4, 0.8, 0.3)


def apc(p):
    p.box((3.2, 1.4, 6.2), at=(0, 1.5, -0.1), color="olive")  # hull
    p.wedge((3.2, 1.0, 1.2), at=(0, 1.3, 3.4), color="olive", taper=0.6, pitch=-20)  # sloped nose
    p.rod((0, 2.2, 0.4), (0, 2.8, 0.4), 1.6, color="olive", segments=10)  # turret
    p.rod((0, 2.55, 1.0), (0, 2.55, 3.2), 0.18, color="gunmetal", segments=6)  # cannon
    p.box((0.6, 0.4, 0.5), at=(0.9, 2.4, -1.5), color="olive")  # hatch
    for x in (1.65, -1.65):
        p.box((0.3, 0.9, 5.8), at=(x, 1.0, -0.1), color="gunmetal")  # skirts
    wheels(p, (1.5, -1.5), (2.2, 0.8, -0.8, -2.2), 0.5, 1.0, 0.35)


def suv(p):
    p.box((2.2, 1.0, 4.6), at=(0, 1.05, 0), color="suv")
    p.box((2.05, 0.85, 2.7), at=(0, 1.95, -0.45), color="suv")  # cabin
    for x in (1.04, -1.04):
        p.box((0.04, 0.55, 2.3), at=(x, 2.0, -0.45), color="glass")
    p.box((1.9, 0.6, 0.05), at=(0, 2.0, 0.92), color="glass", pitch=-25)
    p.box((1.9, 0.5, 0.05), at=(0, 2.0, -1.82), color="glass")
    p.box((1.8, 0.25, 0.1), at=(0, 0.85, 2.33), color="gunmetal")  # grille
    wheels(p, (1.0, -1.0), (1.5, -1.5), 0.42, 0.84, 0.32)


def aagun(p):
    p.rod((0, 0, 0), (0, 0.9, 0), 3.0, color="steel", segments=12)  # emplacement
    p.box((1.8, 1.2, 1.8), at=(0, 1.5, 0), color="olive")  # mount
    p.box((1.2, 0.7, 0.6), at=(0, 2.3, -0.2), color="olive")  # gunner's seat
    for x in (0.4, -0.4):
        p.rod((x, 2.2, 0.3), (x, 2.95, 1.35), 0.2, color="gunmetal", segments=6)  # barrels, raised
    for x in (1.4, -1.4):
        p.box((0.1, 0.6, 0.1), at=(x, 1.2, 1.4), color="gunmetal")


def oiltank(p):
    p.rod((0, 0, 0), (0, 6.0, 0), 7.0, color="rust", segments=16)
    p.rod((0, 6.0, 0), (0, 6.4, 0), 7.2, d2=5.5, color="steel", segments=16)  # roof
    for y in (1.5, 3.0, 4.5):
        p.rod((0, y - 0.05, 0), (0, y + 0.05, 0), 7.08, color="rust_dark", segments=16)
    for i in range(7):  # the ladder up the side
        p.box((0.5, 0.04, 0.06), at=(0, 0.6 + i * 0.8, 3.55), color="steel")
    p.box((0.05, 5.8, 0.06), at=(0.25, 3.0, 3.57), color="steel")
    p.box((0.05, 5.8, 0.06), at=(-0.25, 3.0, 3.57), color="steel")


def turret(homing):
    def build(p):
        # The origin is the head; the base sits below it, on the ground.
        p.rod((0, -2.85, 0), (0, -0.35, 0), 4.5, d2=3.6, color="steel", segments=12)
        p.box((3.2, 2.0, 3.4), at=(0, 0, 0), color="turret_missile" if homing else "olive")
        p.wedge((3.2, 1.2, 0.8), at=(0, 0.2, 1.95), color="turret_missile" if homing else "olive", taper=0.7)
        if homing:
            for x in (1.5, -1.5):
                p.box((1.0, 1.0, 3.0), at=(x, 0.4, 0.8), color="gunmetal")
                for dx in (-0.25, 0.25):
                    for dy in (-0.25, 0.25):
                        p.rod((x + dx, 0.4 + dy, 2.25), (x + dx, 0.4 + dy, 2.32), 0.3, color="boot", segments=6)
        else:
            p.rod((0, 0.2, 1.5), (0, 0.2, 2.6), 0.45, color="gunmetal", segments=8)
            p.rod((0, 0.2, 2.5), (0, 0.2, 2.85), 0.6, color="gunmetal", segments=8)  # muzzle brake
        p.box((0.8, 0.35, 0.8), at=(0.8, 1.15, -0.6), color="gunmetal")  # sight
    return build


def tents(p):
    # Two ridge tents side by side, the big one at the origin, the small one 7 m to its right.
    for x, z, w, h, l in ((0, 0, 5.6, 3.4, 5.6), (7.0, 1.0, 4.6, 2.9, 4.8)):
        slope = math.hypot(w / 2, h)  # each side from the ridge pole down to the ground
        tilt = math.degrees(math.atan2(h, w / 2))
        for sx in (1, -1):
            p.box((slope, 0.08, l), at=(x + sx * w * 0.25, h * 0.5, z), color="canvas", roll=sx * tilt)
        p.box((0.12, h, 0.12), at=(x, h * 0.5, z + l * 0.5), color="wood")
        p.box((0.12, h, 0.12), at=(x, h * 0.5, z - l * 0.5), color="wood")
        p.box((0.1, 0.1, l + 0.4), at=(x, h, z), color="wood")  # ridge pole
        p.box((w * 0.5, h * 0.7, 0.04), at=(x, h * 0.35, z + l * 0.5 - 0.1), color="canvas_dark")  # door flap


def watchtower(p):
    for x in (-1.5, 1.5):
        for z in (-1.5, 1.5):
            p.rod((x * 1.1, 0, z * 1.1), (x, 9.0, z), 0.35, color="wood", segments=6)  # splayed legs
    for y in (3.0, 6.0):  # cross braces
        for z in (-1.5, 1.5):
            p.box((3.4, 0.15, 0.15), at=(0, y, z * (1.1 - 0.1 * y / 9.0)), color="wood")
    p.box((4.4, 0.3, 4.4), at=(0, 9.0, 0), color="wood")  # floor
    for x in (-2.1, 2.1):
        p.box((0.15, 1.2, 4.4), at=(x, 9.75, 0), color="wood")  # parapet
        p.box((4.4, 1.2, 0.15), at=(0, 9.75, x), color="wood")
    for x in (-2.0, 2.0):
        for z in (-2.0, 2.0):
            p.box((0.15, 2.2, 0.15), at=(x, 10.3, z), color="wood")
    p.rod((0, 11.3, 0), (0, 12.8, 0), 6.2, d2=0.3, color="canvas_dark", segments=4)  # roof


VEHICLES = {
    "minijeep": minijeep,
    "apc": apc,
    "suv": suv,
    "aagun": aagun,
    "oiltank": oiltank,
    "turret_rocket": turret(False),
    "turret_missile": turret(True),
    "tents": tents,
    "watchtower": watchtower,
}


def main():
    script = hxkit.script_arg_path()
    for name, make in VEHICLES.items():
        hxkit.reset()
        p = hxkit.Part("Body", smooth_angle=35)
        make(p)
        body = p.to_object()
        hxkit.bake_ao([body], distance=1.0, rays=12, strength=0.45)
        hxkit.export(name, script, nodes=["Body"])


main()
