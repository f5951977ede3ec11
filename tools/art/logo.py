"""The menu's logo: "Catnip Cascade" in two lines of cartoon lettering beside the kitten's head."""
import kitten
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
    # a soft round glow behind the head
    svg.circle(170, 205, 165, fill=svg.radial(170, 205, 165, [(0, "#fff3c4", 0.9), (0.7, "#ffd98a", 0.5),
                                                            (1, "#ffd98a", 0)]))
    svg.begin(transform="translate(22 60) scale(1.25) rotate(-8 120 112)")
    kitten.draw_head(svg, False)
    svg.end()
    _word(svg, "Catnip", (330, 28, 540, 170), "#b8f27a", "#5fc23a", "#1f5a14", -5)
    x0, y0, x1, y1 = _word(svg, "Cascade", (300, 196, 580, 176), "#a9e4ff", "#3f9cf0", "#173f86", -4)
    paw = motifs.paw()
    for x, y, size, angle in [(x1 + 4, y0 + 10, 40, 20), (x1 - 30, y0 - 36, 30, 35)]:
        d = paw.placed(min(x, W - 30), y, size, angle).d()
        svg.path(d, fill="none", stroke="#5a2d0c", stroke_width=6, stroke_linejoin="round")
        svg.path(d, fill="#ffb3c4")
    return svg.text()


def pictures():
    return {"logo": picture()}
