"""Things the player carries. Each is drawn once in a 120x120 design box:
that drawing is the inventory icon as it stands, and the room sprite is the
same drawing scaled to the item's room size (a square canvas)."""

import math

from .svg import Svg, num, polar, gear_points
from . import palette as P
from .palette import mix, dark, light
from .kit import OL, OL_THIN, flame, gem

BOX = 120


# --- keys -----------------------------------------------------------------------------

def _ring(cx, cy, r_out, r_in):
    """A ring (disc with a real hole) as one even-odd path."""
    def circ(r):
        return "M%s %s A%s %s 0 1 0 %s %s A%s %s 0 1 0 %s %sZ" % (
            num(cx - r), num(cy), num(r), num(r), num(cx + r), num(cy), num(r), num(r), num(cx - r), num(cy))
    return circ(r_out) + " " + circ(r_in)


def _key(s, body, hi, bow="round", scale=1.0, jewel=None):
    with s.g(tf="rotate(-40 60 60) translate(60 60) scale(%s) translate(-60 -60)" % num(scale)):
        s.path("M44 54 L104 54 L104 66 L98 66 L98 80 L90 80 L90 72 L84 72 L84 82 L76 82 L76 66 L44 66 Z",
               fill=body, **OL)
        s.rect(48, 56, 52, 3, fill=hi, op=0.8)
        if bow == "round":
            s.path(_ring(28, 60, 22, 9), fill=body, rule="evenodd", **OL)
            s.path("M14 50 Q20 40 32 40", stroke=hi, sw=4, lc="round")
        elif bow == "trefoil":
            for a in (90, 210, 330):
                x, y = polar(28, 60, 12, a + 90)
                s.circle(x, y, 13, fill=body, **OL)
            s.circle(28, 60, 12, fill=body)
            s.circle(28, 60, 6, fill=P.INK)
        elif bow == "diamond":
            s.poly([(28, 38), (50, 60), (28, 82), (6, 60)], fill=body, **OL)
            s.poly([(28, 52), (36, 60), (28, 68), (20, 60)], fill=P.INK)
        if jewel:
            s.circle(28, 60, 9, fill=jewel, **OL_THIN)
            s.circle(25, 57, 3, fill="#ffffff", op=0.6)
        s.rect(44, 52, 6, 16, fill=dark(body, 0.15), **OL_THIN)


def key_brass(s):
    _key(s, P.BRASS, P.BRASS_LIGHT)


def key_silver(s):
    _key(s, P.SILVER, P.SILVER_LIGHT, bow="trefoil")


def key_small(s):
    with s.g(tf="translate(8 -10)"):
        _key(s, P.IRON_LIGHT, "#9a9aa4", bow="diamond", scale=0.86)
        # a red tag tied to the bow
        s.path("M36 82 Q30 96 24 100", stroke=P.CREAM_DARK, sw=3)
        s.poly([(10, 96), (30, 92), (34, 112), (14, 116)], fill=P.RED, **OL_THIN)
        s.circle(22, 100, 3, fill=P.INK)


def key_gold(s):
    _key(s, "#e0b040", "#fff0a0", jewel=P.RED)


# --- tools ---------------------------------------------------------------------------------

def battery(s):
    with s.g(tf="rotate(30 60 60)"):
        s.rect(52, 12, 16, 10, fill=P.SILVER, rx=2, **OL_THIN)
        s.rect(36, 20, 48, 88, fill="#2e5e62", rx=8, **OL)
        s.rect(36, 20, 48, 36, fill=P.COPPER, rx=8)
        s.rect(36, 46, 48, 10, fill=P.COPPER)
        s.rect(36, 20, 48, 88, rx=8, **OL)
        s.rect(42, 26, 8, 76, fill="#ffffff", op=0.25, rx=3)
        s.rect(56, 30, 8, 20, fill=P.CREAM)
        s.rect(50, 36, 20, 8, fill=P.CREAM)
        s.rect(50, 82, 20, 7, fill=P.CREAM)


def screwdriver(s):
    with s.g(tf="rotate(-45 60 60)"):
        s.rect(58, 4, 6, 10, fill=P.SILVER_DARK, **OL_THIN)
        s.rect(56, 10, 10, 52, fill=P.SILVER, **OL_THIN)
        s.rect(58, 12, 3, 48, fill="#ffffff", op=0.5)
        s.path("M46 62 L76 62 L78 108 Q61 118 44 108 Z", fill="#c8502e", **OL)
        for x in (52, 61, 70):
            s.rect(x - 1.5, 68, 3, 38, fill=dark("#c8502e", 0.3))
        s.rect(44, 58, 34, 10, fill=P.BRASS, rx=3, **OL_THIN)


def hammer(s):
    with s.g(tf="rotate(-35 60 60)"):
        s.rect(53, 30, 14, 84, fill=P.WOOD_LIGHT, rx=6, **OL)
        s.rect(56, 34, 4, 76, fill="#ffffff", op=0.3)
        s.path("M30 14 L88 14 L100 23 L100 35 L88 40 L30 40 Q24 27 30 14 Z", fill=P.IRON_LIGHT, **OL)
        s.rect(34, 18, 52, 5, fill="#ffffff", op=0.25)
        s.rect(50, 12, 20, 30, fill=P.IRON, **OL_THIN)


def wrench(s):
    with s.g(tf="rotate(-45 60 60)"):
        s.rect(52, 34, 16, 62, fill=P.SILVER, rx=6, **OL)
        s.path("M40 8 L52 8 L52 26 L68 26 L68 8 L80 8 Q90 20 82 36 Q72 46 60 46 Q48 46 38 36 Q30 20 40 8 Z",
               fill=P.SILVER, **OL)
        s.circle(60, 104, 15, fill=P.SILVER, **OL)
        s.circle(60, 104, 7, fill="none", **OL_THIN)
        s.rect(55, 40, 4, 54, fill="#ffffff", op=0.45)


def crowbar(s):
    s.path("M24 104 L92 24 Q100 12 110 18 Q116 24 108 30", stroke=P.INK, sw=16, lc="round", lj="round")
    s.path("M24 104 L92 24 Q100 12 110 18 Q116 24 108 30", stroke="#b83a30", sw=9, lc="round", lj="round")
    s.path("M24 104 L14 110", stroke=P.INK, sw=16, lc="round")
    s.path("M24 104 L14 110", stroke=P.SILVER_DARK, sw=9, lc="round")
    s.path("M30 96 L88 28", stroke="#ffffff", sw=2, op=0.4, lc="round")


def flashlight(s):
    with s.g(tf="rotate(-35 60 60)"):
        s.rect(46, 44, 28, 68, fill="#3a5a72", rx=6, **OL)
        for y in (60, 72, 84, 96):
            s.rect(46, y, 28, 4, fill=dark("#3a5a72", 0.3))
        s.path("M40 14 L80 14 L76 44 L44 44 Z", fill=P.SILVER, **OL)
        s.rect(38, 8, 44, 10, fill=P.SILVER_DARK, rx=3, **OL_THIN)
        s.rect(56, 50, 8, 10, fill=P.RED, **OL_THIN)
        s.rect(49, 48, 5, 60, fill="#ffffff", op=0.2)


def oil_can(s):
    s.path("M60 54 L108 14", stroke=P.INK, sw=9, lc="round")
    s.path("M60 54 L108 14", stroke=P.BRASS, sw=4, lc="round")
    s.ellipse(56, 96, 40, 16, fill=dark("#4a7a56", 0.2), **OL)
    s.path("M16 96 L16 80 Q56 58 96 80 L96 96 Q56 112 16 96 Z", fill="#4a7a56", **OL)
    s.path("M30 74 Q56 50 82 74 Z", fill=P.BRASS, **OL_THIN)
    s.rect(50, 52, 12, 10, fill=P.BRASS_DARK, **OL_THIN)
    s.path("M20 84 Q30 78 40 76", stroke="#ffffff", sw=4, op=0.35, lc="round")
    s.path("M96 86 Q116 84 112 104 Q108 114 96 106", stroke=P.INK, sw=6, lc="round")
    s.circle(110, 12, 3, fill="#d8b040")


def rope(s):
    col, dk = "#c8a870", "#8a6a40"
    for r, w in ((40, 12), (28, 12), (16, 12)):
        s.ellipse(58, 66, r + 6, (r + 6) * 0.75, stroke=P.INK, sw=w + 6)
        s.ellipse(58, 66, r + 6, (r + 6) * 0.75, stroke=col, sw=w)
        rx, ry = r + 6, (r + 6) * 0.75
        for (xa, xb) in ((58 - rx, 58 + rx), (58 + rx, 58 - rx)):   # twist marks as two open half-arcs
            s.path("M%s 66 A%s %s 0 0 1 %s 66" % (num(xa), num(rx), num(ry), num(xb)), stroke=dk, sw=w, dash="3 7", op=0.6)
    s.path("M96 70 Q110 96 90 112", stroke=P.INK, sw=16, lc="round")
    s.path("M96 70 Q110 96 90 112", stroke=col, sw=10, lc="round")
    s.path("M96 70 Q110 96 90 112", stroke=dk, sw=10, dash="3 7", op=0.6)


# --- electrics ----------------------------------------------------------------------------------

def fuse(s):
    with s.g(tf="rotate(-35 60 60)"):
        s.rect(36, 46, 48, 28, fill="#d8ecec", op=0.9, **OL)
        s.line(36, 60, 84, 60, stroke=P.COPPER, sw=3)
        s.path("M50 60 q5 -6 10 0 t10 0", stroke=P.COPPER, sw=3)
        for x in (16, 80):
            s.rect(x, 42, 24, 36, fill=P.SILVER, rx=4, **OL)
            s.rect(x + 4, 46, 16, 6, fill="#ffffff", op=0.45, rx=2)
        s.rect(40, 49, 40, 5, fill="#ffffff", op=0.6)


def bulb(s):
    with s.g(tf="rotate(20 60 60)"):
        s.rect(46, 82, 28, 26, fill=P.BRASS, rx=3, **OL_THIN)
        for y in (90, 99):
            s.line(47, y, 73, y + 3, stroke=P.BRASS_DARK, sw=3)
        s.path("M60 108 L60 114", stroke=P.INK, sw=6, lc="round")
        s.path("M46 84 L74 84 L76 72 Q98 60 98 38 Q98 8 60 8 Q22 8 22 38 Q22 60 44 72 Z",
               fill=s.rg(54, 36, 48, [(0, "#fbf8ee"), (1, "#cfcabc")]), **OL)
        s.path("M50 72 L52 44 L56 52 L60 40 L64 52 L68 44 L70 72", stroke="#6a5a4a", sw=3, lj="round")
        s.path("M34 40 Q36 24 50 18", stroke="#ffffff", sw=6, op=0.6, lc="round")


# --- gems and coins ----------------------------------------------------------------------------------

def _gem_side(s, col, hi):
    crown = [(22, 48), (40, 26), (80, 26), (98, 48)]
    s.poly([(22, 48), (40, 26), (80, 26), (98, 48), (60, 104)], fill=col, **OL)
    s.poly([(40, 26), (80, 26), (70, 48), (50, 48)], fill=light(hi, 0.3))
    s.poly([(22, 48), (40, 26), (50, 48)], fill=hi)
    s.poly([(98, 48), (80, 26), (70, 48)], fill=dark(col, 0.2))
    s.poly([(22, 48), (50, 48), (60, 104)], fill=mix(col, hi, 0.35))
    s.poly([(50, 48), (70, 48), (60, 104)], fill=col)
    s.poly([(70, 48), (98, 48), (60, 104)], fill=dark(col, 0.3))
    s.line(22, 48, 98, 48, stroke=P.INK, sw=2)
    s.poly([(22, 48), (40, 26), (80, 26), (98, 48), (60, 104)], **OL)
    s.poly([(44, 32), (54, 32), (46, 44)], fill="#ffffff", op=0.7)
    for (x, y, r) in ((100, 22, 5), (18, 90, 4)):
        s.poly([(x, y - r * 2), (x + r * 0.5, y - r * 0.5), (x + r * 2, y), (x + r * 0.5, y + r * 0.5),
                (x, y + r * 2), (x - r * 0.5, y + r * 0.5), (x - r * 2, y), (x - r * 0.5, y - r * 0.5)], fill="#ffffff", op=0.85)


def gem_red(s):
    _gem_side(s, P.RED, P.RED_LIGHT)


def gem_blue(s):
    _gem_side(s, P.BLUE, P.BLUE_LIGHT)


def coin(s):
    s.circle(64, 64, 44, fill=P.BRASS_DARK, **OL)
    s.circle(58, 58, 44, fill=P.BRASS, **OL)
    s.circle(58, 58, 34, stroke=P.BRASS_DARK, sw=4)
    # keyhole emblem, the game's mark
    s.circle(58, 50, 10, fill=P.BRASS_DARK)
    s.poly([(52, 54), (64, 54), (68, 76), (48, 76)], fill=P.BRASS_DARK)
    s.path("M30 44 Q36 26 54 22", stroke="#fff0b0", sw=5, op=0.7, lc="round")


# --- paper -----------------------------------------------------------------------------------------

def _scribbles(s, x0, y0, lines, width, gap=14):
    for k in range(lines):
        ln = width if k < lines - 1 else width * 0.55
        segs = max(1, int(ln / 14))
        d = "M%s %s" % (num(x0), num(y0 + k * gap)) + " q3.5 -4 7 0 t7 0" * segs
        s.path(d, stroke="#5a4a3a", sw=3, lc="round")


def note(s):
    with s.g(tf="rotate(-8 60 60)"):
        s.poly([(22, 12), (98, 12), (98, 90), (80, 108), (22, 108)], fill=P.PAPER, **OL)
        s.poly([(98, 90), (80, 90), (80, 108)], fill=P.CREAM_DARK, **OL_THIN)
        _scribbles(s, 32, 32, 5, 56)


def note_torn_left(s):
    with s.g(tf="rotate(-6 60 60)"):
        s.poly([(26, 12), (72, 12), (64, 28), (74, 44), (62, 60), (72, 78), (62, 94), (70, 108), (26, 108)],
               fill=P.PAPER, **OL)
        _scribbles(s, 34, 32, 5, 28)


def note_torn_right(s):
    with s.g(tf="rotate(6 60 60)"):
        s.poly([(48, 12), (94, 12), (94, 108), (56, 108), (48, 94), (58, 78), (48, 60), (60, 44), (50, 28)],
               fill=P.PAPER, **OL)
        _scribbles(s, 62, 32, 5, 26)


def card(s):
    with s.g(tf="rotate(-14 60 60)"):
        s.rect(14, 30, 92, 60, fill="#2e6a6e", rx=8, **OL)
        s.rect(14, 72, 92, 10, fill=P.INK)
        s.rect(24, 42, 20, 16, fill=P.BRASS_LIGHT, rx=3, **OL_THIN)
        s.line(24, 50, 44, 50, stroke=P.BRASS_DARK, sw=2)
        s.line(34, 42, 34, 58, stroke=P.BRASS_DARK, sw=2)
        s.rect(54, 42, 40, 5, fill=P.CREAM, op=0.8, rx=2)
        s.rect(54, 52, 28, 5, fill=P.CREAM, op=0.6, rx=2)
        s.circle(96, 40, 4, fill=P.INK)


def seed(s):
    # a paper seed packet with a flower on it, and a few seeds spilled
    with s.g(tf="rotate(-10 60 60)"):
        s.path("M26 20 L82 20 L86 100 L22 100 Z", fill=P.CREAM, **OL)
        s.path("M26 20 L82 20 L80 32 L28 32 Z", fill=P.CREAM_DARK, **OL_THIN)
        s.path("M54 90 Q52 74 54 60", stroke=P.MOSS, sw=4, lc="round")
        s.ellipse(46, 76, 8, 4, fill=P.LEAF, tf="rotate(-30 46 76)")
        for k in range(5):
            x, y = polar(54, 54, 9, k * 72)
            s.circle(x, y, 7, fill="#e07a8a")
        s.circle(54, 54, 5, fill=P.BRASS_LIGHT)
    for (x, y, a) in ((94, 98, 30), (104, 88, -20), (100, 108, 70)):
        s.ellipse(x, y, 6, 4, fill=P.WOOD_LIGHT, stroke=P.INK, sw=2, tf="rotate(%d %d %d)" % (a, x, y))


# --- fire ------------------------------------------------------------------------------------------

def _stick(s, x0, y0, x1, y1):
    s.line(x0, y0, x1, y1, stroke=P.INK, sw=12, lc="round")
    s.line(x0, y0, x1, y1, stroke="#e8c890", sw=6, lc="round")


def match(s):
    _stick(s, 24, 100, 86, 30)
    s.ellipse(88, 28, 9, 12, fill=P.RED, tf="rotate(42 88 28)", **OL_THIN)


def lit_match(s):
    _stick(s, 24, 108, 74, 52)
    s.ellipse(76, 50, 8, 11, fill="#3a2a22", tf="rotate(42 76 50)", **OL_THIN)
    s.circle(78, 40, 26, fill=s.rg(78, 40, 26, [(0, P.GLOW, 0.7), (1, P.GLOW, 0)]))
    flame(s, 78, 50, 44)


def matchbox(s):
    with s.g(tf="rotate(-12 60 60)"):
        s.rect(8, 50, 44, 38, fill="#e8d8b0", **OL)       # tray pushed out with match heads
        for k in range(4):
            s.circle(16 + k * 10, 58, 4.5, fill=P.RED, stroke=P.INK, sw=1.5)
        s.rect(30, 34, 80, 56, fill="#2e5a8a", rx=3, **OL)
        s.rect(30, 80, 80, 10, fill="#6a4a3a", **OL_THIN)
        s.circle(70, 58, 14, fill=P.CREAM, **OL_THIN)
        flame(s, 70, 68, 22)


def candle(s):
    with s.g(tf="rotate(-18 60 60)"):
        s.rect(46, 28, 28, 82, fill=P.CREAM, rx=3, **OL)
        s.rect(50, 32, 6, 74, fill="#ffffff", op=0.5)
        s.ellipse(60, 28, 14, 4, fill=light(P.CREAM, 0.3), **OL_THIN)
        s.line(60, 26, 60, 12, stroke=P.INK, sw=3, lc="round")
        s.path("M46 36 q4 10 8 0", stroke=dark(P.CREAM, 0.15), sw=3)


# --- optics ------------------------------------------------------------------------------------------

def _lens(s, cx, cy, r):
    s.circle(cx, cy, r + 8, fill=P.BRASS, **OL)
    s.circle(cx, cy, r, fill=s.lg(cx - r, cy - r, cx + r, cy + r, [(0, "#dff0f4"), (1, "#8ab8c8")]), **OL_THIN)
    s.path("M%s %s A%s %s 0 0 1 %s %s" % (num(cx - r * 0.7), num(cy + r * 0.05), num(r * 0.72), num(r * 0.72),
                                          num(cx - r * 0.05), num(cy - r * 0.7)), stroke="#ffffff", sw=6, op=0.8, lc="round")


def lens(s):
    _lens(s, 60, 60, 36)


def _handle_shape(s, x0, y0, x1, y1):
    s.line(x0, y0, x1, y1, stroke=P.INK, sw=22, lc="round")
    s.line(x0, y0, x1, y1, stroke=P.WOOD_MID, sw=15, lc="round")
    mx, my = x0 + (x1 - x0) * 0.14, y0 + (y1 - y0) * 0.14
    s.line(x0, y0, mx, my, stroke=P.INK, sw=22, lc="butt")
    s.line(x0, y0, mx, my, stroke=P.BRASS, sw=15, lc="butt")
    s.line(x0 + (x1 - x0) * 0.3, y0 + (y1 - y0) * 0.3, x1, y1, stroke="#ffffff", sw=3, op=0.3, lc="round")


def handle(s):
    _handle_shape(s, 40, 40, 100, 100)
    s.circle(32, 32, 14, fill="none", stroke=P.INK, sw=12)
    s.circle(32, 32, 14, fill="none", stroke=P.BRASS, sw=6)


def magnifier(s):
    _handle_shape(s, 66, 66, 108, 108)
    _lens(s, 46, 46, 32)


# --- fishing ----------------------------------------------------------------------------------------

def _rod(s):
    s.line(14, 108, 104, 14, stroke=P.INK, sw=9, lc="round")
    s.line(14, 108, 104, 14, stroke=P.WOOD_LIGHT, sw=4, lc="round")
    s.line(14, 108, 34, 87, stroke=P.INK, sw=14, lc="round")
    s.line(14, 108, 34, 87, stroke="#c8a070", sw=9, lc="round")
    for t in (0.45, 0.65, 0.85):
        x, y = 14 + 90 * t, 108 - 94 * t
        s.circle(x + 3, y + 3, 3.5, stroke=P.INK, sw=2)
    s.circle(40, 92, 8, fill=P.SILVER, **OL_THIN)


def rod(s):
    _rod(s)


def _hook(s, x, y, scale=1.0, line_to=None):
    with s.g(tf="translate(%s %s) scale(%s)" % (num(x), num(y), num(scale))):
        d = "M0 -30 L0 14 Q0 34 -18 32 Q-32 28 -28 12"
        s.path(d, stroke=P.INK, sw=10, lc="round")
        s.path(d, stroke=P.SILVER, sw=5, lc="round")
        s.poly([(-28, 12), (-34, 18), (-20, 16)], fill=P.SILVER, stroke=P.INK, sw=2)
        s.circle(0, -36, 6, stroke=P.INK, sw=6)
        s.circle(0, -36, 6, stroke=P.SILVER, sw=3)


def hook(s):
    s.path("M66 6 Q70 14 64 22", stroke=P.CREAM_DARK, sw=2)
    _hook(s, 64, 60, 1.35)


def fishing_rod(s):
    _rod(s)
    s.path("M104 14 L104 66", stroke=P.CREAM, sw=2)
    s.circle(104, 48, 5, fill=P.RED, stroke=P.INK, sw=2)
    _hook(s, 104, 84, 0.65)


def fish(s):
    s.poly([(84, 60), (112, 38), (106, 60), (112, 82)], fill="#e07a40", **OL)
    s.path("M12 60 Q36 26 76 40 Q92 48 88 60 Q92 72 76 80 Q36 94 12 60 Z", fill="#f09a50", **OL)
    s.path("M40 38 Q54 24 66 38", fill="#e07a40", **OL_THIN)
    s.path("M30 72 Q48 80 64 74", stroke="#fff0d0", sw=4, op=0.6, lc="round")
    s.circle(30, 54, 6, fill="#ffffff", **OL_THIN)
    s.circle(31, 54, 3, fill=P.INK)
    s.path("M54 46 Q60 60 54 74", stroke=dark("#f09a50", 0.3), sw=3)


# --- gears -------------------------------------------------------------------------------------------

def _gear(s, cx, cy, r, teeth, col):
    s.poly(gear_points(cx, cy, r, r * 0.8, teeth), fill=col, **OL)
    s.circle(cx, cy, r * 0.6, fill=light(col, 0.12), stroke=dark(col, 0.3), sw=3)
    for k in range(teeth // 2 if teeth < 10 else 5):
        a = k * 360 / (teeth // 2 if teeth < 10 else 5)
        x, y = polar(cx, cy, r * 0.4, a + 20)
        s.circle(x, y, r * 0.1, fill=dark(col, 0.35))
    s.circle(cx, cy, r * 0.2, fill=P.INK)
    s.path("M%s %s A%s %s 0 0 1 %s %s" % (num(cx - r * 0.45), num(cy - r * 0.05), num(r * 0.45), num(r * 0.45),
                                          num(cx - r * 0.05), num(cy - r * 0.45)), stroke="#ffffff", sw=3, op=0.4)


def gear(s):
    _gear(s, 60, 60, 50, 12, P.BRASS)


def gear_small(s):
    _gear(s, 60, 60, 38, 8, P.SILVER)


# --- water and plants ----------------------------------------------------------------------------------

def watering_can(s):
    s.path("M88 60 L114 30", stroke=P.INK, sw=12, lc="round")
    s.path("M88 60 L114 30", stroke="#6a9a8a", sw=7, lc="round")
    s.path("M106 22 L120 34 L112 42 L98 30 Z", fill=P.BRASS, stroke=P.INK, sw=3, lj="round")
    s.path("M30 44 Q56 10 82 44", stroke=P.INK, sw=12, lc="round")
    s.path("M30 44 Q56 10 82 44", stroke="#6a9a8a", sw=6, lc="round")
    s.path("M24 44 L92 44 L88 104 L28 104 Z", fill="#6a9a8a", **OL)
    s.rect(24, 44, 68, 10, fill=light("#6a9a8a", 0.2), **OL_THIN)
    s.rect(32, 58, 8, 40, fill="#ffffff", op=0.25)
    s.rect(26, 92, 64, 8, fill=dark("#6a9a8a", 0.25))


def _cup(s, water):
    s.path("M92 52 Q112 52 110 70 Q108 88 86 86", stroke=P.INK, sw=12)
    s.path("M92 52 Q112 52 110 70 Q108 88 86 86", stroke=P.CREAM, sw=6)
    s.ellipse(58, 102, 44, 10, fill=P.CREAM_DARK, **OL)
    s.path("M22 44 L94 44 Q94 96 58 98 Q22 96 22 44 Z", fill=P.CREAM, **OL)
    s.path("M26 62 Q58 70 90 62", stroke=P.BLUE, sw=6)
    s.ellipse(58, 44, 36, 10, fill=dark(P.CREAM, 0.2), **OL_THIN)
    if water:
        s.ellipse(58, 47, 31, 7, fill=P.WATER)
        s.ellipse(50, 46, 12, 2.5, fill="#ffffff", op=0.6)
        s.path("M58 20 Q66 30 58 34 Q50 30 58 20 Z", fill=P.WATER_LIGHT, stroke=P.INK, sw=2)
    s.path("M30 54 Q32 80 46 90", stroke="#ffffff", sw=5, op=0.55, lc="round")


def cup(s):
    _cup(s, False)


def cup_water(s):
    _cup(s, True)


# name: (drawing, room sprite size in px)
ITEMS = {
    "key_brass": (key_brass, 140), "key_silver": (key_silver, 140), "key_small": (key_small, 110),
    "key_gold": (key_gold, 140),
    "battery": (battery, 120), "screwdriver": (screwdriver, 160), "hammer": (hammer, 160),
    "wrench": (wrench, 150), "crowbar": (crowbar, 180), "flashlight": (flashlight, 150),
    "oil_can": (oil_can, 150), "rope": (rope, 150),
    "fuse": (fuse, 110), "bulb": (bulb, 120),
    "gem_red": (gem_red, 110), "gem_blue": (gem_blue, 110), "coin": (coin, 100),
    "note": (note, 130), "note_torn_left": (note_torn_left, 120), "note_torn_right": (note_torn_right, 120),
    "card": (card, 120), "seed": (seed, 110),
    "match": (match, 120), "lit_match": (lit_match, 130), "matchbox": (matchbox, 120), "candle": (candle, 120),
    "lens": (lens, 110), "handle": (handle, 130), "magnifier": (magnifier, 150),
    "rod": (rod, 180), "hook": (hook, 100), "fishing_rod": (fishing_rod, 180), "fish": (fish, 130),
    "gear": (gear, 130), "gear_small": (gear_small, 100),
    "watering_can": (watering_can, 170), "cup": (cup, 110), "cup_water": (cup_water, 110),
}


def icon(draw):
    s = Svg(BOX, BOX)
    draw(s)
    return s


def room_sprite(draw, size):
    s = Svg(size, size)
    with s.g(tf="scale(%.4f)" % (size / BOX)):
        draw(s)
    return s


def item_sprites(table):
    """The inventory icon and the in-room sprite of every item in a {name: (draw, size)} table."""
    out = {}
    for name, (draw, size) in table.items():
        out["Icons/" + name] = icon(draw)
        out["Items/" + name] = room_sprite(draw, size)
    return out


def all_sprites():
    return item_sprites(ITEMS)
