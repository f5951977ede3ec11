"""The store's pictures: the hearts items, the four player icons that are bought, the two secret
chapters, and the store button's symbol.

Items sit on a 192 x 192 frame (drawn about 180 wide in a slot); the symbol on 96 x 96.
"""
import motifs
from interface import soft_shadow
from svg import PathBuilder, Svg, darker, heart_path, lighter, star_points

INK = "#3a2350"
LINE = "#4a2f1f"
HEART_FILL = [(0, "#ff8a9a"), (0.5, "#f0304f"), (1, "#b5122f")]


def _medallion(svg, rim, inner_stops):
    """A round plate with a soft shadow and a rim, the frame every item picture stands on."""
    svg.circle(96, 102, 86, fill="#3a1e0a", fill_opacity=0.25)
    svg.circle(96, 96, 86, fill=rim, stroke=darker(rim, 0.45), stroke_width=4)
    svg.circle(96, 96, 72, fill=svg.linear(0, 24, 0, 168, inner_stops))
    svg.path(PathBuilder().move((40, 70)).cubic((50, 40), (80, 26), (108, 26))
             .cubic((80, 34), (58, 48), (40, 70)).close().text(), fill="#ffffff", fill_opacity=0.35)


def _heart_at(svg, cx, cy, size):
    svg.path(heart_path(cx, cy, size), fill=svg.linear(0, cy - size / 2, 0, cy + size / 2, HEART_FILL),
             stroke="#7a0c20", stroke_width=max(3, size / 18), stroke_linejoin="round")
    s = size / 84
    svg.path(PathBuilder().move((cx - 28 * s, cy - 20 * s)).cubic((cx - 26 * s, cy - 31 * s), (cx - 15 * s, cy - 35 * s),
                                                                  (cx - 8 * s, cy - 27 * s))
             .cubic((cx - 16 * s, cy - 28 * s), (cx - 22 * s, cy - 25 * s), (cx - 28 * s, cy - 20 * s)).close().text(),
             fill="#ffffff", fill_opacity=0.75)


# Where the hearts of each item stand, back ones first: (x, y, size).
HEART_GROUPS = {
    1: [(96, 100, 100)],
    3: [(62, 84, 62), (130, 84, 62), (96, 112, 82)],
    5: [(52, 76, 48), (140, 76, 48), (74, 120, 56), (118, 120, 56), (96, 92, 74)],
}


def hearts_item(count):
    svg = Svg(192, 192)
    _medallion(svg, "#f7a6b8", [(0, "#fff0f3"), (1, "#ffc9d5")])
    for x, y, size in HEART_GROUPS[count]:
        _heart_at(svg, x, y, size)
    return svg.text()


# Fur, a darker mark, eye colour and the rim of each player icon.
CATS = {
    "Rira": ("#a7a9b4", "#6c6f7d", "#f2c94c", "#7fb2e5"),
    "Vazozoz": ("#3b3340", "#1d1822", "#7be07b", "#b58be0"),
    "Duzore": ("#fbf4ea", "#e4d3bd", "#5aa9f0", "#f5c06b"),
    "Roz": ("#f6a04d", "#6b4024", "#5ccf8a", "#f08aa8"),
}


def _ear(svg, side, fur, line):
    ear = [(96 + side * 60, 92), (96 + side * 58, 28), (96 + side * 14, 58)]
    svg.path(motifs.Outline().add(motifs.smooth(ear, 0.25)).d(), fill=fur, stroke=line, stroke_width=4,
             stroke_linejoin="round")
    inner = [(96 + side * 52, 84), (96 + side * 51, 44), (96 + side * 26, 62)]
    svg.path(motifs.Outline().add(motifs.smooth(inner, 0.25)).d(), fill="#ff9db0")


def draw_cat_head(svg, name, colours=None):
    """The cat's head, centred on the 192 x 192 frame (placed elsewhere by a group's transform);
    `name` picks the markings, `colours` (fur, mark, eyes, rim) stand in for the named cat's."""
    fur, mark, eyes, _ = colours or CATS[name]
    line = darker(fur, 0.6) if name != "Vazozoz" else "#0c0a0e"
    for side in (-1, 1):
        _ear(svg, side, fur, line)
    svg.ellipse(96, 112, 64, 54, fill=svg.linear(0, 58, 0, 166, [(0, lighter(fur, 0.2)), (1, darker(fur, 0.1))]),
                stroke=line, stroke_width=4)
    if name == "Rira":  # tabby stripes
        for dx, length in [(-16, 16), (0, 20), (16, 16)]:
            svg.path(PathBuilder().move((96 + dx, 62)).line((96 + dx * 0.8, 62 + length)).text(), fill="none",
                     stroke=mark, stroke_width=6, stroke_linecap="round")
    elif name == "Roz":  # a calico's patches
        svg.path(motifs.Outline().add(motifs.smooth([(50, 96), (66, 70), (92, 62), (84, 92), (62, 108)])).d(),
                 fill=mark, fill_opacity=0.85)
        svg.path(motifs.Outline().add(motifs.smooth([(120, 66), (144, 80), (152, 104), (130, 96)])).d(),
                 fill="#fff3e0")
    elif name == "Duzore":  # a fluffy ruff
        for x in (44, 60, 132, 148):
            svg.circle(x, 142, 12, fill=mark, fill_opacity=0.8)
    svg.ellipse(96, 136, 30, 20, fill=lighter(fur, 0.55) if name != "Duzore" else "#ffffff")
    for side in (-1, 1):
        ex = 96 + side * 27
        svg.ellipse(ex, 108, 12, 15, fill=eyes, stroke="#1a0c06", stroke_width=3)
        svg.ellipse(ex, 108, 4, 11, fill="#1a0c06")
        svg.circle(ex - 3, 102, 3.5, fill="#ffffff")
        for dy in (-4, 5):
            svg.path(PathBuilder().move((96 + side * 36, 134 + dy * 0.5))
                     .quad((96 + side * 56, 130 + dy), (96 + side * 74, 130 + dy * 1.6)).text(),
                     fill="none", stroke=line if name != "Vazozoz" else "#d8d0e0", stroke_width=2.2,
                     stroke_linecap="round")
    svg.path(PathBuilder().move((89, 126)).line((103, 126)).line((96, 134)).close().text(), fill="#f06a88",
             stroke=line, stroke_width=2.5, stroke_linejoin="round")
    svg.path(PathBuilder().move((84, 142)).quad((90, 148), (96, 140)).quad((102, 148), (108, 142)).text(),
             fill="none", stroke=line, stroke_width=2.8, stroke_linecap="round")


def cat_icon(name):
    return cat_portrait(name, CATS[name]).text()


def cat_portrait(name, colours):
    """A cat's head on a medallion of its rim colour, as the player icons show it."""
    rim = colours[3]
    svg = Svg(192, 192)
    _medallion(svg, rim, [(0, lighter(rim, 0.7)), (1, lighter(rim, 0.35))])
    draw_cat_head(svg, name, colours)
    return svg


def _chapter_plate(svg, sky):
    """A rounded picture card with a sky, the frame of a secret chapter."""
    soft_shadow(svg, 12, 14, 168, 168, 30, spread=6, layers=3, opacity=0.35)
    svg.rect(10, 8, 172, 172, 32, fill="#5a3a1a", stroke="#2a1a0a", stroke_width=4)
    svg.rect(20, 18, 152, 152, 24, fill=svg.linear(0, 18, 0, 170, sky))


def _seal(svg, colour):
    """A star seal at the card's corner: the chapter is a secret one."""
    svg.circle(156, 34, 20, fill=colour, stroke=INK, stroke_width=3)
    svg.polygon(star_points(156, 34, 12, 5, 5), fill="#ffffff")


def secret_hills():
    svg = Svg(192, 192)
    _chapter_plate(svg, [(0, "#ffe9a8"), (1, "#ffb347")])
    svg.circle(128, 66, 22, fill="#fff6c8", stroke="#f0a020", stroke_width=3)
    for base, amp, colour in [(120, 24, "#e0b040"), (140, 18, "#c8902a"), (156, 12, "#a8741c")]:
        pts = [(20, 170), (20, base)]
        for i in range(9):
            x = 20 + i * 19
            pts.append((x, base - amp * (0.6 if i % 2 else 1.0)))
        pts += [(172, base), (172, 170)]
        svg.path(motifs.Outline().add(motifs.polygon(pts)).d(), fill=colour)
    svg.rect(20, 18, 152, 152, 24, fill="none", stroke="#ffffff", stroke_width=2, stroke_opacity=0.4)
    svg.path(motifs.sitting_cat().placed(66, 118, 46).d(), fill="#5a3310")
    _seal(svg, "#e0a020")
    return svg.text()


def darev_fortress():
    svg = Svg(192, 192)
    _chapter_plate(svg, [(0, "#2a2440"), (1, "#5a3a6a")])
    svg.circle(58, 56, 16, fill="#f4f0d8")
    svg.circle(64, 52, 14, fill="#332a4c")
    for x, y in [(110, 40), (140, 60), (36, 92), (150, 96), (92, 30)]:
        svg.circle(x, y, 2.2, fill="#ffffff", fill_opacity=0.85)
    keep = [(48, 170), (48, 110), (60, 110), (60, 100), (72, 100), (72, 110), (84, 110), (84, 76), (92, 76),
            (92, 66), (100, 66), (100, 76), (108, 76), (108, 110), (120, 110), (120, 100), (132, 100),
            (132, 110), (144, 110), (144, 170)]
    svg.path(motifs.Outline().add(motifs.polygon(keep)).d(), fill="#141018", stroke="#000000", stroke_width=2)
    for x, y in [(96, 96), (66, 134), (126, 134)]:
        svg.rect(x - 5, y - 8, 10, 16, 5, fill="#ffb84d")
    svg.rect(88, 146, 16, 24, 8, fill="#ffb84d", fill_opacity=0.6)
    svg.path(motifs.sitting_cat().placed(96, 66, 22).d(), fill="#141018")
    _seal(svg, "#8a6ad0")
    return svg.text()


def store_symbol():
    """The store button's symbol: a shopping bag with a paw on it."""
    svg = Svg(96, 96)
    handle = PathBuilder().move((34, 40)).line((34, 28)).cubic((34, 12), (62, 12), (62, 28)).line((62, 40)).text()
    svg.path(handle, fill="none", stroke=INK, stroke_width=10, stroke_linecap="round")
    svg.path(handle, fill="none", stroke="#ffffff", stroke_width=4, stroke_linecap="round")
    svg.polygon([(18, 36), (78, 36), (84, 88), (12, 88)], fill="#ffffff", stroke=INK, stroke_width=6,
                stroke_linejoin="round")
    svg.path(motifs.paw().placed(48, 62, 28).d(), fill="#f0304f")
    return svg.text()


def pictures():
    out = {f"itemHearts{count}": hearts_item(count) for count in HEART_GROUPS}
    for name in CATS:
        out[f"profileIcon{name}"] = cat_icon(name)
    out["chapterSecretHills"] = secret_hills()
    out["chapterDarevFortress"] = darev_fortress()
    out["iconStore"] = store_symbol()
    return out
