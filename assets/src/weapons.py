# The commando's rack: knife, pistol, shotgun, rifle, sniper rifle, machine gun. Each lies along
# +z from the hand (the origin) to the muzzle, as long as the rack's row says, its middle at the
# height of the hand; a "Muzzle" node marks where the flash shows.
#   blender -b --factory-startup -P assets/src/weapons.py
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hxkit  # noqa: E402


def knife(p, L):
    p.box((0.035, 0.035, L * 0.38), at=(0, 0, L * 0.19), color="strap")  # handle
    p.box((0.06, 0.05, 0.02), at=(0, 0, L * 0.39), color="steel")  # guard
    p.wedge((0.012, 0.035, L * 0.6), at=(0, 0.004, L * 0.7), color="steel", taper=0.15)


def pistol(p, L):
    p.box((0.05, 0.04, L), at=(0, 0.038, L * 0.5), color="gunmetal_light")  # slide
    p.box((0.044, 0.025, L * 0.9), at=(0, 0.008, L * 0.52), color="gunmetal")  # frame
    for z in (0.2, 0.3, 0.4):  # grip serrations on the slide
        p.box((0.052, 0.03, 0.006), at=(0, 0.04, L * z), color="gunmetal")
    p.box((0.01, 0.012, 0.01), at=(0, 0.063, L * 0.95), color="gunmetal")  # front sight
    p.box((0.045, 0.1, 0.055), at=(0, -0.04, L * 0.18), color="polymer", pitch=-12)  # grip
    p.box((0.02, 0.02, 0.05), at=(0, -0.015, L * 0.42), color="gunmetal")  # trigger guard


def long_gun(p, L, stock="wood", thick=1.0, mag=True, scope=False, drum=False, pump=False):
    t = thick
    p.box((0.045 * t, 0.08 * t, L * 0.28), at=(0, -0.01, L * 0.14), color=stock)  # stock
    p.box((0.055 * t, 0.075 * t, L * 0.34), at=(0, 0.01, L * 0.43), color="gunmetal")  # receiver
    p.box((0.02, 0.015, L * 0.3), at=(0, 0.05 * t, L * 0.45), color="gunmetal_light")  # top rail
    p.box((0.058 * t, 0.02, 0.04), at=(0.0, 0.02, L * 0.5), color="gunmetal_light")  # ejection port
    p.box((0.03, 0.07, 0.035), at=(0, -0.045 * t, L * 0.3), color="gunmetal", pitch=15)  # grip
    p.rod((0, 0.025 * t, L * 0.6), (0, 0.025 * t, L), 0.025 * t, color="gunmetal", segments=6)
    p.box((0.045 * t, 0.05 * t, L * 0.2), at=(0, 0.0, L * 0.68), color=stock if pump else "gunmetal")
    if mag:
        p.box((0.03, 0.1 * t, 0.05), at=(0, -0.07 * t, L * 0.46), color="gunmetal", pitch=-12)
    if drum:
        p.rod((-0.05, -0.06, L * 0.45), (0.05, -0.06, L * 0.45), 0.13, color="gunmetal", segments=10)
        p.rod((0, -0.02, L * 0.85), (0.04, -0.09, L * 0.85), 0.015, color="gunmetal", segments=4)  # bipod
        p.rod((0, -0.02, L * 0.85), (-0.04, -0.09, L * 0.85), 0.015, color="gunmetal", segments=4)
    if scope:
        p.rod((0, 0.075, L * 0.32), (0, 0.075, L * 0.62), 0.045, color="gunmetal", segments=8)


WEAPONS = {
    "knife": (0.3, knife),
    "pistol": (0.22, pistol),
    "shotgun": (0.7, lambda p, L: long_gun(p, L, pump=True, mag=False)),
    "rifle": (0.5, lambda p, L: long_gun(p, L)),
    "sniper": (0.9, lambda p, L: long_gun(p, L, scope=True)),
    "machinegun": (0.75, lambda p, L: long_gun(p, L, stock="gunmetal", thick=1.35, mag=False, drum=True)),
}


def main():
    script = hxkit.script_arg_path()
    for name, (length, make) in WEAPONS.items():
        hxkit.reset()
        p = hxkit.Part("Body", smooth_angle=30)
        make(p, length)
        body = p.to_object()
        hxkit.empty("Muzzle", at=(0, 0.02, length + 0.02))
        hxkit.bake_ao([body], distance=0.05, rays=10, strength=0.4)
        hxkit.export(name, script, nodes=["Body", "Muzzle"])


main()
