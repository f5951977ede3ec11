"""Words turned into SVG paths with fontTools, so no picture needs a font at run time.

A word is laid out letter by letter; each letter may be turned and lifted a little
(the bounce of cartoon lettering), the whole word may be tilted, and the result is
fitted into a box of the picture.
"""
import math
import os

from fontTools.pens.basePen import BasePen
from fontTools.ttLib import TTFont

from svg import PathBuilder

FONT_DIRS = ["/usr/share/fonts/truetype", "/usr/share/fonts/opentype"]

# Fat, friendly display lettering (Debian: fonts-leckerli-one).
DISPLAY_FONT = "leckerli-one/LeckerliOne-Regular.ttf"
# Heavy, round-cornered sans for numbers (Debian: fonts-mplus).
HEAVY_FONT = "mplus/Mplus1-Black.otf"


def font_path(relative):
    for folder in FONT_DIRS:
        path = os.path.join(folder, relative)
        if os.path.exists(path):
            return path
    raise SystemExit(f"font not found: {relative} (install fonts-leckerli-one and fonts-mplus)")


class _ContourPen(BasePen):
    """Collects a glyph's outline as ("M"|"L"|"Q"|"C"|"Z", points...) tuples."""

    def __init__(self, glyph_set):
        super().__init__(glyph_set)
        self.ops = []

    def _moveTo(self, p):
        self.ops.append(("M", p))

    def _lineTo(self, p):
        self.ops.append(("L", p))

    def _qCurveToOne(self, p1, p2):
        self.ops.append(("Q", p1, p2))

    def _curveToOne(self, p1, p2, p3):
        self.ops.append(("C", p1, p2, p3))

    def _closePath(self):
        self.ops.append(("Z",))

    def _endPath(self):
        self.ops.append(("Z",))


class Font:
    _cache = {}

    def __init__(self, relative):
        self.font = TTFont(font_path(relative))
        self.glyph_set = self.font.getGlyphSet()
        self.cmap = self.font.getBestCmap()
        self.units = self.font["head"].unitsPerEm

    @classmethod
    def get(cls, relative):
        if relative not in cls._cache:
            cls._cache[relative] = cls(relative)
        return cls._cache[relative]

    def glyph(self, char):
        name = self.cmap[ord(char)]
        pen = _ContourPen(self.glyph_set)
        self.glyph_set[name].draw(pen)
        return pen.ops, self.glyph_set[name].width


def _map_ops(ops, fn):
    out = []
    for op in ops:
        out.append((op[0],) + tuple(fn(p) for p in op[1:]))
    return out


def _bounds(ops_list):
    xs, ys = [], []
    for ops in ops_list:
        for op in ops:
            for p in op[1:]:
                xs.append(p[0])
                ys.append(p[1])
    return min(xs), min(ys), max(xs), max(ys)


def _rotate(p, angle, origin):
    a = math.radians(angle)
    x, y = p[0] - origin[0], p[1] - origin[1]
    return (origin[0] + x * math.cos(a) - y * math.sin(a),
            origin[1] + x * math.sin(a) + y * math.cos(a))


def letters(text, font=DISPLAY_FONT, tracking=0.0, turns=None, lifts=None, tilt=0.0, sizes=None):
    """The word's letters as outlines in em units (y down, baseline at 0).

    turns/lifts: per-letter rotation in degrees and upward shift in em, repeated
    over the word; sizes: per-letter scale (all 1 unless given, not repeated);
    tilt turns the whole word about its middle."""
    f = Font.get(font)
    scale = 1.0 / f.units
    x = 0.0
    out = []
    for i, char in enumerate(text):
        if char == " ":
            x += 0.28
            continue
        ops, advance = f.glyph(char)
        size = sizes[i] if sizes else 1.0
        width = advance * scale * size
        turn = turns[i % len(turns)] if turns else 0.0
        lift = lifts[i % len(lifts)] if lifts else 0.0
        centre = (x + width / 2, -0.35)

        def place(p, x=x, turn=turn, lift=lift, centre=centre, size=size):
            q = (x + p[0] * scale * size, -p[1] * scale * size - lift)
            return _rotate(q, turn, centre) if turn else q

        out.append(_map_ops(ops, place))
        x += width + tracking
    if tilt:
        x0, y0, x1, y1 = _bounds(out)
        middle = ((x0 + x1) / 2, (y0 + y1) / 2)
        out = [_map_ops(ops, lambda p: _rotate(p, tilt, middle)) for ops in out]
    return out


def fit(outlines, box):
    """Scales and centres outlines into box = (x, y, width, height); returns them and their scale."""
    x0, y0, x1, y1 = _bounds(outlines)
    bx, by, bw, bh = box
    s = min(bw / (x1 - x0), bh / (y1 - y0))
    ox = bx + (bw - (x1 - x0) * s) / 2 - x0 * s
    oy = by + (bh - (y1 - y0) * s) / 2 - y0 * s
    placed = [_map_ops(ops, lambda p: (ox + p[0] * s, oy + p[1] * s)) for ops in outlines]
    return placed, s


def bounds(outlines):
    return _bounds(outlines)


def path_data(outlines, precision=1):
    b = PathBuilder(precision)
    for ops in outlines:
        for op in ops:
            kind = op[0]
            if kind == "M":
                b.move(op[1])
            elif kind == "L":
                b.line(op[1])
            elif kind == "Q":
                b.quad(op[1], op[2])
            elif kind == "C":
                b.cubic(op[1], op[2], op[3])
            else:
                b.close()
    return b.text()
