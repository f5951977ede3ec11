"""One 1080 x 1920 background per chapter.

Each is a sky, two or three layers of land in the chapter's palette, a few of its
own things (snowflakes, dunes, towers, crystals ...), cats sitting at the bottom
and a faint trail of paw prints. Everything in the middle stays soft and low in
contrast, so the pieces on the board read on top.
"""
import math
import random

import motifs
from svg import PathBuilder, Svg, darker, smooth_open_path

W, H = 1080, 1920
P = 0  # whole units are fine at this size


def _sky(svg, stops):
    svg.rect(0, 0, W, H, fill=svg.linear(0, 0, 0, H, stops))


def _glow(svg, x, y, r, colour, opacity):
    svg.circle(x, y, r, fill=svg.radial(x, y, r, [(0, colour, opacity), (0.4, colour, opacity * 0.5),
                                                   (1, colour, 0)]))


def _ridge_points(base, amplitude, wavelength, phase, step=60):
    pts = []
    x = -80
    while x <= W + 80:
        t = 2 * math.pi * x / wavelength + phase
        y = base - amplitude * (0.62 * math.sin(t) + 0.38 * math.sin(2.13 * t + 1.7 * phase))
        pts.append((x, y))
        x += step
    return pts


def _land(svg, pts, fill, smooth=True, **attrs):
    """Closes a skyline down to the bottom of the picture and fills it."""
    if smooth:
        top = smooth_open_path(pts, P)
    else:
        b = PathBuilder(P).move(pts[0])
        for p in pts[1:]:
            b.line(p)
        top = b.text()
    bottom = H + 20
    svg.path(f"{top}L{pts[-1][0]:.0f} {bottom}L{pts[0][0]:.0f} {bottom}z", fill=fill, **attrs)


def _hills(svg, base, amplitude, wavelength, phase, top, bottom, **attrs):
    pts = _ridge_points(base, amplitude, wavelength, phase)
    fill = svg.linear(0, base - amplitude, 0, H, [(0, top), (1, bottom)])
    _land(svg, pts, fill, **attrs)


def _peaks(svg, base, heights, top, bottom, snow=None, rng=None):
    """Jagged mountains; the highest pairs of peaks stand like a cat's ears."""
    pts = [(-80, base)]
    x = -80
    for h in heights:
        x += 120 + rng.uniform(-20, 30)
        pts.append((x, base - h))
        x += 60 + rng.uniform(0, 30)
        pts.append((x, base - h * rng.uniform(0.45, 0.7)))
    pts.append((W + 80, base))
    fill = svg.linear(0, base - max(heights), 0, H, [(0, top), (0.4, bottom), (1, darker(bottom, 0.2))])
    _land(svg, pts, fill, smooth=False)
    if snow:
        for i in range(1, len(pts) - 1, 2):
            px, py = pts[i]
            lx, ly = pts[i - 1]
            rx, ry = pts[i + 1]
            f = 0.28
            cap = [(px, py), (px + (rx - px) * f, py + (ry - py) * f),
                   (px + (rx - px) * f * 0.5, py + (ry - py) * f * 0.7),
                   (px, py + (ry - py) * f * 0.6),
                   (px + (lx - px) * f * 0.5, py + (ly - py) * f * 0.8),
                   (px + (lx - px) * f, py + (ly - py) * f)]
            svg.polygon(cap, fill=snow, fill_opacity=0.85)


def _scatter(rng, count, x0=0, y0=0, x1=W, y1=H, gap=90):
    """Points spread over a box, none closer than `gap` to another."""
    pts = []
    tries = 0
    while len(pts) < count and tries < count * 60:
        tries += 1
        p = (rng.uniform(x0, x1), rng.uniform(y0, y1))
        if all(math.dist(p, q) >= gap for q in pts):
            pts.append(p)
    return pts


def _paw_trail(svg, rng, start, end, count, size, colour, opacity):
    """Footsteps walking from start to end, left and right in turn."""
    trail = motifs.Outline()
    paw = motifs.paw()
    heading = math.degrees(math.atan2(end[1] - start[1], end[0] - start[0]))
    for i in range(count):
        t = i / max(1, count - 1)
        wobble = math.sin(t * math.pi * 2.2) * 60
        x = start[0] + (end[0] - start[0]) * t + wobble * math.sin(math.radians(heading))
        y = start[1] + (end[1] - start[1]) * t - wobble * math.cos(math.radians(heading))
        side = 1 if i % 2 else -1
        nx, ny = -math.sin(math.radians(heading)), math.cos(math.radians(heading))
        x += nx * side * size * 0.6
        y += ny * side * size * 0.6
        trail.extend(paw.placed(x, y, size, heading + 90 + rng.uniform(-8, 8)))
    svg.path(trail.d(P), fill=colour, fill_opacity=opacity)


def _scattered(svg, outline, points, sizes, colour, opacity, angles=None):
    group = motifs.Outline()
    for i, (x, y) in enumerate(points):
        angle = angles[i % len(angles)] if angles else 0
        group.extend(outline.placed(x, y, sizes[i % len(sizes)], angle))
    svg.path(group.d(P), fill=colour, fill_opacity=opacity)


def _cats(svg, spots, colour, opacity=1.0):
    cats = motifs.Outline()
    for x, y, height, flip in spots:
        cats.extend(motifs.sitting_cat().placed(x, y, height, flip=flip))
    svg.path(cats.d(P), fill=colour, fill_opacity=opacity)


def _cloud(svg, x, y, scale, colour, opacity):
    """A puffy cloud with two little ears on its top."""
    o = motifs.Outline()
    for cx, cy, r in [(-1.0, 0.15, 0.55), (-0.35, -0.2, 0.75), (0.45, -0.05, 0.65), (1.05, 0.2, 0.45)]:
        o.add(motifs.ellipse(cx, cy, r, r * 0.85))
    o.add(motifs.ellipse(0, 0.3, 1.5, 0.42))
    o.add(motifs.polygon([(-0.82, -0.45), (-0.64, -1.08), (-0.28, -0.7)]))
    o.add(motifs.polygon([(-0.05, -0.72), (0.24, -1.08), (0.4, -0.45)]))
    svg.path(o.placed(x, y, scale).d(P), fill=colour, fill_opacity=opacity)


# -- the chapters -------------------------------------------------------------

def grasslands():
    svg = Svg(W, H, P)
    rng = random.Random(1)
    _sky(svg, [(0, "#8fd3f4"), (0.45, "#c9ecd9"), (1, "#a6dc8a")])
    _glow(svg, 860, 260, 380, "#fff7c2", 0.8)
    svg.circle(860, 260, 92, fill="#fff3a0", fill_opacity=0.9)
    for x, y, s in [(230, 300, 95), (720, 520, 70), (380, 760, 55)]:
        _cloud(svg, x, y, s, "#ffffff", 0.8)
    _hills(svg, 1250, 90, 900, 0.5, "#9fd77a", "#6fb850")
    _hills(svg, 1480, 70, 700, 2.1, "#7cc45a", "#4e9a3a")
    _paw_trail(svg, rng, (120, 1500), (960, 620), 14, 46, "#2f6f27", 0.1)
    _hills(svg, 1700, 50, 600, 4.0, "#5fae45", "#3e8a2e")
    flowers = _scatter(rng, 26, 20, 1640, 1060, 1900, 60)
    _scattered(svg, motifs.star(5, 0.55), flowers, [22, 16, 26], "#fff6a8", 0.9)
    _scattered(svg, motifs.circle(), flowers, [7, 5, 8], "#f59a3c", 0.95)
    _cats(svg, [(180, 1860, 170, False), (900, 1830, 130, True)], "#2e6a24", 0.75)
    return svg.text()


def winter():
    svg = Svg(W, H, P)
    rng = random.Random(2)
    _sky(svg, [(0, "#6fa8dc"), (0.5, "#b9dcf5"), (1, "#e8f5ff")])
    _glow(svg, 240, 300, 360, "#ffffff", 0.6)
    _peaks(svg, 1320, [260, 380, 300, 420, 280, 340], "#dcecfa", "#a9c8e6", "#ffffff", rng)
    _hills(svg, 1540, 60, 800, 1.2, "#f4faff", "#cfe3f5")
    _paw_trail(svg, rng, (980, 1560), (140, 700), 14, 44, "#3d6fa3", 0.09)
    _hills(svg, 1730, 40, 640, 3.3, "#ffffff", "#dbeaf7")
    flakes = _scatter(rng, 46, 0, 0, W, H, 120)
    _scattered(svg, motifs.star(6, 0.32), flakes, [22, 14, 30, 18], "#ffffff", 0.55, [0, 15, 30])
    _cats(svg, [(850, 1850, 180, True), (240, 1870, 120, False)], "#4a7cb0", 0.6)
    return svg.text()


def desert():
    svg = Svg(W, H, P)
    rng = random.Random(3)
    _sky(svg, [(0, "#f7c98a"), (0.5, "#fde3b0"), (1, "#f1c27a")])
    _glow(svg, 760, 380, 420, "#fff1b8", 0.85)
    svg.circle(760, 380, 120, fill="#fff0a8", fill_opacity=0.85)
    # a cat-shaped pyramid far away: a triangle with two ears
    svg.polygon([(150, 1200), (330, 900), (360, 860), (372, 905), (420, 905), (432, 860), (462, 900),
                 (640, 1200)], fill="#e9b36e", fill_opacity=0.6)
    _hills(svg, 1250, 70, 1100, 0.3, "#f0c283", "#e0a55e")
    _hills(svg, 1460, 90, 800, 2.4, "#e8b06a", "#d18f48")
    _paw_trail(svg, rng, (100, 1580), (1000, 760), 15, 44, "#8a5220", 0.1)
    _hills(svg, 1690, 60, 700, 4.4, "#dca05a", "#c07b36")
    specks = _scatter(rng, 40, 0, 1600, W, 1920, 40)
    _scattered(svg, motifs.circle(), specks, [6, 4, 8], "#fff0c8", 0.5)
    _cats(svg, [(820, 1870, 190, True)], "#8a5424", 0.6)
    return svg.text()


def mountains():
    svg = Svg(W, H, P)
    rng = random.Random(4)
    _sky(svg, [(0, "#8e9aab"), (0.5, "#c4ccd6"), (1, "#9aa3ad")])
    _glow(svg, 540, 420, 500, "#f4f6fa", 0.55)
    _peaks(svg, 1150, [300, 420, 360, 460, 320], "#b8c0cb", "#98a2ae", "#f2f5f8", rng)
    _peaks(svg, 1420, [260, 330, 280, 350, 300, 240], "#8f99a6", "#6f7987", "#e6eaf0", rng)
    _paw_trail(svg, rng, (980, 1600), (120, 760), 14, 44, "#2e3642", 0.09)
    _hills(svg, 1700, 50, 700, 1.9, "#6c7582", "#4e5662")
    for y in (560, 690):
        _cloud(svg, 200 + (y - 560) * 4, y, 80, "#ffffff", 0.35)
    _cats(svg, [(210, 1860, 190, False)], "#343b46", 0.7)
    return svg.text()


def _tower(x, base, width, height, roof, ears):
    """A city tower: a body, a pointed or rounded top, and cat ears on some."""
    o = motifs.Outline()
    o.add(motifs.polygon([(x, base), (x, base - height), (x + width, base - height), (x + width, base)]))
    top = base - height
    if roof == "point":
        o.add(motifs.polygon([(x - 6, top + 2), (x + width / 2, top - width * 1.1), (x + width + 6, top + 2)]))
    else:
        o.add(motifs.ellipse(x + width / 2, top, width / 2, width / 2.4))
    if ears:
        e = width * 0.35
        o.add(motifs.polygon([(x, top + 4), (x + e * 0.2, top - e * 1.3), (x + e, top)]))
        o.add(motifs.polygon([(x + width - e, top), (x + width - e * 0.2, top - e * 1.3), (x + width, top + 4)]))
    return o


def emerald_city():
    svg = Svg(W, H, P)
    rng = random.Random(5)
    _sky(svg, [(0, "#0f5f4e"), (0.45, "#3fa88a"), (1, "#9fe0c4")])
    _glow(svg, 540, 980, 620, "#d9ffe8", 0.55)
    city = motifs.Outline()
    x = -20
    while x < W:
        width = rng.uniform(60, 110)
        height = rng.uniform(260, 620) * (1.25 if 380 < x < 700 else 1)
        city.extend(_tower(x, 1480, width, height, rng.choice(["point", "dome"]), rng.random() < 0.5))
        x += width + rng.uniform(-10, 20)
    svg.path(city.d(P), fill=svg.linear(0, 780, 0, 1480, [(0, "#2fae7c"), (1, "#1d7e5a")]),
             fill_opacity=0.75)
    windows = _scatter(rng, 40, 20, 980, 1060, 1460, 36)
    _scattered(svg, motifs.Outline().add(motifs.polygon([(-.5, -.5), (.5, -.5), (.5, .5), (-.5, .5)])),
               windows, [14, 10], "#e8ffb0", 0.55)
    _hills(svg, 1500, 50, 900, 1.0, "#3f9f6e", "#226e4c")
    _paw_trail(svg, rng, (160, 1620), (940, 640), 14, 44, "#0b3d2e", 0.1)
    _hills(svg, 1720, 40, 640, 2.7, "#2f8a5d", "#185c3e")
    gems = _scatter(rng, 24, 0, 0, W, 1300, 150)
    _scattered(svg, motifs.star(4, 0.3), gems, [26, 18, 34], "#eafff4", 0.45)
    _cats(svg, [(860, 1860, 180, True), (200, 1880, 130, False)], "#0f4b34", 0.75)
    return svg.text()


def _tree(x, base, height, rng):
    """A round-topped tree: a trunk and three puffs."""
    o = motifs.Outline()
    o.add(motifs.polygon([(x - height * 0.04, base), (x - height * 0.03, base - height * 0.5),
                          (x + height * 0.03, base - height * 0.5), (x + height * 0.04, base)]))
    r = height * 0.26
    for dx, dy, k in [(0, -0.72, 1.0), (-0.17, -0.52, 0.8), (0.17, -0.52, 0.8)]:
        o.add(motifs.ellipse(x + dx * height, base + dy * height, r * k, r * k * 0.95))
    return o


def forest():
    svg = Svg(W, H, P)
    rng = random.Random(6)
    _sky(svg, [(0, "#3b2466"), (0.5, "#7b5aa6"), (1, "#b38fd0")])
    _glow(svg, 300, 340, 320, "#f3e6ff", 0.6)
    svg.circle(300, 340, 70, fill="#f6edff", fill_opacity=0.9)
    for layer, (base, colour, opacity, low, high) in enumerate([
            (1260, "#8d6bb8", 0.6, 260, 420), (1500, "#6a4a96", 0.8, 300, 480)]):
        trees = motifs.Outline()
        x = -40
        while x < W + 60:
            trees.extend(_tree(x, base + rng.uniform(-20, 20), rng.uniform(low, high), rng))
            x += rng.uniform(110, 170)
        svg.path(trees.d(P), fill=colour, fill_opacity=opacity)
        _hills(svg, base + 20, 30, 800, layer * 1.3, colour, darker(colour, 0.3))
    _paw_trail(svg, rng, (940, 1620), (140, 720), 14, 44, "#24133f", 0.12)
    _hills(svg, 1730, 40, 700, 3.1, "#4c3372", "#2d1b4a")
    flies = _scatter(rng, 30, 0, 300, W, 1800, 130)
    _scattered(svg, motifs.circle(), flies, [22, 16], "#fff6a0", 0.18)
    _scattered(svg, motifs.circle(), flies, [7, 5], "#fffbd0", 0.85)
    _cats(svg, [(230, 1870, 190, False)], "#1f1136", 0.8)
    return svg.text()


def _spikes(svg, rng, y0, sign, longest, colour):
    """Stalactites hanging from y0 (sign 1) or stalagmites rising from it (sign -1)."""
    rocks = motifs.Outline()
    x = -40
    while x < W + 40:
        w = rng.uniform(50, 110)
        length = rng.uniform(0.35, 1.0) * longest
        rocks.add(motifs.polygon([(x, y0), (x + w, y0), (x + w * 0.55, y0 + sign * length)]))
        x += w * rng.uniform(0.7, 1.0)
    svg.path(rocks.d(P), fill=colour)


def cave():
    svg = Svg(W, H, P)
    rng = random.Random(7)
    _sky(svg, [(0, "#062a2e"), (0.5, "#0e4a4c"), (1, "#0a3538")])
    _glow(svg, 540, 900, 640, "#3fd0c0", 0.25)
    # stalactites from the roof, stalagmites from the floor
    _spikes(svg, rng, -10, 1, 260, "#0b3b3e")
    _hills(svg, 1650, 60, 700, 1.4, "#0f4d4f", "#072b2d")
    _spikes(svg, rng, H + 10, -1, 200, "#06292b")
    crystals = motifs.Outline()
    for x, y, s in [(120, 1660, 90), (930, 1620, 110), (560, 1700, 70)]:
        for dx, k, turn in [(-0.3, 0.7, -20), (0, 1.0, 0), (0.3, 0.6, 18)]:
            crystals.extend(motifs.Outline().add(motifs.polygon(
                [(-0.12, 0), (-0.12, -0.7), (0, -1), (0.12, -0.7), (0.12, 0)])).placed(
                x + dx * s, y, s * k, turn))
    svg.path(crystals.d(P), fill="#48e0c8", fill_opacity=0.55)
    _paw_trail(svg, rng, (140, 1560), (940, 700), 14, 44, "#66e0d0", 0.07)
    # pairs of cat eyes shining in the dark
    eyes = motifs.Outline()
    for x, y in [(150, 520), (880, 430), (940, 1180), (120, 1300)]:
        eyes.add(motifs.ellipse(x - 22, y, 13, 9, -8)).add(motifs.ellipse(x + 22, y, 13, 9, 8))
    svg.path(eyes.d(P), fill="#c8ff6a", fill_opacity=0.55)
    glints = _scatter(rng, 26, 0, 200, W, 1700, 140)
    _scattered(svg, motifs.star(4, 0.3), glints, [18, 12], "#8ff5e6", 0.4)
    _cats(svg, [(820, 1880, 170, True)], "#021416", 0.85)
    return svg.text()


def _castle(x0, base, scale):
    """Walls with battlements and towers with pointed roofs."""
    o = motifs.Outline()
    wall_top = base - 260 * scale
    o.add(motifs.polygon([(x0, base), (x0, wall_top), (x0 + 700 * scale, wall_top), (x0 + 700 * scale, base)]))
    for i in range(14):
        bx = x0 + i * 50 * scale
        o.add(motifs.polygon([(bx, wall_top + 2), (bx, wall_top - 30 * scale), (bx + 28 * scale, wall_top - 30 * scale),
                              (bx + 28 * scale, wall_top + 2)]))
    for tx, th in [(-40, 480), (200, 560), (420, 640), (660, 500)]:
        left = x0 + tx * scale
        width = 110 * scale
        top = base - th * scale
        o.add(motifs.polygon([(left, base), (left, top), (left + width, top), (left + width, base)]))
        o.add(motifs.polygon([(left - 14 * scale, top + 2), (left + width / 2, top - 150 * scale),
                              (left + width + 14 * scale, top + 2)]))
    return o


def _arch(x, y, width, height):
    """An arched window, its sill at y."""
    half = width / 2
    return [("L", (x - half, y), (x - half, y - height + half)),
            ("C", (x - half, y - height + half), (x - half, y - height), (x + half, y - height),
             (x + half, y - height + half)),
            ("L", (x + half, y - height + half), (x + half, y)),
            ("L", (x + half, y), (x - half, y))]


def castle():
    svg = Svg(W, H, P)
    rng = random.Random(8)
    _sky(svg, [(0, "#7a1f2b"), (0.5, "#c9524f"), (1, "#f0a07a")])
    _glow(svg, 540, 1080, 600, "#ffd2a0", 0.5)
    svg.path(_castle(190, 1330, 1.0).d(P), fill="#8e2f36", fill_opacity=0.75)
    lit = motifs.Outline()
    for x, y in [(245, 900), (485, 820), (705, 740), (945, 960), (360, 1170), (620, 1170), (860, 1170)]:
        lit.add(_arch(x, y, 34, 56))
    svg.path(lit.d(P), fill="#ffcf7a", fill_opacity=0.45)
    # banners with a paw on the towers' tips
    for fx, fy in [(395, 620), (615, 540), (855, 680)]:
        svg.polygon([(fx, fy), (fx + 70, fy + 18), (fx, fy + 40)], fill="#ffd36a", fill_opacity=0.8)
        svg.path(motifs.paw().placed(fx + 24, fy + 20, 22, 90).d(P), fill="#8e2f36", fill_opacity=0.8)
    _hills(svg, 1430, 60, 900, 0.9, "#a83d3d", "#7a2626")
    _paw_trail(svg, rng, (120, 1620), (960, 760), 14, 44, "#3a0b12", 0.1)
    _hills(svg, 1710, 40, 700, 2.2, "#8a2f30", "#5a1a1f")
    embers = _scatter(rng, 28, 0, 0, W, 1500, 140)
    _scattered(svg, motifs.circle(), embers, [10, 6, 14], "#ffd79a", 0.35)
    _cats(svg, [(200, 1860, 180, False), (880, 1880, 140, True)], "#3f0f16", 0.75)
    return svg.text()


def golden_hills():
    svg = Svg(W, H, P)
    rng = random.Random(9)
    _sky(svg, [(0, "#f2a93b"), (0.45, "#ffd77a"), (1, "#fff0b8")])
    _glow(svg, 540, 1060, 560, "#fff6c8", 0.9)
    svg.circle(540, 1080, 160, fill="#fff3b5", fill_opacity=0.9)
    _hills(svg, 1250, 80, 1000, 0.7, "#f2c463", "#e0a640")
    _hills(svg, 1460, 80, 760, 2.6, "#e6ae45", "#c98b2a")
    _paw_trail(svg, rng, (940, 1620), (140, 740), 14, 44, "#7a4a0a", 0.1)
    _hills(svg, 1700, 50, 640, 4.8, "#d49a35", "#b07420")
    for y in (420, 560):
        _cloud(svg, 820 - (y - 420) * 3, y, 75, "#fff8e0", 0.6)
    wheat = _scatter(rng, 30, 0, 1640, W, 1910, 50)
    _scattered(svg, motifs.Outline().add(motifs.ellipse(0, 0, 0.18, 0.5)), wheat, [30, 24, 36],
               "#fff0a0", 0.55, [-15, 0, 12])
    _cats(svg, [(860, 1870, 190, True)], "#7a4a12", 0.7)
    return svg.text()


def fortress():
    svg = Svg(W, H, P)
    rng = random.Random(10)
    _sky(svg, [(0, "#07060c"), (0.55, "#1b1730"), (1, "#2b2440")])
    stars = _scatter(rng, 60, 0, 0, W, 1200, 90)
    _scattered(svg, motifs.star(4, 0.35), stars, [14, 9, 20, 11], "#e8e4ff", 0.5, [0, 45])
    # a crescent moon with a cat's smile
    svg.circle(800, 330, 120, fill="#f3efd8", fill_opacity=0.85)
    svg.circle(850, 300, 110, fill="#07060c")
    _glow(svg, 540, 1100, 600, "#6a4ca8", 0.35)
    fort = _castle(120, 1380, 1.2)
    svg.path(fort.d(P), fill="#120f1e")
    windows = motifs.Outline()
    for x, y in [(230, 1010), (510, 930), (790, 860), (1010, 1060), (400, 1200), (700, 1220)]:
        windows.add(motifs.ellipse(x - 12, y, 9, 6, -10)).add(motifs.ellipse(x + 12, y, 9, 6, 10))
    svg.path(windows.d(P), fill="#ffd24a", fill_opacity=0.8)
    _hills(svg, 1480, 50, 800, 1.5, "#1c182c", "#0c0a14")
    _paw_trail(svg, rng, (140, 1640), (960, 720), 14, 44, "#9a8cd8", 0.07)
    _hills(svg, 1730, 40, 700, 3.7, "#15121f", "#050408")
    _cats(svg, [(180, 1870, 190, False)], "#000000", 0.9)
    return svg.text()


def cloud():
    """One loose cloud of the grasslands' sky, for the main menu to drift across."""
    svg = Svg(360, 200, P)
    _cloud(svg, 180, 112, 110, "#ffffff", 0.85)
    return svg.text()


def pictures():
    chapters = [grasslands, winter, desert, mountains, emerald_city, forest, cave, castle,
                golden_hills, fortress]
    out = {f"background{i + 1}": draw() for i, draw in enumerate(chapters)}
    out["cloud"] = cloud()
    return out
