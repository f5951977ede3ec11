"""A small SVG writer for the game's art, limited to what nanosvg draws.

nanosvg (inside SDL2_image) has no <use>, <text>, filters, masks or clip paths;
it reads gradients only when they are defined before the shapes that use them,
and bounding-box gradients only in percent. So every gradient here is written
in user space into <defs> at the top, and repeated shapes are written out.
"""
import math


def num(value, precision=1):
    """A number as short as it can be written: 12.0 -> "12", 0.5 -> ".5"."""
    text = f"{value:.{precision}f}"
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    if text in ("-0", ""):
        return "0"
    if text.startswith("0."):
        return text[1:]
    if text.startswith("-0."):
        return "-" + text[2:]
    return text


def points_text(points, precision=1):
    return " ".join(f"{num(x, precision)},{num(y, precision)}" for x, y in points)


def _attr_name(key):
    return key.rstrip("_").replace("_", "-")


GEOMETRY = {"x", "y", "cx", "cy", "r", "rx", "ry", "width", "height"}


def _attr_value(key, value, precision):
    """Positions at the picture's precision; opacities and widths keep three decimals."""
    if isinstance(value, (float, int)) and not isinstance(value, bool):
        return num(value, precision if key in GEOMETRY else 3)
    return str(value)


class Svg:
    """One picture: a width x height canvas whose viewBox is 0 0 width height."""

    def __init__(self, width, height, precision=1):
        self.width = width
        self.height = height
        self.precision = precision
        self._defs = []
        self._body = []
        self._open = 0
        self._gradients = {}

    # -- elements -------------------------------------------------------
    def element(self, tag, **attrs):
        text = " ".join(
            f'{_attr_name(k)}="{_attr_value(k, v, self.precision)}"'
            for k, v in attrs.items() if v is not None)
        self._body.append(f"<{tag} {text}/>" if text else f"<{tag}/>")

    def path(self, d, **attrs):
        if d:
            self.element("path", d=d, **attrs)

    def circle(self, cx, cy, r, **attrs):
        self.element("circle", cx=float(cx), cy=float(cy), r=float(r), **attrs)

    def ellipse(self, cx, cy, rx, ry, **attrs):
        self.element("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), **attrs)

    def rect(self, x, y, w, h, r=0, **attrs):
        self.element("rect", x=float(x), y=float(y), width=float(w), height=float(h),
                     rx=float(r) if r else None, **attrs)

    def polygon(self, points, **attrs):
        self.element("polygon", points=points_text(points, self.precision), **attrs)

    def polyline(self, points, **attrs):
        self.element("polyline", points=points_text(points, self.precision), **attrs)

    def begin(self, transform):
        self._body.append(f'<g transform="{transform}">')
        self._open += 1

    def end(self):
        self._body.append("</g>")
        self._open -= 1

    # -- paints ---------------------------------------------------------
    def _gradient(self, key, text):
        if key not in self._gradients:
            gid = f"g{len(self._gradients)}"
            self._gradients[key] = gid
            self._defs.append(text.replace("@ID@", gid))
        return f"url(#{self._gradients[key]})"

    def _stops(self, stops):
        out = []
        for stop in stops:
            offset, color = stop[0], stop[1]
            opacity = stop[2] if len(stop) > 2 else 1
            extra = f' stop-opacity="{num(opacity, 2)}"' if opacity != 1 else ""
            out.append(f'<stop offset="{num(offset, 3)}" stop-color="{color}"{extra}/>')
        return "".join(out)

    def linear(self, x1, y1, x2, y2, stops):
        """A linear gradient in the user space of the shape that uses it."""
        p = self.precision
        text = (f'<linearGradient id="@ID@" gradientUnits="userSpaceOnUse" '
                f'x1="{num(x1, p)}" y1="{num(y1, p)}" x2="{num(x2, p)}" y2="{num(y2, p)}">'
                f'{self._stops(stops)}</linearGradient>')
        return self._gradient(("l", x1, y1, x2, y2, tuple(map(tuple, stops))), text)

    def radial(self, cx, cy, r, stops):
        p = self.precision
        text = (f'<radialGradient id="@ID@" gradientUnits="userSpaceOnUse" '
                f'cx="{num(cx, p)}" cy="{num(cy, p)}" r="{num(r, p)}">'
                f'{self._stops(stops)}</radialGradient>')
        return self._gradient(("r", cx, cy, r, tuple(map(tuple, stops))), text)

    # -- output ---------------------------------------------------------
    def text(self):
        assert self._open == 0, "a group was left open"
        w, h = num(self.width), num(self.height)
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="0 0 {w} {h}">')
        defs = f"<defs>{''.join(self._defs)}</defs>" if self._defs else ""
        return head + defs + "\n".join(self._body) + "</svg>\n"


class PathBuilder:
    """Path data from absolute points, written in relative commands to stay small."""

    def __init__(self, precision=1):
        self.precision = precision
        self.parts = []
        self._at = (0.0, 0.0)
        self._start = (0.0, 0.0)

    def _rel(self, points):
        """Offsets from the current point; the point then moves to where the rounded
        offsets really lead, so rounding never adds up along a long contour."""
        out = []
        x0, y0 = self._at
        for x, y in points:
            out.append(num(x - x0, self.precision))
            out.append(num(y - y0, self.precision))
        self._landing = (x0 + float(out[-2]), y0 + float(out[-1]))
        return out

    def _emit(self, cmd, numbers):
        text = cmd
        for i, n in enumerate(numbers):
            if i == 0 or n.startswith("-"):
                text += n
            else:
                text += " " + n
        self.parts.append(text)

    def move(self, p):
        if self.parts:
            self._emit("m", self._rel([p]))
        else:
            first = [num(p[0], self.precision), num(p[1], self.precision)]
            self._emit("M", first)
            self._landing = (float(first[0]), float(first[1]))
        self._at = self._start = self._landing
        return self

    def line(self, p):
        self._emit("l", self._rel([p]))
        self._at = self._landing
        return self

    def quad(self, c, p):
        self._emit("q", self._rel([c, p]))
        self._at = self._landing
        return self

    def cubic(self, c1, c2, p):
        self._emit("c", self._rel([c1, c2, p]))
        self._at = self._landing
        return self

    def close(self):
        self.parts.append("z")
        self._at = self._start
        return self

    def text(self):
        return "".join(self.parts)


def polygon_path(points, precision=1):
    b = PathBuilder(precision)
    b.move(points[0])
    for p in points[1:]:
        b.line(p)
    return b.close().text()


def smooth_closed_path(points, precision=1, tension=1.0):
    """A closed curve through the points (Catmull-Rom turned into cubic Beziers)."""
    n = len(points)
    b = PathBuilder(precision)
    b.move(points[0])
    for i in range(n):
        p0, p1 = points[i - 1], points[i]
        p2, p3 = points[(i + 1) % n], points[(i + 2) % n]
        k = tension / 6.0
        c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        b.cubic(c1, c2, p2)
    return b.close().text()


def smooth_open_path(points, precision=1):
    """An open curve through the points."""
    n = len(points)
    b = PathBuilder(precision)
    b.move(points[0])
    for i in range(n - 1):
        p0 = points[i - 1] if i > 0 else points[i]
        p1, p2 = points[i], points[i + 1]
        p3 = points[i + 2] if i + 2 < n else points[i + 1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        b.cubic(c1, c2, p2)
    return b.text()


def star_points(cx, cy, outer, inner, count, rotation=-90.0):
    """Corners of a star with `count` points, the first pointing at `rotation` degrees."""
    pts = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180.0 / count)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_star_path(cx, cy, outer, inner, count, rounding=0.35, rotation=-90.0, precision=1):
    """A star whose tips and inner corners are softened with quadratic curves."""
    pts = star_points(cx, cy, outer, inner, count, rotation)
    n = len(pts)
    b = PathBuilder(precision)

    def lerp(a, c, t):
        return (a[0] + (c[0] - a[0]) * t, a[1] + (c[1] - a[1]) * t)

    first = lerp(pts[0], pts[1], rounding / 2)
    b.move(first)
    for i in range(1, n + 1):
        corner = pts[i % n]
        prev, nxt = pts[i - 1], pts[(i + 1) % n]
        b.line(lerp(corner, prev, rounding / 2))
        b.quad(corner, lerp(corner, nxt, rounding / 2))
    return b.close().text()


def heart_path(cx, cy, size, precision=1):
    """A heart `size` wide, centred on (cx, cy)."""
    s = size / 2.0

    def p(x, y):
        return (cx + x * s, cy + y * s)

    b = PathBuilder(precision)
    b.move(p(0, -0.45))
    b.cubic(p(0.25, -1.0), p(1.05, -0.9), p(1.0, -0.25))
    b.cubic(p(0.95, 0.3), p(0.35, 0.6), p(0, 0.95))
    b.cubic(p(-0.35, 0.6), p(-0.95, 0.3), p(-1.0, -0.25))
    b.cubic(p(-1.05, -0.9), p(-0.25, -1.0), p(0, -0.45))
    return b.close().text()


def rotate_point(p, angle_deg, origin=(0.0, 0.0)):
    a = math.radians(angle_deg)
    x, y = p[0] - origin[0], p[1] - origin[1]
    return (origin[0] + x * math.cos(a) - y * math.sin(a),
            origin[1] + x * math.sin(a) + y * math.cos(a))


def mix(color_a, color_b, t):
    """A colour between two "#rrggbb" colours."""
    a = [int(color_a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(color_b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))


def lighter(color, t):
    return mix(color, "#ffffff", t)


def darker(color, t):
    return mix(color, "#000000", t)
