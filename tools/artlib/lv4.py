"""Props, things and icons of the kitchen, observatory, train, clock-tower, cellar and laboratory
rooms (levels 19 to 24). Same style as objects.py and items.py: flat fills, ink outlines, light
from the upper left; clues are drawn as marks, never as text."""

from .svg import Svg, polar, star_points
from . import palette as P
from .palette import mix, dark, light
from .kit import OL, OL_THIN, ground_shadow, panel, corner_screws, glow, tally, gear, frame, pips
from .items import item_sprites

# The kitchen's spice jars: lid colour and the tally scratched on the label.
JAR_COLOURS = {"red": (P.RED, P.RED_LIGHT), "green": (P.GREEN, P.GREEN_LIGHT),
               "blue": (P.BLUE, P.BLUE_LIGHT), "yellow": ("#c9a22c", "#f0d060")}
JAR_TALLY = {"red": 6, "green": 2, "blue": 8, "yellow": 5}
# The order the slate gives, left to right.
SLATE_ORDER = ("yellow", "blue", "red", "green")


# --- level 19: kitchen ----------------------------------------------------------------------------

def spice_shelf():
    """A wall plank on two iron brackets; jars stand on its top edge (24 px below the canvas top)."""
    s = Svg(640, 90)
    s.rect(8, 24, 624, 22, fill=P.WOOD_MID, rx=4, **OL)
    s.rect(12, 27, 616, 5, fill="#ffffff", op=0.15)
    s.rect(8, 40, 624, 6, fill=P.SHADOW, op=0.25)
    for x in (70, 570):
        s.path("M%d 46 L%d 84 L%d 46 Z" % (x - 10, x - 10, x + 30), fill=P.IRON, **OL_THIN)
    return s


def spice_jar(colour):
    """A glass jar with a coloured lid and a paper label with tally marks."""
    col, hi = JAR_COLOURS[colour]
    s = Svg(150, 190)
    ground_shadow(s, 75, 184, 60)
    s.rect(16, 50, 118, 134, fill="#cfe2de", op=0.55, rx=16, **OL)
    s.rect(22, 120, 106, 58, fill=mix(P.WOOD_LIGHT, "#7a3a20", 0.3), rx=10, op=0.9)   # the spice inside
    s.rect(24, 58, 10, 116, fill="#ffffff", op=0.35, rx=5)
    s.rect(22, 22, 106, 32, fill=col, rx=7, **OL)
    s.rect(27, 26, 96, 7, fill=hi, rx=3)
    s.rect(24, 70, 102, 70, fill=P.PAPER, rx=5, **OL_THIN)
    n = JAR_TALLY[colour]
    gap = 10
    width = (min(n, 4) - 1) * gap + 3 if n <= 5 else 4 * gap + 14 + (min(n - 5, 4) - 1) * gap + 3
    tally(s, 75 - width / 2 + (6 if n >= 5 else 0), 82, n, h=46, gap=gap, col=P.INK)
    return s


def recipe_slate(clean):
    """A chalk slate in a wooden frame. Floured: a white smear hides it. Clean: four chalk-ringed
    coloured dots in a row joined by arrows, the order the jars are read in."""
    s = Svg(300, 230)
    s.line(150, 4, 60, 40, stroke=P.INK, sw=3)
    s.line(150, 4, 240, 40, stroke=P.INK, sw=3)
    s.circle(150, 6, 6, fill=P.BRASS, **OL_THIN)
    s.rect(10, 36, 280, 186, fill=P.WOOD_MID, rx=8, **OL)
    s.rect(26, 52, 248, 154, fill="#283230", rx=4, **OL_THIN)
    if clean:
        for i, colour in enumerate(SLATE_ORDER):
            cx = 58 + i * 62
            s.circle(cx, 120, 22, fill=JAR_COLOURS[colour][0], stroke="#f0ead8", sw=4)
            s.circle(cx - 7, 113, 6, fill="#ffffff", op=0.35)
            if i < 3:
                s.line(cx + 26, 120, cx + 38, 120, stroke="#f0ead8", sw=4, lc="round")
                s.poly([(cx + 38, 113), (cx + 46, 120), (cx + 38, 127)], fill="#f0ead8")
        s.path("M40 178 Q150 166 260 180", stroke="#f0ead8", sw=3, op=0.6)
        s.path("M40 72 Q90 66 140 74", stroke="#f0ead8", sw=3, op=0.5)
    else:
        s.path("M30 90 Q90 50 170 70 Q250 60 270 110 Q280 170 200 190 Q120 206 60 186 Q24 160 30 90 Z",
               fill="#f4efe4", op=0.92)
        for (x, y, r) in ((80, 100, 26), (170, 140, 34), (230, 90, 20), (110, 170, 18)):
            s.circle(x, y, r, fill="#ffffff", op=0.6)
    return s


def sponge(s):
    with s.g(tf="rotate(-12 60 60)"):
        s.rect(20, 40, 80, 44, fill="#e8c64a", rx=10, **OL)
        s.rect(20, 70, 80, 14, fill="#4f8050", rx=6)
        s.rect(20, 40, 80, 44, rx=10, **OL)
        for (x, y) in ((36, 52), (56, 58), (76, 50), (46, 64), (86, 62)):
            s.circle(x, y, 3.5, fill="#b8962a")


def wet_sponge(s):
    sponge(s)
    for (x, y) in ((40, 96), (62, 104), (82, 94)):
        s.path("M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (x, y - 12, x + 6, y - 2, x, y + 4, x - 6, y - 2, x, y - 12),
               fill=P.WATER_LIGHT, **OL_THIN)


def water_jug(s):
    s.path("M36 22 L84 22 L80 36 Q100 60 92 104 L28 104 Q20 60 40 36 Z", fill=P.CREAM, **OL)
    s.path("M84 24 L98 18 L90 34", fill=P.CREAM, **OL_THIN)
    s.path("M86 44 Q112 52 96 84", stroke=P.INK, sw=10, lc="round")
    s.path("M86 44 Q112 52 96 84", stroke=P.CREAM, sw=5, lc="round")
    s.path("M32 60 L88 60 Q92 80 90 100 L30 100 Q28 80 32 60 Z", fill=P.BLUE_LIGHT, op=0.55)
    s.rect(30, 58, 60, 6, fill=P.BLUE, op=0.6)
    s.path("M40 40 Q34 60 36 92", stroke="#ffffff", sw=5, op=0.5, lc="round")


# --- level 20: observatory ------------------------------------------------------------------------

# The six star lamps, in a 3 x 2 grid (column, row); the chart marks four of them.
STAR_LAMPS = ((0, 0), (1, 0), (2, 0), (0, 1), (1, 1), (2, 1))
STAR_CHART_LIT = (0, 2, 4, 5)


def star_chart():
    """A parchment chart in a dark frame: six star places, four drawn as gold stars."""
    s = Svg(260, 210)
    frame(s, 5, 5, 250, 200, col=P.WOOD_DARK, t=14)
    s.rect(19, 19, 222, 172, fill=P.PAPER)
    s.rect(19, 19, 222, 172, fill=P.CREAM_DARK, op=0.3)
    for i, (c, r) in enumerate(STAR_LAMPS):
        cx, cy = 60 + c * 70, 72 + r * 68
        if i in STAR_CHART_LIT:
            s.poly(star_points(cx, cy, 24, 10, 5), fill="#e6b830", **OL_THIN)
        else:
            s.circle(cx, cy, 9, stroke=P.INK, sw=3, op=0.55)
    return s


def star_lamp(lit):
    s = Svg(110, 110)
    if lit:
        glow(s, 55, 55, 54, col=P.GLOW, op=0.8)
    s.circle(55, 55, 34, fill=P.IRON, **OL)
    s.poly(star_points(55, 55, 26, 11, 5), fill="#ffe890" if lit else "#5c5b64", **OL_THIN)
    if lit:
        s.circle(55, 55, 8, fill="#ffffff", op=0.8)
    return s


def star_panel():
    """The dark board the six star lamps sit in."""
    s = Svg(420, 290)
    s.rect(6, 6, 408, 278, fill=P.INDIGO_DEEP, rx=16, **OL)
    s.rect(16, 16, 388, 258, fill=P.INDIGO, rx=10, op=0.6)
    corner_screws(s, 40, 40, 380, 250, r=7)
    for (x, y) in ((120, 30), (300, 262), (210, 146), (60, 150), (360, 150)):
        s.circle(x, y, 2.5, fill=P.CREAM, op=0.6)
    return s


def constellation():
    """Bright lines drawn over the star panel when the chart's stars shine: from the ringed star,
    one leg per step of the vane, each with an arrowhead: east, north, west, south."""
    s = Svg(420, 290)
    # lamp centres in this canvas: columns x = 80, 210, 340; rows y = 80, 210
    pts = [(210, 210), (340, 210), (340, 80), (80, 80), (80, 200)]
    col = "#bfe8ff"
    s.circle(210, 210, 46, stroke=col, sw=5)
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        s.line(x0, y0, x1, y1, stroke=col, sw=6, lc="round", op=0.9)
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        dx, dy = (x1 > x0) - (x1 < x0), (y1 > y0) - (y1 < y0)
        tip = (mx + 14 * dx, my + 14 * dy)
        s.poly([tip, (mx - 10 * dx + 12 * dy, my - 10 * dy + 12 * dx),
                (mx - 10 * dx - 12 * dy, my - 10 * dy - 12 * dx)], fill=col)
    x, y = pts[-1]
    s.poly([(x, y + 18), (x - 13, y - 2), (x + 13, y - 2)], fill=col)
    return s


def wind_vane(fitted):
    """A weather vane on a stand: a cross of arms, a red-tipped arm for north; fitted, an arrow
    turns on top of it."""
    s = Svg(240, 300)
    ground_shadow(s, 120, 292, 70)
    s.rect(70, 262, 100, 30, fill=P.WOOD_DARK, rx=6, **OL)
    s.rect(112, 110, 16, 156, fill=P.IRON, **OL_THIN)
    s.line(40, 150, 200, 150, stroke=P.INK, sw=12, lc="round")
    s.line(40, 150, 200, 150, stroke=P.BRASS, sw=6, lc="round")
    s.line(120, 120, 120, 200, stroke=P.INK, sw=10, lc="round")
    s.line(120, 120, 120, 200, stroke=P.BRASS, sw=5, lc="round")
    s.poly([(120, 96), (108, 124), (132, 124)], fill=P.RED, **OL_THIN)
    for (x, y) in ((40, 150), (200, 150), (120, 200)):
        s.circle(x, y, 9, fill=P.BRASS_LIGHT, **OL_THIN)
    s.circle(120, 150, 14, fill=P.BRASS_DARK, **OL_THIN)
    if fitted:
        s.line(120, 150, 120, 40, stroke=P.INK, sw=6)
        _vane_arrow_shape(s, 120, 40, 1.0)
    else:
        s.circle(120, 150, 5, fill=P.INK)
    return s


def _vane_arrow_shape(s, cx, cy, k):
    s.poly([(cx - 90 * k, cy - 6 * k), (cx + 50 * k, cy - 6 * k), (cx + 50 * k, cy - 18 * k),
            (cx + 92 * k, cy), (cx + 50 * k, cy + 18 * k), (cx + 50 * k, cy + 6 * k),
            (cx - 90 * k, cy + 6 * k)], fill=P.IRON_LIGHT, **OL_THIN)
    s.poly([(cx - 94 * k, cy - 26 * k), (cx - 60 * k, cy - 6 * k), (cx - 60 * k, cy + 6 * k),
            (cx - 94 * k, cy + 26 * k), (cx - 74 * k, cy)], fill=P.COPPER, **OL_THIN)
    s.circle(cx, cy, 7 * k, fill=P.BRASS, **OL_THIN)


def vane_arrow(s):
    with s.g(tf="rotate(-30 60 60)"):
        _vane_arrow_shape(s, 62, 60, 0.55)


# --- level 21: train compartment ------------------------------------------------------------------

# The ticket's punch holes, one per column: 2 top, 1 middle, 0 bottom (the suitcase's pins).
TICKET_HOLES = (0, 2, 1, 0)


def suitcase(open_):
    s = Svg(280, 200)
    ground_shadow(s, 140, 194, 120)
    col = "#7a3a30"
    if open_:
        s.path("M26 98 L40 18 L240 18 L254 98 Z", fill=dark(col, 0.2), **OL)
        s.path("M44 92 L54 30 L226 30 L236 92 Z", fill="#d8c8a0")
    panel(s, 20, 90, 240, 100, col, rx=14)
    if open_:
        s.rect(30, 90, 220, 14, fill=P.INK)
    else:
        s.path("M110 90 L110 72 Q140 56 170 72 L170 90", stroke=P.INK, sw=12, lc="round")
        s.path("M110 90 L110 72 Q140 56 170 72 L170 90", stroke=P.WOOD_LIGHT, sw=6, lc="round")
    for x in (60, 220):
        s.rect(x - 8, 90, 16, 100, fill=P.WOOD_DARK, op=0.5)
    s.rect(112, 98, 56, 34, fill=P.BRASS, rx=5, **OL_THIN)
    for i in range(4):
        s.rect(118 + i * 12, 104, 8, 22, fill=P.BRASS_DARK if not open_ else P.BRASS_LIGHT, rx=2)
    return s


def coat():
    """A long coat on a peg, a ticket pocket on its front."""
    s = Svg(210, 340)
    col = "#4a5a6e"
    s.circle(105, 16, 12, fill=P.BRASS, **OL_THIN)
    s.path("M105 24 L60 50 Q30 60 28 110 L20 320 L190 320 L182 110 Q180 60 150 50 Z", fill=col, **OL)
    s.path("M105 24 L76 60 L105 150 L134 60 Z", fill=dark(col, 0.25), **OL_THIN)
    s.line(105, 150, 105 + 0, 320, stroke=dark(col, 0.35), sw=4)
    for y in (180, 230, 280):
        s.circle(118, y, 6, fill=P.BRASS, **OL_THIN)
    s.rect(36, 210, 54, 40, fill=dark(col, 0.15), rx=4, **OL_THIN)
    s.rect(40, 196, 46, 24, fill=P.CREAM, rx=2, **OL_THIN)
    s.path("M40 70 Q34 120 40 300", stroke="#ffffff", sw=6, op=0.15, lc="round")
    return s


def train_ticket():
    """A card ticket: four columns of three hole places, one punched through in each."""
    s = Svg(240, 150)
    s.rect(8, 8, 224, 134, fill="#e9dca8", rx=10, **OL)
    s.rect(8, 8, 224, 26, fill=P.RED, rx=10)
    s.rect(8, 24, 224, 10, fill=P.RED)
    s.rect(8, 8, 224, 134, rx=10, **OL)
    for i, h in enumerate(TICKET_HOLES):
        x = 50 + i * 47
        for level in range(3):
            y = 124 - level * 36
            if level == h:
                s.circle(x, y, 11, fill=P.INK)
            else:
                s.circle(x, y, 8, stroke=dark("#e9dca8", 0.35), sw=3)
    return s


def latch_panel(open_):
    s = Svg(170, 220)
    panel(s, 10, 10, 150, 200, P.IRON_LIGHT, rx=8)
    if open_:
        s.rect(24, 24, 122, 172, fill="#1a1c20", rx=4, **OL_THIN)
        s.poly([(10, 10), (-0, 30), (0, 200), (10, 210)], fill=P.SILVER_DARK)
    else:
        s.rect(24, 24, 122, 172, fill=mix(P.IRON_LIGHT, "#ffffff", 0.08), rx=4, **OL_THIN)
        corner_screws(s, 36, 36, 134, 184, r=7)
        s.poly([(85, 70), (115, 130), (55, 130)], fill="#e0b030", **OL_THIN)
        s.rect(82, 88, 6, 22, fill=P.INK)
        s.circle(85, 118, 4, fill=P.INK)
    return s


def door_handle():
    """A brass pull fitted on the compartment door's leaf."""
    s = Svg(90, 160)
    s.rect(22, 10, 46, 140, fill=P.BRASS_DARK, rx=12, **OL)
    s.rect(32, 26, 26, 108, fill=P.INK, rx=8)
    s.rect(36, 30, 18, 100, fill=P.BRASS, rx=6)
    s.rect(38, 34, 5, 90, fill="#ffffff", op=0.4, rx=2)
    return s


def compartment_handle(s):
    with s.g(tf="rotate(35 60 60)"):
        s.rect(42, 10, 36, 100, fill=P.BRASS_DARK, rx=10, **OL)
        s.rect(50, 22, 20, 76, fill=P.INK, rx=6)
        s.rect(53, 25, 14, 70, fill=P.BRASS, rx=4)
        s.rect(55, 28, 4, 60, fill="#ffffff", op=0.4, rx=2)


# --- level 22: clock tower --------------------------------------------------------------------------

def clock_glass(open_):
    """The tower's clock behind a hinged glass door: a face of three rings with a mark each."""
    s = Svg(320, 320)
    cx, cy = 160, 160
    s.circle(cx, cy, 150, fill=P.WOOD_DARK, **OL)
    s.circle(cx, cy, 132, fill=P.CREAM, **OL_THIN)
    for r, col in ((118, P.BRASS), (86, P.BRASS_LIGHT), (54, P.BRASS)):
        s.circle(cx, cy, r, fill=col, **OL_THIN)
    for k, (r, a) in enumerate(((102, 0), (70, 90), (38, 180))):
        x, y = polar(cx, cy, r, a - 90)
        s.circle(x, y, 8, fill=P.RED, **OL_THIN)
    for k in range(12):
        x0, y0 = polar(cx, cy, 124, k * 30)
        x1, y1 = polar(cx, cy, 131, k * 30)
        s.line(x0, y0, x1, y1, stroke=P.INK, sw=4)
    s.poly([(cx - 10, 6), (cx + 10, 6), (cx, 26)], fill=P.RED, **OL_THIN)
    s.circle(cx, cy, 12, fill=P.INK)
    if open_:
        s.ellipse(24, cy, 22, 140, fill="#cfe6ee", op=0.35, stroke=P.INK, sw=3)
    else:
        s.circle(cx, cy, 138, fill="#cfe6ee", op=0.3)
        s.path("M70 90 Q110 50 170 44", stroke="#ffffff", sw=12, op=0.5, lc="round")
        s.circle(cx, cy, 138, stroke=P.BRASS_DARK, sw=8)
        s.rect(296, 146, 18, 28, fill=P.BRASS, rx=4, **OL_THIN)
        s.circle(305, 160, 4, fill=P.INK)
    return s


def vice(open_):
    """A rusty bench vice; oiled, its jaws open on the gear wheel they held."""
    s = Svg(260, 200)
    ground_shadow(s, 130, 192, 110)
    iron = "#5a4a44" if not open_ else P.IRON_LIGHT
    rust = "#9a4a22"
    s.rect(40, 150, 180, 40, fill=P.IRON, rx=6, **OL)
    gap = 56 if open_ else 8
    s.rect(60, 60, 60, 96, fill=iron, rx=6, **OL)
    s.rect(120 + gap, 60, 60, 96, fill=iron, rx=6, **OL)
    s.rect(50, 50, 74, 20, fill=P.SILVER_DARK, rx=3, **OL_THIN)
    s.rect(116 + gap, 50, 74, 20, fill=P.SILVER_DARK, rx=3, **OL_THIN)
    s.line(180 + gap, 108, 250, 108, stroke=P.INK, sw=12, lc="round")
    s.line(180 + gap, 108, 250, 108, stroke=P.SILVER, sw=6, lc="round")
    s.line(240, 80, 240, 136, stroke=P.INK, sw=10, lc="round")
    s.line(240, 80, 240, 136, stroke=P.SILVER, sw=5, lc="round")
    if not open_:
        for (x, y, r) in ((80, 90, 10), (100, 130, 7), (150, 80, 9), (160, 136, 8), (214, 108, 6)):
            s.circle(x, y, r, fill=rust, op=0.8)
    return s


def works_plate():
    """The clock's works on a wall plate: the seats of three wheels, the upper right one empty until
    the wheel on its axle is fitted (the wheels are objects of their own, so that they turn)."""
    s = Svg(340, 340)
    s.rect(10, 10, 320, 320, fill=P.IRON, rx=18, **OL)
    s.rect(22, 22, 296, 296, fill=P.IRON_LIGHT, rx=12, op=0.5)
    corner_screws(s, 34, 34, 306, 306, r=8)
    for (x, y) in ((96, 96), (240, 240)):
        s.circle(x, y, 12, fill=P.INK)
    s.circle(226, 104, 14, fill=P.INK)
    s.circle(226, 104, 48, stroke=P.INK, sw=3, op=0.35)
    return s


def works_wheel(r, teeth, col):
    """One wheel of the works, centred in its square canvas so that it turns about its centre."""
    size = 2 * r + 12
    s = Svg(size, size)
    gear(s, size / 2, size / 2, r, teeth, col=col)
    return s


def tower_gear_wheel(s):
    gear(s, 60, 60, 50, 11, col=P.BRASS_LIGHT, hole=0.32)


def tower_axle(s):
    with s.g(tf="rotate(-40 60 60)"):
        s.rect(52, 6, 16, 108, fill=P.SILVER, rx=5, **OL)
        s.rect(48, 20, 24, 10, fill=P.SILVER_DARK, rx=3, **OL_THIN)
        s.rect(55, 10, 4, 98, fill="#ffffff", op=0.45, rx=2)


def tower_gear_axle(s):
    with s.g(tf="rotate(-40 60 60)"):
        s.rect(53, 4, 14, 112, fill=P.SILVER, rx=5, **OL)
    gear(s, 60, 60, 44, 11, col=P.BRASS_LIGHT, hole=0.3)


def grease_tin(s):
    """A small round tin of clock oil, its lid off and leaning on it."""
    s.ellipse(70, 100, 40, 10, fill=P.SHADOW, op=0.3)
    s.rect(34, 56, 72, 44, fill=P.RED, **OL)
    s.ellipse(70, 56, 36, 10, fill="#3a2a10", **OL_THIN)
    s.ellipse(70, 57, 28, 6, fill="#c8a040")
    s.rect(34, 70, 72, 14, fill=P.CREAM_DARK)
    s.rect(34, 56, 72, 44, **OL)
    s.rect(40, 62, 8, 34, fill="#ffffff", op=0.3)
    with s.g(tf="rotate(-35 34 50)"):
        s.ellipse(34, 50, 30, 9, fill=P.SILVER, **OL_THIN)
        s.ellipse(34, 48, 22, 5, fill=P.SILVER_LIGHT)


# --- level 23: cellar -------------------------------------------------------------------------------

# The chalked dominoes, left to right: the strongbox's code.
DOMINOES = ((3, 5), (1, 4))


def chalk_dominoes():
    s = Svg(330, 200)
    chalk = "#e8e4d8"
    for i, (a, b) in enumerate(DOMINOES):
        x = 20 + i * 160
        s.rect(x, 40, 130, 70, stroke=chalk, sw=5, rx=10)
        s.line(x + 65, 46, x + 65, 104, stroke=chalk, sw=4)
        pips(s, x + 33, 75, a, 56, col=chalk)
        pips(s, x + 97, 75, b, 56, col=chalk)
    s.path("M30 150 Q160 130 300 152", stroke=chalk, sw=4, op=0.6)
    s.poly([(300, 152), (284, 142), (286, 160)], fill=chalk, op=0.6)
    return s


def sack_cloth():
    """A sack nailed over a patch of wall."""
    s = Svg(360, 240)
    col = "#8a7450"
    s.path("M10 20 Q180 6 350 20 L340 226 Q180 236 20 226 Z", fill=col, **OL)
    for x in range(40, 340, 26):
        s.line(x, 24, x - 6, 222, stroke=dark(col, 0.2), sw=2, op=0.6)
    for (x, y) in ((24, 24), (336, 24)):
        s.circle(x, y, 7, fill=P.IRON, **OL_THIN)
    s.path("M40 200 Q120 170 200 210", stroke=dark(col, 0.3), sw=4)
    return s


# ----------------------------------------------------------------------------------------------------

ITEMS = {
    "sponge": (sponge, 110), "wet_sponge": (wet_sponge, 110), "water_jug": (water_jug, 130),
    "vane_arrow": (vane_arrow, 130), "compartment_handle": (compartment_handle, 120),
    "tower_gear_wheel": (tower_gear_wheel, 120), "tower_axle": (tower_axle, 120),
    "tower_gear_axle": (tower_gear_axle, 130), "grease_tin": (grease_tin, 110),
}


def all_sprites():
    o = {}
    o.update(item_sprites(ITEMS))
    o["Objects/spice_shelf"] = spice_shelf()
    for colour in JAR_COLOURS:
        o["Objects/spice_jar_" + colour] = spice_jar(colour)
    o["Objects/recipe_slate_floured"] = recipe_slate(False)
    o["Objects/recipe_slate_clean"] = recipe_slate(True)
    o["Objects/star_chart"] = star_chart()
    o["Objects/star_lamp_off"] = star_lamp(False)
    o["Objects/star_lamp_on"] = star_lamp(True)
    o["Objects/star_panel"] = star_panel()
    o["Objects/constellation"] = constellation()
    o["Objects/wind_vane_bare"] = wind_vane(False)
    o["Objects/wind_vane"] = wind_vane(True)
    o["Objects/suitcase_closed"] = suitcase(False)
    o["Objects/suitcase_open"] = suitcase(True)
    o["Objects/coat"] = coat()
    o["Objects/train_ticket"] = train_ticket()
    o["Objects/latch_panel_closed"] = latch_panel(False)
    o["Objects/latch_panel_open"] = latch_panel(True)
    o["Objects/door_handle"] = door_handle()
    o["Objects/clock_glass_closed"] = clock_glass(False)
    o["Objects/clock_glass_open"] = clock_glass(True)
    o["Objects/vice_closed"] = vice(False)
    o["Objects/vice_open"] = vice(True)
    o["Objects/works_plate"] = works_plate()
    o["Objects/works_wheel_brass"] = works_wheel(70, 14, P.BRASS)
    o["Objects/works_wheel_copper"] = works_wheel(76, 16, P.COPPER)
    o["Objects/works_wheel_small"] = works_wheel(52, 11, P.BRASS_LIGHT)
    o["Objects/chalk_dominoes"] = chalk_dominoes()
    o["Objects/sack_cloth"] = sack_cloth()
    return o
