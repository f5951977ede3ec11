"""The sixteen badges and the lock filter drawn over a badge while it is locked.

A badge is a rosette on a 192 x 192 frame: two ribbon tails, a scalloped rim in the badge's own
colour, a light inner disc and a motif of what earned it. The lock filter dims the rosette and
puts a lock on it.
"""
import math

import motifs
from svg import PathBuilder, Svg, darker, heart_path, lighter, rounded_star_path, star_points
from symbols import draw_lock

INK = "#3a2350"
CX, CY = 96, 88  # the rosette's centre; the tails hang below it
GOLD = [(0, "#fff59a"), (0.45, "#ffc928"), (1, "#f08c00")]


def _rosette(svg, colour):
    for side in (-1, 1):  # the ribbon's tails with a notch cut into their ends
        x = CX + side * 34
        tail = [(CX + side * 6, 120), (x + side * 20, 122), (x + side * 28, 188), (x + side * 6, 174),
                (x - side * 8, 186)]
        svg.polygon(tail, fill=darker(colour, 0.15), stroke=darker(colour, 0.55), stroke_width=3,
                    stroke_linejoin="round")
    svg.circle(CX, CY + 5, 84, fill="#3a1e0a", fill_opacity=0.25)
    svg.path(rounded_star_path(CX, CY, 86, 76, 18, rounding=0.9),
             fill=svg.linear(0, 2, 0, 174, [(0, lighter(colour, 0.35)), (1, darker(colour, 0.12))]),
             stroke=darker(colour, 0.55), stroke_width=3.5, stroke_linejoin="round")
    svg.circle(CX, CY, 62, fill=svg.linear(0, 26, 0, 150, [(0, lighter(colour, 0.85)), (1, lighter(colour, 0.55))]),
               stroke=darker(colour, 0.4), stroke_width=3)
    svg.path(PathBuilder().move((48, 66)).cubic((56, 42), (78, 30), (102, 30)).cubic((80, 38), (62, 50), (48, 66))
             .close().text(), fill="#ffffff", fill_opacity=0.5)


def _ink(width=4):
    return dict(stroke=INK, stroke_width=width, stroke_linejoin="round", stroke_linecap="round")


def _paw(svg):
    svg.path(motifs.paw().placed(CX, CY + 4, 78).d(), fill="#4cbb3a", **_ink())


def _snowflake(svg):
    d = PathBuilder()
    for i in range(6):
        a = math.radians(i * 60 - 90)
        tip = (CX + 44 * math.cos(a), CY + 44 * math.sin(a))
        d.move((CX, CY)).line(tip)
        for branch in (-1, 1):
            mid = (CX + 26 * math.cos(a), CY + 26 * math.sin(a))
            b = a + branch * math.radians(40)
            d.move(mid).line((mid[0] + 14 * math.cos(b), mid[1] + 14 * math.sin(b)))
    svg.path(d.text(), fill="none", stroke=INK, stroke_width=12, stroke_linecap="round")
    svg.path(d.text(), fill="none", stroke="#ffffff", stroke_width=6, stroke_linecap="round")


def _sun_over_dunes(svg):
    for i in range(10):
        a = math.radians(i * 36)
        svg.path(PathBuilder().move((CX + 28 * math.cos(a), CY - 12 + 28 * math.sin(a)))
                 .line((CX + 40 * math.cos(a), CY - 12 + 40 * math.sin(a))).text(),
                 fill="none", stroke="#f08c00", stroke_width=5, stroke_linecap="round")
    svg.circle(CX, CY - 12, 21, fill="#ffe27a", **_ink(3.5))
    svg.path(PathBuilder().move((42, 118)).cubic((62, 92), (84, 94), (100, 110)).cubic((116, 96), (136, 96), (150, 114))
             .line((150, 124)).line((42, 124)).close().text(), fill="#e8b060", **_ink(3.5))


def _mountain(svg):
    peak = [(40, 122), (86, 48), (104, 72), (116, 60), (152, 122)]
    svg.polygon(peak, fill="#8d96a3", **_ink())
    svg.polygon([(73, 69), (86, 48), (99, 66), (92, 72), (86, 64), (80, 72)], fill="#ffffff", **_ink(3))
    svg.path(PathBuilder().move((86, 48)).line((86, 24)).text(), fill="none", **_ink(4))
    svg.polygon([(86, 24), (108, 30), (86, 37)], fill="#e8483c", **_ink(3))


def _gem(svg):
    outline = [(60, 66), (76, 46), (116, 46), (132, 66), (96, 126)]
    svg.polygon(outline, fill=svg.linear(0, 46, 0, 126, [(0, "#b6f5d4"), (1, "#1f9a62")]), **_ink())
    facets = PathBuilder().move((60, 66)).line((132, 66)).move((76, 46)).line((86, 66)).line((96, 126))\
        .move((116, 46)).line((106, 66)).line((96, 126)).move((86, 66)).line((96, 46)).line((106, 66))
    svg.path(facets.text(), fill="none", **_ink(2.5))


def _mushroom(svg):
    svg.path(PathBuilder().move((82, 92)).line((78, 124)).line((114, 124)).line((110, 92)).close().text(),
             fill="#fff3e0", **_ink())
    svg.path(PathBuilder().move((44, 96)).cubic((44, 48), (148, 48), (148, 96)).close().text(),
             fill=svg.linear(0, 56, 0, 96, [(0, "#c99af0"), (1, "#7a44c0")]), **_ink())
    for x, y, r in [(72, 78, 8), (100, 68, 9), (126, 82, 7)]:
        svg.circle(x, y, r, fill="#ffffff", fill_opacity=0.9)


def _lantern(svg):
    svg.circle(CX, CY + 10, 34, fill=svg.radial(CX, CY + 10, 34, [(0, "#fff3a0", 0.9), (1, "#ffd34d", 0)]))
    svg.path(PathBuilder().move((84, 56)).cubic((84, 40), (108, 40), (108, 56)).text(), fill="none", **_ink(4))
    svg.rect(76, 56, 40, 10, 4, fill="#4a3a2a", **_ink(3))
    svg.rect(80, 66, 32, 48, 8, fill="#ffe27a", **_ink(3.5))
    svg.path(PathBuilder().move((96, 104)).cubic((86, 96), (92, 84), (96, 78)).cubic((100, 84), (106, 96), (96, 104))
             .close().text(), fill="#f08c00")
    svg.rect(76, 112, 40, 10, 4, fill="#4a3a2a", **_ink(3))


def _crown(svg):
    points = [(48, 118), (44, 58), (70, 84), (96, 48), (122, 84), (148, 58), (144, 118)]
    svg.polygon(points, fill=svg.linear(0, 48, 0, 118, GOLD), **_ink())
    svg.rect(46, 106, 100, 14, 5, fill="#e0a100", **_ink(3))
    for x, colour in [(70, "#e8483c"), (96, "#3f9cf0"), (122, "#4cbb3a")]:
        svg.circle(x, 96, 6, fill=colour, **_ink(2.5))


def _home(svg):
    svg.polygon([(50, 78), (96, 40), (142, 78)], fill="#e8483c", **_ink())
    svg.rect(60, 76, 72, 50, 4, fill="#fff3e0", **_ink())
    svg.path(heart_path(96, 100, 34), fill="#f0304f", **_ink(3))


def _coins(svg):
    for i, y in enumerate((118, 104, 90)):
        svg.ellipse(CX - 6 + 6 * i, y, 34, 12, fill="#c88a00", **_ink(3))
        svg.ellipse(CX - 6 + 6 * i, y - 6, 34, 12, fill=svg.linear(0, y - 18, 0, y + 6, GOLD), **_ink(3))
    svg.circle(112, 58, 24, fill=svg.linear(0, 34, 0, 82, GOLD), **_ink(3.5))
    svg.path(motifs.paw().placed(112, 59, 24).d(), fill="#c88a00")


def _star(svg):
    svg.path(rounded_star_path(CX, CY + 4, 50, 22, 5, rounding=0.28), fill=svg.linear(0, 38, 0, 136, GOLD), **_ink())
    svg.polygon(star_points(134, 48, 10, 2.5, 4), fill="#ffffff")
    svg.polygon(star_points(58, 126, 7, 2, 4), fill="#ffffff")


def _speech(svg):
    bubble = PathBuilder().move((58, 54)).line((134, 54)).quad((146, 54), (146, 66)).line((146, 102))\
        .quad((146, 114), (134, 114)).line((86, 114)).line((64, 132)).line((68, 114)).line((58, 114))\
        .quad((46, 114), (46, 102)).line((46, 66)).quad((46, 54), (58, 54)).close()
    svg.path(bubble.text(), fill="#ffffff", **_ink())
    for x in (72, 96, 120):
        svg.circle(x, 84, 7, fill="#ee6a9a")


def _hills(svg):
    svg.circle(122, 62, 16, fill="#fff6c8", **_ink(3))
    svg.path(PathBuilder().move((38, 124)).cubic((56, 74), (88, 74), (104, 106)).cubic((118, 88), (140, 88), (154, 124))
             .close().text(), fill="#e0a020", **_ink())
    svg.path(motifs.sitting_cat().placed(76, 112, 34).d(), fill="#5a3310")


def _fortress(svg):
    svg.circle(126, 56, 16, fill="#f4f0d8")
    svg.circle(133, 51, 14, fill=lighter("#4a3a6a", 0.55))
    keep = [(52, 124), (52, 84), (62, 84), (62, 74), (72, 74), (72, 84), (82, 84), (82, 58), (90, 58), (90, 48),
            (102, 48), (102, 58), (110, 58), (110, 84), (120, 84), (120, 74), (130, 74), (130, 84), (140, 84),
            (140, 124)]
    svg.polygon(keep, fill="#231c30", **_ink(3))
    for x, y in [(96, 72), (70, 102), (122, 102)]:
        svg.rect(x - 4, y - 7, 8, 14, 4, fill="#ffb84d")


def _calendar(svg):
    svg.rect(52, 50, 88, 76, 10, fill="#ffffff", **_ink())
    svg.rect(52, 50, 88, 22, 10, fill="#e8483c", **_ink())
    for x in (72, 120):
        svg.rect(x - 4, 40, 8, 18, 4, fill="#c9cfd8", **_ink(2.5))
    svg.path(motifs.paw().placed(CX, 100, 34).d(), fill="#f59a3a")


def _cat_with_bow(svg):
    fur, line = "#f6a04d", "#5a2d0c"
    for side in (-1, 1):
        svg.polygon([(CX + side * 42, 84), (CX + side * 40, 40), (CX + side * 10, 58)], fill=fur, stroke=line,
                    stroke_width=3.5, stroke_linejoin="round")
    svg.ellipse(CX, 88, 44, 36, fill=fur, stroke=line, stroke_width=3.5)
    for side in (-1, 1):
        svg.path(PathBuilder().move((CX + side * 26, 84)).quad((CX + side * 18, 74), (CX + side * 10, 84)).text(),
                 fill="none", stroke=line, stroke_width=4, stroke_linecap="round")
    svg.polygon([(89, 94), (103, 94), (96, 101)], fill="#f06a88")
    bow = [(CX, 128), (70, 114), (70, 142)]
    svg.polygon(bow, fill="#3f9cf0", **_ink(3))
    svg.polygon([(CX, 128), (122, 114), (122, 142)], fill="#3f9cf0", **_ink(3))
    svg.circle(CX, 128, 7, fill="#1b4f93", **_ink(2.5))


# Sprite name, the rosette's colour and what stands on it, in badge order.
BADGES = [
    ("badgeGrasslands", "#5cc04a", _paw),
    ("badgeWinterlands", "#6ab8ef", _snowflake),
    ("badgeDesertlands", "#f0b85a", _sun_over_dunes),
    ("badgeMountRurer", "#9aa3ad", _mountain),
    ("badgeEmeraldCity", "#2fbf85", _gem),
    ("badgeEnchantedForest", "#9a6ad8", _mushroom),
    ("badgeSecretCave", "#2f8f8f", _lantern),
    ("badgeAronsCastle", "#d8483c", _crown),
    ("badgeHomeAtLast", "#f08aa8", _home),
    ("badgeCoins", "#f2c230", _coins),
    ("badgeStars", "#3c5fc8", _star),
    ("badgeListener", "#ee6a9a", _speech),
    ("badgeSecretHills", "#e0a030", _hills),
    ("badgeDarevFortress", "#4a3a6a", _fortress),
    ("badgeRegularGuest", "#f59a3a", _calendar),
    ("badgeNewLook", "#7fb2e5", _cat_with_bow),
]


def badge(colour, motif):
    svg = Svg(192, 192)
    _rosette(svg, colour)
    motif(svg)
    return svg.text()


def lock_filter():
    """Dims the rosette and its tails, with a lock in the middle."""
    svg = Svg(192, 192)
    shade = motifs.Outline().add(motifs.ellipse(CX, CY, 90, 90))
    shade.add(motifs.polygon([(36, 110), (156, 110), (164, 190), (28, 190)]))
    svg.path(shade.d(), fill="#2a1638", fill_opacity=0.6)
    draw_lock(svg, 48, 40)
    return svg.text()


def pictures():
    out = {name: badge(colour, motif) for name, colour, motif in BADGES}
    out["badgeLockFilter"] = lock_filter()
    return out
