"""The world map's own pictures: the plate of a level button, the paw prints of the trail between
them, the round chapter arrows (usable and locked, open, back), Lord Zividirari's treasure chest and
the coloured level plates of the leaderboard pop-up.

The plate is cream with a dark rim so that each chapter's page tints it in its own colour; the
paw print is white and half transparent, so it reads on every chapter's ground.
"""
from svg import PathBuilder, Svg, darker, lighter

INK = "#3a2350"


def level_plate():
    svg = Svg(160, 160)
    svg.circle(80, 88, 70, fill="#2a1a10", fill_opacity=0.35)                    # shadow
    svg.circle(80, 80, 70, fill="#5a3a22")                                       # rim
    svg.circle(80, 76, 62, fill=svg.linear(0, 14, 0, 138, [(0, "#ffffff"), (1, "#e9dcc6")]))
    svg.circle(80, 76, 62, fill="none", stroke="#ffffff", stroke_width=4, stroke_opacity=0.6)
    svg.path(PathBuilder().move((36, 58)).cubic((44, 30), (80, 20), (112, 34))
             .cubic((84, 30), (56, 38), (36, 58)).close().text(), fill="#ffffff", fill_opacity=0.7)
    return svg.text()


def paw_print():
    svg = Svg(64, 64)
    paw = dict(fill="#ffffff", fill_opacity=0.85, stroke=INK, stroke_width=3, stroke_opacity=0.5)
    svg.ellipse(32, 42, 14, 12, **paw)
    for x, y in ((14, 24), (25, 14), (39, 14), (50, 24)):
        svg.ellipse(x, y, 6, 7.5, **paw)
    return svg.text()


ARROW = PathBuilder().move((34, 58)).line((70, 58)).line((70, 40)).line((98, 66)).line((70, 92)) \
    .line((70, 74)).line((34, 74)).close().text()


def _round_plate(svg, base):
    svg.circle(66, 72, 60, fill="#2a1a10", fill_opacity=0.35)
    svg.circle(66, 66, 60, fill=darker(base, 0.35))
    svg.circle(66, 62, 54, fill=svg.linear(0, 8, 0, 116, [(0, lighter(base, 0.35)), (1, base)]))
    svg.path(PathBuilder().move((28, 46)).cubic((36, 22), (70, 14), (98, 28))
             .cubic((72, 24), (48, 30), (28, 46)).close().text(), fill="#ffffff", fill_opacity=0.45)


def arrow_plate(base, flipped=False, locked=False):
    svg = Svg(132, 132)
    _round_plate(svg, base)
    if flipped:
        svg.begin("matrix(-1 0 0 1 132 0)")
    svg.path(ARROW, fill="#ffffff", stroke=INK, stroke_width=5, stroke_linejoin="round")
    if flipped:
        svg.end()
    if locked:  # a small padlock on the arrow's corner
        svg.path(PathBuilder().move((86, 92)).line((86, 84)).cubic((86, 72), (110, 72), (110, 84))
                 .line((110, 92)).text(), fill="none", stroke=INK, stroke_width=6, stroke_linecap="round")
        svg.rect(78, 90, 40, 30, 7, fill="#ffc93c", stroke="#7a3f00", stroke_width=3.5)
        svg.circle(98, 104, 4.5, fill=INK)
    return svg.text()


# The leaderboard pop-up's level buttons, a colour for each pair of chapters.
LEVEL_ICONS = {"Green": "#3fb548", "Red": "#d8434b", "Blue": "#3f86d8", "Violet": "#8a4fc8"}


def level_icon(base):
    svg = Svg(132, 132)
    _round_plate(svg, base)
    return svg.text()


def treasure_chest():
    svg = Svg(240, 200)
    svg.ellipse(120, 186, 104, 12, fill="#2a1a10", fill_opacity=0.3)
    wood = svg.linear(0, 80, 0, 184, [(0, "#b8743a"), (1, "#7a4420")])
    svg.rect(24, 86, 192, 96, 12, fill=wood, stroke="#4a2a10", stroke_width=5)
    lid = PathBuilder().move((24, 92)).line((24, 64)).cubic((24, 16), (216, 16), (216, 64)) \
        .line((216, 92)).close().text()
    svg.path(lid, fill=svg.linear(0, 24, 0, 92, [(0, "#d08a48"), (1, "#94552a")]), stroke="#4a2a10",
             stroke_width=5, stroke_linejoin="round")
    gold = svg.linear(0, 20, 0, 184, [(0, "#fff0a0"), (0.5, "#f5c030"), (1, "#c08000")])
    for x in (48, 176):
        svg.rect(x, 30, 16, 152, 4, fill=gold, stroke="#7a4a00", stroke_width=3)
    svg.rect(24, 84, 192, 14, 4, fill=gold, stroke="#7a4a00", stroke_width=3)
    svg.rect(104, 88, 32, 40, 8, fill=gold, stroke="#7a4a00", stroke_width=3.5)
    svg.circle(120, 104, 6, fill=INK)
    svg.rect(117, 106, 6, 14, 3, fill=INK)
    for x, y, r in ((84, 40, 5), (150, 34, 4), (196, 52, 3.5)):  # glints
        svg.circle(x, y, r, fill="#ffffff", fill_opacity=0.8)
    return svg.text()


def pictures():
    return {
        "levelPlate": level_plate(),
        "pawPrint": paw_print(),
        "chapterArrow": arrow_plate("#8a8f9c"),
        "chapterArrowLocked": arrow_plate("#f0a020", locked=True),
        "chapterArrowOpen": arrow_plate("#3fb548"),
        "chapterArrowBack": arrow_plate("#3f86d8", flipped=True),
        "treasureChest": treasure_chest(),
        **{f"levelIcon{name}": level_icon(colour) for name, colour in LEVEL_ICONS.items()},
    }
