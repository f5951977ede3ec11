"""The four looks of blocked cells, 64 x 64 tiles that join edge to edge.

A shape that crosses an edge is drawn again one tile over on the other side
(the rasteriser cuts what falls outside the picture), so neighbours continue
each other's stones, cracks and facets without a seam.
"""
import math
import random

from svg import Svg, darker, lighter, polygon_path, smooth_closed_path

SIZE = 64
PRECISION = 1


def _wrapped(points, margin):
    """The copies of a shape, one tile over, that the tile's edges would cut."""
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    shifts_x = [0] + ([SIZE] if min(xs) < margin else []) + ([-SIZE] if max(xs) > SIZE - margin else [])
    shifts_y = [0] + ([SIZE] if min(ys) < margin else []) + ([-SIZE] if max(ys) > SIZE - margin else [])
    for dx in shifts_x:
        for dy in shifts_y:
            yield [(x + dx, y + dy) for x, y in points]


def _stone(cx, cy, rx, ry, rng, corners=7):
    pts = []
    turn = rng.uniform(0, math.tau)
    for i in range(corners):
        a = turn + i * math.tau / corners
        wobble = rng.uniform(0.85, 1.08)
        pts.append((cx + rx * wobble * math.cos(a), cy + ry * wobble * math.sin(a)))
    return pts


def grass_stone():
    svg = Svg(SIZE, SIZE, PRECISION)
    rng = random.Random(7)
    svg.rect(0, 0, SIZE, SIZE, fill="#6f8f4a")  # mossy earth between the stones
    # cobbles on a staggered grid: 2 per row, rows offset by half a stone
    stones = []
    for row in range(4):
        for col in range(2):
            cx = col * 32 + (16 if row % 2 else 0) + rng.uniform(-1.5, 1.5)
            cy = row * 16 + 8 + rng.uniform(-1, 1)
            stones.append(_stone(cx, cy, 14.5, 7.4, rng))
    for pts in stones:
        for copy in _wrapped(pts, 16):
            d = smooth_closed_path(copy, PRECISION)
            cy = round(sum(p[1] for p in copy) / len(copy))
            svg.path(d, fill="#8d8f86", stroke="#4f5a3c", stroke_width=1.6)
            svg.path(d, fill=svg.linear(0, cy - 8, 0, cy + 8, [(0, "#c4c6bb"), (1, "#8a8c82", 0)]))
    # tufts of grass in the gaps, also wrapped, all in one path
    grass = []
    for _ in range(9):
        x, y = rng.uniform(0, 64), rng.uniform(0, 64)
        blades = []
        for b in range(3):
            lean = (b - 1) * 2.4 + rng.uniform(-0.6, 0.6)
            blades.append([(x + b * 1.6 - 2.4, y), (x + lean + b * 1.6 - 2.4, y - 6 - rng.uniform(0, 2.5)),
                           (x + b * 1.6 - 1.0, y)])
        for blade in blades:
            grass.extend(polygon_path(copy, PRECISION) for copy in _wrapped(blade, 10))
    svg.path("".join(grass), fill="#7fc44a", stroke="#3f6d22", stroke_width=0.7,
             stroke_linejoin="round")
    return svg.text()


def ice():
    svg = Svg(SIZE, SIZE, PRECISION)
    svg.rect(0, 0, SIZE, SIZE, fill="#9fd4f2")
    # broad diagonal sheen bands that repeat every tile along both axes
    for offset in (0, 64):
        band = [(offset + 4, 0), (offset + 26, 0), (offset - 38, 64), (offset - 60, 64)]
        svg.polygon(band, fill="#e9f8ff", fill_opacity=0.55)
        thin = [(offset + 34, 0), (offset + 40, 0), (offset - 24, 64), (offset - 30, 64)]
        svg.polygon(thin, fill="#ffffff", fill_opacity=0.45)
    # frozen bubbles
    rng = random.Random(3)
    for _ in range(7):
        x, y, r = rng.uniform(0, 64), rng.uniform(0, 64), rng.uniform(1.2, 2.6)
        for copy in _wrapped([(x - r, y - r), (x + r, y + r)], 4):
            cx = (copy[0][0] + copy[1][0]) / 2
            cy = (copy[0][1] + copy[1][1]) / 2
            svg.circle(cx, cy, r, fill="#ffffff", fill_opacity=0.5, stroke="#6fb6dc",
                       stroke_width=0.6)
    # cracks that run on across the edges
    crack = dict(fill="none", stroke="#5fa3cf", stroke_width=1.1, stroke_linecap="round",
                 stroke_linejoin="round")
    lines = [
        [(0, 22), (9, 25), (17, 21), (27, 28), (33, 27)],
        [(17, 21), (19, 12), (26, 6)],
        [(33, 27), (44, 38), (52, 37), (64, 22)],
        [(44, 38), (42, 50), (48, 58), (46, 64)],
        [(46, 0), (50, 6), (58, 8)],
    ]
    for line in lines:
        svg.polyline(line, **crack)
        svg.polyline([(x + 0.6, y + 0.8) for x, y in line], fill="none", stroke="#ffffff",
                     stroke_width=0.7, stroke_opacity=0.8, stroke_linecap="round")
    svg.polyline([(58, 8), (64, 22)], **crack)
    return svg.text()


def emerald_crystal():
    svg = Svg(SIZE, SIZE, PRECISION)
    svg.rect(0, 0, SIZE, SIZE, fill="#0f6b4a")
    base = "#22b07a"
    # a lattice of diamond facets that repeats every 32 units
    for i in range(-1, 3):
        for j in range(-1, 3):
            cx, cy = i * 32 + 16, j * 32 + 16
            top, right, bottom, left = (cx, cy - 15), (cx + 15, cy), (cx, cy + 15), (cx - 15, cy)
            middle = (cx - 1.5, cy - 1.5)
            svg.polygon([top, right, middle], fill=lighter(base, 0.35))
            svg.polygon([right, bottom, middle], fill=darker(base, 0.15))
            svg.polygon([bottom, left, middle], fill=darker(base, 0.35))
            svg.polygon([left, top, middle], fill=lighter(base, 0.6))
            svg.polygon([top, right, bottom, left], fill="none", stroke="#0a4d35", stroke_width=1.4,
                        stroke_linejoin="round")
            svg.polygon([(cx - 8, cy - 5), (cx - 5, cy - 8), (cx - 3, cy - 6), (cx - 6, cy - 3)],
                        fill="#ffffff", fill_opacity=0.75)
    # small sparkles between the facets
    for x, y in [(32, 32), (0, 0), (64, 0), (0, 64), (64, 64)]:
        svg.polygon([(x, y - 4), (x + 1.2, y - 1.2), (x + 4, y), (x + 1.2, y + 1.2), (x, y + 4),
                     (x - 1.2, y + 1.2), (x - 4, y), (x - 1.2, y - 1.2)], fill="#d9fff0")
    return svg.text()


def castle_brick():
    svg = Svg(SIZE, SIZE, PRECISION)
    svg.rect(0, 0, SIZE, SIZE, fill="#5a2a24")  # mortar
    rng = random.Random(11)
    colours = ["#b5523f", "#a84a39", "#c05d45", "#9f4434"]
    for row in range(4):
        shift = 16 if row % 2 else 0
        for col in range(-1, 3):
            x = col * 32 + shift + 1.2
            y = row * 16 + 1.2
            w, h = 29.6, 13.6
            colour = colours[(row * 3 + col % 2) % len(colours)]
            svg.rect(x, y, w, h, 2.5, fill=colour)
            svg.rect(x, y, w, 3.2, 1.6, fill=lighter(colour, 0.28))
            svg.rect(x, y + h - 3, w, 3, 1.5, fill=darker(colour, 0.22))
    # a few chips and pits in the bricks
    for _ in range(8):
        x, y = rng.uniform(4, 60), rng.uniform(4, 60)
        svg.circle(x, y, rng.uniform(0.6, 1.3), fill="#6e3128", fill_opacity=0.7)
    return svg.text()


def pictures():
    return {
        "blockGrassStone": grass_stone(),
        "blockIce": ice(),
        "blockEmeraldCrystal": emerald_crystal(),
        "blockCastleBrick": castle_brick(),
    }
