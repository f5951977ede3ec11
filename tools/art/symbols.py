"""The symbols pop-ups share: lock and info symbols, a checkmark, podium places, star groups, the
settings cog, the video symbol of the reward buttons and the leaderboards' podium.

Each sits on a 96 x 96 frame (the star groups on 288 x 96) and reads at icon size.
"""
import math

from svg import PathBuilder, Svg, rounded_star_path, star_points

INK = "#3a2350"


def draw_lock(svg, x=0, y=0):
    """The lock of a 96 x 96 frame whose corner is at (x, y)."""
    shackle = (PathBuilder().move((x + 30, y + 46)).line((x + 30, y + 32))
               .cubic((x + 30, y + 12), (x + 66, y + 12), (x + 66, y + 32)).line((x + 66, y + 46)).text())
    svg.path(shackle, fill="none", stroke=INK, stroke_width=15, stroke_linecap="round")
    svg.path(shackle, fill="none", stroke="#c9cfd8", stroke_width=8, stroke_linecap="round")
    svg.rect(x + 16, y + 42, 64, 46, 12, fill=svg.linear(0, y + 42, 0, y + 88, [(0, "#ffd86b"), (1, "#e08a12")]),
             stroke="#7a3f00", stroke_width=4)
    svg.circle(x + 48, y + 60, 7, fill=INK)
    svg.rect(x + 45, y + 62, 6, 14, 3, fill=INK)
    svg.rect(x + 22, y + 47, 52, 7, 3.5, fill="#ffffff", fill_opacity=0.45)


def lock(glow=False):
    svg = Svg(96, 96)
    if glow:  # a lock that can be opened now: a bright golden disc behind it, plain at any size
        svg.circle(48, 50, 46, fill=svg.radial(48, 50, 46, [(0, "#ffffff"), (0.6, "#fff3a0"), (1, "#ffc21a")]),
                   stroke="#e08a12", stroke_width=3)
    draw_lock(svg)
    return svg.text()


def info():
    svg = Svg(96, 96)
    svg.circle(48, 50, 42, fill="#1b4f93")
    svg.circle(48, 47, 42, fill=svg.linear(0, 5, 0, 89, [(0, "#a6dcff"), (0.55, "#3f9cf0"), (1, "#2f7fd0")]),
               stroke="#143e75", stroke_width=4)
    svg.circle(48, 27, 7.5, fill="#ffffff")
    svg.rect(41, 40, 14, 36, 6, fill="#ffffff")
    svg.path(PathBuilder().move((22, 32)).cubic((28, 18), (40, 12), (52, 11)).cubic((40, 16), (30, 23), (22, 32))
             .close().text(), fill="#ffffff", fill_opacity=0.55)
    return svg.text()


def checkmark():
    svg = Svg(96, 96)
    d = PathBuilder().move((18, 50)).line((40, 72)).line((80, 24)).text()
    svg.path(d, fill="none", stroke="#1f5a14", stroke_width=22, stroke_linecap="round", stroke_linejoin="round")
    svg.path(d, fill="none", stroke="#66cc4d", stroke_width=12, stroke_linecap="round", stroke_linejoin="round")
    return svg.text()


PODIUM = {1: ("#ffe066", "#e0a100", "#8a5a00"), 2: ("#f2f4f8", "#aab3c2", "#5b6472"),
          3: ("#f4c08a", "#c2742c", "#6b3a10")}


def podium(place):
    light, base, dark = PODIUM[place]
    svg = Svg(96, 96)
    # a ribbon's two tails, then the medal
    svg.polygon([(30, 4), (46, 4), (56, 40), (40, 40)], fill="#d8434b", stroke=INK, stroke_width=3)
    svg.polygon([(66, 4), (50, 4), (40, 40), (56, 40)], fill="#3f7fd0", stroke=INK, stroke_width=3)
    svg.circle(48, 62, 30, fill=svg.linear(0, 32, 0, 92, [(0, light), (1, base)]), stroke=dark, stroke_width=4)
    svg.circle(48, 62, 21, fill="none", stroke=light, stroke_width=3, stroke_opacity=0.8)
    numeral = {1: PathBuilder().move((44, 54)).line((50, 50)).line((50, 75)),
               2: PathBuilder().move((41, 55)).cubic((42, 47), (56, 47), (56, 55)).cubic((56, 62), (42, 66), (41, 74))
               .line((56, 74)),
               3: PathBuilder().move((41, 52)).cubic((46, 46), (57, 49), (54, 57)).cubic((52, 61), (46, 61), (46, 61))
               .cubic((58, 61), (58, 74), (48, 75)).cubic((44, 75), (41, 73), (40, 71))}[place].text()
    svg.path(numeral, fill="none", stroke=dark, stroke_width=6, stroke_linecap="round", stroke_linejoin="round")
    return svg.text()


def _star_at(svg, cx, lit, earlier=False):
    d = rounded_star_path(cx, 51, 45, 21, 5, rounding=0.28)
    if not lit:
        svg.path(d, fill="#5a4a66", fill_opacity=0.55, stroke="#3b2c46", stroke_width=4, stroke_linejoin="round")
        return
    stops = ([(0, "#ffffff"), (0.5, "#dfe6f0"), (1, "#a9b6c8")] if earlier
             else [(0, "#fff59a"), (0.45, "#ffc928"), (1, "#f08c00")])
    svg.path(d, fill=svg.linear(0, 6, 0, 92, stops), stroke="#5b6472" if earlier else "#9a4f00",
             stroke_width=4, stroke_linejoin="round")
    if not earlier:
        svg.polygon(star_points(cx + 28, 20, 9, 2.2, 4), fill="#ffffff")


def previous_star():
    """A star the player earned in an earlier play of the level: silver, not gold."""
    svg = Svg(96, 96)
    _star_at(svg, 48, True, earlier=True)
    return svg.text()


def star_group(lit):
    svg = Svg(288, 96)
    for i in range(3):
        _star_at(svg, 48 + 96 * i, i < lit)
    return svg.text()


def gear():
    """The settings button's symbol: a cog in the ink of the exit and restart symbols."""
    svg = Svg(96, 96)
    teeth, outer, inner = 8, 42, 33
    points = []
    for i in range(teeth * 4):
        angle = math.radians(i * 360 / (teeth * 4) - 90 + 360 / (teeth * 8))
        r = outer if (i % 4) in (1, 2) else inner
        points.append((48 + r * math.cos(angle), 48 + r * math.sin(angle)))
    svg.polygon(points, fill="#ffffff", stroke=INK, stroke_width=6, stroke_linejoin="round")
    svg.circle(48, 48, 13, fill=INK)
    return svg.text()


def video():
    """A rewarded video: a little screen with a play triangle, the way the reward buttons offer one."""
    svg = Svg(96, 96)
    svg.rect(8, 18, 80, 60, 14, fill="#1b3a66")
    svg.rect(8, 15, 80, 60, 14, fill=svg.linear(0, 15, 0, 75, [(0, "#6fd0ff"), (1, "#2f7fd0")]),
             stroke=INK, stroke_width=4)
    svg.polygon([(40, 30), (40, 60), (64, 45)], fill="#ffffff", stroke=INK, stroke_width=4, stroke_linejoin="round")
    svg.rect(16, 21, 46, 7, 3.5, fill="#ffffff", fill_opacity=0.45)
    svg.rect(34, 80, 28, 8, 4, fill=INK)
    return svg.text()


def leaderboard():
    """The leaderboards: three podium steps, the winner's in the middle, with a star above it."""
    svg = Svg(96, 96)
    for x, top, colour in ((8, 50, PODIUM[2][1]), (60, 60, PODIUM[3][1]), (34, 36, PODIUM[1][1])):
        svg.rect(x, top, 28, 88 - top, 4, fill=colour, stroke=INK, stroke_width=4)
    svg.polygon(star_points(48, 20, 15, 6.5, 5), fill="#ffc928", stroke="#9a4f00", stroke_width=3,
                stroke_linejoin="round")
    return svg.text()


def pictures():
    out = {
        "iconLeaderboard": leaderboard(),
        "iconLock": lock(),
        "iconInfo": info(),
        "iconCheckmark": checkmark(),
        "levelUnlockable": lock(glow=True),
        "starPrevious": previous_star(),
        "iconSettings": gear(),
        "iconVideo": video(),
    }
    for place in PODIUM:
        out[f"podium{place}"] = podium(place)
    for lit in (1, 2, 3):
        out[f"stars{lit}"] = star_group(lit)
    return out
