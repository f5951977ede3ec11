"""The intro story's five slides, each a 1000 x 1000 picture card with rounded corners.

story1: the four cats in their basket on a sunny day in the Grasslands.
story2: a stormy night; the tiny kitten, wet, on the doorstep of the cats' cottage.
story3: the kitten looks across snow, sand and mountains to Arons Castle, far away.
story4: the cats set off; the kitten dances in a shower of sparks.
story5: the kitten waves the player along, among fish, yarn, catnip and coins.

The cats and the kitten are the ones of the store's icons and of the level's dance. Corners are
masked in the story view's night colour, since the rasteriser has no clip paths.
"""
import math
import random

import kitten
import motifs
import pieces
from store_items import draw_cat_head
from svg import PathBuilder, Svg, heart_path, rounded_star_path, smooth_open_path, star_points

S = 1000
R = 64  # the card's corner radius
NIGHT = "#2a1638"  # the story view behind the card
LINE = "#4a2f1f"


def _place(svg, x, y, scale):
    svg.begin(f"translate({x:.1f} {y:.1f}) scale({scale:.3f})")


def _card_frame(svg):
    """Masks the corners outside the rounded card, then draws its rim."""
    k = R * (1 - motifs.KAPPA)  # circular corners, as the rim's rounded rectangles draw them
    b = PathBuilder().move((0, 0)).line((S, 0)).line((S, S)).line((0, S)).close()
    b.move((R, 0)).line((S - R, 0)).cubic((S - k, 0), (S, k), (S, R)).line((S, S - R)) \
        .cubic((S, S - k), (S - k, S), (S - R, S)).line((R, S)).cubic((k, S), (0, S - k), (0, S - R)) \
        .line((0, R)).cubic((0, k), (k, 0), (R, 0)).close()
    svg.path(b.text(), fill=NIGHT, fill_rule="evenodd")
    svg.rect(6, 6, S - 12, S - 12, R - 6, fill="none", stroke="#f0b878", stroke_width=12)
    svg.rect(14, 14, S - 28, S - 28, R - 14, fill="none", stroke="#9a5a2a", stroke_width=4)


def _sky(svg, stops):
    svg.rect(0, 0, S, S, fill=svg.linear(0, 0, 0, S, stops))


def _ridge(base, amplitude, wavelength, phase, step=50):
    pts = []
    for x in range(-60, S + 61, step):
        t = 2 * math.pi * x / wavelength + phase
        pts.append((x, base - amplitude * (0.65 * math.sin(t) + 0.35 * math.sin(2.1 * t + phase))))
    return pts


def _land(svg, pts, top, bottom):
    d = smooth_open_path(pts) + f"L{pts[-1][0]:.0f} {S + 20}L{pts[0][0]:.0f} {S + 20}z"
    svg.path(d, fill=svg.linear(0, min(p[1] for p in pts), 0, S, [(0, top), (1, bottom)]))


def _cloud(svg, x, y, scale, colour, opacity=1.0):
    o = motifs.Outline()
    for cx, cy, r in [(-1.0, 0.15, 0.55), (-0.35, -0.2, 0.75), (0.45, -0.05, 0.65), (1.05, 0.2, 0.45)]:
        o.add(motifs.ellipse(cx, cy, r, r * 0.85))
    o.add(motifs.ellipse(0, 0.3, 1.5, 0.42))
    svg.path(o.placed(x, y, scale).d(), fill=colour, fill_opacity=opacity)


def _cat_head(svg, name, x, y, size):
    """One of the four cats' heads, `size` wide, centred on (x, y)."""
    _place(svg, x - size / 2, y - size / 2, size / 192)
    draw_cat_head(svg, name)
    svg.end()


def _kitten(svg, pose, x, y, height):
    """The kitten standing with its feet on (x, y), `height` tall."""
    scale = height / kitten.H
    _place(svg, x - kitten.W / 2 * scale, y - kitten.H * scale, scale)
    kitten.draw(svg, pose)
    svg.end()


def _sparkle(svg, x, y, r, colour="#fff59a"):
    svg.polygon(star_points(x, y, r, r * 0.28, 4), fill=colour)


def home():
    svg = Svg(S, S)
    _sky(svg, [(0, "#8fd3ff"), (0.6, "#d8f2ff"), (1, "#fff6e6")])
    svg.circle(800, 170, 120, fill=svg.radial(800, 170, 120, [(0, "#fff3a0", 0.9), (1, "#ffd34d", 0)]))
    svg.circle(800, 170, 64, fill="#ffe066", stroke="#f0a020", stroke_width=6)
    _cloud(svg, 230, 190, 90, "#ffffff", 0.9)
    _cloud(svg, 560, 300, 60, "#ffffff", 0.75)
    _land(svg, _ridge(560, 40, 700, 0.6), "#9be07a", "#5cb043")
    _land(svg, _ridge(700, 30, 900, 2.1), "#7fcf5a", "#3f9a2e")
    rng = random.Random(3)
    for _ in range(14):  # flowers in the grass
        x, y = rng.uniform(60, 940), rng.uniform(740, 950)
        colour = rng.choice(["#ff8fb0", "#ffe066", "#ffffff"])
        for k in range(5):
            a = math.radians(k * 72)
            svg.circle(x + 9 * math.cos(a), y + 9 * math.sin(a), 7, fill=colour)
        svg.circle(x, y, 5, fill="#f0a020")
    # the basket, the cats' heads peeking over its rim
    svg.ellipse(500, 905, 330, 40, fill="#000000", fill_opacity=0.18)
    for name, x, y in [("Rira", 300, 610), ("Vazozoz", 433, 580), ("Duzore", 567, 584), ("Roz", 700, 612)]:
        _cat_head(svg, name, x, y, 200)
    basket = PathBuilder().move((170, 700)).line((830, 700)).cubic((820, 820), (760, 900), (660, 900)) \
        .line((340, 900)).cubic((240, 900), (180, 820), (170, 700)).close()
    svg.path(basket.text(), fill=svg.linear(0, 700, 0, 900, [(0, "#d99a52"), (1, "#9a5a2a")]), stroke=LINE,
             stroke_width=6, stroke_linejoin="round")
    weave = PathBuilder()
    for y in (750, 800, 850):
        weave.move((190 + (y - 700) * 0.35, y)).line((810 - (y - 700) * 0.35, y))
    for x in range(240, 800, 70):
        weave.move((x, 712)).line((x + (500 - x) * 0.12, 890))
    svg.path(weave.text(), fill="none", stroke="#7a4520", stroke_width=4, stroke_opacity=0.6)
    svg.rect(150, 680, 700, 44, 22, fill="#e8b070", stroke=LINE, stroke_width=6)
    _card_frame(svg)
    return svg.text()


def storm():
    svg = Svg(S, S)
    _sky(svg, [(0, "#141033"), (0.7, "#2c2a5a"), (1, "#3b3a6a")])
    for x, y, scale in [(180, 150, 110), (520, 110, 130), (860, 190, 100)]:
        _cloud(svg, x, y, scale, "#4a4878", 0.95)
    svg.polygon([(600, 200), (560, 330), (600, 330), (540, 480), (650, 300), (606, 300), (640, 200)],
                fill="#ffe066", stroke="#f0a020", stroke_width=4, stroke_linejoin="round")
    _land(svg, _ridge(800, 20, 800, 1.0), "#3f6a4a", "#23402c")
    # the cottage, its window and open door warm against the storm
    svg.rect(120, 420, 440, 400, 8, fill="#c98a5a", stroke="#2a1a10", stroke_width=6)
    svg.polygon([(90, 440), (340, 250), (590, 440)], fill="#8e2019", stroke="#2a1a10", stroke_width=6,
                stroke_linejoin="round")
    svg.rect(170, 500, 120, 110, 10, fill="#ffd36b", stroke="#2a1a10", stroke_width=5)
    svg.path(PathBuilder().move((230, 500)).line((230, 610)).move((170, 555)).line((290, 555)).text(),
             fill="none", stroke="#2a1a10", stroke_width=5)
    svg.path(PathBuilder().move((380, 820)).line((380, 560)).quad((440, 500), (500, 560)).line((500, 820)).close()
             .text(), fill="#ffd36b", stroke="#2a1a10", stroke_width=5)
    svg.path(PathBuilder().move((500, 820)).line((640, 900)).line((260, 900)).line((380, 820)).close().text(),
             fill="#ffd36b", fill_opacity=0.35)
    for x, y, rx in [(700, 880, 110), (200, 930, 80)]:  # puddles
        svg.ellipse(x, y, rx, 18, fill="#6a86c8", fill_opacity=0.6)
    _kitten(svg, "stand", 700, 880, 200)
    # drops fall off the wet kitten; the rain slants over everything
    for x, y in [(640, 720), (772, 700), (664, 800)]:
        svg.path(PathBuilder().move((x, y)).quad((x - 10, y + 18), (x, y + 22)).quad((x + 10, y + 18), (x, y))
                 .close().text(), fill="#a6dcff")
    rain = PathBuilder()
    rng = random.Random(7)
    for _ in range(70):
        x, y = rng.uniform(0, S), rng.uniform(0, S)
        rain.move((x, y)).line((x - 18, y + 60))
    svg.path(rain.text(), fill="none", stroke="#a6dcff", stroke_width=4, stroke_linecap="round", stroke_opacity=0.55)
    _card_frame(svg)
    return svg.text()


def far_away():
    svg = Svg(S, S)
    _sky(svg, [(0, "#ffb48a"), (0.5, "#ffd9a8"), (1, "#fff0d0")])
    # Arons Castle on the farthest hill, its flag in the evening wind
    svg.path(PathBuilder().move((360, 520)).cubic((480, 300), (700, 230), (1060, 290)).line((1060, 520))
             .line((500, 520)).close().text(), fill="#c49ab0")
    castle = [(640, 300), (640, 200), (666, 200), (666, 182), (684, 182), (684, 200), (700, 200), (700, 130),
              (740, 130), (740, 200), (756, 200), (756, 182), (774, 182), (774, 200), (800, 200), (800, 300)]
    svg.polygon(castle, fill="#8e2019", stroke="#4a1010", stroke_width=4, stroke_linejoin="round")
    svg.polygon([(694, 130), (720, 88), (746, 130)], fill="#4a1010")
    svg.path(PathBuilder().move((720, 88)).line((720, 54)).text(), fill="none", stroke="#4a1010", stroke_width=4)
    svg.polygon([(720, 54), (756, 62), (720, 72)], fill="#ffe066")
    for x, y in [(720, 170), (660, 240), (780, 240)]:
        svg.rect(x - 7, y - 12, 14, 24, 7, fill="#ffd36b")
    # snow, sand and mountains in between
    svg.polygon([(-20, 560), (-20, 470), (150, 300), (230, 380), (330, 270), (604, 560)],
                fill="#9aa3ad", stroke="#5b6472", stroke_width=4, stroke_linejoin="round")
    svg.polygon([(108, 342), (150, 300), (188, 338), (168, 352), (150, 336), (128, 356)], fill="#ffffff")
    svg.polygon([(292, 306), (330, 270), (366, 306), (346, 318), (330, 302), (312, 320)], fill="#ffffff")
    _land(svg, _ridge(480, 26, 600, 0.3), "#f4f8ff", "#c8dcf0")
    _land(svg, _ridge(610, 34, 500, 1.7), "#f7d08a", "#e0a850")
    _land(svg, _ridge(760, 30, 700, 2.6), "#8fd66a", "#4cab3a")
    # a path winding away from the kitten towards the castle
    road = [(330, 1000), (420, 900), (600, 820), (520, 720), (640, 620), (600, 480), (700, 330)]
    svg.path(smooth_open_path(road), fill="none", stroke="#fff3e0", stroke_width=26, stroke_linecap="round",
             stroke_opacity=0.7, stroke_dasharray="40 30")
    _kitten(svg, "stand", 250, 930, 250)
    svg.path(motifs.paw().placed(420, 880, 36, -30).d(), fill=LINE, fill_opacity=0.4)
    svg.path(motifs.paw().placed(480, 850, 32, -40).d(), fill=LINE, fill_opacity=0.3)
    _card_frame(svg)
    return svg.text()


def sparks():
    svg = Svg(S, S)
    _sky(svg, [(0, "#3a2a7a"), (0.6, "#7a4ac0"), (1, "#f0a0c8")])
    rng = random.Random(11)
    for _ in range(40):  # a starry evening
        svg.circle(rng.uniform(20, 980), rng.uniform(20, 560), rng.uniform(1.5, 4), fill="#ffffff",
                   fill_opacity=round(rng.uniform(0.4, 0.9), 2))
    for x, y, r, colour in [(200, 220, 110, "#ffe066"), (790, 180, 130, "#ff8fb0"), (520, 120, 80, "#9ad6ff")]:
        rays = PathBuilder()
        for k in range(14):  # a burst of sparks
            a = math.radians(k * 360 / 14 + 7)
            rays.move((x + r * 0.35 * math.cos(a), y + r * 0.35 * math.sin(a))).line((x + r * math.cos(a),
                                                                                       y + r * math.sin(a)))
        svg.path(rays.text(), fill="none", stroke=colour, stroke_width=8, stroke_linecap="round")
        svg.circle(x, y, r * 0.18, fill="#ffffff")
    _land(svg, _ridge(780, 24, 800, 0.8), "#7fcf5a", "#3f9a2e")
    _kitten(svg, "dance", 500, 860, 400)
    for x, y, r in [(300, 520, 30), (700, 470, 38), (380, 360, 20), (640, 640, 24), (220, 700, 18),
                    (800, 640, 22)]:
        _sparkle(svg, x, y, r)
    # the four cats cheering along the bottom
    for name, x in [("Rira", 110), ("Vazozoz", 250), ("Duzore", 750), ("Roz", 890)]:
        _cat_head(svg, name, x, 880, 170)
    _card_frame(svg)
    return svg.text()


def come_along():
    svg = Svg(S, S)
    _sky(svg, [(0, "#9ad6ff"), (1, "#fff6e6")])
    svg.path(rounded_star_path(500, 420, 470, 380, 24, rounding=0.8), fill="#ffe9a8", fill_opacity=0.7)
    _land(svg, _ridge(800, 20, 900, 1.2), "#9be07a", "#5cb043")
    # fish, yarn and catnip, and the coins they bring, all around the waving kitten
    for kind, x, y, size, turn in [(1, 190, 270, 190, -12), (2, 810, 250, 180, 10), (4, 160, 600, 170, 8),
                                   (1, 840, 580, 160, -8), (2, 300, 120, 120, 0), (4, 700, 110, 130, -10)]:
        svg.begin(f"translate({x} {y}) rotate({turn}) scale({size / 64:.3f}) translate(-32 -32)")
        pieces.draw_piece(svg, kind)
        svg.end()
    for x, y in [(330, 420), (680, 400), (500, 160)]:
        svg.circle(x, y + 4, 34, fill="#a85f00")
        svg.circle(x, y, 34, fill=svg.linear(0, y - 34, 0, y + 34, [(0, "#fff3a0"), (0.5, "#ffc61f"), (1, "#e08600")]),
                   stroke="#6e3a00", stroke_width=5)
        svg.path(motifs.paw().placed(x, y + 1, 36).d(), fill="#b36b00")
    _kitten(svg, "wave", 500, 900, 420)
    svg.path(heart_path(500, 330, 70), fill="#f0304f", stroke="#7a0c20", stroke_width=5)
    for x, y, r in [(250, 760, 22), (760, 760, 26), (420, 260, 16)]:
        _sparkle(svg, x, y, r, "#ffffff")
    _card_frame(svg)
    return svg.text()


def pictures():
    return {"story1": home(), "story2": storm(), "story3": far_away(), "story4": sparks(), "story5": come_along()}
