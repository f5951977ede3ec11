"""The menu's logo: "Catnip Cascade" in two lines of cartoon lettering (the menu's kitten stands below it)."""
import lettering
import motifs
import wordart
from svg import Svg

W, H = 900, 400


def _word(svg, text, box, light, base, edge, tilt):
    outlines = lettering.letters(text, lettering.DISPLAY_FONT, tracking=0.0, turns=[-3, 2, -1, 3],
                                 lifts=[0, 0.03, 0, -0.02], tilt=tilt)
    placed, _ = lettering.fit(outlines, box)
    x0, y0, x1, y1 = lettering.bounds(placed)
    wordart.draw(svg, lettering.path_data(placed, 0), y0, y1, light, base, edge, 16,
                 glow="#ffffff", glow_width=14)
    return x0, y0, x1, y1


def picture():
    svg = Svg(W, H)
    _word(svg, "Catnip", (220, 20, 460, 180), "#b8f27a", "#5fc23a", "#1f5a14", -5)
    x0, y0, x1, y1 = _word(svg, "Cascade", (110, 196, 680, 190), "#a9e4ff", "#3f9cf0", "#173f86", -4)
    paw = motifs.paw()
    for x, y, size, angle in [(x1 + 4, y0 + 10, 40, 20), (x1 - 30, y0 - 36, 30, 35)]:
        d = paw.placed(min(x, W - 30), y, size, angle).d()
        svg.path(d, fill="none", stroke="#5a2d0c", stroke_width=6, stroke_linejoin="round")
        svg.path(d, fill="#ffb3c4")
    return svg.text()


def pictures():
    return {"logo": picture()}
