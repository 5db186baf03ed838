# The paradrop's carrier: a four-engined high-wing transport, nose along +z, the size of the
# scene's hull (30 m long, 40 m span). Its propellers are nodes "Propeller 0" … "Propeller 3",
# hubs at their origins, turning about z.
#   blender -b --factory-startup -P assets/src/carrier.py
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hxkit  # noqa: E402

ENGINES = (-15, -8, 8, 15)


def body():
    p = hxkit.Part("Body", smooth_angle=40)
    hull = "carrier"
    # Fuselage: a long box with rounded nose and an upswept tail with the loading ramp.
    p.rod((0, 0, 9), (0, 0, -8), 5.0, color=hull, segments=12)
    p.rod((0, 0, 9), (0, -0.3, 14.2), 5.0, d2=2.2, color=hull, segments=12)  # nose
    p.rod((0, 0.4, -8), (0, 1.6, -15), 5.0, d2=1.2, color=hull, segments=12)  # tail cone
    p.box((3.4, 0.9, 1.4), at=(0, 1.2, 12.4), color="glass", pitch=-18)  # cockpit windows
    p.box((4.2, 0.6, 14), at=(0, -2.3, 0), color="carrier_belly")  # the belly
    for z in (-2, 2):  # wheel sponsons
        for x in (2.6, -2.6):
            p.box((0.9, 1.3, 3.5), at=(x, -1.8, z), color=hull)
    # The high wing across the top, the four nacelles under it.
    p.box((40, 0.8, 6), at=(0, 1.9, 1), color=hull)
    for x in ENGINES:
        p.rod((x, 1.0, 5.2), (x, 1.0, -1.5), 1.7, color=hull, segments=10)
        p.rod((x, 1.0, 5.2), (x, 1.0, 5.9), 1.1, d2=0.5, color="gunmetal", segments=10)  # spinner
    # Tail: stabiliser and the tall fin.
    p.box((12, 0.5, 3), at=(0, 1.9, -13), color=hull)
    p.box((0.6, 6.5, 4.2), at=(0, 4.8, -13.2), color=hull, pitch=-12)
    p.box((0.62, 0.6, 1.0), at=(0, 7.6, -14.0), color="light_red")  # beacon band
    return p.to_object()


def propeller(i, x):
    hub = (x, 1.0, 5.95)
    p = hxkit.Part("Propeller %d" % i, smooth_angle=20)
    for k in range(4):
        a = math.radians(90 * k + 45)
        c = (hub[0] + math.cos(a) * 0.95, hub[1] + math.sin(a) * 0.95, hub[2])
        p.box((1.9, 0.28, 0.06), at=c, color="rotor", roll=90 * k + 45)
    return p.to_object(origin=hub)


def main():
    script = hxkit.script_arg_path()
    hxkit.reset()
    objs = [body()] + [propeller(i, x) for i, x in enumerate(ENGINES)]
    hxkit.bake_ao(objs[:1], distance=3.0, rays=12, strength=0.45)
    hxkit.export("carrier", script, nodes=["Body"] + ["Propeller %d" % i for i in range(4)])


main()
