# The soldier: one skeleton, one mesh skinned rigidly to it, the rifle held at the chest, and the
# clips every person of the game plays. Exported once per uniform (enemy, squad, commando), so the
# sides tell apart at a glance and share every clip.
#   blender -b --factory-startup -P assets/src/soldier.py
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bpy  # noqa: E402
import hxkit  # noqa: E402
from hxkit import G  # noqa: E402

# Bones in the game's space (x right, y up, z forward), feet at the origin: name, head, tail, parent.
BONES = [
    ("Hips", (0, 0.95, 0), (0, 1.1, 0), None),
    ("Spine", (0, 1.1, 0), (0, 1.32, 0), "Hips"),
    ("Chest", (0, 1.32, 0), (0, 1.5, 0), "Spine"),
    ("Head", (0, 1.52, 0), (0, 1.78, 0), "Chest"),
    ("UpperArm.R", (0.24, 1.45, 0), (0.29, 1.2, -0.02), "Chest"),
    ("LowerArm.R", (0.29, 1.2, -0.02), (0.23, 1.2, 0.14), "UpperArm.R"),
    ("UpperArm.L", (-0.24, 1.45, 0), (-0.17, 1.19, 0.16), "Chest"),
    ("LowerArm.L", (-0.17, 1.19, 0.16), (0.17, 1.22, 0.44), "UpperArm.L"),
    ("Gun", (0.22, 1.25, 0.05), (0.22, 1.25, 0.6), "Chest"),
    ("UpperLeg.R", (0.1, 0.93, 0), (0.1, 0.5, 0.01), "Hips"),
    ("LowerLeg.R", (0.1, 0.5, 0.01), (0.1, 0.1, 0), "UpperLeg.R"),
    ("Foot.R", (0.1, 0.1, 0), (0.1, 0.03, 0.15), "LowerLeg.R"),
    ("UpperLeg.L", (-0.1, 0.93, 0), (-0.1, 0.5, 0.01), "Hips"),
    ("LowerLeg.L", (-0.1, 0.5, 0.01), (-0.1, 0.1, 0), "UpperLeg.L"),
    ("Foot.L", (-0.1, 0.1, 0), (-0.1, 0.03, 0.15), "LowerLeg.L"),
]

VARIANTS = {
    "soldier_enemy": ("enemy", "enemy_vest"),
    "soldier_squad": ("squad", "squad_vest"),
    "soldier_commando": ("commando", "commando_vest"),
}


def build_body(uniform, vest, arms="rifle"):
    """The body; `arms` is "rifle" (held at the chest, the game's soldiers), "spread" (falling
    free) or "risers" (hands up on the parachute's risers)."""
    p = hxkit.Part("Body", smooth_angle=50)
    for side, x in (("R", 0.1), ("L", -0.1)):
        p.box((0.15, 0.11, 0.28), at=(x, 0.055, 0.04), color="boot", bone="Foot." + side)
        p.rod((x, 0.52, 0), (x, 0.1, 0), 0.15, color=uniform, bone="LowerLeg." + side, segments=7, d2=0.13)
        p.rod((x, 0.95, 0), (x, 0.5, 0), 0.19, color=uniform, bone="UpperLeg." + side, segments=7, d2=0.15)
        p.box((0.17, 0.12, 0.06), at=(x, 0.62, 0.07), color=vest, bone="UpperLeg." + side)  # thigh pocket
    p.box((0.38, 0.22, 0.24), at=(0, 0.98, 0), color=uniform, bone="Hips")
    p.box((0.4, 0.05, 0.26), at=(0, 1.08, 0), color="strap", bone="Hips")
    p.box((0.4, 0.26, 0.23), at=(0, 1.22, 0), color=uniform, bone="Spine")
    p.box((0.46, 0.2, 0.26), at=(0, 1.41, 0), color=uniform, bone="Chest")
    p.box((0.44, 0.34, 0.3), at=(0, 1.3, 0.01), color=vest, bone="Spine")  # vest
    p.box((0.3, 0.12, 0.08), at=(0, 1.28, 0.17), color=vest, bone="Spine")  # magazine pouches
    p.box((0.26, 0.3, 0.12), at=(0, 1.3, -0.19), color=vest, bone="Chest")  # pack
    p.rod((0, 1.48, 0), (0, 1.6, 0), 0.11, color="skin", bone="Head", segments=6)
    p.ball((0.21, 0.25, 0.23), at=(0, 1.66, 0.01), color="skin", bone="Head", segments=9, rings=6)
    p.ball((0.27, 0.17, 0.3), at=(0, 1.75, 0), color=vest, bone="Head", segments=10, rings=5)  # helmet
    p.box((0.29, 0.03, 0.32), at=(0, 1.71, 0.01), color=vest, bone="Head")  # its rim
    p.box((0.16, 0.04, 0.02), at=(0, 1.68, 0.12), color="boot", bone="Head")  # eyes' shade
    if arms != "rifle":
        ends = {"spread": ((0.62, 1.6, 0.05), (0.95, 1.78, 0.1)), "risers": ((0.32, 1.72, 0), (0.36, 2.02, 0))}[arms]
        for sx in (1, -1):
            elbow, hand = ends
            e = (elbow[0] * sx, elbow[1], elbow[2])
            h = (hand[0] * sx, hand[1], hand[2])
            p.rod((0.24 * sx, 1.46, 0), e, 0.12, color=uniform, segments=6)
            p.rod(e, h, 0.1, color=uniform, segments=6)
            p.ball((0.08, 0.09, 0.09), at=h, color="skin", segments=6, rings=4)
        return p
    # Arms: sleeves in the uniform, hands bare.
    p.rod((0.24, 1.46, 0), (0.29, 1.2, -0.02), 0.12, color=uniform, bone="UpperArm.R", segments=6)
    p.rod((0.29, 1.2, -0.02), (0.23, 1.2, 0.13), 0.1, color=uniform, bone="LowerArm.R", segments=6)
    p.ball((0.08, 0.09, 0.09), at=(0.23, 1.2, 0.15), color="skin", bone="LowerArm.R", segments=6, rings=4)
    p.rod((-0.24, 1.46, 0), (-0.17, 1.19, 0.16), 0.12, color=uniform, bone="UpperArm.L", segments=6)
    p.rod((-0.17, 1.19, 0.16), (0.15, 1.22, 0.42), 0.1, color=uniform, bone="LowerArm.L", segments=6)
    p.ball((0.08, 0.09, 0.09), at=(0.18, 1.22, 0.45), color="skin", bone="LowerArm.L", segments=6, rings=4)
    # The rifle, held where the game's muzzle flash shows (0.25, 1.25, 0.8).
    p.box((0.05, 0.09, 0.22), at=(0.22, 1.22, 0.0), color="wood", bone="Gun")  # stock
    p.box((0.06, 0.1, 0.34), at=(0.22, 1.26, 0.25), color="gunmetal", bone="Gun")  # receiver
    p.box((0.04, 0.14, 0.06), at=(0.22, 1.15, 0.3), color="gunmetal", bone="Gun", pitch=-15)  # magazine
    p.box((0.03, 0.09, 0.04), at=(0.22, 1.17, 0.12), color="gunmetal", bone="Gun", pitch=15)  # grip
    p.box((0.05, 0.06, 0.2), at=(0.22, 1.25, 0.5), color="wood", bone="Gun")  # handguard
    p.rod((0.22, 1.27, 0.55), (0.22, 1.27, 0.76), 0.025, color="gunmetal", bone="Gun", segments=5)
    return p


def build_armature():
    arm = bpy.data.armatures.new("Skeleton")
    rig = bpy.data.objects.new("Skeleton", arm)
    bpy.context.scene.collection.objects.link(rig)
    bpy.context.view_layer.objects.active = rig
    bpy.ops.object.mode_set(mode="EDIT")
    for name, head, tail, parent in BONES:
        b = arm.edit_bones.new(name)
        b.head = G(head)
        b.tail = G(tail)
        b.roll = 0
        if parent:
            b.parent = arm.edit_bones[parent]
            b.use_connect = False
    bpy.ops.object.mode_set(mode="OBJECT")
    return rig


# ---- clips ----------------------------------------------------------------------------------
# Keys: bone -> list of (frame, (rx, ry, rz) degrees in the bone's own axes, optional location).
# On a bone that hangs down (legs) a negative x swings it forward; on one that points up (hips,
# spine) a positive x leans it forward.


def leg_cycle(frames, thigh, knee, lean=0, bob=0.0):
    """A walking or running cycle over `frames` frames: thighs swing opposite, knees bend on the
    back swing, the hips bob twice a cycle."""
    keys = {}
    n = 8
    for i in range(n + 1):
        f = 1 + frames * i / n
        a = 2 * math.pi * i / n
        s = math.sin(a)
        for side, sign in (("R", 1), ("L", -1)):
            sw = sign * s
            keys.setdefault("UpperLeg." + side, []).append((f, (-thigh * sw, 0, 0)))
            bend = knee * max(0.0, math.sin(a + (0 if sign > 0 else math.pi) + 0.9)) + 6
            keys.setdefault("LowerLeg." + side, []).append((f, (bend, 0, 0)))
            keys.setdefault("Foot." + side, []).append((f, (-bend * 0.3, 0, 0)))
        keys.setdefault("Hips", []).append((f, (lean, 4 * s, 0), (0, -bob * abs(math.cos(a)), 0)))
        keys.setdefault("Chest", []).append((f, (0, -6 * s, 0)))
        keys.setdefault("UpperArm.R", []).append((f, (3 * s, 0, 0)))
        keys.setdefault("UpperArm.L", []).append((f, (-3 * s, 0, 0)))
    return keys


CLIPS = {
    "idle": {
        "Chest": [(1, (0, 0, 0)), (24, (2.5, 0, 0)), (48, (0, 0, 0))],
        "Head": [(1, (0, 0, 0)), (24, (0, 4, 0)), (48, (0, 0, 0))],
        "Gun": [(1, (0, 0, 0)), (24, (1.5, 0, 0)), (48, (0, 0, 0))],
    },
    "walk": leg_cycle(24, 26, 40, lean=3, bob=0.03),
    "run": leg_cycle(16, 42, 75, lean=12, bob=0.06),
    "aim": {
        "Spine": [(1, (0, 0, 0)), (6, (6, -8, 0))],
        "Head": [(1, (0, 0, 0)), (6, (8, 6, 0))],
        "Gun": [(1, (0, 0, 0)), (6, (0, 0, 0), (0, 0, 0.08))],
        "UpperLeg.R": [(1, (0, 0, 0)), (6, (-12, 0, 0))],
        "LowerLeg.R": [(1, (0, 0, 0)), (6, (18, 0, 0))],
    },
    "fire": {
        "Gun": [(1, (0, 0, 0), (0, 0, 0)), (2, (-6, 0, 0), (0, -0.07, 0)), (5, (0, 0, 0), (0, 0, 0))],
        "Chest": [(1, (0, 0, 0)), (2, (-4, 0, 0)), (5, (0, 0, 0))],
        "Head": [(1, (0, 0, 0)), (2, (-3, 0, 0)), (5, (0, 0, 0))],
    },
    "reload": {
        "Gun": [(1, (0, 0, 0)), (6, (-25, 0, 30)), (22, (-25, 0, 30)), (28, (0, 0, 0))],
        "LowerArm.L": [(1, (0, 0, 0)), (6, (0, 0, 0)), (11, (0, 0, -70)), (17, (0, 0, -70)), (22, (0, 0, 0)),
                       (28, (0, 0, 0))],
        "UpperArm.L": [(1, (0, 0, 0)), (11, (-35, 0, 0)), (17, (-35, 0, 0)), (22, (0, 0, 0))],
        "Head": [(1, (0, 0, 0)), (6, (20, 0, 0)), (22, (20, 0, 0)), (28, (0, 0, 0))],
    },
    "hit": {
        "Spine": [(1, (0, 0, 0)), (3, (-14, 10, 0)), (10, (0, 0, 0))],
        "Head": [(1, (0, 0, 0)), (3, (-18, 0, 0)), (10, (0, 0, 0))],
        "Hips": [(1, (0, 0, 0), (0, 0, 0)), (3, (0, 0, 0), (0, -0.05, 0)), (10, (0, 0, 0), (0, 0, 0))],
    },
    # Falls backwards and stays: the hips turn level and drop, the legs lie along the ground.
    "die": {
        "Hips": [(1, (0, 0, 0), (0, 0, 0)), (8, (-35, 0, 0), (0, -0.35, 0)), (16, (-88, 0, 0), (0, -0.8, 0)),
                 (24, (-90, 0, 0), (0, -0.8, 0))],
        "Spine": [(1, (0, 0, 0)), (12, (-10, 0, 0)), (24, (4, 0, 0))],
        "Head": [(1, (0, 0, 0)), (12, (-20, 0, 0)), (24, (10, 15, 0))],
        "UpperLeg.R": [(1, (0, 0, 0)), (10, (-40, 0, 0)), (24, (-4, 0, 6))],
        "LowerLeg.R": [(1, (0, 0, 0)), (10, (50, 0, 0)), (24, (4, 0, 0))],
        "UpperLeg.L": [(1, (0, 0, 0)), (10, (-20, 0, 0)), (24, (2, 0, -8))],
        "LowerLeg.L": [(1, (0, 0, 0)), (10, (30, 0, 0)), (24, (3, 0, 0))],
        "Gun": [(1, (0, 0, 0)), (12, (40, 0, 40)), (24, (60, 0, 70))],
        "UpperArm.R": [(1, (0, 0, 0)), (24, (-60, 0, -40))],
        "UpperArm.L": [(1, (0, 0, 0)), (24, (-50, 0, 40))],
    },
    "jump": {
        "UpperLeg.R": [(1, (0, 0, 0)), (5, (-45, 0, 0)), (14, (-45, 0, 0)), (20, (0, 0, 0))],
        "LowerLeg.R": [(1, (0, 0, 0)), (5, (80, 0, 0)), (14, (80, 0, 0)), (20, (0, 0, 0))],
        "UpperLeg.L": [(1, (0, 0, 0)), (5, (-30, 0, 0)), (14, (-30, 0, 0)), (20, (0, 0, 0))],
        "LowerLeg.L": [(1, (0, 0, 0)), (5, (70, 0, 0)), (14, (70, 0, 0)), (20, (0, 0, 0))],
        "Spine": [(1, (0, 0, 0)), (5, (10, 0, 0)), (14, (10, 0, 0)), (20, (0, 0, 0))],
    },
}


def add_clips(rig):
    rig.animation_data_create()
    for pb in rig.pose.bones:
        pb.rotation_mode = "XYZ"
    for clip, bones in CLIPS.items():
        action = bpy.data.actions.new(clip)
        rig.animation_data.action = action
        for pb in rig.pose.bones:  # every bone keyed, so no clip inherits another's pose
            pb.rotation_euler = (0, 0, 0)
            pb.location = (0, 0, 0)
            pb.keyframe_insert("rotation_euler", frame=1)
            pb.keyframe_insert("location", frame=1)
        for bone, keys in bones.items():
            pb = rig.pose.bones[bone]
            for k in keys:
                frame, rot = k[0], k[1]
                pb.rotation_euler = tuple(math.radians(a) for a in rot)
                pb.keyframe_insert("rotation_euler", frame=frame)
                if len(k) > 2:
                    pb.location = k[2]
                    pb.keyframe_insert("location", frame=frame)
        track = rig.animation_data.nla_tracks.new()
        track.name = clip
        strip = track.strips.new(clip, int(action.frame_range[0]), action)
        strip.name = clip
        rig.animation_data.action = None
    for pb in rig.pose.bones:
        pb.rotation_euler = (0, 0, 0)
        pb.location = (0, 0, 0)


def main():
    script = hxkit.script_arg_path()
    for name, (uniform, vest) in VARIANTS.items():
        hxkit.reset()
        rig = build_armature()
        body = build_body(uniform, vest).to_object()
        hxkit.bake_ao([body], distance=0.25, rays=12, strength=0.3)
        body.parent = rig
        mod = body.modifiers.new("Skin", "ARMATURE")
        mod.object = rig
        add_clips(rig)
        hxkit.export(name, script, nodes=[b[0] for b in BONES] + ["Body"], clips=list(CLIPS))
    paradrop(script)


def paradrop(script):
    """The paradrop's jumper, in the commando's uniform, origin at his middle as the scene's
    "Soilder" carries him: falling free face down, arms and legs spread ("parachutist_fall"), and
    hanging under the open canopy ("parachutist_canopy", the canopy 6.5 m over him)."""
    uniform, vest = VARIANTS["soldier_commando"]
    hxkit.reset()
    body = build_body(uniform, vest, arms="spread")
    bmesh_translate(body, (0, -0.9, 0))
    fall = body.to_object()
    fall.rotation_euler = hxkit.game_rotation(80, 0, 0).to_euler()  # face down, head forward
    hxkit.bake_ao([fall], distance=0.25, rays=12, strength=0.3)
    hxkit.export("parachutist_fall", script, nodes=["Body"])

    hxkit.reset()
    body = build_body(uniform, vest, arms="risers")
    bmesh_translate(body, (0, -0.9, 0))
    man = body.to_object()
    canopy = hxkit.Part("Canopy", smooth_angle=60)
    canopy.ball((7.0, 2.4, 5.0), at=(0, 6.5, 0), color="canopy", segments=16, rings=8)
    canopy.ball((6.6, 1.6, 4.6), at=(0, 6.0, 0), color="canopy_inner", segments=16, rings=6)
    for sx in (1, -1):
        for sz in (1, -1):
            canopy.rod((0.34 * sx, 1.15, 0), (3.0 * sx, 5.6, 1.9 * sz), 0.03, color="strap", segments=4)
    canopy.to_object()
    hxkit.bake_ao([man], distance=0.25, rays=12, strength=0.3)
    hxkit.export("parachutist_canopy", script, nodes=["Body", "Canopy"])


def bmesh_translate(part, offset):
    import bmesh
    bmesh.ops.translate(part.bm, vec=hxkit.G(offset), verts=part.bm.verts)


main()
