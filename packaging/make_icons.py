#!/usr/bin/env python3
"""Draws the game's icon: a gunship over a low sun on a rounded dusk-blue plate.

One list of shapes makes both the scalable SVG and the PNGs, so they always agree.
Only the standard library: each shape is filled span by span on a 4x supersampled
canvas, then boxed down to the asked size.

    make_icons.py OUTDIR [SIZE...]   (default sizes 32 64 128 256)

writes OUTDIR/heliops.svg and OUTDIR/heliops-SIZE.png.
"""
import math
import struct
import sys
import zlib
from pathlib import Path

VIEW = 256  # the drawing's own units
PLATE = ("rrect", (8, 8, 240, 240, 52))

# (kind, geometry, colour, clipped to the plate)
SHAPES = [
    (PLATE, "#1d4f6e", False),
    (("rect", (8, 150, 240, 98)), "#2f6b5a", True),  # the hills below the horizon
    (("poly", [(8, 168), (70, 146), (130, 160), (196, 138), (248, 152), (248, 248), (8, 248)]), "#264f3f", True),
    (("circle", (186, 92, 40)), "#f2a541", True),  # the low sun
    # the gunship, nose to the left
    (("rrect", (34, 93, 176, 9, 4)), "#11161b", False),  # main rotor
    (("rect", (114, 100, 10, 16)), "#11161b", False),  # mast
    (("poly", [(150, 124), (222, 116), (224, 128), (150, 150)]), "#11161b", False),  # tail boom
    (("poly", [(208, 94), (222, 94), (226, 132), (212, 132)]), "#11161b", False),  # fin
    (("circle", (224, 126, 11)), "#5b6670", False),  # tail rotor disc
    (("ellipse", (118, 138, 50, 26)), "#11161b", False),  # body
    (("ellipse", (94, 132, 20, 12)), "#8fd0e8", False),  # canopy
    (("poly", [(98, 160), (106, 160), (102, 178), (94, 178)]), "#11161b", False),  # struts
    (("poly", [(136, 160), (144, 160), (150, 178), (142, 178)]), "#11161b", False),
    (("rrect", (72, 176, 100, 7, 3)), "#11161b", False),  # skid
    (("rect", (62, 134, 18, 5)), "#d8472b", False),  # nose gun flash stripe
]


def rgb(hexcolour):
    h = hexcolour.lstrip("#")
    return tuple(int(h[i : i + 2], 16) for i in (0, 2, 4))


def spans(shape, y):
    """The [x0, x1) ranges (drawing units) the shape covers on the horizontal line y."""
    kind, g = shape
    if kind == "rect":
        x, top, w, h = g
        return [(x, x + w)] if top <= y < top + h else []
    if kind == "rrect":
        x, top, w, h, r = g
        if not top <= y < top + h:
            return []
        dy = max(top + r - y, y - (top + h - r), 0)
        inset = r - math.sqrt(max(r * r - dy * dy, 0)) if dy > 0 else 0
        return [(x + inset, x + w - inset)]
    if kind in ("circle", "ellipse"):
        if kind == "circle":
            cx, cy, rx = g
            ry = rx
        else:
            cx, cy, rx, ry = g
        t = 1 - ((y - cy) / ry) ** 2
        if t <= 0:
            return []
        half = rx * math.sqrt(t)
        return [(cx - half, cx + half)]
    if kind == "poly":
        xs = []
        n = len(g)
        for i in range(n):
            (x0, y0), (x1, y1) = g[i], g[(i + 1) % n]
            if (y0 <= y < y1) or (y1 <= y < y0):
                xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
        xs.sort()
        return [(xs[i], xs[i + 1]) for i in range(0, len(xs) - 1, 2)]
    raise ValueError(kind)


def clip(a, b):
    out = []
    for x0, x1 in a:
        for c0, c1 in b:
            lo, hi = max(x0, c0), min(x1, c1)
            if lo < hi:
                out.append((lo, hi))
    return out


def render(size, ss=4):
    n = size * ss
    scale = VIEW / n
    canvas = bytearray(n * n * 4)  # RGBA, transparent
    for shape, colour, clipped in SHAPES:
        pixel = bytes(rgb(colour) + (255,))
        for row in range(n):
            y = (row + 0.5) * scale
            s = spans(shape, y)
            if clipped:
                s = clip(s, spans(PLATE, y))
            for x0, x1 in s:
                c0 = max(0, math.ceil(x0 / scale - 0.5))
                c1 = min(n, math.ceil(x1 / scale - 0.5))
                if c1 > c0:
                    base = row * n * 4
                    canvas[base + c0 * 4 : base + c1 * 4] = pixel * (c1 - c0)
    # Box filter down, colours weighted by their coverage.
    out = bytearray(size * size * 4)
    for py in range(size):
        for px in range(size):
            r = g = b = a = 0
            for sy in range(py * ss, py * ss + ss):
                i = (sy * n + px * ss) * 4
                for k in range(ss):
                    alpha = canvas[i + 3]
                    r += canvas[i] * alpha
                    g += canvas[i + 1] * alpha
                    b += canvas[i + 2] * alpha
                    a += alpha
                    i += 4
            o = (py * size + px) * 4
            if a:
                out[o : o + 4] = bytes((r // a, g // a, b // a, a // (ss * ss)))
    return out


def png(size, rgba):
    raw = b"".join(b"\x00" + bytes(rgba[y * size * 4 : (y + 1) * size * 4]) for y in range(size))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b"")
    )


def svg():
    def element(shape, colour, clipped):
        kind, g = shape
        extra = ' clip-path="url(#plate)"' if clipped else ""
        if kind == "rect":
            x, y, w, h = g
            return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{colour}"{extra}/>'
        if kind == "rrect":
            x, y, w, h, r = g
            return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{colour}"{extra}/>'
        if kind == "circle":
            cx, cy, r = g
            return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{colour}"{extra}/>'
        if kind == "ellipse":
            cx, cy, rx, ry = g
            return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{colour}"{extra}/>'
        points = " ".join(f"{x},{y}" for x, y in g)
        return f'<polygon points="{points}" fill="{colour}"{extra}/>'

    x, y, w, h, r = PLATE[1]
    lines = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{VIEW}" height="{VIEW}" viewBox="0 0 {VIEW} {VIEW}">',
        f'<defs><clipPath id="plate"><rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}"/></clipPath></defs>',
    ]
    lines += [element(*s) for s in SHAPES]
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    out = Path(argv[1])
    sizes = [int(s) for s in argv[2:]] or [32, 64, 128, 256]
    out.mkdir(parents=True, exist_ok=True)
    (out / "heliops.svg").write_text(svg())
    for size in sizes:
        if not 8 <= size <= 1024:
            print(f"make_icons.py: size {size} is not between 8 and 1024", file=sys.stderr)
            return 2
        (out / f"heliops-{size}.png").write_bytes(png(size, render(size)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
