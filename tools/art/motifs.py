"""Motifs shared by many pictures: paw prints, sitting cats, stars and dots.

A motif is an Outline: closed contours all wound the same way, so one <path>
fills their union even when they overlap (nanosvg fills non-zero), and a
see-through motif does not darken where its parts meet.
"""
import math

from svg import PathBuilder

KAPPA = 0.5523


class Outline:
    def __init__(self):
        self.contours = []  # each: list of ("L", p0, p1) or ("C", p0, c1, c2, p1)

    def add(self, segments):
        if _signed_area(segments) < 0:
            segments = _reversed(segments)
        self.contours.append(segments)
        return self

    def extend(self, other):
        self.contours.extend(other.contours)
        return self

    def mapped(self, fn):
        out = Outline()
        out.contours = [[(s[0],) + tuple(fn(p) for p in s[1:]) for s in c] for c in self.contours]
        return out

    def placed(self, x, y, scale=1.0, angle=0.0, flip=False):
        a = math.radians(angle)
        ca, sa = math.cos(a), math.sin(a)

        def fn(p):
            px = -p[0] if flip else p[0]
            return (x + scale * (px * ca - p[1] * sa), y + scale * (px * sa + p[1] * ca))

        out = self.mapped(fn)
        if flip:
            out.contours = [_reversed(c) for c in out.contours]
        return out

    def d(self, precision=1):
        b = PathBuilder(precision)
        for contour in self.contours:
            b.move(contour[0][1])
            for s in contour:
                if s[0] == "L":
                    b.line(s[2])
                else:
                    b.cubic(s[2], s[3], s[4])
            b.close()
        return b.text()


def _signed_area(segments):
    """Positive when the contour turns clockwise on screen (y grows downwards)."""
    area = 0.0
    anchors = [p for s in segments for p in s[1:-1]]  # control points keep curves honest
    for i, p in enumerate(anchors):
        q = anchors[(i + 1) % len(anchors)]
        area += p[0] * q[1] - q[0] * p[1]
    return area


def _reversed(segments):
    out = []
    for s in reversed(segments):
        if s[0] == "L":
            out.append(("L", s[2], s[1]))
        else:
            out.append(("C", s[4], s[3], s[2], s[1]))
    return out


def ellipse(cx, cy, rx, ry, angle=0.0):
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)

    def at(x, y):
        return (cx + x * ca - y * sa, cy + x * sa + y * ca)

    k = KAPPA
    quarter = [((rx, 0), (rx, k * ry), (k * rx, ry), (0, ry)),
               ((0, ry), (-k * rx, ry), (-rx, k * ry), (-rx, 0)),
               ((-rx, 0), (-rx, -k * ry), (-k * rx, -ry), (0, -ry)),
               ((0, -ry), (k * rx, -ry), (rx, -k * ry), (rx, 0))]
    return [("C",) + tuple(at(*p) for p in q) for q in quarter]


def smooth(points, tension=1.0):
    """A closed curve through the points."""
    n = len(points)
    out = []
    k = tension / 6.0
    for i in range(n):
        p0, p1 = points[i - 1], points[i]
        p2, p3 = points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        out.append(("C", p1, c1, c2, p2))
    return out


def polygon(points):
    return [("L", points[i], points[(i + 1) % len(points)]) for i in range(len(points))]


def paw():
    """A paw print about 1 unit wide, centred on the origin, toes up."""
    o = Outline()
    o.add(smooth([(0, 0.0), (0.2, 0.05), (0.36, 0.22), (0.34, 0.4), (0.18, 0.47), (0, 0.42),
                  (-0.18, 0.47), (-0.34, 0.4), (-0.36, 0.22), (-0.2, 0.05)]))
    for x, y, rx, ry, turn in [(-0.4, -0.1, 0.11, 0.14, -28), (-0.16, -0.32, 0.12, 0.155, -10),
                               (0.16, -0.32, 0.12, 0.155, 10), (0.4, -0.1, 0.11, 0.14, 28)]:
        o.add(ellipse(x, y, rx, ry, turn))
    return o


def sitting_cat():
    """A sitting cat seen from behind, 1 unit tall, feet on y = 0, centred on x = 0, tail right."""
    o = Outline()
    body = [(0, -0.60), (0.16, -0.56), (0.27, -0.40), (0.33, -0.2), (0.32, -0.04), (0.2, 0),
            (0, 0.0), (-0.2, 0), (-0.32, -0.04), (-0.33, -0.2), (-0.27, -0.40), (-0.16, -0.56)]
    o.add(smooth(body))
    o.add(ellipse(0, -0.74, 0.2, 0.18))
    o.add(polygon([(-0.19, -0.78), (-0.16, -1.0), (-0.03, -0.88)]))
    o.add(polygon([(0.19, -0.78), (0.03, -0.88), (0.16, -1.0)]))
    tail = [(0.26, -0.05), (0.45, -0.06), (0.58, -0.16), (0.6, -0.32), (0.55, -0.4),
            (0.52, -0.36), (0.54, -0.26), (0.5, -0.14), (0.4, -0.1), (0.28, -0.12)]
    o.add(smooth(tail, 0.8))
    return o


def star(points=5, inner=0.45):
    o = Outline()
    pts = []
    for i in range(points * 2):
        r = 0.5 if i % 2 == 0 else 0.5 * inner
        a = math.radians(-90 + i * 180.0 / points)
        pts.append((r * math.cos(a), r * math.sin(a)))
    return o.add(polygon(pts))


def circle(r=0.5):
    return Outline().add(ellipse(0, 0, r, r))
