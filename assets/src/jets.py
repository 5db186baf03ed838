# The jets: the missions' enemy fighter, the arcade sorties' enemy jet and the arcade player's
# jet. One swept-wing fighter, nose along +z, scaled to each collider (about 13 m long, 9 m
# span), in its side's livery. The afterburner glow stays the scene's own shape.
#   blender -b --factory-startup -P assets/src/jets.py
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hxkit  # noqa: E402

# name: scale, body colour, accent (stripes, fin tip)
JETS = {
    "jet_fighter": (1.0, "jet_grey", "gunmetal"),
    "jet_enemy": (1.0, "jet_red", "boot"),
    "jet_player": (1.08, "jet_light", "jet_blue"),
}


def build(k, paint, accent):
    def P(x, y, z):
        return (x * k, y * k, z * k)

    def S(x, y, z):
        return (x * k, y * k, z * k)

    p = hxkit.Part("Body", smooth_angle=40)
    p.rod(P(0, 0, -5.9), P(0, 0, 4.6), 1.3 * k, color=paint, segments=10)
    p.rod(P(0, 0, 4.6), P(0, -0.1, 6.7), 1.3 * k, d2=0.15 * k, color=paint, segments=10)  # nose
    p.ball(S(0.8, 0.7, 2.4), at=P(0, 0.55, 2.9), color="glass", segments=10, rings=6)  # canopy
    p.box(S(0.5, 0.2, 2.0), at=P(0, 0.45, 0.9), color=paint)  # spine behind the canopy
    for sx in (1, -1):
        p.wedge(S(0.6, 0.9, 3.2), at=P(sx * 0.8, -0.15, 1.2), color=paint, taper=0.8)  # intakes
        p.box(S(4.3, 0.14, 2.6), at=P(sx * 2.45, -0.05, -0.9), color=paint, yaw=sx * 22)  # wings
        p.box(S(1.0, 0.16, 0.5), at=P(sx * 4.1, -0.05, -2.0), color=accent, yaw=sx * 22)  # wing tips
        p.box(S(1.7, 0.1, 1.2), at=P(sx * 1.3, 0.0, -5.0), color=paint, yaw=sx * 28)  # tailplanes
        p.rod(P(sx * 2.6, -0.35, 0.4), P(sx * 2.6, -0.35, -1.4), 0.28 * k, color="gunmetal", segments=6)  # missiles
    p.wedge(S(0.14, 2.0, 1.9), at=P(0, 1.1, -4.9), color=paint, taper=0.5)  # fin
    p.box(S(0.16, 0.35, 0.9), at=P(0, 2.0, -5.2), color=accent)  # fin tip
    p.rod(P(0, 0, -5.9), P(0, 0, -6.2), 1.0 * k, color="gunmetal", segments=10)  # nozzle
    return p.to_object()


def main():
    script = hxkit.script_arg_path()
    for name, (k, paint, accent) in JETS.items():
        hxkit.reset()
        body = build(k, paint, accent)
        hxkit.bake_ao([body], distance=1.2, rays=12, strength=0.4)
        hxkit.export(name, script, nodes=["Body"])


main()
