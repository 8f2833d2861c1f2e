"""Props, things and icons of the late rooms (levels 25 to 30): the ship's bells, the crypt's
reliquary, the lighthouse chart, the engine room's pistons, the music room's organ and the vault.

Same style as objects.py and items.py: flat warm colours, dark ink outlines on everything the
player touches, light from the upper left, no text (counts are drawn as pips or strokes)."""

from .svg import Svg, polar, gear_points
from . import palette as P
from .palette import dark, light
from .kit import OL, OL_THIN, ground_shadow, panel, screw, corner_screws, spoked_wheel, keyhole_shape, pips, tally, frame
from .items import item_sprites


# --- ship's cabin: the bells -------------------------------------------------------------

BELL_COUNT = 5
# The order the log gives: bell i (left to right) is struck at position LOG_ORDER[i].
LOG_ORDER = (2, 4, 1, 5, 3)


def ship_bell():
    """A brass ship's bell hanging from its bracket, clapper below the lip."""
    s = Svg(110, 140)
    s.rect(47, 4, 16, 18, fill=P.IRON, rx=3, **OL_THIN)
    s.path("M30 30 Q30 22 55 20 Q80 22 80 30 L84 92 Q88 104 100 110 L10 110 Q22 104 26 92 Z",
           fill=P.BRASS, **OL)
    s.path("M36 34 Q40 28 52 27 L46 100 L30 100 Q34 92 36 80 Z", fill="#ffffff", op=0.25)
    s.rect(10, 104, 90, 10, fill=P.BRASS_DARK, rx=4, **OL_THIN)
    s.line(55, 112, 55, 118, stroke=P.INK, sw=4)
    s.circle(55, 124, 9, fill=P.IRON_LIGHT, **OL_THIN)
    return s


def bell_rack(hung):
    """The oak beam the five bells hang from, with an empty striker hook at its right end
    (a pale outline of the mallet painted behind it); hung: the mallet sits on the hook."""
    s = Svg(820, 200)
    s.rect(10, 20, 800, 34, fill=P.WOOD, rx=6, **OL)
    s.rect(14, 24, 792, 7, fill="#ffffff", op=0.15)
    for x in (30, 790):
        s.rect(x - 14, 10, 28, 54, fill=P.WOOD_DARK, rx=4, **OL_THIN)
        screw(s, x, 37, 6, P.BRASS)
    for i in range(BELL_COUNT):
        x = 70 + i * 120
        s.rect(x - 6, 52, 12, 14, fill=P.IRON, **OL_THIN)
    # striker hook at the right end and the mallet's painted outline
    hx = 740
    if not hung:
        s.path("M%d 148 L%d 72 L%d 72 L%d 148 L%d 148 L%d 182 L%d 182 L%d 148 L%d 148" % (
            hx - 6, hx - 6, hx + 6, hx + 6, hx + 34, hx + 34, hx - 34, hx - 34, hx - 7),
            stroke=P.CREAM_DARK, sw=3, op=0.7, dash="8 6")
    s.path("M%d 54 L%d 70 Q%d 84 %d 76" % (hx, hx, hx + 14, hx + 16), stroke=P.INK, sw=9, lc="round")
    s.path("M%d 54 L%d 70 Q%d 84 %d 76" % (hx, hx, hx + 14, hx + 16), stroke=P.IRON_LIGHT, sw=5, lc="round")
    if hung:
        s.rect(hx - 6, 70, 12, 82, fill=P.WOOD_LIGHT, rx=5, **OL)
        s.rect(hx - 34, 148, 68, 34, fill=P.CREAM_DARK, rx=8, **OL)
        s.rect(hx - 30, 152, 60, 6, fill="#ffffff", op=0.3)
    return s


def ship_log(open_):
    """The captain's log, lying in the chest; open: the page sketches the bell rack with the
    number of strokes under each bell (its turn in the order)."""
    s = Svg(300, 190)
    if not open_:
        s.rect(60, 40, 180, 130, fill=P.BURGUNDY, rx=8, **OL)
        s.rect(66, 46, 168, 8, fill="#ffffff", op=0.15)
        s.rect(60, 150, 180, 14, fill=P.CREAM, **OL_THIN)
        s.rect(136, 60, 28, 90, fill=P.BRASS, rx=4, **OL_THIN)
        s.circle(150, 100, 8, fill=P.BRASS_LIGHT, **OL_THIN)
        return s
    # the log lies open at its last page: a cover edge behind one wide page
    s.rect(10, 20, 280, 164, fill=P.BURGUNDY, rx=8, **OL)
    s.rect(20, 28, 260, 148, fill=P.PAPER, rx=4, **OL_THIN)
    for x in range(40, 270, 30):
        s.circle(x, 28, 5, fill=P.SILVER_DARK, **OL_THIN)
    # the bell rack, five bells, and under each bell as many red strokes
    # as its turn in the order
    s.line(30, 46, 270, 46, stroke=P.INK, sw=5, lc="round")
    for i in range(BELL_COUNT):
        x = 46 + i * 52
        s.line(x, 46, x, 52, stroke=P.INK, sw=3)
        s.path("M%d 54 Q%d 48 %d 54 L%d 80 L%d 80 Z" % (x - 9, x, x + 9, x + 13, x - 13), fill=P.BRASS,
               stroke=P.INK, sw=3, lj="round")
        for k in range(LOG_ORDER[i]):
            s.line(x - 10, 96 + k * 15, x + 10, 92 + k * 15, stroke=P.RED, sw=5, lc="round")
    return s


def barrel(open_):
    """A barrel with iron hoops; closed: an iron strap over its lid held by a small padlock at the
    front; open: the lid off, leaning at its foot, the strap hanging loose."""
    s = Svg(170, 200)
    ground_shadow(s, 85, 190, 78)
    s.path("M22 40 Q10 110 22 182 L148 182 Q160 110 148 40 Z", fill=P.WOOD_MID, **OL)
    for x in (50, 85, 120):
        s.path("M%d 42 Q%d 110 %d 180" % (x, x + (x - 85) * 0.15, x), stroke=dark(P.WOOD_MID, 0.3), sw=3)
    for y in (62, 160):
        s.path("M16 %d Q85 %d 154 %d" % (y, y + 8, y), stroke=P.INK, sw=12)
        s.path("M16 %d Q85 %d 154 %d" % (y, y + 8, y), stroke=P.IRON_LIGHT, sw=7)
    if open_:
        s.ellipse(85, 40, 64, 16, fill="#2a1c12", **OL)
        s.ellipse(85, 44, 52, 10, fill="#3a2a18")
        s.ellipse(150, 176, 18, 8, fill=P.WOOD_LIGHT, **OL_THIN)
        s.path("M85 40 L96 60 L92 100", stroke=P.INK, sw=9, lc="round", fill="none")
        s.path("M85 40 L96 60 L92 100", stroke=P.IRON_LIGHT, sw=5, lc="round", fill="none")
    else:
        s.ellipse(85, 40, 64, 16, fill=P.WOOD_LIGHT, **OL)
        s.line(40, 40, 130, 40, stroke=dark(P.WOOD_LIGHT, 0.3), sw=3)
        s.rect(77, 26, 16, 70, fill=P.IRON, rx=3, **OL_THIN)
        s.path("M76 100 L76 90 Q85 78 94 90 L94 100", stroke=P.INK, sw=7, fill="none")
        s.path("M76 100 L76 90 Q85 78 94 90 L94 100", stroke=P.SILVER, sw=3, fill="none")
        panel(s, 68, 98, 34, 30, P.BRASS, rx=6)
        keyhole_shape(s, 85, 110, 6)
    return s


def sea_chest(open_):
    """A sailor's sea chest with rope beckets and a plain iron hasp (no lock); open: the lid
    thrown back, the dark inside."""
    s = Svg(260, 250)
    ground_shadow(s, 130, 240, 120)
    body = "#5e7a8a"
    if open_:
        s.rect(24, 40, 212, 92, fill=dark(body, 0.25), rx=6, **OL)
        s.rect(36, 50, 188, 74, fill=light(body, 0.05), rx=4, **OL_THIN)
    else:
        s.path("M18 132 L18 104 Q130 70 242 104 L242 132 Z", fill=light(body, 0.1), **OL)
        s.path("M26 108 Q130 80 234 108", stroke="#ffffff", sw=4, op=0.2, fill="none")
    panel(s, 18, 128, 224, 106, body)
    if open_:
        s.rect(26, 128, 208, 16, fill=P.INK)
    for x in (26, 234):
        s.rect(x - 8, 128, 16, 106, fill=P.BRASS, **OL_THIN)
    # rope beckets at the ends
    for x in (8, 252):
        s.path("M%d 160 Q%d 190 %d 200" % (x, x + (12 if x < 130 else -12), x), stroke=P.INK, sw=9, fill="none",
               lc="round")
        s.path("M%d 160 Q%d 190 %d 200" % (x, x + (12 if x < 130 else -12), x), stroke="#d8c49a", sw=5, fill="none",
               lc="round")
    # the hasp: a hinged iron strap over a staple, no keyhole
    if not open_:
        s.rect(120, 104, 20, 46, fill=P.IRON, rx=4, **OL_THIN)
    s.rect(116, 146, 28, 14, fill=P.IRON_LIGHT, rx=4, **OL_THIN)
    return s


def door_bar(slot):
    """The iron bar that bars the cabin door, in its two brackets."""
    s = Svg(420, 80)
    s.rect(8, 25, 404, 30, fill=P.IRON, rx=6, **OL)
    s.rect(12, 29, 396, 6, fill="#ffffff", op=0.2)
    for x in (60, 360):
        s.rect(x - 18, 10, 36, 60, fill=P.IRON_LIGHT if slot else P.IRON, rx=4, **OL_THIN)
        screw(s, x, 22, 5)
        screw(s, x, 58, 5)
    return s


def wall_hook():
    """A brass cup hook screwed into the wall, for a key to hang from."""
    s = Svg(80, 80)
    s.circle(40, 16, 12, fill=P.BRASS_DARK, **OL_THIN)
    s.path("M40 18 L40 48 Q40 66 56 64 Q66 60 64 48", stroke=P.INK, sw=10, lc="round")
    s.path("M40 18 L40 48 Q40 66 56 64 Q66 60 64 48", stroke=P.BRASS, sw=5, lc="round")
    return s


# --- crypt: the reliquary ----------------------------------------------------------------

MOSAIC = ((P.RED, P.CREAM, P.BLUE, P.BRASS_LIGHT), (P.BRASS_LIGHT, P.RED, P.CREAM, P.BLUE),
          (P.BLUE, P.BRASS_LIGHT, P.RED, P.CREAM))


def wall_slab(open_):
    """A loose stone slab in the crypt wall, cracked round its edge; open: prised out, the
    dark cavity behind and the slab leaning below it."""
    s = Svg(200, 200)
    if open_:
        s.rect(30, 30, 140, 120, fill="#17120f", rx=6, **OL)
        s.rect(40, 40, 120, 16, fill=P.SHADOW, op=0.6)
        s.poly([(26, 150), (170, 150), (176, 196), (20, 196)], fill=P.STONE, **OL_THIN)
        s.line(30, 160, 166, 160, stroke="#ffffff", sw=3, op=0.15)
    else:
        s.rect(30, 30, 140, 120, fill=P.STONE_LIGHT, rx=6, **OL)
        s.rect(36, 36, 128, 10, fill="#ffffff", op=0.15)
        s.path("M52 30 L62 60 L54 84", stroke=P.INK, sw=3, op=0.6)
        s.path("M170 96 L146 110 L150 138", stroke=P.INK, sw=3, op=0.6)
        s.path("M30 120 L56 128", stroke=P.INK, sw=3, op=0.6)
        for (x, y) in ((46, 46), (154, 46), (46, 134), (154, 134)):
            s.circle(x, y, 3, fill=P.STONE_DARK)
    return s


def skull(turned):
    """An old skull on the ledge; turned: rolled onto its side, a small key lies where it sat."""
    s = Svg(150, 130)
    ground_shadow(s, 75, 122, 56)
    bone = "#e8dcc0"
    with s.g(tf="rotate(-70 75 80)" if turned else None):
        s.path("M30 70 Q28 20 75 16 Q122 20 120 70 Q120 88 104 94 L104 112 L46 112 L46 94 Q30 88 30 70 Z",
               fill=bone, **OL)
        s.path("M40 50 Q48 26 74 24", stroke="#ffffff", sw=5, op=0.5, lc="round")
        s.ellipse(56, 66, 14, 16, fill=P.INK)
        s.ellipse(94, 66, 14, 16, fill=P.INK)
        s.poly([(75, 80), (68, 94), (82, 94)], fill=P.INK)
        for x in (56, 68, 80, 92):
            s.line(x, 100, x, 112, stroke=P.INK, sw=3)
    return s


def reliquary(state):
    """A stone reliquary with a mosaic lid of coloured tiles. gap: one tile missing; whole: the
    tiles in place but jumbled; open: the lid slid back, the dark inside."""
    s = Svg(300, 220)
    ground_shadow(s, 150, 212, 140)
    panel(s, 20, 96, 260, 110, P.STONE, rx=6)
    for x in (60, 150, 240):
        s.rect(x - 22, 124, 44, 58, fill=P.STONE_DARK, rx=20, **OL_THIN)
    if state == "open":
        s.poly([(20, 96), (280, 96), (266, 70), (34, 70)], fill="#17120f", **OL)
        s.poly([(60, 66), (300, 40), (296, 62), (64, 88)], fill=P.STONE_LIGHT, **OL_THIN)
        return s
    s.poly([(10, 100), (290, 100), (272, 40), (28, 40)], fill=P.STONE_LIGHT, **OL)
    # the mosaic: three rows of four tiles in perspective
    rows = 3
    for r in range(rows):
        y0, y1 = 48 + r * 16, 48 + (r + 1) * 16
        def xat(y, k):
            left = 28 + (y - 40) * (10 - 28) / 60 + 14
            right = 272 + (y - 40) * (290 - 272) / 60 - 14
            return left + (right - left) * k / 4
        for c in range(4):
            col = MOSAIC[r][c] if state == "gap" else MOSAIC[(r + c) % 3][(c * 3 + r) % 4]
            if state == "gap" and (r, c) == (1, 2):
                col = "#17120f"
            s.poly([(xat(y0, c), y0), (xat(y0, c + 1), y0), (xat(y1, c + 1), y1), (xat(y1, c), y1)],
                   fill=col, stroke=P.INK, sw=2)
    return s


def grille(_=None):
    """The iron grille clamped over the reliquary, held by a padlock."""
    s = Svg(300, 220)
    for x in range(30, 290, 30):
        s.line(x, 34, x, 206, stroke=P.INK, sw=10)
        s.line(x, 34, x, 206, stroke=P.IRON_LIGHT, sw=5)
    for y in (36, 120, 204):
        s.rect(14, y - 7, 272, 14, fill=P.IRON, rx=4, **OL_THIN)
    s.path("M132 132 L132 110 Q150 92 168 110 L168 132", stroke=P.INK, sw=12, lc="round")
    s.path("M132 132 L132 110 Q150 92 168 110 L168 132", stroke=P.SILVER, sw=6, lc="round")
    panel(s, 122, 128, 56, 48, P.BRASS, rx=8)
    keyhole_shape(s, 150, 148, 9)
    return s


def mosaic_tile(s):
    """A loose square mosaic tile, bright enamel in a stone bed."""
    with s.g(tf="rotate(-12 60 60)"):
        s.rect(24, 24, 72, 72, fill=P.STONE_DARK, rx=6, **OL)
        s.rect(32, 32, 56, 56, fill=P.RED, rx=3, **OL_THIN)
        s.rect(36, 36, 48, 10, fill="#ffffff", op=0.3)


# --- lighthouse: the chart and the lens --------------------------------------------------

# The course drawn on the chart, leg by leg from the lighthouse: east, north, west, south, east.
COURSE = ((50, 170), (170, 170), (170, 52), (72, 52), (72, 118), (130, 118))


def wall_locker(open_):
    """A small oilskin locker on the wall, painted lighthouse red; open: door swung left, a
    hook inside."""
    s = Svg(180, 200)
    panel(s, 16, 16, 148, 170, dark(P.RED, 0.1), rx=6)
    if open_:
        s.rect(30, 30, 120, 142, fill="#1c1410", rx=4, **OL_THIN)
        s.poly([(18, 18), (4, 32), (4, 174), (18, 184)], fill=P.RED, **OL_THIN)
        s.path("M90 44 L90 60 Q90 70 100 68", stroke=P.BRASS, sw=5, lc="round")
    else:
        s.rect(28, 28, 124, 146, fill=P.RED, rx=4, **OL_THIN)
        s.rect(32, 32, 116, 8, fill="#ffffff", op=0.2)
        for y in (70, 110, 150):
            s.line(44, y, 136, y, stroke=dark(P.RED, 0.3), sw=4)
        s.rect(132, 92, 12, 30, fill=P.BRASS, rx=4, **OL_THIN)
    return s


def chart_frame(hung):
    """A wooden frame on the wall; empty: bare board and four pins; hung: the sea chart in it,
    with a compass rose (north up) and the course from the lighthouse in dashes and arrows."""
    s = Svg(260, 230)
    frame(s, 6, 6, 248, 218, P.WOOD_MID, 16)
    if not hung:
        s.rect(22, 22, 216, 186, fill=P.WOOD_DARK)
        for (x, y) in ((34, 34), (226, 34), (34, 196), (226, 196)):
            s.circle(x, y, 5, fill=P.RED, **OL_THIN)
        return s
    s.rect(22, 22, 216, 186, fill="#cfe0dc")
    s.path("M22 22 L110 22 Q96 40 70 36 Q40 30 22 46 Z", fill="#d8c49a", stroke=P.INK, sw=2)
    s.path("M238 150 Q210 160 206 190 L206 208 L238 208 Z", fill="#d8c49a", stroke=P.INK, sw=2)
    # compass rose, north up (red)
    cx, cy = 210, 56
    s.poly([(cx, cy - 22), (cx + 6, cy), (cx, cy + 22), (cx - 6, cy)], fill=P.CREAM, stroke=P.INK, sw=2)
    s.poly([(cx, cy - 22), (cx + 6, cy), (cx - 6, cy)], fill=P.RED, stroke=P.INK, sw=2)
    s.poly([(cx - 22, cy), (cx, cy - 6), (cx + 22, cy), (cx, cy + 6)], fill=P.CREAM, stroke=P.INK, sw=2)
    # the lighthouse where the course starts
    x0, y0 = COURSE[0]
    s.poly([(x0 - 8, y0 + 12), (x0 + 8, y0 + 12), (x0 + 4, y0 - 16), (x0 - 4, y0 - 16)], fill=P.CREAM, stroke=P.INK, sw=2)
    s.rect(x0 - 8, y0 - 4, 16, 5, fill=P.RED)
    s.circle(x0, y0 - 19, 5, fill=P.GLOW, stroke=P.INK, sw=2)
    pts = list(COURSE)
    for (a, b) in zip(pts, pts[1:]):
        s.line(a[0], a[1], b[0], b[1], stroke=P.RED, sw=4, lc="round", dash="10 7")
        # an arrowhead at each leg's middle, pointing along it
        mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        dx = (b[0] > a[0]) - (b[0] < a[0])
        dy = (b[1] > a[1]) - (b[1] < a[1])
        tip = (mx + dx * 9, my + dy * 9)
        l1 = (mx - dx * 5 - dy * 8, my - dy * 5 - dx * 8)
        l2 = (mx - dx * 5 + dy * 8, my - dy * 5 + dx * 8)
        s.poly([tip, l1, l2], fill=P.RED, stroke=P.INK, sw=2)
    ex, ey = COURSE[-1]
    s.line(ex - 8, ey - 8, ex + 8, ey + 8, stroke=P.INK, sw=5, lc="round")
    s.line(ex - 8, ey + 8, ex + 8, ey - 8, stroke=P.INK, sw=5, lc="round")
    return s


def lens_pedestal(lit):
    """The lighthouse's great lens on its brass pedestal, a compass dial set in the base;
    lit: the lamp burns inside and the base's hatch stands open."""
    s = Svg(260, 330)
    ground_shadow(s, 130, 320, 110)
    panel(s, 40, 200, 180, 116, P.BRASS_DARK, rx=10)
    s.rect(30, 196, 200, 16, fill=P.BRASS, rx=4, **OL_THIN)
    # the compass dial on the base; lit: the dial has swung aside off its recess
    if lit:
        s.circle(130, 262, 38, fill="#1c1410", **OL)
        s.ellipse(196, 262, 10, 38, fill=P.CREAM, **OL_THIN)
    else:
        s.circle(130, 262, 38, fill=P.CREAM, **OL)
        s.poly([(130, 228), (138, 262), (130, 296), (122, 262)], fill=P.CREAM_DARK, stroke=P.INK, sw=2)
        s.poly([(130, 228), (138, 262), (122, 262)], fill=P.RED, stroke=P.INK, sw=2)
    # the lens: stacked glass rings
    if lit:
        s.circle(130, 110, 120, fill=P.GLOW, op=0.25)
    s.rect(62, 20, 136, 176, fill=P.GLOW_PALE if lit else "#bcd6d8", rx=40, **OL)
    for y in range(40, 190, 22):
        s.path("M66 %d Q130 %d 194 %d" % (y, y + 12, y), stroke=P.INK if not lit else P.BRASS, sw=3, op=0.5)
    s.ellipse(130, 108, 26, 34, fill=P.GLOW if lit else "#8fb8bc", **OL_THIN)
    s.rect(58, 14, 144, 14, fill=P.BRASS, rx=5, **OL_THIN)
    s.rect(58, 190, 144, 12, fill=P.BRASS, rx=5, **OL_THIN)
    return s


def bottle(s):
    """A corked green bottle with a rolled paper inside."""
    with s.g(tf="rotate(-35 60 60)"):
        s.path("M44 40 L44 104 Q44 112 52 112 L68 112 Q76 112 76 104 L76 40 Q76 30 66 26 L66 14 L54 14 "
               "L54 26 Q44 30 44 40 Z", fill="#4f8a62", **OL)
        s.rect(52, 6, 16, 12, fill=P.WOOD_LIGHT, rx=3, **OL_THIN)
        s.rect(52, 46, 16, 52, fill=P.PAPER, rx=4, stroke=P.INK, sw=2)
        s.rect(48, 36, 5, 66, fill="#ffffff", op=0.35)


def corkscrew(s):
    """A T-handled corkscrew."""
    s.rect(26, 24, 68, 16, fill=P.WOOD_LIGHT, rx=8, **OL)
    s.rect(30, 27, 60, 4, fill="#ffffff", op=0.3)
    s.rect(55, 38, 10, 14, fill=P.SILVER, **OL_THIN)
    d = "M60 52 Q72 58 60 64 Q48 70 60 76 Q72 82 60 88 Q48 94 60 100 L60 110"
    s.path(d, stroke=P.INK, sw=8, lc="round")
    s.path(d, stroke=P.SILVER_LIGHT, sw=4, lc="round")


def sea_chart(s):
    """The sea chart rolled up and tied with string."""
    with s.g(tf="rotate(-30 60 60)"):
        s.rect(22, 44, 76, 32, fill=P.PAPER, rx=14, **OL)
        s.ellipse(96, 60, 8, 16, fill=P.CREAM_DARK, **OL_THIN)
        s.path("M30 50 L88 50", stroke="#8fb8bc", sw=4, op=0.7)
        s.line(58, 44, 58, 76, stroke=P.RED, sw=4)


# --- engine room: valves, piston and levers ----------------------------------------------

# Which of the four valves the hatch's diagram shows open (left to right).
VALVES_OPEN = (True, False, True, True)
# The lever marks, left to right, and the order the firing plate gives them in.
LEVER_MARKS = (("circle", P.RED), ("square", P.BLUE), ("triangle", P.CREAM), ("diamond", P.GREEN),
               ("star", P.BRASS_LIGHT))
FIRING_ORDER = (4, 0, 3, 1, 2)


def _shape(s, kind, cx, cy, r, col, sw=3):
    if kind == "circle":
        s.circle(cx, cy, r, fill=col, stroke=P.INK, sw=sw)
    elif kind == "square":
        s.rect(cx - r * 0.85, cy - r * 0.85, r * 1.7, r * 1.7, fill=col, stroke=P.INK, sw=sw)
    elif kind == "triangle":
        s.poly([(cx, cy - r), (cx + r, cy + r * 0.8), (cx - r, cy + r * 0.8)], fill=col, stroke=P.INK, sw=sw,
               lj="round")
    elif kind == "diamond":
        s.poly([(cx, cy - r), (cx + r, cy), (cx, cy + r), (cx - r, cy)], fill=col, stroke=P.INK, sw=sw)
    else:
        from .svg import star_points
        s.poly(star_points(cx, cy, r, r * 0.45, 5), fill=col, stroke=P.INK, sw=sw, lj="round")


def lever_mark(i):
    """The enamel badge over lever i: its shape in its colour."""
    kind, col = LEVER_MARKS[i]
    s = Svg(80, 80)
    s.circle(40, 40, 36, fill=P.IRON, **OL_THIN)
    _shape(s, kind, 40, 40, 22, col)
    return s


def toolbox(open_):
    """A red steel toolbox with a carrying handle; open: the lid tipped back, a dark tray."""
    s = Svg(240, 170)
    ground_shadow(s, 120, 162, 110)
    panel(s, 16, 70, 208, 88, P.RED, rx=6)
    s.rect(16, 96, 208, 6, fill=P.SHADOW, op=0.3)
    if open_:
        s.poly([(16, 70), (224, 70), (214, 54), (26, 54)], fill="#1c1410", **OL_THIN)
        s.poly([(26, 54), (214, 54), (206, 16), (34, 16)], fill=dark(P.RED, 0.2), **OL_THIN)
    else:
        s.rect(12, 50, 216, 26, fill=light(P.RED, 0.1), rx=5, **OL)
        s.path("M84 50 L84 30 Q84 22 92 22 L148 22 Q156 22 156 30 L156 50", stroke=P.INK, sw=10)
        s.path("M84 50 L84 30 Q84 22 92 22 L148 22 Q156 22 156 30 L156 50", stroke=P.SILVER, sw=5)
        s.rect(110, 66, 20, 16, fill=P.SILVER, rx=3, **OL_THIN)
    return s


def boiler_hatch(open_):
    """A bolted inspection hatch; open: inside, the pipe diagram: four valves on one pipe, the
    open ones with a lit green lamp above them, the shut ones dark and crossed."""
    s = Svg(220, 220)
    if open_:
        panel(s, 10, 10, 200, 200, P.IRON, rx=8)
        s.rect(22, 22, 176, 176, fill=P.PAPER, rx=4, **OL_THIN)
        s.line(30, 130, 190, 130, stroke=P.INK, sw=10, lc="round")
        s.line(30, 130, 190, 130, stroke=P.COPPER, sw=5, lc="round")
        for i, open_valve in enumerate(VALVES_OPEN):
            x = 46 + i * 42
            s.line(x, 130, x, 104, stroke=P.INK, sw=4)
            s.circle(x, 100, 12, fill="none", stroke=P.RED, sw=5)
            s.circle(x, 62, 11, fill=P.GREEN_LIGHT if open_valve else P.IRON_LIGHT, stroke=P.INK, sw=3)
            if not open_valve:
                s.line(x - 10, 52, x + 10, 72, stroke=P.INK, sw=4, lc="round")
                s.line(x - 10, 72, x + 10, 52, stroke=P.INK, sw=4, lc="round")
        s.path("M190 130 L190 176 L160 176", stroke=P.INK, sw=4, dash="6 5")
        return s
    panel(s, 10, 10, 200, 200, "#56606a", rx=12)
    s.rect(16, 16, 188, 10, fill="#ffffff", op=0.15)
    for (x, y) in ((34, 34), (186, 34), (34, 186), (186, 186), (110, 30), (110, 190), (30, 110), (190, 110)):
        s.circle(x, y, 8, fill=P.IRON_LIGHT, **OL_THIN)
        s.poly([(x - 4, y - 2), (x, y - 5), (x + 4, y - 2), (x + 4, y + 2), (x, y + 5), (x - 4, y + 2)], fill=P.IRON)
    s.circle(110, 110, 34, fill=dark("#56606a", 0.2), **OL_THIN)
    s.poly([(110, 86), (132, 126), (88, 126)], fill="#d8b040", stroke=P.INK, sw=3, lj="round")
    s.rect(107, 98, 6, 16, fill=P.INK)
    return s


def valve_stem():
    """A valve whose hand wheel is missing: a bare square stem on its bonnet."""
    s = Svg(170, 170)
    s.rect(60, 96, 50, 40, fill=P.IRON_LIGHT, rx=6, **OL)
    s.rect(74, 62, 22, 38, fill=P.SILVER_DARK, **OL_THIN)
    s.rect(70, 54, 30, 14, fill=P.SILVER, **OL_THIN)
    return s


def piston_guide():
    """The piston's guide: two steel rails on the wall with a steam pipe into the top."""
    s = Svg(260, 440)
    for x in (10, 236):
        s.rect(x, 20, 14, 410, fill=P.IRON_LIGHT, **OL_THIN)
        s.rect(x + 3, 24, 4, 400, fill="#ffffff", op=0.2)
    s.rect(4, 6, 252, 24, fill=P.IRON, rx=4, **OL)
    s.rect(116, 0, 28, 10, fill=P.COPPER, **OL_THIN)
    for y in (60, 420):
        screw(s, 17, y, 5)
        screw(s, 243, y, 5)
    return s


def piston_head():
    """The piston's heavy head, a block sliding between the rails."""
    s = Svg(230, 120)
    panel(s, 8, 10, 214, 104, "#7a6a58", rx=8)
    for y in (28, 44):
        s.rect(8, y, 214, 5, fill=P.INK, op=0.5)
    s.rect(14, 14, 202, 7, fill="#ffffff", op=0.15)
    s.rect(100, 0, 30, 14, fill=P.SILVER, **OL_THIN)
    screw(s, 30, 90, 6)
    screw(s, 200, 90, 6)
    return s


def firing_plate():
    """The brass plate behind the piston: the five lever badges in the order they are pulled,
    read left to right along the arrow beneath."""
    s = Svg(210, 100)
    panel(s, 6, 6, 198, 88, P.BRASS, rx=8)
    for k, i in enumerate(FIRING_ORDER):
        kind, col = LEVER_MARKS[i]
        _shape(s, kind, 30 + k * 37.5, 42, 15, col)
    s.line(24, 76, 176, 76, stroke=P.INK, sw=4, lc="round")
    s.poly([(174, 68), (190, 76), (174, 84)], fill=P.INK)
    return s


def steam_puff():
    """A puff of steam: soft white clouds."""
    s = Svg(220, 160)
    for (x, y, r) in ((70, 100, 44), (120, 76, 54), (166, 104, 40), (110, 116, 40)):
        s.circle(x, y, r, fill="#ffffff", op=0.75)
    return s


def box_spanner(s):
    """A T-handled box spanner for the hatch's hex bolts."""
    with s.g(tf="rotate(-40 60 60)"):
        s.rect(54, 30, 12, 78, fill=P.SILVER, rx=4, **OL)
        s.rect(57, 34, 3, 70, fill="#ffffff", op=0.45)
        s.rect(24, 20, 72, 14, fill=P.RED, rx=6, **OL)
        s.rect(48, 98, 24, 18, fill=P.SILVER_DARK, rx=3, **OL_THIN)
        s.poly([(54, 107), (57, 102), (63, 102), (66, 107), (63, 112), (57, 112)], fill=P.INK)


def handwheel(s):
    """A loose red valve hand wheel with a square hole."""
    spoked_wheel(s, 60, 60, 44, (16, 9), P.RED, 44, (0, 72, 144, 216, 288), (9, 4), P.RED, 12, P.SILVER)
    s.rect(55, 55, 10, 10, fill=P.INK)


# --- music room: the gramophone ----------------------------------------------------------

def gramophone():
    """A gramophone: a walnut cabinet, the turntable on top, a brass horn, and on the right
    side the square socket its winding crank fits."""
    s = Svg(280, 340)
    ground_shadow(s, 130, 330, 110)
    panel(s, 30, 200, 200, 124, P.WOOD_MID, rx=8)
    s.rect(44, 216, 172, 92, fill=P.WOOD, rx=6, **OL_THIN)
    s.rect(228, 238, 22, 26, fill=P.BRASS_DARK, rx=3, **OL_THIN)
    s.rect(236, 246, 8, 10, fill=P.INK)
    # turntable
    s.ellipse(130, 196, 92, 18, fill=P.IRON, **OL)
    s.ellipse(130, 192, 84, 14, fill="#5a3a2a")
    s.rect(126, 176, 8, 18, fill=P.SILVER, **OL_THIN)
    # tone arm and horn
    s.path("M200 190 L200 150 Q200 128 176 116", stroke=P.INK, sw=12, lc="round", fill="none")
    s.path("M200 190 L200 150 Q200 128 176 116", stroke=P.BRASS, sw=6, lc="round", fill="none")
    s.path("M176 116 Q130 100 96 60 Q70 26 30 14 L14 54 Q60 70 88 96 Q120 124 170 130 Z", fill=P.BRASS, **OL)
    s.path("M24 22 Q70 40 98 70", stroke="#ffffff", sw=5, op=0.35, lc="round", fill="none")
    s.ellipse(22, 34, 12, 22, fill=P.BRASS_DARK, **OL_THIN)
    return s


def record_on(frame):
    """The record lying on the turntable; two frames of its shine for a turning record."""
    s = Svg(280, 340)
    s.ellipse(130, 190, 80, 13, fill="#1c1a1e", **OL_THIN)
    s.ellipse(130, 190, 22, 5, fill=P.RED)
    x = 80 if frame == 0 else 178
    s.path("M%d 184 Q%d 190 %d 196" % (x, x + 10, x), stroke="#ffffff", sw=3, op=0.5, fill="none")
    return s


def gramophone_crank(wound):
    """The winding crank in its socket; wound: turned down, its knob lower."""
    s = Svg(100, 120)
    tf = "rotate(140 20 60)" if wound else None
    with s.g(tf=tf):
        s.path("M20 60 L70 60 L70 24", stroke=P.INK, sw=12, lc="round", lj="round", fill="none")
        s.path("M20 60 L70 60 L70 24", stroke=P.SILVER, sw=6, lc="round", lj="round", fill="none")
        s.rect(62, 8, 16, 24, fill=P.WOOD_LIGHT, rx=6, **OL_THIN)
    s.circle(20, 60, 10, fill=P.BRASS, **OL_THIN)
    return s


def music_stool(open_):
    """A round-topped piano stool whose seat lifts; open: the seat tipped up, a dark box."""
    s = Svg(200, 170)
    ground_shadow(s, 100, 162, 86)
    for x in (40, 160):
        s.rect(x - 8, 90, 16, 72, fill=P.WOOD_DARK, rx=4, **OL_THIN)
    s.rect(30, 70, 140, 40, fill=P.WOOD, rx=6, **OL)
    if open_:
        s.rect(38, 64, 124, 12, fill="#1c1410", **OL_THIN)
        s.path("M30 64 Q100 4 170 64 Z", fill=P.BURGUNDY, **OL)
        s.path("M44 60 Q100 20 156 60", stroke=dark(P.BURGUNDY, 0.3), sw=4, fill="none")
    else:
        s.ellipse(100, 66, 80, 16, fill=P.BURGUNDY, **OL)
        s.ellipse(92, 62, 50, 6, fill="#ffffff", op=0.2)
    return s


def music_cabinet(open_):
    """A sheet-music cabinet whose door carries three brass rings of a ring lock; open: the
    door swung back, shelves of scores inside."""
    s = Svg(300, 310)
    ground_shadow(s, 150, 300, 136)
    panel(s, 20, 20, 260, 274, P.PLUM, rx=10)
    if open_:
        s.rect(36, 36, 228, 244, fill="#1c1018", rx=6, **OL_THIN)
        for y in (120, 200):
            s.rect(36, y, 228, 10, fill=P.WOOD_DARK, **OL_THIN)
        for k in range(6):
            s.rect(50 + k * 12, 70 + (k % 2) * 6, 10, 50 - (k % 2) * 6, fill=P.PAPER, stroke=P.INK, sw=2)
        s.poly([(20, 20), (2, 40), (2, 276), (20, 294)], fill=P.PLUM, **OL_THIN)
        return s
    s.rect(36, 36, 228, 244, fill=light(P.PLUM, 0.1), rx=6, **OL_THIN)
    for r, w in ((74, 14), (52, 14), (30, 14)):
        s.circle(150, 150, r, stroke=P.INK, sw=w + 4)
        s.circle(150, 150, r, stroke=P.BRASS, sw=w)
    s.circle(150, 150, 12, fill=P.BRASS_DARK, **OL_THIN)
    s.poly([(150, 60), (142, 44), (158, 44)], fill=P.RED, stroke=P.INK, sw=2)
    return s


def music_notes():
    """Notes drifting out of the horn."""
    s = Svg(200, 160)
    for (x, y, k) in ((30, 120, 0), (90, 80, 1), (150, 40, 0)):
        s.ellipse(x, y, 14, 10, fill=P.CREAM, **OL_THIN)
        s.rect(x + 10, y - 44, 5, 44, fill=P.CREAM, stroke=P.INK, sw=2)
        if k:
            s.path("M%d %d Q%d %d %d %d" % (x + 14, y - 44, x + 34, y - 36, x + 28, y - 18), stroke=P.CREAM, sw=5,
                   fill="none")
    return s


def record(s):
    """A shellac record in a brown paper sleeve, half drawn out."""
    with s.g(tf="rotate(-15 60 60)"):
        s.rect(14, 30, 70, 70, fill=P.CREAM_DARK, rx=3, **OL)
        s.circle(76, 58, 36, fill="#1c1a1e", **OL)
        s.circle(76, 58, 26, fill="none", stroke="#3a383e", sw=2)
        s.circle(76, 58, 11, fill=P.RED, **OL_THIN)
        s.circle(76, 58, 2, fill=P.INK)
        s.circle(40, 64, 14, fill="none", stroke=P.WOOD_LIGHT, sw=3)


def crank_handle(s):
    """The gramophone's loose winding crank."""
    with s.g(tf="rotate(-30 60 60)"):
        s.path("M24 80 L84 80 L84 36", stroke=P.INK, sw=12, lc="round", lj="round", fill="none")
        s.path("M24 80 L84 80 L84 36", stroke=P.SILVER, sw=6, lc="round", lj="round", fill="none")
        s.rect(76, 16, 16, 26, fill=P.WOOD_LIGHT, rx=6, **OL_THIN)
        s.rect(14, 72, 14, 16, fill=P.BRASS, **OL_THIN)


# --- the vault ---------------------------------------------------------------------------

# The ledger's arrows, in order (north is up): south, west, north, east.
LEDGER_ARROWS = ("S", "W", "N", "E")
# Gold bars in each of the locker's four stacks, left to right (a door pin's height each).
GOLD_STACKS = (1, 2, 0, 2)


def alarm_panel(state):
    """The vault's alarm box. covered: a grey cover held by four screws; open: the cover off,
    four coloured wires, the lamp red; disarmed: the lamp green."""
    s = Svg(220, 240)
    panel(s, 10, 10, 200, 220, "#5a6272", rx=10)
    lamp = {"covered": P.IRON_LIGHT, "open": P.RED_LIGHT, "disarmed": P.GREEN_LIGHT}[state]
    if state == "covered":
        s.rect(24, 50, 172, 166, fill="#7a8494", rx=6, **OL_THIN)
        s.rect(28, 54, 164, 8, fill="#ffffff", op=0.15)
        corner_screws(s, 40, 66, 180, 200, 7)
        for y in (110, 130, 150):
            s.rect(60, y, 100, 8, fill=P.IRON, rx=3)
    else:
        s.rect(24, 50, 172, 166, fill="#2a2e36", rx=6, **OL_THIN)
        cols = (P.RED, P.BLUE, P.GREEN, "#d8b040")
        for i, col in enumerate(cols):
            x = 54 + i * 38
            d = "M%d 66 C%d 110 %d 150 %d 200" % (x, x + 30 * (-1) ** i, x - 30 * (-1) ** i, x)
            s.path(d, stroke=P.INK, sw=11, lc="round", fill="none")
            s.path(d, stroke=col, sw=6, lc="round", fill="none")
            s.rect(x - 10, 58, 20, 12, fill=P.SILVER, rx=3, **OL_THIN)
            s.rect(x - 10, 198, 20, 12, fill=P.SILVER, rx=3, **OL_THIN)
    s.circle(110, 30, 14, fill=lamp, **OL_THIN)
    if state != "covered":
        s.circle(110, 30, 22, fill=lamp, op=0.3)
    return s


def deposit_box(state):
    """A steel deposit box in the wall with a compass dial on its door. dark: the dial unlit
    (no power); lit: the dial's rim glows; open: the door swung left, the dark box inside."""
    s = Svg(220, 220)
    panel(s, 10, 10, 200, 200, "#4e5e66", rx=10)
    if state == "open":
        s.rect(26, 26, 168, 168, fill="#14161a", rx=6, **OL_THIN)
        s.rect(26, 170, 168, 24, fill="#2a2e36")
        s.poly([(10, 10), (-0 + 2, 24), (2, 196), (10, 210)], fill="#4e5e66", **OL_THIN)
        return s
    s.rect(26, 26, 168, 168, fill="#66767e", rx=6, **OL_THIN)
    rim = P.GLOW if state == "lit" else P.IRON
    s.circle(110, 110, 62, fill=rim, **OL)
    s.circle(110, 110, 52, fill=P.CREAM if state == "lit" else P.STONE, **OL_THIN)
    s.poly([(110, 62), (118, 110), (110, 158), (102, 110)], fill=P.CREAM_DARK, stroke=P.INK, sw=2)
    s.poly([(110, 62), (118, 110), (102, 110)], fill=P.RED, stroke=P.INK, sw=2)
    s.poly([(62, 110), (110, 102), (158, 110), (110, 118)], fill=P.CREAM_DARK, stroke=P.INK, sw=2)
    for (x, y) in ((36, 36), (184, 36), (36, 184), (184, 184)):
        s.circle(x, y, 5, fill=P.SILVER, **OL_THIN)
    return s


def ledger_open():
    """The teller's ledger lying open in the drawer: a north mark and four arrows in a row,
    the way to turn the deposit box's dial."""
    s = Svg(220, 150)
    s.rect(6, 8, 208, 136, fill=P.INDIGO, rx=6, **OL)
    s.rect(14, 14, 94, 124, fill=P.PAPER, **OL_THIN)
    s.rect(112, 14, 94, 124, fill=P.PAPER, **OL_THIN)
    # north mark
    s.poly([(30, 26), (38, 46), (30, 42), (22, 46)], fill=P.RED, stroke=P.INK, sw=2)
    for y in (60, 74):
        s.path("M26 %d q10 -4 20 0 t20 0 t20 0" % y, stroke=P.INK, sw=2, op=0.4, fill="none")
    vec = {"N": (0, -1), "S": (0, 1), "E": (1, 0), "W": (-1, 0)}
    for k, d in enumerate(LEDGER_ARROWS):
        cx = 34 + k * 48 + (8 if k >= 2 else 0)
        cy = 108
        dx, dy = vec[d]
        x0, y0 = cx - dx * 15, cy - dy * 15
        x1, y1 = cx + dx * 10, cy + dy * 10
        s.line(x0, y0, x1, y1, stroke=P.INK, sw=6, lc="round")
        tip = (cx + dx * 18, cy + dy * 18)
        s.poly([tip, (x1 - dy * 9, y1 - dx * 9), (x1 + dy * 9, y1 + dx * 9)], fill=P.INK)
    return s


def bullion_locker(open_):
    """A steel locker for gold; open: its shutter up, four stacks of gold bars on the shelf
    (some stacks empty)."""
    s = Svg(280, 200)
    ground_shadow(s, 140, 192, 130)
    panel(s, 14, 20, 252, 170, "#56606a", rx=8)
    if not open_:
        for y in range(36, 180, 18):
            s.rect(26, y, 228, 12, fill="#6e7882", rx=2, **OL_THIN)
        s.rect(120, 150, 40, 26, fill=P.BRASS, rx=4, **OL_THIN)
        keyhole_shape(s, 140, 162, 8)
        return s
    s.rect(26, 32, 228, 146, fill="#1c1e22", rx=4, **OL_THIN)
    s.rect(26, 32, 228, 16, fill="#6e7882", **OL_THIN)
    s.rect(26, 160, 228, 10, fill=P.WOOD_DARK, **OL_THIN)
    for i, n in enumerate(GOLD_STACKS):
        x = 58 + i * 55
        s.rect(x - 22, 156, 44, 4, fill=P.BRASS_DARK, op=0.6)
        for k in range(n):
            y = 160 - (k + 1) * 26
            s.poly([(x - 22, y + 24), (x + 22, y + 24), (x + 16, y + 2), (x - 16, y + 2)], fill=P.BRASS_LIGHT,
                   **OL_THIN)
            s.rect(x - 12, y + 6, 14, 4, fill="#ffffff", op=0.45)
    return s


def vault_hub():
    """The vault door's centre with its wheel taken off: steel plate, a bare hub with a square
    socket and the bolt holes of the missing spokes' mount."""
    s = Svg(240, 240)
    steel = "#8a929c"
    s.circle(120, 120, 114, fill=steel)
    s.circle(120, 120, 114, stroke=dark(steel, 0.2), sw=4)
    s.circle(120, 120, 60, fill=P.SILVER_DARK, **OL)
    s.circle(120, 120, 42, fill=P.SILVER, **OL_THIN)
    s.rect(104, 104, 32, 32, fill=P.INK)
    for a in range(0, 360, 60):
        x, y = polar(120, 120, 51, a)
        s.circle(x, y, 4, fill=P.INK)
    return s


def vault_wheel_object():
    """The vault's spoked wheel, fitted on its hub; rotates about its centre."""
    s = Svg(240, 240)
    _vault_wheel(s, 120, 120, 1.9)
    return s


def _vault_wheel(s, cx, cy, k):
    spoked_wheel(s, cx, cy, 52 * k, (14 * k, 8 * k), P.SILVER, 58 * k, (45, 135, 225, 315), (12 * k, 6 * k),
                 P.SILVER_LIGHT, 16 * k, P.SILVER_DARK,
                 at_spoke=lambda x, y: s.circle(x, y, 8 * k, fill=P.RED, **OL_THIN))


def bolt_panel(set_):
    """The bolt works' cover plate on the vault door: four pin slots; set: the bolts drawn
    back, the slots lit green."""
    s = Svg(200, 100)
    panel(s, 6, 6, 188, 88, P.SILVER_DARK, rx=8)
    for i in range(4):
        x = 36 + i * 43
        s.rect(x - 9, 22, 18, 56, fill=P.INK, rx=5)
        s.circle(x, 64 if not set_ else 34, 8, fill=P.GREEN_LIGHT if set_ else P.BRASS, **OL_THIN)
    return s


def vault_wheel_item(s):
    _vault_wheel(s, 60, 60, 0.85)


# --- things ------------------------------------------------------------------------------

def mallet_head(s):
    """A wooden striker head with leather faces and a socket."""
    with s.g(tf="rotate(-20 60 60)"):
        s.rect(22, 40, 76, 40, fill=P.CREAM_DARK, rx=10, **OL)
        s.rect(26, 44, 68, 8, fill="#ffffff", op=0.3)
        s.rect(14, 44, 12, 32, fill=P.WOOD_DARK, rx=4, **OL_THIN)
        s.rect(94, 44, 12, 32, fill=P.WOOD_DARK, rx=4, **OL_THIN)
        s.circle(60, 60, 8, fill=P.INK)


def mallet_handle(s):
    """A turned wooden handle with a grip wrap and a peg end."""
    with s.g(tf="rotate(40 60 60)"):
        s.rect(52, 10, 16, 100, fill=P.WOOD_LIGHT, rx=7, **OL)
        s.rect(55, 14, 4, 92, fill="#ffffff", op=0.3)
        for y in (74, 84, 94):
            s.line(52, y, 68, y + 6, stroke=P.BURGUNDY, sw=5)
        s.rect(55, 4, 10, 10, fill=P.WOOD_DARK, rx=3, **OL_THIN)


def bell_mallet(s):
    """The bell striker: the head on its handle."""
    with s.g(tf="rotate(-35 60 60)"):
        s.rect(53, 40, 14, 76, fill=P.WOOD_LIGHT, rx=6, **OL)
        s.rect(56, 44, 4, 68, fill="#ffffff", op=0.3)
        for y in (88, 98):
            s.line(53, y, 67, y + 6, stroke=P.BURGUNDY, sw=5)
        s.rect(24, 10, 72, 36, fill=P.CREAM_DARK, rx=10, **OL)
        s.rect(28, 14, 64, 7, fill="#ffffff", op=0.3)
        s.rect(16, 14, 10, 28, fill=P.WOOD_DARK, rx=4, **OL_THIN)
        s.rect(94, 14, 10, 28, fill=P.WOOD_DARK, rx=4, **OL_THIN)


ITEMS = {
    "mallet_head": (mallet_head, 120),
    "mallet_handle": (mallet_handle, 140),
    "bell_mallet": (bell_mallet, 150),
    "mosaic_tile": (mosaic_tile, 110),
    "message_bottle": (bottle, 150), "corkscrew": (corkscrew, 130),
    "sea_chart": (sea_chart, 140),
    "valve_handwheel": (handwheel, 130), "box_spanner": (box_spanner, 150),
    "gramophone_record": (record, 140), "gramophone_crank": (crank_handle, 130),
    "vault_wheel": (vault_wheel_item, 150),
}


def all_sprites():
    o = {}

    def put(name, svg):
        o["Objects/" + name] = svg
    put("ship_bell", ship_bell())
    put("bell_rack", bell_rack(False))
    put("bell_rack_hung", bell_rack(True))
    put("ship_log_closed", ship_log(False))
    put("ship_log_open", ship_log(True))
    put("barrel_closed", barrel(False))
    put("barrel_open", barrel(True))
    put("door_bar", door_bar(False))
    put("sea_chest_closed", sea_chest(False))
    put("sea_chest_open", sea_chest(True))
    put("wall_hook", wall_hook())
    put("wall_slab", wall_slab(False))
    put("wall_slab_open", wall_slab(True))
    put("skull", skull(False))
    put("skull_turned", skull(True))
    for st in ("gap", "whole", "open"):
        put("reliquary_" + st, reliquary(st))
    put("reliquary_grille", grille())
    put("wall_locker", wall_locker(False))
    put("wall_locker_open", wall_locker(True))
    put("chart_frame", chart_frame(False))
    put("chart_frame_hung", chart_frame(True))
    put("lens_pedestal", lens_pedestal(False))
    put("lens_pedestal_lit", lens_pedestal(True))
    for i in range(len(LEVER_MARKS)):
        put("lever_mark_%s" % LEVER_MARKS[i][0], lever_mark(i))
    put("toolbox_closed", toolbox(False))
    put("toolbox_open", toolbox(True))
    put("boiler_hatch", boiler_hatch(False))
    put("boiler_hatch_open", boiler_hatch(True))
    put("valve_stem", valve_stem())
    put("piston_guide", piston_guide())
    put("piston_head", piston_head())
    put("firing_plate", firing_plate())
    put("steam_puff", steam_puff())
    put("gramophone", gramophone())
    put("gramophone_record_a", record_on(0))
    put("gramophone_record_b", record_on(1))
    put("gramophone_crank", gramophone_crank(False))
    put("gramophone_crank_wound", gramophone_crank(True))
    put("music_stool", music_stool(False))
    put("music_stool_open", music_stool(True))
    put("music_cabinet", music_cabinet(False))
    put("music_cabinet_open", music_cabinet(True))
    put("music_notes", music_notes())
    for st in ("covered", "open", "disarmed"):
        put("alarm_panel_" + st, alarm_panel(st))
    for st in ("dark", "lit", "open"):
        put("deposit_box_" + st, deposit_box(st))
    put("ledger_open", ledger_open())
    put("bullion_locker", bullion_locker(False))
    put("bullion_locker_open", bullion_locker(True))
    put("vault_hub", vault_hub())
    put("vault_wheel", vault_wheel_object())
    put("bolt_panel", bolt_panel(False))
    put("bolt_panel_set", bolt_panel(True))
    o.update(item_sprites(ITEMS))
    return o
