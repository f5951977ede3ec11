"""Cartoon lettering: a soft glow, a dark outline with a drop below it, and a
glossy two-tone fill (light above the middle, deeper below)."""
from svg import darker, lighter


def draw(svg, d, top, bottom, light, base, edge, edge_width, glow=None, glow_width=0, drop=None):
    """Paints the outlined word `d` whose letters span top..bottom vertically."""
    if glow:
        svg.path(d, fill="none", stroke=glow, stroke_width=edge_width + glow_width,
                 stroke_linejoin="round", stroke_opacity=0.3)
        svg.path(d, fill="none", stroke=glow, stroke_width=edge_width + glow_width * 0.5,
                 stroke_linejoin="round", stroke_opacity=0.45)
    drop = edge_width * 0.45 if drop is None else drop
    if drop:
        svg.path(d, fill=darker(edge, 0.3), stroke=darker(edge, 0.3), stroke_width=edge_width,
                 stroke_linejoin="round", transform=f"translate(0 {drop:.1f})")
    svg.path(d, fill=edge, stroke=edge, stroke_width=edge_width, stroke_linejoin="round")
    paint = svg.linear(0, top, 0, bottom, [(0, lighter(light, 0.4)), (0.5, light), (0.52, base),
                                           (1, darker(base, 0.12))])
    svg.path(d, fill=paint)
