#!/usr/bin/env python3
"""Fails when an include in src/ runs from a lower layer to a higher one, or between two folders of
the same layer (which is how a folder cycle starts). The layers are the ones CONVENTIONS.md draws."""
import os
import re
import sys

# Lowest first. A unit may include its own files and those of units on lower layers only.
LAYERS = [
    ["platform/engine/math.hpp"],
    ["platform/physics", "platform/store", "platform/navigation"],
    # The engine owns each core module's per-frame state, and their components are engine
    # components, so the core is one unit.
    ["platform/core"],
    ["platform/models"],
    ["platform/kits/shared"],
    ["platform/kits/flight_combat", "platform/kits/helicopter", "platform/kits/map", "platform/kits/touch_overlay",
     "platform/kits/ads"],
    ["platform/kits/shooter"],
    ["progress"],
    ["flight"],
    ["missions", "arcade", "hangar", "ads"],
    ["commando", "options"],
    ["scenes"],
    ["app"],
]
# Libraries only one folder may include.
LIBRARIES = {
    "SDL": "app/", "GL/": "app/", "epoxy/": "app/", "btBulletDynamicsCommon": "platform/physics/",
    "Bullet": "platform/physics/", "LinearMath/": "platform/physics/", "sqlite3": "platform/store/",
    "tiny_gltf": "platform/models/", "Recast": "platform/navigation/", "Detour": "platform/navigation/",
    "DetourCrowd": "platform/navigation/",
}
CORE = {"engine", "ui", "audio", "input", "services"}
LAYER_OF = {u: i for i, units in enumerate(LAYERS) for u in units}


def unit(path):
    """The unit of a path relative to src/."""
    if path == "platform/engine/math.hpp":
        return path
    parts = path.split("/")
    if parts[0] != "platform":
        return parts[0]
    if parts[1] in CORE:
        return "platform/core"
    if parts[1] == "kits":
        return "platform/kits/" + parts[2] if len(parts) > 3 else "platform/kits/shared"
    return "platform/" + parts[1]


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
    system = re.compile(r'^\s*#\s*include\s+<([^>]+)>', re.M)
    problems, arrows = [], 0
    for dirpath, _, names in os.walk(root):
        for name in names:
            if not name.endswith((".cpp", ".hpp")):
                continue
            path = os.path.relpath(os.path.join(dirpath, name), root)
            src = unit(path)
            if src not in LAYER_OF:
                problems.append(f"{path}: folder {src} has no layer in scripts/check_layers.py")
                continue
            with open(os.path.join(dirpath, name), encoding="utf-8") as f:
                text = f.read()
            for lib in system.findall(text) + include.findall(text):
                for prefix, home in LIBRARIES.items():
                    if lib.startswith(prefix) and not path.startswith(home):
                        problems.append(f"{path}: includes <{lib}>, which only {home} may")
            for target in include.findall(text):
                if not os.path.exists(os.path.join(root, target)):
                    continue  # a file beside it or a system header
                dst = unit(target)
                arrows += 1
                if dst == src:
                    continue
                if dst not in LAYER_OF:
                    problems.append(f"{path}: includes {target}, whose folder has no layer")
                elif LAYER_OF[dst] >= LAYER_OF[src]:
                    kind = "same layer" if LAYER_OF[dst] == LAYER_OF[src] else "up"
                    problems.append(f"{path}: includes {target} ({src} -> {dst}, {kind})")
    if arrows == 0:
        problems.append("no include was read: wrong folder?")
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        sys.exit(1)
    print(f"layers: {arrows} includes, none up or sideways")


if __name__ == "__main__":
    main()
