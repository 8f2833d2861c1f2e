"""Props and things of the first six rooms: the greenhouse pond, the ship's logbook and the
captain's chest, the kitchen range, the cellar's empty lamp socket and the library's torn note
and globe. Same style as objects.py and items.py: flat fills, ink outlines, light from the upper
left; no text (the logbook's figures are pen strokes)."""

from .svg import Svg, num, polar, arc_path
from . import palette as P
from .palette import dark, light
from .kit import OL, OL_THIN, ground_shadow, panel, knob, screw, glow, flame
from . import items as I


# --- handwriting -----------------------------------------------------------------------------

# Pen strokes of the figures in a 0..1 x 0..1 box (y down), slanted when drawn.
_FIGURES = {
    "0": ["M0.5 0 C0.05 0 0.05 1 0.5 1 C0.95 1 0.95 0 0.5 0"],
    "1": ["M0.25 0.22 L0.55 0 L0.55 1"],
    "2": ["M0.1 0.25 C0.15 -0.05 0.9 -0.05 0.85 0.3 C0.8 0.55 0.3 0.7 0.1 1 L0.9 1"],
    "3": ["M0.12 0.12 C0.4 -0.05 0.9 0.05 0.8 0.28 C0.72 0.45 0.45 0.47 0.4 0.48 C0.95 0.5 0.95 1 0.45 1 C0.3 1 0.15 0.95 0.1 0.88"],
    "4": ["M0.7 1 L0.7 0 L0.08 0.7 L0.95 0.7"],
    "5": ["M0.85 0 L0.25 0 L0.18 0.45 C0.5 0.3 0.95 0.45 0.9 0.72 C0.85 1.05 0.3 1.05 0.1 0.88"],
    "6": ["M0.8 0.05 C0.4 -0.05 0.1 0.35 0.12 0.7 C0.15 1.05 0.85 1.05 0.85 0.68 C0.85 0.38 0.3 0.4 0.15 0.62"],
    "7": ["M0.08 0 L0.92 0 L0.4 1"],
    "8": ["M0.5 0.47 C0.05 0.4 0.15 0 0.5 0 C0.85 0 0.95 0.4 0.5 0.47 C0 0.55 0.05 1 0.5 1 C0.95 1 1 0.55 0.5 0.47"],
    "9": ["M0.85 0.35 C0.85 -0.05 0.15 -0.05 0.15 0.3 C0.15 0.6 0.8 0.6 0.85 0.35 L0.75 1"],
}


def _scale_path(d, x, y, w, h):
    """Maps a path of the 0..1 figure box onto (x, y, w, h), with a slight forward slant."""
    out, nums, tok = [], [], ""
    for ch in d + " ":
        if ch.isalpha():
            if tok:
                nums.append(float(tok))
                tok = ""
            out.append(("n", nums))
            nums = []
            out.append(("c", ch))
        elif ch in " ,":
            if tok:
                nums.append(float(tok))
                tok = ""
        elif ch == "-" and tok:
            nums.append(float(tok))
            tok = "-"
        else:
            tok += ch
    out.append(("n", nums))
    res = []
    for kind, v in out:
        if kind == "c":
            res.append(v)
            continue
        for i in range(0, len(v) - 1, 2):
            px, py = v[i], v[i + 1]
            res.append("%s %s" % (num(x + px * w + (1 - py) * w * 0.18), num(y + py * h)))
    return " ".join(res)


def figures(s, text, x, y, h, col="#3a2a22", sw=5, gap=None):
    """Handwritten figures, h tall, from (x, y) at the top left."""
    w = h * 0.55
    gap = gap if gap is not None else h * 0.28
    for ch in text:
        for d in _FIGURES[ch]:
            s.path(_scale_path(d, x, y, w, h), stroke=col, sw=sw, lc="round", lj="round")
        x += w + gap
    return x


# --- greenhouse ------------------------------------------------------------------------------

def pond(with_key):
    """A low stone basin of water; the silver key glints on its bottom until it is fished out."""
    s = Svg(300, 170)
    ground_shadow(s, 150, 160, 140)
    s.path("M10 60 L290 60 L272 150 Q150 166 28 150 Z", fill=P.STONE, **OL)
    for x in (70, 130, 190, 240):
        s.line(x, 62, x - 6 + (x % 3) * 4, 150, stroke=P.STONE_DARK, sw=3, op=0.6)
    s.path("M16 90 L284 90", stroke=P.STONE_DARK, sw=3, op=0.5)
    s.path("M22 120 L278 120", stroke=P.STONE_DARK, sw=3, op=0.5)
    s.path("M20 70 L120 70", stroke=P.STONE_LIGHT, sw=5, op=0.7, lc="round")
    # rim and water seen from above
    s.ellipse(150, 56, 146, 30, fill=P.STONE_LIGHT, **OL)
    s.ellipse(150, 58, 128, 22, fill=s.lg(150, 36, 150, 80, [(0, P.WATER_LIGHT), (1, dark(P.WATER, 0.3))]))
    if with_key:
        # the key on the bottom, seen through the water: softened and a little bluish
        with s.g(tf="translate(186 56) rotate(8) scale(0.5) translate(-60 -60)", op=0.85):
            I.key_silver(s)
        s.ellipse(190, 62, 40, 8, fill=P.WATER, op=0.3)
    for (cx, cy, rx) in ((96, 52, 26), (120, 66, 14)):
        s.ellipse(cx, cy, rx, rx * 0.2, fill="#ffffff", op=0.45)
    # a lily pad and a frond over the rim
    s.path("M48 58 A20 9 0 1 1 70 64 L58 58 Z", fill=P.LEAF, **OL_THIN)
    s.path("M270 40 Q288 20 296 30 Q284 34 276 52", fill=P.LEAF_LIGHT, **OL_THIN)
    s.ellipse(150, 56, 128, 22, stroke=P.INK, sw=2, op=0.5)
    return s


# --- ship's cabin ----------------------------------------------------------------------------

def logbook(open_):
    """The ship's logbook on the desk: shut (a strap round it) or open at its last page."""
    s = Svg(260, 160)
    ground_shadow(s, 130, 152, 120)
    if not open_:
        s.path("M50 150 L210 150 L236 112 L76 112 Z", fill=P.PAPER, **OL)
        s.path("M44 148 L204 148 L230 106 L70 106 Z", fill=P.BURGUNDY, **OL)
        s.path("M44 148 L44 156 L204 156 L204 148", fill=dark(P.BURGUNDY, 0.25), **OL_THIN)
        s.path("M120 106 L96 148", stroke=P.WOOD_DARK, sw=10)
        s.path("M128 126 L112 126", stroke=P.BRASS, sw=6)
        s.path("M84 118 L190 118", stroke=light(P.BURGUNDY, 0.25), sw=3, op=0.6)
        return s
    s.path("M14 148 L130 138 L246 148 L232 86 L130 80 L28 86 Z", fill=P.BURGUNDY, **OL)
    s.path("M24 140 L128 130 L128 76 L38 82 Z", fill=P.PAPER, **OL_THIN)
    s.path("M236 140 L132 130 L132 76 L222 82 Z", fill=P.PAPER, **OL_THIN)
    for k in range(4):
        s.line(46, 94 + k * 11, 118, 90 + k * 11, stroke="#8a7a62", sw=2)
    figures(s, "2745", 146, 92, 28, sw=4, gap=4)
    s.line(146, 128, 222, 130, stroke="#8a7a62", sw=2)
    return s


def logbook_page():
    """The logbook's last page, as the player reads it: a compass rose and the bearing in ink."""
    s = Svg(440, 300)
    s.rect(8, 8, 424, 284, fill=P.SHADOW, op=0.25, rx=10)
    s.rect(4, 4, 424, 284, fill=P.PAPER, rx=8, **OL)
    s.rect(12, 12, 408, 10, fill="#ffffff", op=0.3, rx=4)
    for k in range(7):
        s.line(24, 60 + k * 32, 408, 60 + k * 32, stroke="#c9b892", sw=2)
    s.line(60, 20, 60, 280, stroke="#c98a7a", sw=2, op=0.7)
    # compass rose on the left
    cx, cy = 130, 150
    s.circle(cx, cy, 66, stroke="#5a4a3a", sw=3)
    for a in range(0, 360, 90):
        p1 = polar(cx, cy, 66, a - 90)
        p2 = polar(cx, cy, 14, a - 45)
        p3 = polar(cx, cy, 14, a - 135)
        s.poly([p1, p2, (cx, cy), p3], fill="#5a4a3a" if a == 0 else "#9a8a72")
    s.circle(cx, cy, 6, fill=P.RED)
    # the bearing, underlined twice
    figures(s, "2745", 214, 118, 72, sw=8, gap=14)
    s.path("M214 214 Q300 208 412 214", stroke="#3a2a22", sw=4, lc="round")
    s.path("M226 226 Q310 222 404 228", stroke="#3a2a22", sw=3, lc="round")
    return s


def captain_chest(open_):
    """A brass-bound sea chest with a four-key code pad on its front."""
    s = Svg(280, 250)
    ground_shadow(s, 140, 240, 128)
    if open_:
        s.path("M26 120 L26 34 Q140 -2 254 34 L254 120 Z", fill=P.WOOD_DARK, **OL)
        s.path("M40 116 L40 44 Q140 14 240 44 L240 116 Z", fill=P.TEAL_DEEP)
        s.path("M40 56 Q140 26 240 56", stroke=dark(P.TEAL_DEEP, 0.3), sw=4)
    else:
        s.path("M20 126 L20 88 Q140 36 260 88 L260 126 Z", fill=P.WOOD_MID, **OL)
        s.path("M28 96 Q140 48 252 96", stroke=light(P.WOOD_MID, 0.25), sw=5, op=0.7)
    panel(s, 20, 124, 240, 108, P.WOOD)
    if open_:
        s.rect(28, 124, 224, 16, fill=P.INK)
    for x in (44, 236):
        s.rect(x - 9, 124, 18, 108, fill=P.BRASS, **OL_THIN)
        for y in (140, 214):
            s.circle(x, y, 3, fill=P.BRASS_DARK)
    # the code pad: a brass plate with four keys and a little display
    s.rect(92, 144, 96, 78, fill=P.BRASS_DARK, rx=6, **OL_THIN)
    s.rect(100, 150, 80, 18, fill="#1b2a24" if not open_ else "#2d5a3a", rx=3, **OL_THIN)
    for i in range(4):
        x = 106 + i * 18
        s.rect(x - 6, 178, 14, 14, fill=P.BRASS_LIGHT, rx=3, stroke=P.INK, sw=2)
        s.rect(x - 6, 198, 14, 14, fill=P.BRASS_LIGHT, rx=3, stroke=P.INK, sw=2)
    return s


# --- kitchen ---------------------------------------------------------------------------------

def stove(open_):
    """A cast-iron range: four burners in a row on top, a knob strip (the knobs are separate
    objects) and the oven door, shut or dropped open."""
    s = Svg(340, 300)
    ground_shadow(s, 170, 292, 160)
    body = "#3b4a52"
    panel(s, 14, 40, 312, 250, body, rx=8)
    # hob plate and burners
    s.rect(6, 26, 328, 26, fill=dark(body, 0.3), rx=5, **OL)
    for i in range(4):
        cx = 50 + i * 80
        s.ellipse(cx, 34, 30, 7, fill=P.IRON, **OL_THIN)
        s.ellipse(cx, 33, 18, 4, fill=dark(P.IRON, 0.4))
    # knob strip (the knobs sit on it at 50 + 80 i, y 78)
    s.rect(22, 58, 296, 40, fill=light(body, 0.12), rx=5, **OL_THIN)
    # oven
    s.rect(40, 112, 260, 164, fill=dark(body, 0.35), rx=6, **OL)
    if open_:
        s.rect(52, 124, 236, 140, fill="#1a1310", rx=4)
        s.rect(60, 196, 220, 8, fill=P.SILVER_DARK, **OL_THIN)
        glow(s, 170, 170, 90, "#ff9a50", 0.35)
        # the door dropped forward, seen from above
        s.path("M34 276 L306 276 L326 298 L14 298 Z", fill=light(body, 0.08), **OL)
        s.rect(120, 284, 100, 8, fill=P.SILVER, rx=3, stroke=P.INK, sw=2)
    else:
        s.rect(50, 122, 240, 20, fill=P.SILVER, rx=6, **OL_THIN)
        s.rect(78, 156, 184, 100, fill=s.lg(78, 156, 262, 256, [(0, "#4a3a30"), (1, "#1c1410")]), rx=6, **OL_THIN)
        s.path("M94 170 L130 170", stroke="#ffffff", sw=5, op=0.25, lc="round")
    return s


def stove_knob(on):
    """A knob of the range: its pointer up when off, turned right when lit."""
    s = Svg(80, 80)
    s.circle(40, 40, 30, fill=P.SILVER_DARK, **OL)
    s.circle(40, 40, 22, fill=P.SILVER, stroke=P.INK, sw=2)
    a = 90 if on else 0
    x0, y0 = polar(40, 40, 6, a - 90)
    x1, y1 = polar(40, 40, 20, a - 90)
    s.line(x0, y0, x1, y1, stroke=P.INK, sw=7, lc="round")
    s.line(x0, y0, x1, y1, stroke=(P.RED if on else P.IRON_LIGHT), sw=3, lc="round")
    s.circle(30, 30, 5, fill="#ffffff", op=0.5)
    return s


def stove_flame():
    """A ring of gas flames over a burner."""
    s = Svg(100, 80)
    glow(s, 50, 62, 44, "#8ab8ff", 0.45)
    for i, x in enumerate((20, 35, 50, 65, 80)):
        h = 34 if i in (1, 3) else (44 if i == 2 else 26)
        s.path("M%s 76 Q%s %s %s %s Q%s %s %s 76 Z" % (x - 8, x - 8, 76 - h * 0.5, x, 76 - h, x + 8, 76 - h * 0.5, x + 8),
               fill="#5a8ce8", stroke="#2a3e8a", sw=2)
        s.path("M%s 76 Q%s %s %s %s Q%s %s %s 76 Z" % (x - 4, x - 4, 76 - h * 0.3, x, 76 - h * 0.6, x + 4, 76 - h * 0.3, x + 4),
               fill="#cfe0ff")
    return s


def recipe_card(burning=(1, 2, 4)):
    """The recipe card pinned in the cupboard: the range's four burners in a row, pots and flames
    on the ones to light, the others bare."""
    s = Svg(260, 180)
    s.rect(8, 10, 244, 164, fill=P.SHADOW, op=0.3, rx=6)
    with s.g(tf="rotate(-3 130 90)"):
        s.rect(6, 6, 244, 164, fill=P.PAPER, rx=6, **OL)
        s.rect(6, 6, 244, 22, fill=P.RED, rx=6)
        s.rect(6, 20, 244, 8, fill=P.RED)
        s.circle(128, 16, 6, fill=P.SILVER, stroke=P.INK, sw=2)
        s.rect(20, 128, 216, 14, fill="#6a6460", rx=4, stroke=P.INK, sw=2)
        for i in range(4):
            cx = 40 + i * 58
            s.ellipse(cx, 128, 20, 5, fill=P.IRON, stroke=P.INK, sw=2)
            if i + 1 in burning:
                for dx in (-10, 0, 10):
                    s.path("M%s 124 Q%s 112 %s 104 Q%s 112 %s 124 Z" % (cx + dx - 4, cx + dx - 5, cx + dx, cx + dx + 5, cx + dx + 4),
                           fill="#5a8ce8", stroke="#2a3e8a", sw=1.5)
                s.path("M%s 100 L%s 62 L%s 62 L%s 100 Z" % (cx - 22, cx - 20, cx + 20, cx + 22), fill=P.COPPER, **OL_THIN)
                s.rect(cx - 26, 56, 52, 8, fill=dark(P.COPPER, 0.2), rx=3, stroke=P.INK, sw=2)
                s.path("M%s 52 Q%s 42 %s 34" % (cx - 6, cx, cx - 4), stroke="#ffffff", sw=3, op=0.7, lc="round")
            s.circle(cx, 156, 9, fill=P.SILVER, stroke=P.INK, sw=2)
            s.line(cx, 156, cx + (9 if i + 1 in burning else 0), 156 - (0 if i + 1 in burning else 9), stroke=P.INK, sw=3)
    return s


# --- cellar ----------------------------------------------------------------------------------

def lamp_socket_empty():
    """The cellar's hanging lamp with no bulb in it; same canvas as the light bulb sprites."""
    s = Svg(140, 240)
    s.line(70, 0, 70, 104, stroke=P.INK, sw=5)
    s.rect(56, 100, 28, 36, fill=P.BRASS, rx=3, **OL_THIN)
    for y in (110, 120):
        s.line(58, y, 82, y + 4, stroke=P.BRASS_DARK, sw=3)
    s.rect(60, 134, 20, 12, fill=P.INK, rx=2)
    s.path("M64 140 L76 140", stroke=P.BRASS_DARK, sw=2)
    return s


# --- library ---------------------------------------------------------------------------------

def _note_sketch(s):
    """The note's drawing: the globe with its three marks lined up under an arrow."""
    s.circle(60, 64, 20, stroke="#5a4a3a", sw=3)
    s.path("M40 64 Q60 56 80 64", stroke="#5a4a3a", sw=2)
    s.path("M60 44 L60 34", stroke="#5a4a3a", sw=3)
    s.poly([(60, 26), (53, 36), (67, 36)], fill=P.RED)
    # marks in a column: triangle, square, circle
    s.poly([(60, 48), (55, 56), (65, 56)], fill="#5a4a3a")
    s.rect(56, 60, 8, 8, fill="#5a4a3a")
    s.circle(60, 76, 4.5, fill="#5a4a3a")


def library_note_left(s):
    with s.g(tf="rotate(-6 60 60)"):
        s.poly([(22, 12), (60, 12), (54, 30), (64, 48), (54, 66), (64, 84), (56, 100), (60, 108), (22, 108)],
               fill=P.PAPER, **OL)
        s.path("M34 30 q3.5 -4 7 0 t7 0", stroke="#5a4a3a", sw=3, lc="round")
        s.circle(58, 64, 20, stroke="#5a4a3a", sw=3)
        s.poly([(58, 48), (53, 56), (63, 56)], fill="#5a4a3a")
        s.poly([(58, 26), (51, 36), (62, 36)], fill=P.RED)


def library_note_right(s):
    with s.g(tf="rotate(6 60 60)"):
        s.poly([(60, 12), (98, 12), (98, 108), (60, 108), (56, 100), (64, 84), (54, 66), (64, 48), (54, 30)],
               fill=P.PAPER, **OL)
        s.path("M72 96 q3.5 -4 7 0 t7 0 t7 0", stroke="#5a4a3a", sw=3, lc="round")
        s.circle(62, 64, 20, stroke="#5a4a3a", sw=3)
        s.rect(58, 60, 8, 8, fill="#5a4a3a")
        s.circle(62, 76, 4.5, fill="#5a4a3a")


def library_note(s):
    with s.g(tf="rotate(-4 60 60)"):
        s.poly([(18, 12), (102, 12), (102, 108), (18, 108)], fill=P.PAPER, **OL)
        s.polyline([(60, 12), (54, 30), (64, 48), (54, 66), (64, 84), (56, 100), (60, 108)], stroke="#b8a884", sw=2)
        _note_sketch(s)
        s.path("M28 96 q3.5 -4 7 0 t7 0 t7 0", stroke="#5a4a3a", sw=3, lc="round")


def _globe_stand(s):
    ground_shadow(s, 105, 270, 70)
    s.path("M60 268 L150 268 L130 244 L80 244 Z", fill=P.WOOD_DARK, **OL)
    s.rect(98, 196, 14, 50, fill=P.WOOD_MID, **OL_THIN)


def _globe_sea(s, cx, cy, r):
    s.circle(cx, cy, r, fill=s.rg(cx - 24, cy - 30, r * 1.3, [(0, "#7ab8c8"), (1, "#2e5e78")]), **OL)
    s.path("M60 70 Q80 52 104 62 Q116 80 96 96 Q80 110 88 130 Q70 140 58 118 Q44 96 60 70 Z", fill="#c8b070")
    s.path("M120 90 Q150 80 168 100 Q170 130 150 150 Q128 156 126 134 Q112 112 120 90 Z", fill="#a8a060")


def library_globe(state):
    """The library globe (same canvas as Objects/globe). "rings": its hidden dial is out, three
    brass rings with their marks (triangle, square, circle) and a pointer on top. "open": the
    northern half lifted on its hinge, the hollow inside empty."""
    s = Svg(210, 280)
    _globe_stand(s)
    cx, cy, r = 105, 120, 76
    if state == "open":
        s.path("M%s %s A%s %s 0 0 0 %s %s Z" % (cx - r, cy, r, r, cx + r, cy),
               fill=s.rg(cx - 24, cy + 20, r * 1.3, [(0, "#7ab8c8"), (1, "#2e5e78")]), **OL)
        s.ellipse(cx, cy, r, 18, fill="#1e1410", **OL)
        s.ellipse(cx, cy + 4, r - 14, 10, fill="#3a2418")
        # the lifted half, tipped back behind
        with s.g(tf="rotate(-28 %s %s)" % (cx + r, cy - 6)):
            s.path("M%s %s A%s %s 0 0 1 %s %s Z" % (cx - r, cy - 6, r, r, cx + r, cy - 6),
                   fill=s.rg(cx - 24, cy - 40, r * 1.3, [(0, "#7ab8c8"), (1, "#2e5e78")]), **OL)
            s.path("M%s %s L%s %s" % (cx - r + 10, cy - 10, cx + r - 10, cy - 10), stroke=P.BRASS, sw=5)
        s.circle(cx + r, cy - 2, 6, fill=P.BRASS_LIGHT, **OL_THIN)
        return s
    _globe_sea(s, cx, cy - 10, r)
    if state == "rings":
        for k, (rr, col) in enumerate(((70, P.BRASS), (52, P.BRASS_LIGHT), (34, P.BRASS))):
            s.circle(cx, cy - 10, rr, stroke=P.INK, sw=12)
            s.circle(cx, cy - 10, rr, stroke=col, sw=8)
        # marks at the bottom of each ring, far from the pointer at the top
        s.poly([(cx - 50, cy + 36), (cx - 60, cy + 54), (cx - 40, cy + 54)], fill=P.CREAM, **OL_THIN)
        s.rect(cx + 26, cy + 14, 16, 16, fill=P.CREAM, **OL_THIN)
        s.circle(cx, cy + 24, 8, fill=P.CREAM, **OL_THIN)
        s.poly([(cx, cy - 84), (cx - 10, cy - 100), (cx + 10, cy - 100)], fill=P.RED, **OL_THIN)
        s.circle(cx, cy - 10, 12, fill=P.BRASS_DARK, **OL_THIN)
    return s


LIBRARY_ITEMS = {
    "library_note_left": (library_note_left, 120),
    "library_note_right": (library_note_right, 120),
    "library_note": (library_note, 130),
}


def all_sprites():
    o = {}
    o["Objects/greenhouse_pond"] = pond(True)
    o["Objects/greenhouse_pond_empty"] = pond(False)
    o["Objects/ship_logbook_closed"] = logbook(False)
    o["Objects/ship_logbook_open"] = logbook(True)
    o["Objects/ship_logbook_page"] = logbook_page()
    o["Objects/captain_chest_closed"] = captain_chest(False)
    o["Objects/captain_chest_open"] = captain_chest(True)
    o["Objects/kitchen_stove_closed"] = stove(False)
    o["Objects/kitchen_stove_open"] = stove(True)
    o["Objects/stove_knob_off"] = stove_knob(False)
    o["Objects/stove_knob_on"] = stove_knob(True)
    o["Objects/stove_flame"] = stove_flame()
    o["Objects/recipe_card"] = recipe_card()
    o["Objects/cellar_socket_empty"] = lamp_socket_empty()
    o["Objects/library_globe_rings"] = library_globe("rings")
    o["Objects/library_globe_open"] = library_globe("open")
    o.update(I.item_sprites(LIBRARY_ITEMS))
    return o
