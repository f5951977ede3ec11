"""The five pieces and their bombs, on a 64 x 64 frame.

Each kind has its own colour and its own silhouette (fish, yarn ball, paw print,
catnip leaf, toy mouse), a light-to-dark fill, a light highlight at the top and a
dark outline, so pieces read on any background and without colour.
"""
import math

import motifs

from svg import (PathBuilder, Svg, lighter, darker, polygon_path, rotate_point,
                 smooth_closed_path, smooth_open_path, star_points)

SIZE = 64
OUTLINE = 2.6
PRECISION = 2

# kind: (base, light, outline)
COLOURS = {
    1: ("#3d8ee8", "#9ad6ff", "#15427e"),  # fish, blue
    2: ("#ee4a78", "#ffaac4", "#86173f"),  # yarn, pink-red
    3: ("#9b5ae2", "#d8b4ff", "#48207e"),  # paw, purple
    4: ("#4cbb3a", "#b0ef7c", "#1d5e17"),  # catnip leaf, green
    5: ("#f7a823", "#ffe27a", "#8f4d05"),  # toy mouse, yellow-orange
}


def body_fill(svg, kind, top=6, bottom=58):
    base, light, _ = COLOURS[kind]
    return svg.linear(0, top, 0, bottom, [(0, light), (0.45, base), (1, darker(base, 0.18))])


def outline_attrs(kind, width=OUTLINE):
    return dict(stroke=COLOURS[kind][2], stroke_width=width, stroke_linejoin="round",
                stroke_linecap="round")


def _shine(svg, d, opacity=0.55):
    svg.path(d, fill="#ffffff", fill_opacity=opacity)


def _fish(svg):
    k = 1
    b = PathBuilder(PRECISION)
    b.move((4, 33))
    b.cubic((6, 20), (18, 12), (29, 13))
    b.cubic((36, 13.5), (41, 18), (44, 24))
    b.cubic((48, 20), (53, 14), (60, 11))
    b.cubic((57, 19), (55, 26), (54, 32))
    b.cubic((55, 38), (57, 45), (60, 53))
    b.cubic((53, 50), (48, 45), (44, 41))
    b.cubic((41, 47), (35, 52), (28, 52))
    b.cubic((17, 52), (6, 45), (4, 33))
    svg.path(b.close().text(), fill=body_fill(svg, k, 11, 53), **outline_attrs(k))
    # top fin
    fin = PathBuilder(PRECISION).move((20, 15)).cubic((22, 8), (30, 6), (36, 9)) \
        .cubic((34, 11), (33, 13), (33, 15)).close().text()
    svg.path(fin, fill=COLOURS[k][0], **outline_attrs(k, 2.2))
    # belly lighter band and highlight
    _shine(svg, PathBuilder(PRECISION).move((10, 26)).cubic((13, 19), (22, 16), (31, 17))
           .cubic((24, 19), (16, 23), (10, 26)).close().text(), 0.7)
    # gill and side fin
    svg.path(smooth_open_path([(27, 21), (30.5, 31), (27, 42)], PRECISION), fill="none",
             **outline_attrs(k, 2))
    svg.path(PathBuilder(PRECISION).move((31, 35)).cubic((35, 34), (38, 37), (39, 41))
             .cubic((35, 42), (32, 40), (31, 35)).close().text(),
             fill=lighter(COLOURS[k][0], 0.35), **outline_attrs(k, 1.6))
    # eye
    svg.circle(15, 29, 5.2, fill="#ffffff", **outline_attrs(k, 1.6))
    svg.circle(14.2, 29.6, 2.7, fill="#10203a")
    svg.circle(13.3, 28.4, 1, fill="#ffffff")
    # smile
    svg.path(PathBuilder(PRECISION).move((6.5, 37)).quad((9, 39.5), (12, 38.5)).text(),
             fill="none", **outline_attrs(k, 1.6))


def _yarn(svg):
    k = 2
    cx, cy, r = 30, 29, 24.5
    # loose strand, drawn first so the ball covers its start
    tail = smooth_open_path([(44, 46), (51, 53), (58, 53), (60, 58.5), (55, 60.5)], PRECISION)
    svg.path(tail, fill="none", stroke=COLOURS[k][2], stroke_width=6, stroke_linecap="round",
             stroke_linejoin="round")
    svg.path(tail, fill="none", stroke=COLOURS[k][0], stroke_width=2.6, stroke_linecap="round",
             stroke_linejoin="round")
    svg.circle(cx, cy, r, fill=body_fill(svg, k, 5, 54), **outline_attrs(k))

    def on_circle(angle):
        a = math.radians(angle)
        return (cx + r * 0.97 * math.cos(a), cy + r * 0.97 * math.sin(a))

    strand = dict(fill="none", stroke=darker(COLOURS[k][0], 0.3), stroke_width=1.9,
                  stroke_linecap="round")
    # one family of strands wraps from upper left to lower right ...
    for a0, a1, bend in [(200, 300, 0.55), (180, 320, 0.3), (160, 340, 0.05)]:
        p0, p1 = on_circle(a0), on_circle(a1)
        c = (cx + (p0[0] + p1[0] - 2 * cx) * bend, cy + (p0[1] + p1[1] - 2 * cy) * bend)
        svg.path(PathBuilder(PRECISION).move(p0).quad(c, p1).text(), **strand)
    # ... and a second family crosses it.
    for a0, a1, bend in [(30, 130, 0.2), (10, 150, -0.1), (60, 105, 0.55)]:
        p0, p1 = on_circle(a0), on_circle(a1)
        c = (cx + (p0[0] + p1[0] - 2 * cx) * bend, cy + (p0[1] + p1[1] - 2 * cy) * bend)
        svg.path(PathBuilder(PRECISION).move(p0).quad(c, p1).text(), **strand)
    _shine(svg, PathBuilder(PRECISION).move((13, 22)).cubic((15, 14), (22, 9), (30, 8.5))
           .cubic((23, 12), (18, 17), (13, 22)).close().text(), 0.7)
    svg.circle(cx, cy, r, fill="none", **outline_attrs(k))


def _paw(svg):
    k = 3
    fill = body_fill(svg, k, 4, 60)
    pad = smooth_closed_path([(32, 31), (42, 34), (51, 44), (50, 54), (41, 58),
                              (32, 55.5), (23, 58), (14, 54), (13, 44), (22, 34)], PRECISION)
    svg.path(pad, fill=fill, **outline_attrs(k))
    toes = [(11, 27, 6.4, 8.4, -28), (24, 14.5, 7, 9.4, -10), (40, 14.5, 7, 9.4, 10),
            (53, 27, 6.4, 8.4, 28)]
    for x, y, rx, ry, turn in toes:
        svg.ellipse(x, y, rx, ry, transform=f"rotate({turn} {x} {y})", fill=fill,
                    **outline_attrs(k))
        svg.ellipse(x - 1.5, y - 3.6, rx * 0.42, ry * 0.32,
                    transform=f"rotate({turn - 15} {x} {y})", fill="#ffffff", fill_opacity=0.6)
    _shine(svg, PathBuilder(PRECISION).move((21, 41)).cubic((24, 37), (29, 35), (33, 35))
           .cubic((28, 37.5), (25, 40), (21, 41)).close().text(), 0.65)


def _leaf_outline():
    """A catnip leaf with a scalloped edge, from the base at (11, 53) to the tip at (57, 7)."""
    base, tip = (11.0, 53.0), (57.0, 7.0)
    length = math.dist(base, tip)
    angle = math.degrees(math.atan2(tip[1] - base[1], tip[0] - base[0]))
    steps = 44
    side_a, side_b = [], []
    for i in range(steps + 1):
        t = i / steps
        width = 19.0 * math.sin(math.pi * t) ** 0.85 * (1.15 - 0.45 * t)
        bumps = 2.2 * abs(math.sin(6.5 * math.pi * t)) * math.sin(math.pi * t) ** 0.5
        w = width + bumps
        side_a.append((t * length, -w))
        side_b.append((t * length, w))
    local = side_a + side_b[::-1][1:-1]
    return [rotate_point((base[0] + x, base[1] + y), angle, base) for x, y in local], base, tip


def _leaf(svg):
    k = 4
    points, base, tip = _leaf_outline()
    stem = [(base[0] + 3, base[1] - 3), (base[0] - 3, base[1] + 4), (4.5, 60.5)]
    svg.path(smooth_open_path(stem, PRECISION), fill="none", stroke=COLOURS[k][2],
             stroke_width=6.2, stroke_linecap="round")
    svg.path(smooth_open_path(stem, PRECISION), fill="none", stroke=COLOURS[k][0],
             stroke_width=2.8, stroke_linecap="round")
    svg.path(polygon_path(points, PRECISION), fill=body_fill(svg, k, 6, 56), **outline_attrs(k))
    vein = dict(fill="none", stroke=darker(COLOURS[k][0], 0.32), stroke_width=2,
                stroke_linecap="round")
    along = lambda t: (base[0] + (tip[0] - base[0]) * t, base[1] + (tip[1] - base[1]) * t)
    mid = [along(0.02), along(0.5), along(0.86)]
    svg.path(smooth_open_path(mid, PRECISION), **dict(vein, stroke_width=2.4))
    d = ((tip[0] - base[0]) / 64.0, (tip[1] - base[1]) / 64.0)
    n = (d[1], -d[0])  # a side of the midrib
    for t, reach in [(0.22, 12), (0.42, 11), (0.62, 8)]:
        p = along(t)
        for side in (1, -1):
            end = (p[0] + d[0] * 9 + n[0] * reach * side, p[1] + d[1] * 9 + n[1] * reach * side)
            ctrl = (p[0] + n[0] * reach * 0.5 * side, p[1] + n[1] * reach * 0.5 * side)
            svg.path(PathBuilder(PRECISION).move(p).quad(ctrl, end).text(), **vein)
    _shine(svg, PathBuilder(PRECISION).move((22, 27)).cubic((27, 18), (36, 12), (45, 10))
           .cubic((38, 15), (30, 20), (22, 27)).close().text(), 0.6)


def _mouse(svg):
    k = 5
    fill = body_fill(svg, k, 10, 54)
    tail = smooth_open_path([(14, 49), (6, 48.5), (3.5, 41), (6, 33), (12, 31), (14.5, 36), (10.5, 39)],
                            PRECISION)
    svg.path(tail, fill="none", stroke=COLOURS[k][2], stroke_width=5.4, stroke_linecap="round",
             stroke_linejoin="round")
    svg.path(tail, fill="none", stroke="#f47fa0", stroke_width=2.4, stroke_linecap="round",
             stroke_linejoin="round")
    # back ear, behind the body
    svg.circle(25, 20, 8.6, fill=darker(COLOURS[k][0], 0.1), **outline_attrs(k))
    body = PathBuilder(PRECISION).move((10, 51)).cubic((8, 36), (14, 20), (30, 19)) \
        .cubic((43, 18), (53, 33), (59.5, 45)).cubic((60.5, 48.5), (58.5, 51), (54, 51)) \
        .close().text()
    svg.path(body, fill=fill, **outline_attrs(k))
    # front ear with a pink inside
    svg.circle(37, 15.5, 9.8, fill=fill, **outline_attrs(k))
    svg.ellipse(38, 17, 5.6, 6.2, fill="#f9a0b8")
    # stitches along the belly
    svg.path(PathBuilder(PRECISION).move((15, 45.5)).quad((32, 43), (49, 46)).text(),
             fill="none", stroke=COLOURS[k][2], stroke_width=1.5, stroke_dasharray="2.4 2.2",
             stroke_linecap="round", stroke_opacity=0.7)
    _shine(svg, PathBuilder(PRECISION).move((14, 35)).cubic((16, 27), (21, 23), (28, 22.5))
           .cubic((22, 26), (17, 30), (14, 35)).close().text(), 0.6)
    # eye, nose and whiskers
    svg.circle(46, 33, 2.9, fill="#1b1208")
    svg.circle(45.2, 32, 1, fill="#ffffff")
    svg.circle(58.3, 45.3, 3.2, fill="#f06a92", **outline_attrs(k, 1.4))
    whisker = dict(fill="none", stroke=COLOURS[k][2], stroke_width=1.2, stroke_linecap="round")
    svg.path(PathBuilder(PRECISION).move((53, 40)).quad((57, 36), (62, 36)).text(), **whisker)
    svg.path(PathBuilder(PRECISION).move((52, 42)).quad((56, 40), (62.5, 41)).text(), **whisker)


DRAW = {1: _fish, 2: _yarn, 3: _paw, 4: _leaf, 5: _mouse}


def draw_piece(svg, kind, scale=1.0):
    """The piece at the middle of the 64 frame, scaled about the middle."""
    if scale != 1.0:
        offset = SIZE / 2 * (1 - scale)
        svg.begin(transform=f"translate({offset:.2f} {offset:.2f}) scale({scale})")
    DRAW[kind](svg)
    if scale != 1.0:
        svg.end()


def piece(kind):
    svg = Svg(SIZE, SIZE, PRECISION)
    draw_piece(svg, kind)
    return svg.text()


# -- bombs ------------------------------------------------------------------

ARROW_FILL = "#fffbe8"
ARROW_EDGE = "#3a2350"


def _arrow(svg, angle):
    """A bold arrow at the frame's edge, pointing outwards at `angle` degrees (0 = right)."""
    local = [(31.5, 0), (18, -12.5), (18, -5), (11, -5), (11, 5), (18, 5), (18, 12.5)]
    pts = [rotate_point((32 + x, 32 + y), angle, (32, 32)) for x, y in local]
    svg.path(polygon_path(pts, PRECISION), fill=svg.linear(0, 0, 0, 64, [(0, "#ffffff"), (1, ARROW_FILL)]),
             stroke=ARROW_EDGE, stroke_width=2.4, stroke_linejoin="round")
    # a gold core makes the arrow glint
    core = [(28, 0), (20, -7.5), (20, 0)]
    svg.polygon([rotate_point((32 + x, 32 + y), angle, (32, 32)) for x, y in core],
                fill="#ffd84a", fill_opacity=0.9)


def _beam(svg, kind, vertical):
    light = COLOURS[kind][1]
    if vertical:
        svg.rect(21, 0, 22, 64, 11, fill=light, fill_opacity=0.45)
        svg.rect(27, 0, 10, 64, 5, fill="#ffffff", fill_opacity=0.55)
    else:
        svg.rect(0, 21, 64, 22, 11, fill=light, fill_opacity=0.45)
        svg.rect(0, 27, 64, 10, 5, fill="#ffffff", fill_opacity=0.55)


def bomb(kind, kind_of_bomb):
    svg = Svg(SIZE, SIZE, PRECISION)
    if kind_of_bomb == "Radius":
        light = COLOURS[kind][1]
        svg.circle(32, 32, 31.5, fill=svg.radial(32, 32, 31.5, [
            (0, "#ffffff", 0.95), (0.62, light, 0.8), (0.82, "#ffe066", 0.7), (1, "#ffe066", 0)]))
        svg.circle(32, 32, 27.5, fill="none", stroke="#ff9d00", stroke_width=6, stroke_opacity=0.5)
        svg.circle(32, 32, 27.5, fill="none", stroke="#fff3a8", stroke_width=3)
        for x, y in [(32, 4.5), (59.5, 32), (32, 59.5), (4.5, 32)]:
            svg.polygon(star_points(x, y, 5.5, 1.8, 4, -90), fill="#ffffff", stroke="#ffb300",
                        stroke_width=0.8, stroke_linejoin="round")
        draw_piece(svg, kind, 0.74)
    else:
        # the arrows come out from behind the piece, along the line the bomb clears
        angles = {"Horizontal": (0, 180), "Vertical": (-90, 90), "Cross": (0, 90, 180, 270)}
        if kind_of_bomb != "Vertical":
            _beam(svg, kind, False)
        if kind_of_bomb != "Horizontal":
            _beam(svg, kind, True)
        for angle in angles[kind_of_bomb]:
            _arrow(svg, angle)
        draw_piece(svg, kind, 0.64 if kind_of_bomb == "Cross" else 0.7)
    return svg.text()


BOMB_TYPES = ("Radius", "Horizontal", "Vertical", "Cross")


# -- the coin a piece carries ----------------------------------------------

COIN_SIZE = 32


def piece_coin():
    """A small gold coin with a paw mark, outlined like the pieces, worn at a piece's corner."""
    svg = Svg(COIN_SIZE, COIN_SIZE, PRECISION)
    svg.circle(16, 17.5, 14, fill="#a85f00")  # the coin's edge, seen from below
    svg.circle(16, 15.5, 14, fill=svg.linear(0, 2, 0, 30, [(0, "#fff3a0"), (0.5, "#ffc61f"), (1, "#e08600")]),
               stroke="#6e3a00", stroke_width=OUTLINE, stroke_linejoin="round")
    svg.circle(16, 15.5, 9.5, fill="none", stroke="#c27400", stroke_width=1.6)
    paw = motifs.paw()
    svg.path(paw.placed(16.4, 16.6, 12).d(PRECISION), fill="#fff3b0", fill_opacity=0.8)
    svg.path(paw.placed(16, 16, 12).d(PRECISION), fill="#b36b00")
    _shine(svg, PathBuilder(PRECISION).move((6.5, 10)).cubic((8.5, 6), (12, 4), (16, 3.8))
           .cubic((12, 5.6), (9, 7.5), (6.5, 10)).close().text(), 0.8)
    return svg.text()


def pictures():
    out = {}
    for kind in DRAW:
        out[f"piece{kind}"] = piece(kind)
        for kind_of_bomb in BOMB_TYPES:
            out[f"bomb{kind_of_bomb}{kind}"] = bomb(kind, kind_of_bomb)
    out["pieceCoin"] = piece_coin()
    return out
