"""The dancing kitten, an orange tabby, in four poses of a 240 x 300 frame.

kitten: standing, paws at its sides, eyes open.
kittenDance: paws up, eyes shut with joy, mouth open, tail swung the other way.
kittenBlink: the standing kitten with its eyes closed, for the main menu's blinks.
kittenWave: one paw raised high to wave goodbye, the other at its side, eyes shut with joy.
kittenJump: in the air, paws stretched up and feet tucked, no shadow below: the leap it flies off with.
"""
import motifs
from svg import PathBuilder, Svg, smooth_open_path

FUR = "#f6a04d"
FUR_LIGHT = "#ffcb8e"
FUR_SHADE = "#de7b27"
STRIPE = "#c8621c"
CREAM = "#fff3e0"
LINE = "#5a2d0c"
PINK = "#ff9db0"
W, H = 240, 300


def _line(width=4.0):
    return dict(stroke=LINE, stroke_width=width, stroke_linejoin="round", stroke_linecap="round")


def _fur(svg, top, bottom):
    return svg.linear(0, top, 0, bottom, [(0, FUR_LIGHT), (0.5, FUR), (1, FUR_SHADE)])


def _tail(svg, points):
    d = smooth_open_path(points)
    svg.path(d, fill="none", stroke=LINE, stroke_width=26, stroke_linecap="round", stroke_linejoin="round")
    svg.path(d, fill="none", stroke=FUR, stroke_width=18, stroke_linecap="round", stroke_linejoin="round")
    # a darker tip
    tip = points[-1]
    svg.circle(tip[0], tip[1], 8, fill=STRIPE)


def _limb(svg, x0, y0, x1, y1, width):
    """An arm or leg: a rounded stroke with an outline, ending in a round paw."""
    d = PathBuilder().move((x0, y0)).line((x1, y1)).text()
    svg.path(d, fill="none", stroke=LINE, stroke_width=width + 8, stroke_linecap="round")
    svg.path(d, fill="none", stroke=FUR, stroke_width=width, stroke_linecap="round")
    svg.circle(x1, y1, width * 0.42, fill=CREAM, fill_opacity=0.9)


def draw_head(svg, happy, blinking=False):
    """The head, centred at (120, 112) and about 170 wide with its ears."""
    for side in (-1, 1):
        ear = [(120 + side * 78, 96), (120 + side * 74, 22), (120 + side * 18, 52)]
        svg.path(motifs.Outline().add(motifs.smooth(ear, 0.25)).d(), fill=_fur(svg, 20, 100), **_line())
        inner = [(120 + side * 68, 86), (120 + side * 67, 40), (120 + side * 32, 60)]
        svg.path(motifs.Outline().add(motifs.smooth(inner, 0.25)).d(), fill=PINK)
    svg.ellipse(120, 115, 86, 70, fill=_fur(svg, 45, 185), **_line())
    # tabby stripes on the forehead
    for dx, length in [(-22, 20), (0, 26), (22, 20)]:
        svg.path(PathBuilder().move((120 + dx, 48)).line((120 + dx * 0.8, 48 + length)).text(),
                 fill="none", stroke=STRIPE, stroke_width=7, stroke_linecap="round")
    svg.ellipse(120, 148, 44, 30, fill=CREAM)  # muzzle
    for side in (-1, 1):
        svg.ellipse(120 + side * 58, 142, 15, 9, fill=PINK, fill_opacity=0.55)  # cheeks
        ex = 120 + side * 36
        if happy:
            svg.path(PathBuilder().move((ex - 15, 118)).quad((ex, 96), (ex + 15, 118)).text(),
                     fill="none", **_line(6))
        elif blinking:
            svg.path(PathBuilder().move((ex - 15, 110)).quad((ex, 122), (ex + 15, 110)).text(),
                     fill="none", **_line(6))
        else:
            svg.ellipse(ex, 112, 15, 19, fill="#2a1606")
            svg.circle(ex - 5 * side + 1, 104, 6, fill="#ffffff")
            svg.circle(ex + 5, 120, 2.8, fill="#ffffff")
        # whiskers
        for dy in (-6, 4, 14):
            svg.path(PathBuilder().move((120 + side * 52, 146 + dy * 0.5))
                     .quad((120 + side * 80, 140 + dy), (120 + side * 104, 140 + dy * 1.6)).text(),
                     fill="none", stroke=LINE, stroke_width=2.2, stroke_linecap="round",
                     stroke_opacity=0.8)
    svg.path(PathBuilder().move((110, 134)).line((130, 134)).line((120, 145)).close().text(),
             fill="#f06a88", **_line(2.5))
    if happy:
        svg.path(PathBuilder().move((104, 152)).cubic((106, 176), (134, 176), (136, 152))
                 .quad((120, 158), (104, 152)).close().text(), fill="#c0304e", **_line(3))
        svg.ellipse(120, 164, 9, 5, fill="#ff8fa6")
    else:
        svg.path(PathBuilder().move((104, 150)).quad((112, 160), (120, 148)).quad((128, 160), (136, 150))
                 .text(), fill="none", **_line(3))


def _body(svg):
    body = [(120, 168), (156, 180), (170, 220), (164, 262), (140, 280), (120, 276), (100, 280),
            (76, 262), (70, 220), (84, 180)]
    svg.path(motifs.Outline().add(motifs.smooth(body)).d(), fill=_fur(svg, 170, 285), **_line())
    svg.ellipse(120, 236, 30, 34, fill=CREAM)
    for dy in (0, 16):  # stripes on the flanks
        for side in (-1, 1):
            svg.path(PathBuilder().move((120 + side * 50, 214 + dy)).line((120 + side * 38, 218 + dy)).text(),
                     fill="none", stroke=STRIPE, stroke_width=6, stroke_linecap="round")


def _feet(svg):
    for x in (94, 146):
        svg.ellipse(x, 284, 24, 13, fill=_fur(svg, 270, 297), **_line())
        for dx in (-8, 0, 8):
            svg.path(PathBuilder().move((x + dx, 280)).line((x + dx, 288)).text(), fill="none",
                     stroke=LINE, stroke_width=2, stroke_linecap="round", stroke_opacity=0.6)


# Paws of each pose: (shoulder x, shoulder y, paw x, paw y) for the left and the right arm.
ARMS = {
    "stand": [(88, 196, 78, 246), (152, 196, 162, 246)],
    "blink": [(88, 196, 78, 246), (152, 196, 162, 246)],
    "dance": [(88, 196, 26, 134), (152, 196, 214, 134)],
    "wave": [(88, 196, 78, 246), (152, 196, 228, 128)],
    "jump": [(88, 196, 14, 128), (152, 196, 226, 128)],
}
# Head tilt in degrees, whether the eyes are shut with joy, and whether they are shut in a blink.
HEAD = {"stand": (0, False, False), "blink": (0, False, True), "dance": (-6, True, False), "wave": (5, True, False),
        "jump": (-3, True, False)}


def _wave_lines(svg):
    """Little motion arcs beside the waving paw."""
    x, y = ARMS["wave"][1][2:]
    for r, opacity in ((18, 0.7), (28, 0.45)):
        svg.path(PathBuilder().move((x - r * 0.5, y - r * 0.87)).quad((x, y - r * 1.3), (x + r * 0.5, y - r * 0.87))
                 .text(), fill="none", stroke=LINE, stroke_width=3.5, stroke_linecap="round", stroke_opacity=opacity)


def draw(svg, pose):
    """The kitten in a pose, on the 240 x 300 frame (placed elsewhere by a group's transform)."""
    if pose != "jump":
        svg.ellipse(120, 292, 78, 8, fill="#000000", fill_opacity=0.18)  # shadow on the ground
    if pose == "dance":
        _tail(svg, [(82, 262), (40, 250), (22, 210), (34, 178)])
    elif pose == "jump":
        _tail(svg, [(96, 266), (70, 288), (36, 286), (18, 262)])
    else:
        _tail(svg, [(158, 262), (200, 250), (218, 210), (206, 178)])
    _body(svg)
    if pose == "jump":
        svg.begin(transform="translate(0 -10)")  # feet tucked up under the body
    _feet(svg)
    if pose == "jump":
        svg.end()
    for x0, y0, x1, y1 in ARMS[pose]:
        _limb(svg, x0, y0, x1, y1, 22)
    if pose == "wave":
        _wave_lines(svg)
    tilt, happy, blinking = HEAD[pose]
    if tilt:
        svg.begin(transform=f"rotate({tilt} 120 160)")
    draw_head(svg, happy, blinking)
    if tilt:
        svg.end()


def picture(pose):
    svg = Svg(W, H)
    draw(svg, pose)
    return svg.text()


def pictures():
    return {"kitten": picture("stand"), "kittenDance": picture("dance"), "kittenBlink": picture("blink"),
            "kittenWave": picture("wave"), "kittenJump": picture("jump")}
