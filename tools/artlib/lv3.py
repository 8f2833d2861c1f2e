"""Props of the study calendar, the crypt, the greenhouse fountain, the music room, the ship's
wheel and the library's book row. Same rules as objects.py: ink outlines, flat fills, light from
the upper left, every state of one object on one canvas."""

from .svg import Svg, polar
from . import palette as P
from .palette import mix, dark, light
from .kit import OL, OL_THIN, ground_shadow, panel, screw, frame


# --- shared drawing ----------------------------------------------------------------------------

# Segments of a seven-segment digit: a top, b top right, c bottom right, d bottom, e bottom left,
# f top left, g middle.
_SEGMENTS = {
    "0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc",
    "5": "afgcd", "6": "afgedc", "7": "abc", "8": "abcdefg", "9": "abcfgd",
}


def digit(s, x, y, w, h, ch, col=P.INK, sw=None):
    """A digit drawn as strokes (no glyphs in sprites): top-left corner (x, y), w x h."""
    sw = sw or w * 0.22
    m = h / 2
    ends = {
        "a": ((x, y), (x + w, y)), "b": ((x + w, y), (x + w, y + m)), "c": ((x + w, y + m), (x + w, y + h)),
        "d": ((x, y + h), (x + w, y + h)), "e": ((x, y + m), (x, y + h)), "f": ((x, y), (x, y + m)),
        "g": ((x, y + m), (x + w, y + m)),
    }
    for seg in _SEGMENTS[ch]:
        (x0, y0), (x1, y1) = ends[seg]
        s.line(x0, y0, x1, y1, stroke=col, sw=sw, lc="round")


def _stone(s, x, y, w, h, col=P.STONE, rx=6):
    s.rect(x, y, w, h, fill=col, rx=rx, **OL)
    s.rect(x + 5, y + 5, w - 10, 7, fill="#ffffff", op=0.12, rx=3)
    s.rect(x + w - 14, y + 6, 9, h - 12, fill=P.SHADOW, op=0.18, rx=3)


# --- level 13: the study's wall calendar ----------------------------------------------------------

def calendar_leaf():
    """A tear-off wall calendar: the day 14 in red, circled, the month 03 beneath it."""
    s = Svg(200, 250)
    s.line(100, 4, 100, 22, stroke=P.INK, sw=4)
    s.circle(100, 8, 6, fill=P.BRASS, **OL_THIN)
    s.rect(24, 24, 152, 216, fill=P.SHADOW, op=0.25, rx=8)
    s.rect(18, 18, 156, 214, fill=P.PAPER, rx=8, **OL)
    # the torn-off leaves' stubs under the binding
    s.rect(18, 18, 156, 44, fill=P.RED, rx=8, **OL_THIN)
    s.rect(22, 50, 148, 10, fill=dark(P.RED, 0.2))
    for x in (62, 138):
        s.circle(x, 34, 7, fill=P.SHADOW, op=0.6)
        s.path("M%d 20 Q%d 10 %d 32" % (x - 4, x, x + 4), stroke=P.SILVER, sw=4, lc="round")
    # the day, circled
    s.ellipse(96, 122, 62, 44, stroke=P.RED, sw=6, op=0.9)
    digit(s, 52, 92, 30, 58, "1", col=P.RED, sw=9)
    digit(s, 98, 92, 30, 58, "4", col=P.RED, sw=9)
    # the month, smaller, under a rule
    s.line(40, 178, 152, 178, stroke=P.CREAM_DARK, sw=3)
    digit(s, 74, 190, 18, 30, "0", col=P.INK, sw=6)
    digit(s, 104, 190, 18, 30, "3", col=P.INK, sw=6)
    # dog-eared corner
    s.poly([(174, 206), (174, 232), (148, 232)], fill=P.CREAM_DARK, **OL_THIN)
    return s


def calendar_tiny():
    """The same wall calendar seen from across the room: a red band, the leaf, writing too fine
    to read (the magnifier shows it as calendar_leaf)."""
    s = Svg(100, 125)
    s.line(50, 2, 50, 12, stroke=P.INK, sw=3)
    s.circle(50, 5, 4, fill=P.BRASS, stroke=P.INK, sw=2)
    s.rect(10, 12, 80, 108, fill=P.PAPER, rx=5, **OL_THIN)
    s.rect(10, 12, 80, 22, fill=P.RED, rx=5, **OL_THIN)
    # fine print: faint rows of specks where the date is
    for row, (y, n, col) in enumerate(((52, 9, P.RED_LIGHT), (62, 9, P.RED_LIGHT), (72, 9, P.RED_LIGHT),
                                       (92, 7, P.CREAM_DARK), (102, 7, P.CREAM_DARK))):
        x0 = 50 - (n - 1) * 3.5
        for k in range(n):
            s.circle(x0 + k * 7, y + (k % 2), 1.6, fill=col)
    s.poly([(90, 106), (90, 120), (76, 120)], fill=P.CREAM_DARK, stroke=P.INK, sw=2)
    return s


# --- level 14: the crypt -----------------------------------------------------------------------------

def loose_stone(open_):
    """A wall stone with a crack; pried out, it leaves a dark recess and leans against the wall."""
    s = Svg(240, 220)
    if open_:
        s.rect(30, 24, 180, 150, fill="#141016", rx=6, **OL)
        s.rect(34, 28, 172, 20, fill=P.SHADOW, op=0.6)
        # the stone, pulled out, lies on its edge below the hole
        s.poly([(24, 214), (40, 176), (222, 176), (206, 214)], fill=P.STONE_DARK, **OL)
        s.line(60, 190, 130, 200, stroke=P.INK, sw=3, op=0.6)
    else:
        _stone(s, 30, 24, 180, 150, col=P.STONE_LIGHT)
        s.path("M62 36 L84 80 L72 104 L98 150", stroke=P.INK, sw=4, lj="round", lc="round")
        s.path("M150 60 L176 92", stroke=P.INK, sw=3, lc="round", op=0.7)
        # gaps in the mortar around it
        s.rect(26, 20, 188, 158, rx=8, stroke=P.SHADOW, sw=4, op=0.5)
    return s


def sarcophagus():
    """A stone coffin with a carved lid; stands on its base."""
    s = Svg(360, 230)
    ground_shadow(s, 180, 222, 170)
    _stone(s, 30, 84, 300, 134, col=P.STONE)
    for x in (70, 140, 220, 290):
        s.rect(x - 18, 110, 36, 84, fill=dark(P.STONE, 0.15), rx=14, **OL_THIN)
    s.path("M14 86 L40 40 L320 40 L346 86 Z", fill=P.STONE_LIGHT, **OL)
    s.path("M40 40 L320 40 L346 86 L14 86 Z", fill="none", stroke="#ffffff", sw=2, op=0.2)
    # a carved cross on the lid
    s.rect(170, 48, 20, 32, fill=dark(P.STONE_LIGHT, 0.2), rx=3)
    s.rect(156, 56, 48, 10, fill=dark(P.STONE_LIGHT, 0.2), rx=3)
    return s


# --- level 15: the greenhouse fountain and its petal dial --------------------------------------------

def petal_dial():
    """Three rings of petals, one inside the other, with a brass pistil and a pointer leaf on top."""
    s = Svg(200, 200)
    cx, cy = 100, 104
    s.circle(cx, cy, 88, fill=dark(P.MOSS, 0.2), **OL)
    for ring, (r, n, col) in enumerate(((72, 12, "#d88aa0"), (50, 9, "#e8b0c0"), (30, 6, "#f4d4dc"))):
        for k in range(n):
            a = k * 360 / n + ring * 10
            x, y = polar(cx, cy, r - 10, a)
            with s.g(tf="rotate(%d %d %d)" % (a + 90, x, y)):
                s.ellipse(x, y, 12 if ring == 0 else 10, 7 + r * 0.12, fill=col, stroke=P.INK, sw=2)
        # each ring's mark: a dark petal
        mx, my = polar(cx, cy, r - 10, -90 + ring * 120)
        s.circle(mx, my, 5, fill=P.BURGUNDY, stroke=P.INK, sw=2)
    s.circle(cx, cy, 14, fill=P.BRASS, **OL_THIN)
    s.circle(cx - 4, cy - 4, 4, fill="#ffffff", op=0.5)
    s.poly([(cx - 12, 2), (cx + 12, 2), (cx, 22)], fill=P.LEAF, **OL_THIN)
    return s


def fountain():
    """A stone wall fountain: a lion-less basin on a pedestal, two round sockets in the rim."""
    s = Svg(340, 300)
    ground_shadow(s, 170, 292, 130)
    s.rect(128, 150, 84, 130, fill=P.STONE, **OL)
    s.rect(110, 270, 120, 22, fill=P.STONE_DARK, rx=4, **OL_THIN)
    s.path("M20 80 Q170 60 320 80 L290 160 Q170 180 50 160 Z", fill=P.STONE_LIGHT, **OL)
    s.path("M44 92 Q170 76 296 92 L284 110 Q170 96 56 110 Z", fill=P.WATER)
    s.path("M60 98 Q120 90 170 92", stroke=P.WATER_LIGHT, sw=4, lc="round")
    s.path("M20 80 Q170 60 320 80", stroke="#ffffff", sw=3, op=0.25)
    # the two sockets the gems sit in (the gem_slot sprites go over them)
    for x in (100, 240):
        s.circle(x, 134, 24, fill=dark(P.STONE_LIGHT, 0.3), **OL_THIN)
    return s


# --- level 16: the music room ----------------------------------------------------------------------

_SCORE_NOTES = 5  # the notes written for the chime on the restored score


def _staff(s, x0, x1, y0, gap):
    for k in range(5):
        s.line(x0, y0 + k * gap, x1, y0 + k * gap, stroke=P.INK, sw=2)


def score(restored):
    """A framed page of music. Restored: a chime drawn at the left of one staff, five notes on it.
    Scrambled: the page cut into squares in the wrong places."""
    s = Svg(300, 260)
    frame(s, 5, 5, 290, 250, col=P.WOOD_MID)
    x0, y0, x1, y1 = 23, 23, 277, 237
    s.rect(x0, y0, x1 - x0, y1 - y0, fill=P.PAPER)
    if restored:
        _staff(s, 36, 264, 50, 10)
        _staff(s, 36, 264, 150, 10)
        # a bell on the second staff's clef place
        s.path("M48 148 Q48 132 58 132 Q68 132 68 148 L72 190 L44 190 Z", fill=P.BRASS, **OL_THIN)
        s.circle(58, 196, 5, fill=P.INK)
        for k in range(_SCORE_NOTES):
            x = 100 + k * 34
            y = 170 - (k % 2) * 10
            s.ellipse(x, y, 9, 7, fill=P.INK, tf="rotate(-20 %d %d)" % (x, y))
            s.line(x + 8, y - 2, x + 8, y - 38, stroke=P.INK, sw=3)
        # the top staff: only bar lines, so the chime's five notes are the only ones to count
        for x in (36, 150, 264):
            s.line(x, 50, x, 90, stroke=P.INK, sw=2)
    else:
        # the same page in tiles, shuffled: fragments of staves at odd heights
        tile = (x1 - x0) / 4
        th = (y1 - y0) / 4
        for i in range(4):
            for j in range(4):
                tx, ty = x0 + i * tile, y0 + j * th
                off = ((i * 7 + j * 3) % 5) * 6 - 12
                for k in range(3):
                    s.line(tx + 6, ty + 16 + off + k * 9, tx + tile - 6, ty + 16 + off + k * 9,
                           stroke=P.INK, sw=2, op=0.7)
                if (i + 2 * j) % 3 == 0:
                    s.ellipse(tx + tile / 2, ty + th / 2 + off / 2, 7, 5, fill=P.INK)
                s.rect(tx, ty, tile, th, stroke=P.CREAM_DARK, sw=4)
        s.rect(x0 + 3 * tile, y0 + 3 * th, tile, th, fill=dark(P.PAPER, 0.35))
    return s


def chime():
    """A brass tubular chime hanging from a wooden stand, its striker leaning on it."""
    s = Svg(160, 300)
    ground_shadow(s, 80, 292, 60)
    s.rect(20, 20, 120, 16, fill=P.WOOD, rx=4, **OL)
    s.rect(24, 36, 12, 252, fill=P.WOOD, **OL_THIN)
    s.rect(24, 280, 112, 14, fill=P.WOOD_DARK, rx=4, **OL_THIN)
    s.line(92, 36, 92, 52, stroke=P.INK, sw=3)
    s.rect(78, 52, 28, 200, fill=s.lg(78, 0, 106, 0, [(0, P.BRASS_LIGHT), (0.5, P.BRASS), (1, P.BRASS_DARK)]),
           rx=6, **OL_THIN)
    s.rect(78, 60, 28, 8, fill=P.BRASS_DARK)
    s.line(84, 72, 84, 240, stroke="#ffffff", sw=3, op=0.35)
    # striker
    s.line(128, 150, 118, 270, stroke=P.INK, sw=8, lc="round")
    s.line(128, 150, 118, 270, stroke=P.WOOD_PALE, sw=4, lc="round")
    s.circle(129, 144, 10, fill=P.CREAM, **OL_THIN)
    return s


def strike_mark(lit):
    """A small note that lights up for each strike of the chime."""
    s = Svg(80, 100)
    col = P.BRASS_LIGHT if lit else P.STONE_DARK
    with s.g(tf="translate(5 5)"):
        if lit:
            s.circle(35, 48, 34, fill=s.rg(35, 48, 34, [(0, P.GLOW, 0.7), (1, P.GLOW, 0)]))
        s.ellipse(28, 68, 15, 11, fill=col, tf="rotate(-20 28 68)", **OL_THIN)
        s.line(42, 64, 42, 12, stroke=P.INK, sw=7, lc="round")
        s.line(42, 64, 42, 12, stroke=col, sw=3, lc="round")
        s.path("M42 12 Q58 22 56 40", stroke=P.INK, sw=6, lc="round")
        s.path("M42 12 Q58 22 56 40", stroke=col, sw=2, lc="round")
    return s


def music_box(open_):
    """A lacquered music box; open, its lid stands up showing a mirror and the comb inside."""
    s = Svg(240, 220)
    ground_shadow(s, 120, 212, 110)
    col = P.BURGUNDY
    if open_:
        s.poly([(30, 110), (44, 10), (196, 10), (210, 110)], fill=dark(col, 0.1), **OL)
        s.poly([(52, 100), (62, 26), (178, 26), (188, 100)], fill=P.SILVER_LIGHT, **OL_THIN)
        s.line(80, 40, 70, 90, stroke="#ffffff", sw=5, op=0.5)
        panel(s, 24, 110, 192, 96, col, rx=8)
        s.rect(40, 116, 160, 20, fill="#1e1418", **OL_THIN)
        for k in range(9):
            s.rect(50 + k * 16, 120, 8, 12, fill=P.SILVER, stroke=P.INK, sw=1)
    else:
        panel(s, 24, 96, 192, 110, col, rx=8)
        s.path("M20 98 Q120 60 220 98 Z", fill=light(col, 0.1), **OL)
        s.rect(104, 120, 32, 26, fill=P.BRASS, rx=4, **OL_THIN)
        s.circle(120, 132, 5, fill=P.INK)
    for x in (46, 194):
        s.circle(x, 184, 6, fill=P.BRASS, **OL_THIN)
    # crank on the side
    s.rect(214, 150, 18, 8, fill=P.BRASS_DARK, **OL_THIN)
    s.circle(232, 154, 7, fill=P.BRASS, **OL_THIN)
    return s


# --- level 17: the ship's cabin ----------------------------------------------------------------------

# Signal flags, each a simple pattern; the wheel's buttons carry the same ones.
FLAGS = {
    "red": lambda s, x, y, w, h: s.rect(x, y, w, h, fill=P.RED),
    "yellow_blue": lambda s, x, y, w, h: (s.rect(x, y, w, h, fill="#e8c040"),
                                          s.rect(x + w / 2, y, w / 2, h, fill=P.BLUE)),
    "white_cross": lambda s, x, y, w, h: (s.rect(x, y, w, h, fill=P.BLUE),
                                          s.rect(x + w * 0.4, y, w * 0.2, h, fill="#f4f0e6"),
                                          s.rect(x, y + h * 0.4, w, h * 0.2, fill="#f4f0e6")),
    "diagonal": lambda s, x, y, w, h: (s.rect(x, y, w, h, fill="#e8c040"),
                                       s.poly([(x, y), (x + w, y), (x + w, y + h)], fill=P.RED)),
    "stripes": lambda s, x, y, w, h: [s.rect(x, y + k * h / 5, w, h / 5, fill=(P.BLUE if k % 2 == 0 else "#f4f0e6"))
                                      for k in range(5)],
    "square": lambda s, x, y, w, h: (s.rect(x, y, w, h, fill="#f4f0e6"),
                                     s.rect(x + w * 0.25, y + h * 0.25, w * 0.5, h * 0.5, fill=P.RED)),
}
FLAG_ORDER = ("red", "yellow_blue", "white_cross", "diagonal", "stripes", "square")
# The hoist seen through the porthole, top to bottom.
HOIST = ("diagonal", "white_cross", "red", "square", "yellow_blue")


def _flag(s, kind, x, y, w, h):
    FLAGS[kind](s, x, y, w, h)
    s.rect(x, y, w, h, stroke=P.INK, sw=3, lj="round")


def porthole():
    """A brass porthole; through it the sky and a mast with a hoist of five signal flags, top to
    bottom."""
    s = Svg(280, 280)
    cx, cy = 140, 140
    s.circle(cx, cy, 132, fill=P.BRASS_DARK, **OL)
    s.circle(cx, cy, 118, fill=P.BRASS, **OL_THIN)
    for k in range(8):
        x, y = polar(cx, cy, 125, k * 45 + 22.5)
        screw(s, x, y, r=5, col=P.BRASS_LIGHT, angle=k * 30)
    s.circle(cx, cy, 100, fill=s.lg(0, 40, 0, 240, [(0, "#8fb4c8"), (0.7, "#d8e4e0"), (0.71, "#3f6e8e"), (1, "#24435e")]),
             **OL_THIN)
    # mast and halyard, flags top to bottom
    s.line(96, 44, 96, 222, stroke=P.WOOD_DARK, sw=8)
    s.line(104, 52, 104, 214, stroke=P.INK, sw=2)
    for i, kind in enumerate(HOIST):
        _flag(s, kind, 106, 56 + i * 30, 52, 24)
    s.path("M70 72 A 86 86 0 0 1 150 50", stroke="#ffffff", sw=8, op=0.4, lc="round")
    s.circle(cx, cy, 100, stroke=P.INK, sw=4)
    return s


def porthole_cover():
    """The porthole's hinged iron lid, a round plate with a handle; it slides aside."""
    s = Svg(220, 220)
    s.circle(110, 110, 104, fill=P.IRON, **OL)
    s.circle(110, 110, 88, fill=P.IRON_LIGHT, **OL_THIN)
    s.circle(110, 110, 88, stroke="#ffffff", sw=3, op=0.15)
    for k in range(6):
        x, y = polar(110, 110, 96, k * 60)
        screw(s, x, y, r=5, col=P.SILVER_DARK, angle=k * 40)
    s.rect(60, 98, 100, 24, fill=P.SILVER_DARK, rx=12, **OL_THIN)
    s.rect(70, 102, 80, 6, fill="#ffffff", op=0.3, rx=3)
    s.path("M34 70 A 90 90 0 0 1 90 24", stroke="#ffffff", sw=6, op=0.25, lc="round")
    return s


def ship_wheel():
    """A ship's wheel: wooden rim, six spokes ending in handles (each handle a flag button)."""
    s = Svg(420, 420)
    cx, cy = 210, 210
    for k in range(6):
        x0, y0 = polar(cx, cy, 40, k * 60 - 90)
        x1, y1 = polar(cx, cy, 196, k * 60 - 90)
        s.line(x0, y0, x1, y1, stroke=P.INK, sw=22, lc="round")
        s.line(x0, y0, x1, y1, stroke=P.WOOD_MID, sw=14, lc="round")
    s.circle(cx, cy, 140, stroke=P.INK, sw=34)
    s.circle(cx, cy, 140, stroke=P.WOOD, sw=26)
    s.circle(cx, cy, 140, stroke=light(P.WOOD, 0.2), sw=4)
    s.circle(cx, cy, 44, fill=P.BRASS, **OL)
    s.circle(cx, cy, 24, fill=P.BRASS_DARK, **OL_THIN)
    s.circle(cx - 12, cy - 12, 8, fill="#ffffff", op=0.4)
    return s


def flag_button(kind):
    """A round brass button at a spoke's end, with one signal flag enamelled on it."""
    s = Svg(100, 100)
    s.circle(50, 50, 44, fill=P.BRASS, **OL)
    _flag(s, kind, 26, 34, 48, 32)
    s.path("M20 34 A 32 32 0 0 1 44 14", stroke="#ffffff", sw=4, op=0.45, lc="round")
    return s


def wheel_lamp(lit):
    """A small brass lamp that marks one digit kept by the wheel."""
    s = Svg(80, 80)
    s.circle(40, 40, 30, fill=P.BRASS, **OL_THIN)
    s.circle(40, 40, 19, fill=P.GREEN_LIGHT if lit else "#3a3430", stroke=P.INK, sw=2)
    if lit:
        s.circle(35, 35, 6, fill="#ffffff", op=0.6)
    return s


# --- level 18: the library ------------------------------------------------------------------------

# The book row's heights, left to right: middle, tall, short, middle (pins middle, up, down,
# middle).
BOOK_ROW = ((1, P.RED), (2, P.BLUE), (0, P.GREEN), (1, "#8a6a3a"))


def book_row():
    """Four books standing between two brass bookends; their heights are the clue."""
    s = Svg(320, 230)
    ground_shadow(s, 160, 222, 150)
    heights = {0: 100, 1: 150, 2: 200}
    for x in (22, 270):
        s.poly([(x, 218), (x + 28, 218), (x + 28, 120), (x + 14, 120)], fill=P.BRASS, **OL_THIN)
    for i, (h, col) in enumerate(BOOK_ROW):
        x = 58 + i * 53
        top = 218 - heights[h]
        s.rect(x, top, 46, heights[h], fill=col, rx=3, **OL_THIN)
        s.rect(x + 4, top + 12, 38, 6, fill=P.BRASS_LIGHT)
        s.rect(x + 4, 218 - 22, 38, 6, fill=P.BRASS_LIGHT)
        s.rect(x + 32, top + 4, 8, heights[h] - 8, fill=P.SHADOW, op=0.18)
    s.rect(14, 216, 292, 8, fill=P.WOOD_DARK, rx=3, **OL_THIN)
    return s


def pin_safe(open_):
    """A wall safe whose door carries a row of four brass pins in slots."""
    s = Svg(250, 230)
    steel = "#55606a"
    panel(s, 14, 14, 222, 202, steel, rx=12)
    if open_:
        s.rect(32, 32, 186, 166, fill="#181c20", rx=8, **OL_THIN)
        s.rect(32, 150, 186, 10, fill=dark(steel, 0.2))
        s.poly([(32, 28), (2, 10), (2, 220), (32, 202)], fill=mix(steel, "#ffffff", 0.08), **OL)
    else:
        s.rect(30, 30, 190, 170, fill=mix(steel, "#ffffff", 0.06), rx=10, **OL)
        for i in range(4):
            x = 66 + i * 40
            s.rect(x - 9, 62, 18, 96, fill="#1e2226", rx=8, **OL_THIN)
            s.circle(x, 76, 10, fill=P.BRASS, **OL_THIN)
        s.rect(88, 170, 74, 14, fill=P.SILVER, rx=7, **OL_THIN)
    return s


def all_sprites():
    o = {}

    def put(name, svg):
        o["Objects/" + name] = svg
    put("calendar_leaf", calendar_leaf())
    put("calendar_tiny", calendar_tiny())
    put("loose_stone", loose_stone(False))
    put("loose_stone_open", loose_stone(True))
    put("sarcophagus", sarcophagus())
    put("petal_dial", petal_dial())
    put("fountain", fountain())
    put("score_scrambled", score(False))
    put("score_restored", score(True))
    put("chime", chime())
    put("strike_mark_off", strike_mark(False))
    put("strike_mark_on", strike_mark(True))
    put("music_box_closed", music_box(False))
    put("music_box_open", music_box(True))
    put("porthole", porthole())
    put("porthole_cover", porthole_cover())
    put("ship_wheel", ship_wheel())
    for kind in FLAG_ORDER:
        put("flag_button_" + kind, flag_button(kind))
    put("wheel_lamp_off", wheel_lamp(False))
    put("wheel_lamp_on", wheel_lamp(True))
    put("book_row", book_row())
    put("pin_safe_closed", pin_safe(False))
    put("pin_safe_open", pin_safe(True))
    return o
