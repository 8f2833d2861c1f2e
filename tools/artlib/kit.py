"""Drawing helpers shared by objects, items and icons: everything the player
touches gets a dark ink outline, flat fills, one highlight and one shadow."""

import math

from .svg import num, polar, gear_points, star_points
from . import palette as P
from .palette import mix, dark, light

OL = dict(stroke=P.INK, sw=4, lj="round")
OL_THIN = dict(stroke=P.INK, sw=3, lj="round")


def ground_shadow(s, cx, cy, rx, ry=None, op=0.3):
    s.ellipse(cx, cy, rx, ry if ry else rx * 0.16, fill=P.SHADOW, op=op)


def panel(s, x, y, w, h, col, rx=6, ol=OL, hl=True):
    """A filled, outlined box with a top highlight and a bottom-right shadow."""
    s.rect(x, y, w, h, fill=col, rx=rx)
    if hl:
        s.rect(x + 4, y + 4, w - 8, min(8, h / 5), fill="#ffffff", op=0.14, rx=min(rx, 4))
        s.rect(x + w - min(12, w / 6) - 2, y + 4, min(12, w / 6), h - 8, fill=P.SHADOW, op=0.16, rx=min(rx, 4))
    s.rect(x, y, w, h, rx=rx, **ol)


def screw(s, x, y, r=6, col=P.SILVER, angle=30):
    s.circle(x, y, r, fill=col, stroke=P.INK, sw=2)
    x0, y0 = polar(x, y, r * 0.7, angle)
    x1, y1 = polar(x, y, r * 0.7, angle + 180)
    s.line(x0, y0, x1, y1, stroke=P.INK, sw=2)


def corner_screws(s, x0, y0, x1, y1, r=6, col=P.SILVER, angle=30):
    """A screw in each corner of a plate: top left, top right, bottom left, bottom right."""
    for (x, y) in ((x0, y0), (x1, y0), (x0, y1), (x1, y1)):
        screw(s, x, y, r, col, angle)


def spoked_wheel(s, cx, cy, r, rim, col, spoke_r, angles, spoke, spoke_col, hub_r, hub_col, at_spoke=None):
    """A hand wheel: an ink-edged rim of radius r, ink-edged spokes at the given angles out to spoke_r,
    an outlined hub. rim and spoke are (ink width, colour width); at_spoke(x, y) draws at each spoke's end."""
    s.circle(cx, cy, r, stroke=P.INK, sw=rim[0])
    s.circle(cx, cy, r, stroke=col, sw=rim[1])
    for a in angles:
        x, y = polar(cx, cy, spoke_r, a)
        s.line(cx, cy, x, y, stroke=P.INK, sw=spoke[0], lc="round")
        s.line(cx, cy, x, y, stroke=spoke_col, sw=spoke[1], lc="round")
        if at_spoke:
            at_spoke(x, y)
    s.circle(cx, cy, hub_r, fill=hub_col, **OL_THIN)


def knob(s, x, y, r=8, col=P.BRASS):
    s.circle(x, y, r, fill=col, **OL_THIN)
    s.circle(x - r * 0.3, y - r * 0.3, r * 0.35, fill="#ffffff", op=0.5)


def keyhole_shape(s, cx, cy, size, col=P.INK):
    s.circle(cx, cy, size * 0.42, fill=col)
    s.poly([(cx - size * 0.22, cy + size * 0.1), (cx + size * 0.22, cy + size * 0.1),
            (cx + size * 0.34, cy + size * 1.0), (cx - size * 0.34, cy + size * 1.0)], fill=col)


def glow(s, cx, cy, r, col=P.GLOW, op=0.75, squash=None):
    s.circle(cx, cy, r, fill=s.rg(cx, cy, r, [(0, col, op), (0.4, col, op * 0.45), (1, col, 0)]),
             **({} if squash is None else {}))


def flame(s, cx, base, h, lit=True):
    """A candle flame standing on (cx, base), h tall."""
    w = h * 0.42
    s.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        num(cx), num(base - h),
        num(cx + w * 0.2), num(base - h * 0.6), num(cx + w), num(base - h * 0.35), num(cx), num(base),
        num(cx - w), num(base - h * 0.35), num(cx - w * 0.2), num(base - h * 0.6), num(cx), num(base - h)),
        fill="#ffb340", stroke="#c0601e", sw=2)
    s.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        num(cx), num(base - h * 0.6),
        num(cx + w * 0.1), num(base - h * 0.4), num(cx + w * 0.5), num(base - h * 0.2), num(cx), num(base - 2),
        num(cx - w * 0.5), num(base - h * 0.2), num(cx - w * 0.1), num(base - h * 0.4), num(cx), num(base - h * 0.6)),
        fill="#fff3c0")


def gem(s, cx, cy, r, col, col_light):
    """A cut gem seen from the front (octagonal table, facets)."""
    outer = [polar(cx, cy, r, a) for a in range(-90, 270, 45)]
    inner = [polar(cx, cy, r * 0.5, a) for a in range(-90, 270, 45)]
    s.poly(outer, fill=col)
    for i in range(8):
        a, b = outer[i], outer[(i + 1) % 8]
        c, d = inner[(i + 1) % 8], inner[i]
        t = (math.cos(math.radians(-90 + i * 45 + 22.5 + 135)) + 1) / 2
        s.poly([a, b, c, d], fill=mix(dark(col, 0.35), col_light, t))
    s.poly(inner, fill=col_light)
    s.poly([inner[6], inner[7], polar(cx, cy, r * 0.15, -90), polar(cx, cy, r * 0.2, -160)], fill="#ffffff", op=0.55)
    s.poly(outer, **OL_THIN)


def gear(s, cx, cy, r, teeth, col=P.BRASS, hole=0.28, rot=0):
    s.poly(gear_points(cx, cy, r, r * 0.8, teeth, rot=rot), fill=col, **OL_THIN)
    s.circle(cx, cy, r * 0.62, fill=light(col, 0.12))
    s.circle(cx, cy, r * 0.62, stroke=dark(col, 0.25), sw=3)
    for k in range(4):
        a = rot + 45 + k * 90
        x, y = polar(cx, cy, r * 0.42, a)
        s.circle(x, y, r * 0.1, fill=dark(col, 0.35))
    s.circle(cx, cy, r * hole, fill=dark(col, 0.2), **OL_THIN)
    s.circle(cx, cy, r * hole * 0.45, fill=P.INK)


def frame(s, x, y, w, h, col=P.BRASS, t=18):
    """A gilt picture frame with mitred bevels."""
    s.rect(x, y, w, h, fill=col, rx=3, **OL)
    s.poly([(x, y), (x + w, y), (x + w - t, y + t), (x + t, y + t)], fill=light(col, 0.25))
    s.poly([(x, y + h), (x + w, y + h), (x + w - t, y + h - t), (x + t, y + h - t)], fill=dark(col, 0.25))
    s.poly([(x + w, y), (x + w, y + h), (x + w - t, y + h - t), (x + w - t, y + t)], fill=dark(col, 0.12))
    s.rect(x + t, y + t, w - 2 * t, h - 2 * t, fill=P.INK)


def tally(s, x, y, n, h=40, gap=11, col=P.CREAM):
    """Tally marks for n (1..9): strokes of four, a fifth crossing them."""
    k = 0
    cx = x
    while n > 0:
        group = min(n, 5)
        for i in range(min(group, 4)):
            s.line(cx + i * gap, y + 2 * ((i + k) % 2), cx + i * gap + 3, y + h, stroke=col, sw=5, lc="round")
        if group == 5:
            s.line(cx - 6, y + h * 0.75, cx + 3 * gap + 8, y + h * 0.2, stroke=col, sw=5, lc="round")
        cx += 4 * gap + 14
        n -= group
        k += 1
    return cx


def pips(s, cx, cy, n, size, col=P.INK):
    """Dice pips for 1..6 in a size x size square centred on (cx, cy)."""
    o = size * 0.3
    r = size * 0.1
    spots = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)],
             4: [(-1, -1), (1, -1), (-1, 1), (1, 1)], 5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
             6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}[n]
    for (a, b) in spots:
        s.circle(cx + a * o, cy + b * o, r, fill=col)
