# A quick look at a committed model in Blender (authoring only): imports the .glb and renders it
# from the front-left with the workbench engine, vertex colours shown.
#   blender -b --factory-startup -P assets/tools/preview.py -- MODEL.glb OUT.png [CLIP FRAME]
import math
import sys

import bpy
import numpy

if not hasattr(numpy, "bool"):  # Debian's glTF importer still names the old alias
    numpy.bool = bool
from mathutils import Vector

args = sys.argv[sys.argv.index("--") + 1:]
src, out = args[0], args[1]
bpy.ops.wm.read_factory_settings(use_empty=True)
bpy.ops.import_scene.gltf(filepath=src)
scene = bpy.context.scene
if len(args) > 3:
    for o in scene.objects:
        if o.type == "ARMATURE" and o.animation_data:
            act = bpy.data.actions.get(args[2])
            for t in o.animation_data.nla_tracks:
                t.mute = True
            o.animation_data.action = act
    scene.frame_set(int(args[3]))
lo = Vector((1e9, 1e9, 1e9))
hi = -lo
for o in scene.objects:
    if o.type == "MESH":
        for c in o.bound_box:
            w = o.matrix_world @ Vector(c)
            lo = Vector(map(min, lo, w))
            hi = Vector(map(max, hi, w))
centre = (lo + hi) / 2
size = (hi - lo).length
cam = bpy.data.objects.new("cam", bpy.data.cameras.new("cam"))
scene.collection.objects.link(cam)
# The model's front is Blender's -y: look at it from the front, a little to its right and above.
cam.location = centre + Vector((-0.55, -1.0, 0.35)).normalized() * size * 1.6
cam.rotation_euler = (centre - cam.location).to_track_quat("-Z", "Y").to_euler()
scene.camera = cam
# Cycles on the CPU: Blender run headless has no GL for its viewport engines.
scene.render.engine = "CYCLES"
scene.cycles.device = "CPU"
scene.cycles.samples = 12
scene.cycles.use_denoising = False
sun = bpy.data.objects.new("sun", bpy.data.lights.new("sun", "SUN"))
sun.data.energy = 4
sun.rotation_euler = (math.radians(40), 0, math.radians(-30))
scene.collection.objects.link(sun)
scene.render.resolution_x = 480
scene.render.resolution_y = 480
scene.render.film_transparent = False
scene.world = bpy.data.worlds.new("w")
scene.world.use_nodes = True
scene.world.node_tree.nodes["Background"].inputs["Color"].default_value = (0.45, 0.55, 0.7, 1)
scene.render.filepath = out
bpy.ops.render.render(write_still=True)
