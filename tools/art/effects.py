"""Bursts and combo lettering.

explosionN: a star-shaped flash in piece N's colour with sparks, 128 x 128.
comboNx: "2x" ... "11x" as tilted, outlined numbers with a glow, 300 x 160.
special*: five cheers, each louder and hotter in colour than the one before, 600 x 200.
"""
import math
import random

import lettering
import motifs
import wordart
from pieces import COLOURS
from svg import Svg, lighter, star_points


def explosion(kind):
    base, light, _ = COLOURS[kind]
    svg = Svg(128, 128)
    c = 64
    svg.circle(c, c, 63, fill=svg.radial(c, c, 63, [(0, light, 0.9), (0.5, base, 0.45), (1, base, 0)]))
    svg.polygon(star_points(c, c, 60, 30, 12, -90), fill=svg.radial(c, c, 60, [
        (0, "#ffffff"), (0.45, light), (1, base, 0.85)]), stroke_linejoin="round")
    svg.polygon(star_points(c, c, 40, 19, 8, -67.5), fill=svg.radial(c, c, 40, [
        (0, "#ffffff"), (0.55, "#fffbe0"), (1, lighter(light, 0.4), 0.9)]))
    svg.circle(c, c, 15, fill="#ffffff")
    rng = random.Random(kind)
    for i in range(9):
        angle = math.radians(i * 40 + rng.uniform(-10, 10))
        r = rng.uniform(46, 56)
        x, y = c + r * math.cos(angle), c + r * math.sin(angle)
        if i % 3 == 0:
            svg.circle(x, y, rng.uniform(2.5, 4), fill="#ffffff")
        else:
            svg.polygon(star_points(x, y, rng.uniform(5, 8), 1.6, 4, rng.uniform(-20, 20)),
                        fill="#ffffff" if i % 2 else lighter(light, 0.5))
    return svg.text()


# colours of the combo numbers: warm yellow at 2x, through orange and red, to magenta at 11x
COMBO_RAMP = ["#ffe14d", "#ffc93a", "#ffb02e", "#ff9428", "#ff7629", "#ff5a36", "#ff4150",
              "#ff3370", "#f23392", "#d43cc0"]


def _edge_of(colour):
    return "#" + "".join(f"{int(int(colour[i:i + 2], 16) * 0.38):02x}" for i in (1, 3, 5))


def combo(count):
    svg = Svg(300, 160)
    text = f"{count}x"
    sizes = [1.0] * (len(text) - 1) + [0.72]
    outlines = lettering.letters(text, lettering.HEAVY_FONT, tracking=0.02, turns=[-3, 4, 2],
                                 lifts=[0, 0.05, 0], tilt=-9, sizes=sizes)
    placed, _ = lettering.fit(outlines, (26, 22, 248, 116))
    x0, y0, x1, y1 = lettering.bounds(placed)
    colour = COMBO_RAMP[count - 2]
    wordart.draw(svg, lettering.path_data(placed), y0, y1, lighter(colour, 0.45), colour,
                 _edge_of(colour), 11, glow="#fff4b0", glow_width=16)
    svg.polygon(star_points(x1 - 4, y0 + 6, 13, 3.2, 4), fill="#ffffff")
    return svg.text()


# word, fill colour, outline, glow, how much the letters bounce, the word's tilt, accents
SPECIALS = [
    ("Sweet!", "#ff9cc9", "#8a1f57", "#ffe6f2", 2, -3, 2),
    ("Purrfect!", "#ffb13b", "#7a3300", "#fff0b0", 3, -4, 3),
    ("Clawsome!", "#35d0e8", "#0b4a7a", "#d8fbff", 4, -5, 4),
    ("Meowgical!", "#c07bff", "#4a1585", "#f3dcff", 5, -6, 5),
    ("Catastrophic!", "#ff5a2e", "#6e0a0a", "#ffe066", 6, -7, 8),
]


def special(word, colour, edge, glow, bounce, tilt, accents):
    svg = Svg(600, 200)
    turns = [-bounce, bounce * 0.6, -bounce * 0.4, bounce]
    lifts = [0, 0.012 * bounce, 0, -0.01 * bounce]
    outlines = lettering.letters(word, lettering.DISPLAY_FONT, tracking=0.01, turns=turns,
                                 lifts=lifts, tilt=tilt)
    margin = 58
    placed, _ = lettering.fit(outlines, (margin, 26, 600 - 2 * margin, 142))
    x0, y0, x1, y1 = lettering.bounds(placed)
    paw = motifs.paw()
    # paws beside the word, stars around it; louder words get more of them
    spots = [(x0 - 26, (y0 + y1) / 2 + 20, 40, -25, "paw"), (x1 + 24, (y0 + y1) / 2 - 22, 40, 25, "paw"),
             (x1 - 10, y0 - 4, 22, 0, "star"), (x0 + 14, y1 + 4, 18, 0, "star"),
             ((x0 + x1) / 2, y0 - 10, 16, 0, "star"), ((x0 + x1) / 2 + 90, y1 + 8, 14, 0, "star"),
             (x0 + 40, y0 + 2, 13, 0, "star"), (x1 - 70, y1 + 10, 15, 0, "star")]
    wordart.draw(svg, lettering.path_data(placed, 0), y0, y1, lighter(colour, 0.5), colour, edge, 12,
                 glow=glow, glow_width=10 + 2 * bounce)
    for x, y, size, angle, shape in spots[:accents]:
        x = min(max(x, size + 3), 600 - size - 3)  # keep every accent inside the picture
        y = min(max(y, size + 3), 200 - size - 3)
        if shape == "paw":
            d = paw.placed(x, y, size, angle).d()
            svg.path(d, fill="none", stroke=edge, stroke_width=6, stroke_linejoin="round")
            svg.path(d, fill=lighter(colour, 0.35))
        else:
            svg.polygon(star_points(x, y, size, size * 0.28, 4), fill="#ffffff", stroke=edge,
                        stroke_width=2, stroke_linejoin="round")
    return svg.text()


def pictures():
    out = {f"explosion{kind}": explosion(kind) for kind in COLOURS}
    for count in range(2, 12):
        out[f"combo{count}x"] = combo(count)
    for word, *style in SPECIALS:
        name = "special" + word.rstrip("!")
        out[name] = special(word, *style)
    return out
