# Shared by every model script: game-space helpers, the palette, baked vertex-colour AO and the
# export with its sidecar. Run inside Blender (bpy); the game never runs this.
#
# Positions and sizes are written in the game's space (left-handed, y up, z forward, x right) and
# turned into Blender's here, so a script reads like the scene tables it stands beside. The glTF
# exporter turns Blender's space into glTF's, and the game's loader mirrors x back.
import json
import math
import os
import sys

import bpy
import bmesh
from mathutils import Matrix, Vector
from mathutils.bvhtree import BVHTree

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(ROOT, "assets", "models")

# Small palettes, linear values as the game's shader reads them. One per terrain plus the
# shared materials of people, vehicles and props.
PALETTE = {
    # people
    "skin": (0.86, 0.66, 0.5),
    "boot": (0.12, 0.1, 0.09),
    "strap": (0.2, 0.18, 0.14),
    "enemy": (0.55, 0.27, 0.2),
    "enemy_vest": (0.4, 0.22, 0.17),
    "squad": (0.33, 0.47, 0.27),
    "squad_vest": (0.26, 0.34, 0.2),
    "commando": (0.46, 0.43, 0.32),
    "commando_vest": (0.3, 0.3, 0.24),
    # metal and glass
    "gunmetal": (0.24, 0.25, 0.27),
    "gunmetal_light": (0.4, 0.42, 0.45),
    "polymer": (0.3, 0.27, 0.22),
    "steel": (0.42, 0.44, 0.46),
    "wood": (0.42, 0.28, 0.16),
    "glass": (0.18, 0.26, 0.32),
    "rotor": (0.14, 0.14, 0.15),
    "light_red": (0.9, 0.12, 0.1),
    # liveries of the helicopters (the scene tables' colours)
    "apache": (0.3, 0.33, 0.24),
    "tiger": (0.36, 0.4, 0.38),
    "cobra": (0.42, 0.4, 0.3),
    "havoc": (0.22, 0.23, 0.25),
    "mi17": (0.4, 0.45, 0.35),
    "mi24": (0.38, 0.36, 0.24),
    "olive": (0.33, 0.36, 0.22),
    "carrier": (0.4, 0.44, 0.34),
    "jet_grey": (0.5, 0.52, 0.55),
    "jet_red": (0.55, 0.22, 0.18),
    "jet_light": (0.62, 0.66, 0.7),
    "jet_blue": (0.2, 0.35, 0.6),
    "carrier_belly": (0.3, 0.33, 0.27),
    # props
    "crate": (0.5, 0.38, 0.2),
    "tyre": (0.1, 0.1, 0.1),
    "canvas": (0.5, 0.47, 0.33),
    "canvas_dark": (0.4, 0.37, 0.25),
    "suv": (0.2, 0.22, 0.3),
    "rust": (0.5, 0.3, 0.2),
    "rust_dark": (0.38, 0.22, 0.15),
    "turret_missile": (0.35, 0.3, 0.25),
    "canopy": (0.82, 0.48, 0.2),
    "canopy_inner": (0.62, 0.34, 0.14),
    "barrel": (0.62, 0.16, 0.1),
    "barrel_hoop": (0.48, 0.12, 0.08),
    "warning": (0.9, 0.75, 0.15),
}


def G(x, y=None, z=None):
    """A game-space point as Blender's vector."""
    if y is None:
        x, y, z = x
    return Vector((-x, -z, y))


def GS(sx, sy, sz):
    """A game-space size as Blender's (extents are unsigned)."""
    return Vector((sx, sz, sy))


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = 24
    return scene


def material(name="paint"):
    m = bpy.data.materials.get(name)
    if m:
        return m
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes.get("Principled BSDF")
    bsdf.inputs["Roughness"].default_value = 0.8
    # The vertex colours are the look: the exporter writes them as COLOR_0.
    attr = m.node_tree.nodes.new("ShaderNodeVertexColor")
    attr.layer_name = "Col"
    m.node_tree.links.new(attr.outputs["Color"], bsdf.inputs["Base Color"])
    return m


class Part:
    """One model mesh being built from primitives: each primitive carries a colour and,
    for skinned meshes, the bone it follows."""

    def __init__(self, name, smooth_angle=40):
        self.name = name
        self.bm = bmesh.new()
        # Colours per vertex: the exporter reads them so (a per-corner layer comes out shifted), and
        # no two parts share a vertex.
        self.col = self.bm.verts.layers.float_color.new("Col")
        self.deform = self.bm.verts.layers.deform.verify()
        self.groups = []
        self.smooth_angle = smooth_angle

    def _finish(self, geom_verts, color, bone, matrix):
        bmesh.ops.transform(self.bm, matrix=matrix, verts=geom_verts)
        c = PALETTE[color] if isinstance(color, str) else color
        for v in geom_verts:
            v[self.col] = (c[0], c[1], c[2], 1.0)
        if bone is not None:
            if bone not in self.groups:
                self.groups.append(bone)
            gi = self.groups.index(bone)
            for v in geom_verts:
                v[self.deform][gi] = 1.0

    def box(self, size, at=(0, 0, 0), color="steel", bone=None, pitch=0, yaw=0, roll=0):
        r = bmesh.ops.create_cube(self.bm, size=1.0, calc_uvs=True)
        m = Matrix.Translation(G(at)) @ game_rotation(pitch, yaw, roll) @ Matrix.Diagonal(GS(*size).to_4d())
        self._finish(r["verts"], color, bone, m)

    def rod(self, a, b, d, color="steel", bone=None, segments=8, d2=None, caps=True):
        """A cylinder (or a cone when d2 differs) from game point a to game point b."""
        a, b = G(a), G(b)
        axis = b - a
        length = axis.length
        r = bmesh.ops.create_cone(self.bm, cap_ends=caps, cap_tris=False, segments=segments, radius1=d / 2,
                                  radius2=(d if d2 is None else d2) / 2, depth=length, calc_uvs=True)
        rot = Vector((0, 0, 1)).rotation_difference(axis.normalized()).to_matrix().to_4x4()
        m = Matrix.Translation((a + b) / 2) @ rot
        self._finish(r["verts"], color, bone, m)

    def ball(self, size, at=(0, 0, 0), color="steel", bone=None, segments=10, rings=6):
        r = bmesh.ops.create_uvsphere(self.bm, u_segments=segments, v_segments=rings, radius=0.5, calc_uvs=True)
        m = Matrix.Translation(G(at)) @ Matrix.Diagonal(GS(*size).to_4d())
        self._finish(r["verts"], color, bone, m)

    def wedge(self, size, at=(0, 0, 0), color="steel", bone=None, taper=0.5, pitch=0):
        """A box whose front (+z) end is narrowed to `taper` of its height and width: noses, intakes."""
        r = bmesh.ops.create_cube(self.bm, size=1.0, calc_uvs=True)
        for v in r["verts"]:
            if v.co.y < 0:  # Blender -y is the game's front
                v.co.x *= taper
                v.co.z *= taper
        m = Matrix.Translation(G(at)) @ game_rotation(pitch, 0, 0) @ Matrix.Diagonal(GS(*size).to_4d())
        self._finish(r["verts"], color, bone, m)

    def to_object(self, parent=None, origin=(0, 0, 0)):
        """The mesh as an object whose origin is the game point `origin` (a rotor's hub)."""
        bmesh.ops.translate(self.bm, vec=-G(origin), verts=self.bm.verts)
        mesh = bpy.data.meshes.new(self.name)
        self.bm.to_mesh(mesh)
        self.bm.free()
        mesh.materials.append(material())
        for p in mesh.polygons:
            p.use_smooth = True
        mesh.use_auto_smooth = True
        mesh.auto_smooth_angle = math.radians(self.smooth_angle)
        obj = bpy.data.objects.new(self.name, mesh)
        bpy.context.scene.collection.objects.link(obj)
        for g in self.groups:
            obj.vertex_groups.new(name=g)
        obj.location = G(origin)
        if parent is not None:
            obj.parent = parent
            obj.location = G(origin) - parent.matrix_world.translation
        return obj


def game_rotation(pitch, yaw, roll):
    """Game Euler angles (degrees: z, then x, then y) as a Blender rotation matrix.
    A positive pitch tips the nose down, a positive heading turns right."""
    rx = Matrix.Rotation(math.radians(pitch), 4, "X")
    ry = Matrix.Rotation(-math.radians(yaw), 4, "Z")
    rz = Matrix.Rotation(-math.radians(roll), 4, "Y")
    return ry @ rx @ rz


def empty(name, at=(0, 0, 0), parent=None):
    o = bpy.data.objects.new(name, None)
    bpy.context.scene.collection.objects.link(o)
    o.location = G(at)
    if parent is not None:
        o.parent = parent
        o.location = G(at) - parent.matrix_world.translation
    return o


def bake_ao(objects, distance=1.0, rays=14, strength=0.55):
    """Ambient occlusion into the vertex colours: each vertex darkened by how much of the
    hemisphere over its normal the model itself covers within `distance`."""
    bpy.context.view_layer.update()
    polys, verts = [], []
    for o in objects:
        mw = o.matrix_world
        base = len(verts)
        verts.extend(mw @ v.co for v in o.data.vertices)
        polys.extend([base + i for i in p.vertices] for p in o.data.polygons)
    tree = BVHTree.FromPolygons(verts, polys)
    dirs = []
    golden = math.pi * (3 - math.sqrt(5))
    for i in range(rays):  # a fixed spiral over the hemisphere: the bake is the same every run
        z = 1 - (i + 0.5) / rays
        r = math.sqrt(1 - z * z)
        dirs.append(Vector((math.cos(golden * i) * r, math.sin(golden * i) * r, z)))
    for o in objects:
        mesh = o.data
        mw = o.matrix_world
        nm = mw.to_3x3().inverted().transposed()
        occ = []
        for v in mesh.vertices:
            p = mw @ v.co
            n = (nm @ v.normal).normalized()
            rot = Vector((0, 0, 1)).rotation_difference(n).to_matrix()
            hits = 0
            for d in dirs:
                w = rot @ d
                loc, _, _, _ = tree.ray_cast(p + n * 0.03 * distance, w, distance)
                if loc is not None:
                    hits += 1
            # The underside and the ground below are darker too.
            occ.append(1 - strength * hits / rays - 0.12 * max(0.0, -n.z))
        col = mesh.color_attributes["Col"]
        for v in mesh.vertices:
            k = max(0.55, occ[v.index])  # a vertex buried in another part stays readable
            c = col.data[v.index].color
            col.data[v.index].color = (c[0] * k, c[1] * k, c[2] * k, 1.0)


def script_hash(script_path):
    """FNV-1a, 64 bits, over the script's bytes then this helper's: the game's test computes the
    same, so a model older than its script is caught without Blender."""
    h = 0xCBF29CE484222325
    for path in (script_path, os.path.join(HERE, "hxkit.py")):
        with open(path, "rb") as f:
            for byte in f.read():
                h ^= byte
                h = (h * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % h


def export(name, script_path, nodes, clips=()):
    """Writes assets/models/NAME.glb and its sidecar NAME.glb.json (the script, its hash and
    the node and clip names the game relies on)."""
    os.makedirs(OUT, exist_ok=True)
    path = os.path.join(OUT, name + ".glb")
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", export_colors=True, export_normals=True,
                              export_texcoords=True, export_skins=True, export_animations=bool(clips),
                              export_nla_strips=True, export_force_sampling=True, export_yup=True,
                              export_apply=False, export_extras=False, export_cameras=False,
                              export_lights=False)
    rel = os.path.relpath(script_path, ROOT)
    side = {"script": rel, "hash": script_hash(script_path), "nodes": sorted(nodes), "clips": sorted(clips)}
    with open(path + ".json", "w") as f:
        json.dump(side, f, indent=1, sort_keys=True)
        f.write("\n")
    tris = sum(len(p.vertices) - 2 for o in bpy.data.objects if o.type == "MESH" for p in o.data.polygons)
    print("exported %s: %d triangles" % (name, tris))
    return tris


def script_arg_path():
    """The running script's path (blender -b -P SCRIPT)."""
    argv = sys.argv
    return os.path.abspath(argv[argv.index("-P") + 1])
