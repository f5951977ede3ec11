"""Panels, buttons, icons, stars and the star meter.

Pictures meant for 9-slice drawing keep everything that must not stretch (round
corners, shadows) inside their borders, and only flat or vertical fills across
their middle.
"""
import math

import motifs
from svg import (PathBuilder, Svg, darker, heart_path, rounded_star_path,
                 star_points)

CREAM = "#fff6e6"
CREAM_DEEP = "#ffe9c7"
RIM = "#f0b878"
RIM_DARK = "#9a5a2a"


def soft_shadow(svg, x, y, w, h, r, spread=10, layers=5, opacity=0.3, colour="#3a1e0a"):
    """A blurred shadow faked with stacked see-through rounded rectangles."""
    for i in range(layers):
        grow = spread * (1 - i / layers)
        svg.rect(x - grow, y - grow, w + 2 * grow, h + 2 * grow, r + grow, fill=colour,
                 fill_opacity=round(opacity / layers, 3))


def top_bar():
    svg = Svg(1080, 260)
    # the bar hangs from the top edge, so only its lower corners show
    soft_shadow(svg, 14, -60, 1052, 300, 54, spread=14, opacity=0.35)
    svg.rect(14, -60, 1052, 296, 54, fill=svg.linear(0, 0, 0, 236, [(0, "#ffcf8f"), (1, "#e59a52")]),
             stroke=RIM_DARK, stroke_width=4)
    svg.rect(30, -60, 1020, 280, 42, fill=svg.linear(0, 0, 0, 220, [(0, CREAM), (1, CREAM_DEEP)]))
    svg.rect(30, -60, 1020, 280, 42, fill="none", stroke="#e3a867", stroke_width=2.5)
    # a soft lighter band where the numbers sit
    svg.rect(52, 30, 976, 86, 30, fill="#ffffff", fill_opacity=0.45)
    svg.rect(52, 132, 976, 70, 30, fill="#f5d3a5", fill_opacity=0.35)
    # little paw prints walking in from both lower corners, below the text
    paw = motifs.Outline()
    for i, x in enumerate((70, 100, 130)):
        y = 212 if i % 2 else 204
        paw.extend(motifs.paw().placed(x, y, 14, 90))
        paw.extend(motifs.paw().placed(1080 - x, y, 14, -90))
    svg.path(paw.d(), fill=RIM_DARK, fill_opacity=0.3)
    return svg.text()


def board_frame():
    svg = Svg(544, 800)
    # dark and nearly opaque, so only the pieces read on it, not the background's cats and hills
    svg.rect(0, 0, 544, 800, 26, fill="#2a1638", fill_opacity=0.92)
    svg.rect(2, 2, 540, 796, 24, fill="none", stroke="#ffffff", stroke_width=3, stroke_opacity=0.55)
    svg.rect(12, 12, 520, 776, 14, fill="none", stroke="#1a0c26", stroke_width=3, stroke_opacity=0.35)
    svg.rect(16, 16, 512, 768, 10, fill="#1a0c26", fill_opacity=0.18)
    return svg.text()


def panel():
    svg = Svg(200, 200)
    soft_shadow(svg, 10, 16, 180, 176, 34, spread=8, opacity=0.35)
    svg.rect(8, 6, 184, 182, 36, fill=svg.linear(0, 6, 0, 188, [(0, "#ffd49a"), (1, "#eaa15b")]),
             stroke=RIM_DARK, stroke_width=3.5)
    svg.rect(18, 16, 164, 160, 27, fill=svg.linear(0, 16, 0, 176, [(0, "#fffaf0"), (1, CREAM_DEEP)]))
    svg.rect(18, 16, 164, 160, 27, fill="none", stroke="#dfa062", stroke_width=2)
    svg.rect(30, 21, 140, 5, 2.5, fill="#ffffff", fill_opacity=0.9)
    return svg.text()


def banner():
    """A red ribbon for a panel's title; its ends fold back and it stretches across its middle."""
    svg = Svg(600, 132)
    for side in (-1, 1):  # the folded ends behind the ribbon
        x = 0 if side < 0 else 600
        tail = [(x, 48), (x - side * 64, 48), (x - side * 64, 132), (x, 132), (x - side * 22, 90)]
        svg.polygon(tail, fill="#a8322a",
                    stroke="#6e1a14", stroke_width=3, stroke_linejoin="round")
    # the body is centred on the picture's height, so a title centred on it sits in the middle
    soft_shadow(svg, 40, 20, 520, 100, 22, spread=5, layers=3, opacity=0.3)
    svg.rect(40, 16, 520, 100, 22, fill=svg.linear(0, 16, 0, 116, [(0, "#ff8a6e"), (0.5, "#e8483c"),
                                                                    (1, "#c22f26")]),
             stroke="#7a1d16", stroke_width=3.5)
    svg.rect(56, 24, 488, 22, 11, fill="#ffffff", fill_opacity=0.25)
    return svg.text()


BUTTONS = {
    "Green": ("#66cc4d", "#b8f08a", "#2f7a1f"),
    "Red": ("#ef5a4f", "#ffaa98", "#8e2019"),
    "Blue": ("#3f9cf0", "#a6dcff", "#1b4f93"),
}


def button(colour):
    base, light, dark = BUTTONS[colour]
    svg = Svg(240, 120)
    soft_shadow(svg, 6, 16, 228, 100, 32, spread=4, layers=3, opacity=0.3)
    svg.rect(4, 10, 232, 104, 34, fill=dark)                      # the button's side
    svg.rect(4, 4, 232, 100, 34, fill=svg.linear(0, 4, 0, 104, [(0, light), (0.55, base),
                                                                  (1, darker(base, 0.12))]))
    svg.rect(16, 10, 208, 38, 19, fill="#ffffff", fill_opacity=0.32)  # gloss
    svg.rect(4, 4, 232, 110, 34, fill="none", stroke=darker(dark, 0.2), stroke_width=3.5)
    return svg.text()


def _heart(filled):
    svg = Svg(96, 96)
    d = heart_path(48, 50, 84)
    if filled:
        svg.path(d, fill=svg.linear(0, 12, 0, 90, [(0, "#ff8a9a"), (0.5, "#f0304f"),
                                                    (1, "#b5122f")]),
                 stroke="#7a0c20", stroke_width=4.5, stroke_linejoin="round")
        svg.path(PathBuilder().move((20, 30)).cubic((22, 19), (33, 15), (40, 23))
                 .cubic((32, 22), (26, 25), (20, 30)).close().text(), fill="#ffffff", fill_opacity=0.75)
        svg.circle(24, 38, 2.8, fill="#ffffff", fill_opacity=0.6)
    else:
        svg.path(d, fill="#6b5560", fill_opacity=0.45, stroke="#4a3540", stroke_width=4.5,
                 stroke_linejoin="round")
        svg.path(heart_path(48, 50, 62), fill="none", stroke="#ffffff", stroke_width=3,
                 stroke_opacity=0.45, stroke_dasharray="7 6", stroke_linecap="round")
    return svg.text()


def coin():
    svg = Svg(96, 96)
    svg.circle(48, 50, 42, fill="#b36b00")  # the coin's edge
    svg.circle(48, 46, 42, fill=svg.linear(0, 4, 0, 88, [(0, "#fff08a"), (0.5, "#ffc21a"),
                                                          (1, "#e68a00")]),
               stroke="#8a4f00", stroke_width=3.5)
    svg.circle(48, 46, 31, fill="none", stroke="#c97d00", stroke_width=3)
    svg.circle(48, 46, 31, fill="none", stroke="#fff3b0", stroke_width=1.5, stroke_opacity=0.7,
               transform="translate(1 1.5)")
    paw = motifs.paw()
    svg.path(paw.placed(49, 51, 38).d(), fill="#fff3b0", fill_opacity=0.8)  # raised edge of the mark
    svg.path(paw.placed(48, 49.5, 38).d(), fill="#c27400")
    svg.path(PathBuilder().move((20, 30)).cubic((26, 16), (40, 10), (52, 10))
             .cubic((40, 15), (29, 21), (20, 30)).close().text(), fill="#ffffff", fill_opacity=0.7)
    return svg.text()


def _outlined_stroke(svg, d, width, fill="#ffffff", edge="#3a2350", **extra):
    svg.path(d, fill="none", stroke=edge, stroke_width=width + 7, stroke_linecap="round",
             stroke_linejoin="round", **extra)
    svg.path(d, fill="none", stroke=fill, stroke_width=width, stroke_linecap="round",
             stroke_linejoin="round", **extra)


def exit_icon():
    svg = Svg(96, 96)
    d = PathBuilder().move((24, 24)).line((72, 72)).move((72, 24)).line((24, 72)).text()
    svg.path(d, fill="none", stroke="#3a2350", stroke_width=25, stroke_linecap="round")
    svg.path(d, fill="none", stroke="#ffffff", stroke_width=15, stroke_linecap="round")
    return svg.text()


def restart_icon():
    svg = Svg(96, 96)
    cx, cy, r = 48, 50, 28
    start, end = -60, 230  # degrees, clockwise on screen

    def at(angle, radius=r):
        a = math.radians(angle)
        return (cx + radius * math.cos(a), cy + radius * math.sin(a))

    b = PathBuilder().move(at(start))
    steps = 6
    for i in range(steps):
        a0 = start + (end - start) * i / steps
        a1 = start + (end - start) * (i + 1) / steps
        k = 4 / 3 * math.tan(math.radians(a1 - a0) / 4) * r
        p0, p1 = at(a0), at(a1)
        t0 = (-math.sin(math.radians(a0)), math.cos(math.radians(a0)))
        t1 = (-math.sin(math.radians(a1)), math.cos(math.radians(a1)))
        b.cubic((p0[0] + k * t0[0], p0[1] + k * t0[1]), (p1[0] - k * t1[0], p1[1] - k * t1[1]), p1)
    arc = b.text()
    # the arrow head sits at the arc's start and points back along it, anticlockwise
    tip_angle = start
    tangent = (math.sin(math.radians(tip_angle)), -math.cos(math.radians(tip_angle)))
    normal = (math.cos(math.radians(tip_angle)), math.sin(math.radians(tip_angle)))
    base = at(tip_angle)
    head = [(base[0] + tangent[0] * 20, base[1] + tangent[1] * 20),
            (base[0] + normal[0] * 17 - tangent[0] * 2, base[1] + normal[1] * 17 - tangent[1] * 2),
            (base[0] - normal[0] * 17 - tangent[0] * 2, base[1] - normal[1] * 17 - tangent[1] * 2)]
    svg.path(arc, fill="none", stroke="#3a2350", stroke_width=21, stroke_linecap="round")
    svg.polygon(head, fill="#3a2350", stroke="#3a2350", stroke_width=7, stroke_linejoin="round")
    svg.path(arc, fill="none", stroke="#ffffff", stroke_width=13, stroke_linecap="round")
    svg.polygon(head, fill="#ffffff")
    return svg.text()


def turns_icon():
    """An hourglass with wooden caps and falling sand."""
    svg = Svg(96, 96)
    glass = PathBuilder().move((26, 16)).line((70, 16)).cubic((70, 34), (54, 40), (52, 48)) \
        .cubic((54, 56), (70, 62), (70, 80)).line((26, 80)).cubic((26, 62), (42, 56), (44, 48)) \
        .cubic((42, 40), (26, 34), (26, 16)).close().text()
    svg.path(glass, fill="#e6f6ff", fill_opacity=0.9, stroke="#3a2350", stroke_width=4,
             stroke_linejoin="round")
    sand = dict(fill=svg.linear(0, 20, 0, 80, [(0, "#ffd766"), (1, "#f09a1a")]))
    svg.path(PathBuilder().move((33, 26)).line((63, 26)).cubic((60, 36), (50, 40), (48, 46))
             .cubic((46, 40), (36, 36), (33, 26)).close().text(), **sand)
    svg.path(PathBuilder().move((30, 77)).cubic((32, 66), (42, 62), (48, 61))
             .cubic((54, 62), (64, 66), (66, 77)).close().text(), **sand)
    svg.path(PathBuilder().move((48, 47)).line((48, 62)).text(), fill="none", stroke="#f0a020",
             stroke_width=2.5, stroke_linecap="round")
    svg.path(PathBuilder().move((31, 22)).cubic((32, 32), (38, 37), (42, 40)).text(), fill="none",
             stroke="#ffffff", stroke_width=3, stroke_linecap="round", stroke_opacity=0.8)
    for y in (8, 78):
        svg.rect(18, y, 60, 11, 5.5, fill=svg.linear(0, y, 0, y + 11, [(0, "#d08a4a"), (1, "#8a4d1e")]),
                 stroke="#3a2350", stroke_width=3.5)
    return svg.text()


def _star(lit):
    svg = Svg(96, 96)
    d = rounded_star_path(48, 51, 45, 21, 5, rounding=0.28)
    if lit:
        svg.path(d, fill=svg.linear(0, 6, 0, 92, [(0, "#fff59a"), (0.45, "#ffc928"), (1, "#f08c00")]),
                 stroke="#9a4f00", stroke_width=4, stroke_linejoin="round")
        svg.path(rounded_star_path(48, 51, 29, 13.5, 5, rounding=0.3), fill="none",
                 stroke="#fff6b5", stroke_width=2.5, stroke_opacity=0.7)
        svg.path(PathBuilder().move((32, 38)).cubic((38, 35), (42, 28), (45, 18))
                 .cubic((45, 27), (41, 35), (32, 38)).close().text(), fill="#ffffff", fill_opacity=0.8)
        svg.polygon(star_points(76, 20, 9, 2.2, 4), fill="#ffffff")
    else:
        svg.path(d, fill="#5a4a66", fill_opacity=0.55, stroke="#3b2c46", stroke_width=4,
                 stroke_linejoin="round")
        svg.path(rounded_star_path(48, 51, 29, 13.5, 5, rounding=0.3), fill="none",
                 stroke="#ffffff", stroke_width=2.5, stroke_opacity=0.3)
    return svg.text()


def _meter(length, thickness, vertical, fill):
    w, h = (thickness, length) if vertical else (length, thickness)
    svg = Svg(w, h)
    r = thickness / 2
    if not fill:
        svg.rect(1.5, 1.5, w - 3, h - 3, r - 1.5, fill="#3a2030", fill_opacity=0.88,
                 stroke="#ffffff", stroke_width=3, stroke_opacity=0.8)
        inset = 7
        if vertical:
            svg.rect(inset, inset, 9, h - 2 * inset, 4.5, fill="#000000", fill_opacity=0.18)
        else:
            svg.rect(inset, inset, w - 2 * inset, 9, 4.5, fill="#000000", fill_opacity=0.18)
        return svg.text()
    inset = 6
    stops = [(0, "#ffe45c"), (0.5, "#ffae2b"), (1, "#ff6a2b")]
    paint = svg.linear(0, h - inset, 0, inset, stops) if vertical else svg.linear(inset, 0, w - inset, 0, stops)
    rr = r - inset
    svg.rect(inset, inset, w - 2 * inset, h - 2 * inset, rr, fill=paint, stroke="#a3400f",
             stroke_width=2.5)
    if vertical:
        svg.rect(inset + 5, inset + 6, 10, h - 2 * inset - 12, 5, fill="#ffffff", fill_opacity=0.45)
    else:
        svg.rect(inset + 6, inset + 5, w - 2 * inset - 12, 10, 5, fill="#ffffff", fill_opacity=0.45)
    return svg.text()


def pictures():
    out = {
        "topBar": top_bar(),
        "boardFrame": board_frame(),
        "panel": panel(),
        "banner": banner(),
        "iconHeart": _heart(True),
        "iconHeartEmpty": _heart(False),
        "iconCoin": coin(),
        "iconExit": exit_icon(),
        "iconRestart": restart_icon(),
        "iconTurns": turns_icon(),
        "starLit": _star(True),
        "starUnlit": _star(False),
        "starMeterHorizontal": _meter(900, 60, False, False),
        "starMeterFillHorizontal": _meter(900, 60, False, True),
        "starMeterVertical": _meter(700, 60, True, False),
        "starMeterFillVertical": _meter(700, 60, True, True),
    }
    for colour in BUTTONS:
        out["button" + colour] = button(colour)
    return out
