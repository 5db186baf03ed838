# Props of the commando side: the fuel barrel that blows up when shot (origin on the ground, as
# the scene's object stands).
#   blender -b --factory-startup -P assets/src/props.py
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hxkit  # noqa: E402


def barrel():
    p = hxkit.Part("Body", smooth_angle=50)
    p.rod((0, 0.0, 0), (0, 1.4, 0), 0.96, color="barrel", segments=14)
    for y in (0.45, 0.95):  # the rolling hoops
        p.rod((0, y - 0.03, 0), (0, y + 0.03, 0), 1.0, color="barrel_hoop", segments=14)
    p.rod((0, 1.4, 0), (0, 1.42, 0), 0.9, color="barrel_hoop", segments=14)
    p.rod((0.25, 1.4, 0.1), (0.25, 1.46, 0.1), 0.12, color="steel", segments=6)  # filler cap
    p.box((0.5, 0.3, 0.02), at=(0, 0.75, 0.485), color="warning")  # the fuel label
    return p


PROPS = {"barrel": barrel}


def main():
    script = hxkit.script_arg_path()
    for name, make in PROPS.items():
        hxkit.reset()
        body = make().to_object()
        hxkit.bake_ao([body], distance=0.3, rays=12, strength=0.4)
        hxkit.export(name, script, nodes=["Body"])


main()
