"""The speakers of the cats' dialogues who are not player icons as well.

characterZividirari: Lord Zividirari, the ginger tabby who keeps the daily treasure chest, with his
crown, his monocle and a royal collar, on a golden medallion (192 x 192, like the player icons).
"""
import motifs
from store_items import cat_portrait
from svg import PathBuilder, darker, star_points

GOLD = "#f6c445"
GOLD_EDGE = "#a86d12"
ROYAL = "#b0304c"
LINE = "#5a2d0c"


def _crown(svg):
    base_y, top_y = 60, 18
    points = [(62, base_y), (58, 28), (76, 44), (96, top_y), (116, 44), (134, 28), (130, base_y)]
    svg.polygon(points, fill=svg.linear(0, top_y, 0, base_y, [(0, "#fff0a8"), (1, GOLD)]), stroke=GOLD_EDGE,
                stroke_width=4, stroke_linejoin="round")
    svg.rect(60, base_y - 8, 72, 14, 5, fill=GOLD, stroke=GOLD_EDGE, stroke_width=3)
    for x, colour in ((76, "#3fb6e8"), (96, ROYAL), (116, "#3fb6e8")):
        svg.circle(x, base_y - 1, 4.5, fill=colour, stroke=darker(colour, 0.4), stroke_width=1.5)
    for x, y in ((58, 28), (96, top_y), (134, 28)):
        svg.circle(x, y, 5, fill="#fff6d0", stroke=GOLD_EDGE, stroke_width=2)


def _monocle(svg):
    svg.circle(123, 108, 19, fill="#ffffff", fill_opacity=0.18, stroke=GOLD_EDGE, stroke_width=3.5)
    svg.path(PathBuilder().move((141, 114)).quad((150, 136), (146, 160)).text(), fill="none", stroke=GOLD_EDGE,
             stroke_width=2, stroke_linecap="round")


def _collar(svg):
    """A red collar with a golden star medal where the chin meets the medallion's rim."""
    collar = [(44, 156), (72, 164), (96, 168), (120, 164), (148, 156), (140, 178), (96, 184), (52, 178)]
    svg.path(motifs.Outline().add(motifs.smooth(collar, 0.4)).d(), fill=ROYAL, stroke=darker(ROYAL, 0.45),
             stroke_width=3, stroke_linejoin="round")
    svg.circle(96, 172, 11, fill=GOLD, stroke=GOLD_EDGE, stroke_width=2.5)
    svg.polygon(star_points(96, 172, 7, 3, 5), fill="#fff6d0")


def lord_zividirari():
    svg = cat_portrait("Rira", ("#e0924a", "#9a5420", "#8fe0a0", GOLD))
    _collar(svg)
    _monocle(svg)
    _crown(svg)
    return svg.text()


def pictures():
    return {"characterZividirari": lord_zividirari()}
