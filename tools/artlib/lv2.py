"""Props and things of the observatory, clock tower, train, laboratory, lighthouse and engine
room (levels 7 to 12). Same style as objects.py and items.py: flat fills, ink outlines, light
from the upper left; every state of one object shares one canvas."""

import math

from .svg import Svg, num, polar, star_points
from . import palette as P
from .palette import mix, dark, light
from .kit import OL, OL_THIN, ground_shadow, panel, corner_screws, knob, glow
from . import items as _items

NIGHT = "#18203f"
NIGHT_LIGHT = "#2c3a6a"
STAR = "#ffe7a0"


def _star(s, cx, cy, r, col=STAR, ol=True):
    kw = dict(stroke=P.INK, sw=2, lj="round") if ol else {}
    s.poly(star_points(cx, cy, r, r * 0.45, 5), fill=col, **kw)


def _arrow(s, x0, y0, x1, y1, col, sw=5, head=14):
    """A line from (x0, y0) to (x1, y1) ending in an arrowhead, stopping short of both ends."""
    dx, dy = x1 - x0, y1 - y0
    d = math.hypot(dx, dy)
    ux, uy = dx / d, dy / d
    ax, ay = x0 + ux * 22, y0 + uy * 22
    bx, by = x1 - ux * 22, y1 - uy * 22
    s.line(ax, ay, bx, by, stroke=col, sw=sw, lc="round")
    px, py = -uy, ux
    s.poly([(bx + ux * 4, by + uy * 4), (bx - ux * head + px * head * 0.6, by - uy * head + py * head * 0.6),
            (bx - ux * head - px * head * 0.6, by - uy * head - py * head * 0.6)], fill=col)


# --- level 7: observatory ---------------------------------------------------------------

def star_screen(lit):
    """A round projection screen in a brass ring, hung on the wall. Lit: the telescope's picture
    of a constellation whose four stars lie north, west, south and east, joined in that order
    (north marked red at the top, the first star ringed)."""
    s = Svg(260, 260)
    cx, cy, r = 130, 130, 112
    s.circle(cx + 5, cy + 6, r + 8, fill=P.SHADOW, op=0.3)
    s.circle(cx, cy, r + 8, fill=P.BRASS, **OL)
    s.circle(cx, cy, r + 8, stroke=P.BRASS_LIGHT, sw=3, op=0.6)
    if not lit:
        s.circle(cx, cy, r - 4, fill=P.CREAM_DARK, **OL_THIN)
        s.path("M%s %s Q%s %s %s %s" % (cx - 70, cy - 60, cx - 20, cy - 90, cx + 40, cy - 80),
               stroke="#ffffff", sw=6, op=0.25, lc="round")
        return s
    s.circle(cx, cy, r - 4, fill=NIGHT, **OL_THIN)
    s.circle(cx, cy, r - 20, fill=NIGHT_LIGHT, op=0.35)
    for (x, y, rr) in ((70, 80, 2), (185, 70, 2.5), (95, 190, 2), (200, 175, 2), (150, 95, 1.5), (60, 150, 1.5),
                       (175, 205, 1.5), (110, 60, 1.5), (210, 120, 1.5)):
        s.circle(x, y, rr, fill="#ffffff", op=0.7)
    # faint cross hairs, north tick red
    s.line(cx, cy - r + 8, cx, cy + r - 8, stroke="#ffffff", sw=2, op=0.18)
    s.line(cx - r + 8, cy, cx + r - 8, cy, stroke="#ffffff", sw=2, op=0.18)
    s.poly([(cx, cy - r + 4), (cx - 9, cy - r + 20), (cx + 9, cy - r + 20)], fill=P.RED_LIGHT, stroke=P.INK, sw=2)
    d = 70
    pts = [(cx, cy - d), (cx - d, cy), (cx, cy + d), (cx + d, cy)]  # N, W, S, E
    for a, b in zip(pts, pts[1:]):
        _arrow(s, a[0], a[1], b[0], b[1], P.GLOW, sw=4, head=12)
    s.circle(pts[0][0], pts[0][1], 17, stroke=P.RED_LIGHT, sw=3)
    for i, (x, y) in enumerate(pts):
        glow(s, x, y, 16, col=STAR, op=0.35)
        _star(s, x, y, 13 if i == 0 else 10)
    return s


def star_globe(lit):
    """A celestial globe on a wooden stand; a small compass rose on the stand's plate shows
    where its latch is set. Lit: the globe's stars glow."""
    s = Svg(220, 300)
    ground_shadow(s, 110, 292, 80)
    # stand: foot, column, plate with a compass rose
    s.poly([(40, 292), (70, 250), (150, 250), (180, 292)], fill=P.WOOD_MID, **OL)
    s.rect(96, 200, 28, 54, fill=P.WOOD, **OL_THIN)
    s.ellipse(110, 252, 54, 12, fill=P.WOOD_DARK, **OL_THIN)
    s.circle(110, 272, 13, fill=P.BRASS_LIGHT, **OL_THIN)
    s.poly(star_points(110, 272, 11, 3, 4), fill=P.INK)
    s.poly([(110, 261), (106, 270), (114, 270)], fill=P.RED)
    # meridian ring behind
    s.circle(110, 112, 92, stroke=P.INK, sw=12)
    s.circle(110, 112, 92, stroke=P.BRASS_DARK, sw=7)
    body = NIGHT_LIGHT if lit else NIGHT
    s.circle(110, 112, 78, fill=body, **OL)
    s.path("M50 70 Q110 40 170 70", stroke="#ffffff", sw=4, op=0.12)
    s.ellipse(110, 112, 78, 24, stroke=P.BRASS, sw=3, op=0.6)
    stars = [(72, 88), (98, 70), (132, 80), (150, 110), (120, 138), (84, 130), (64, 150), (140, 160)]
    s.polyline(stars[:5], stroke=P.BRASS_LIGHT, sw=2, op=0.7 if lit else 0.4)
    for (x, y) in stars:
        if lit:
            glow(s, x, y, 12, col=STAR, op=0.5)
        _star(s, x, y, 7 if lit else 5, col=STAR if lit else P.CREAM_DARK, ol=False)
    if lit:
        glow(s, 110, 112, 96, col=P.GLOW_PALE, op=0.18)
    # horizon ring in front and the meridian's pivots
    s.path("M14 118 Q110 170 206 118", stroke=P.INK, sw=12, lc="round")
    s.path("M14 118 Q110 170 206 118", stroke=P.BRASS, sw=7, lc="round")
    s.circle(110, 20, 7, fill=P.BRASS_LIGHT, **OL_THIN)
    s.line(110, 192, 110, 204, stroke=P.INK, sw=8)
    return s


# --- level 8: clock tower ---------------------------------------------------------------

def clock_case(open_):
    """A tall wall clock case: a round opening at the top for clock_face (and its hands), a glass
    trunk for clock_pendulum, and a small locked compartment in the base (a keypad goes on its
    right). Open: the compartment's door swung out, its dark inside."""
    s = Svg(260, 520)
    col = P.WOOD_MID
    s.rect(14, 16, 240, 500, fill=P.SHADOW, op=0.25, rx=10)
    # hood
    s.path("M20 120 L20 40 Q130 -6 240 40 L240 120 Z", fill=col, **OL)
    s.rect(10, 112, 240, 18, fill=P.WOOD_DARK, rx=4, **OL)
    s.circle(130, 74, 10, fill=P.BRASS, **OL_THIN)
    # trunk with its glass window
    panel(s, 34, 128, 192, 262, col)
    s.rect(62, 146, 136, 224, fill="#231814", rx=60, **OL_THIN)
    s.rect(70, 156, 30, 200, fill="#ffffff", op=0.06, rx=14)
    # base with its compartment
    s.rect(18, 386, 224, 20, fill=P.WOOD_DARK, rx=4, **OL)
    panel(s, 26, 404, 208, 100, dark(col, 0.08))
    s.rect(18, 500, 224, 16, fill=P.WOOD_DARK, rx=4, **OL)
    if open_:
        s.rect(40, 418, 112, 74, fill="#1a1210", rx=4, **OL_THIN)
        s.poly([(40, 418), (14, 408), (14, 502), (40, 492)], fill=light(col, 0.1), **OL_THIN)
    else:
        s.rect(40, 418, 112, 74, fill=light(col, 0.08), rx=4, **OL_THIN)
        s.rect(48, 426, 96, 58, stroke=dark(col, 0.25), sw=3, rx=3)
        s.circle(140, 455, 5, fill=P.BRASS, **OL_THIN)
    return s


def clock_pendulum():
    """A brass pendulum hanging from the sprite's centre (its pivot): rotate it to swing."""
    s = Svg(80, 320)
    s.line(40, 160, 40, 282, stroke=P.INK, sw=8, lc="round")
    s.line(40, 160, 40, 282, stroke=P.BRASS_DARK, sw=4, lc="round")
    s.circle(40, 282, 28, fill=P.BRASS, **OL)
    s.circle(40, 282, 16, stroke=P.BRASS_LIGHT, sw=3, op=0.8)
    s.circle(32, 274, 6, fill="#ffffff", op=0.45)
    s.circle(40, 160, 6, fill=P.BRASS_LIGHT, **OL_THIN)
    return s


def winding_key(s):
    """A clock's winding key: brass butterfly grip on a short square socket."""
    with s.g(tf="rotate(-35 60 60)"):
        s.rect(52, 56, 16, 50, fill=P.BRASS_DARK, rx=3, **OL)
        s.rect(48, 98, 24, 14, fill=P.IRON_LIGHT, rx=3, **OL_THIN)
        s.path("M60 58 Q30 62 18 40 Q20 14 44 16 Q58 22 60 40 Q62 22 76 16 Q100 14 102 40 Q90 62 60 58 Z",
               fill=P.BRASS, **OL)
        s.circle(40, 36, 7, fill=dark(P.BRASS, 0.3))
        s.circle(80, 36, 7, fill=dark(P.BRASS, 0.3))
        s.path("M26 34 Q30 22 42 22", stroke="#ffffff", sw=3, op=0.5, lc="round")


def eyepiece(s):
    """A telescope's eyepiece: a short brass tube with a blue lens at its wide end."""
    with s.g(tf="rotate(-35 60 60)"):
        s.rect(48, 50, 24, 52, fill=P.BRASS_DARK, rx=4, **OL)
        s.rect(38, 22, 44, 34, fill=P.BRASS, rx=6, **OL)
        s.rect(44, 26, 8, 26, fill="#ffffff", op=0.35, rx=3)
        s.ellipse(60, 22, 20, 7, fill="#8fc0d0", **OL_THIN)
        s.rect(46, 72, 28, 8, fill=P.BRASS_LIGHT, **OL_THIN)


# --- level 9: train compartment -----------------------------------------------------------

def train_blind():
    """A striped roller blind pulled down over the compartment window (the window's own roll
    holds it at the top); a brass pull tab at its foot."""
    s = Svg(250, 430)
    s.rect(4, 8, 246, 422, fill=P.SHADOW, op=0.25, rx=6)
    s.rect(4, 0, 242, 404, fill="#b8524a", **OL)
    for k in range(6):
        s.rect(16 + k * 38, 2, 16, 400, fill="#d8a070", op=0.55)
    s.rect(0, 392, 250, 16, fill=P.WOOD_DARK, rx=5, **OL_THIN)
    s.rect(108, 404, 34, 22, fill=P.BRASS, rx=6, **OL_THIN)
    s.circle(125, 415, 4, fill=P.INK)
    return s


# --- level 10: alchemist's laboratory -----------------------------------------------------

def retort():
    """A glass retort on a brass burner stand; its liquid is retort_liquid, drawn in front."""
    s = Svg(260, 300)
    ground_shadow(s, 120, 292, 90)
    s.rect(60, 250, 120, 40, fill=P.IRON, rx=6, **OL)
    glow(s, 120, 246, 26, col="#7fb0ff", op=0.5)
    s.path("M108 250 Q120 222 132 250 Z", fill="#6fa8ff", **OL_THIN)
    for x in (70, 170):
        s.line(x, 252, x + (20 if x < 100 else -20), 200, stroke=P.INK, sw=9, lc="round")
        s.line(x, 252, x + (20 if x < 100 else -20), 200, stroke=P.BRASS_DARK, sw=5, lc="round")
    s.ellipse(120, 202, 62, 10, fill=P.BRASS, **OL_THIN)
    # the bulb and its long neck leading right
    s.path("M150 96 Q200 60 250 74 L250 90 Q204 80 166 118", fill="#dceef0", op=0.5, **OL_THIN)
    s.circle(120, 140, 62, fill="#dceef0", op=0.45)
    s.circle(120, 140, 62, **OL)
    s.path("M84 112 Q96 92 118 88", stroke="#ffffff", sw=7, op=0.6, lc="round")
    return s


def retort_liquid():
    """The liquid in the retort's bulb, white, to be tinted by the room."""
    s = Svg(260, 300)
    s.path("M64 150 Q120 132 176 150 Q172 196 120 198 Q68 196 64 150 Z", fill="#ffffff")
    s.path("M64 150 Q120 132 176 150", stroke=P.INK, sw=2, op=0.35)
    for (x, y, r) in ((100, 170, 5), (132, 162, 4), (118, 182, 3)):
        s.circle(x, y, r, fill="#ffffff", stroke=P.INK, sw=1, op=0.5)
    return s


def tile_cabinet(open_):
    """A tall laboratory cabinet; its door carries a sliding-tile picture (a four by four grid,
    one tile missing) in a brass frame. Open: the door swung out, shelves of jars inside."""
    s = Svg(280, 340)
    ground_shadow(s, 140, 334, 120)
    col = "#5a3e2c"
    panel(s, 20, 20, 240, 310, col)
    s.rect(10, 8, 260, 22, fill=P.WOOD_DARK, rx=4, **OL)
    if open_:
        s.rect(36, 40, 208, 278, fill="#1c1410", rx=4, **OL_THIN)
        for y in (120, 210):
            s.rect(36, y, 208, 10, fill=P.WOOD_MID, **OL_THIN)
        for (x, y, c) in ((60, 84, "#6f9f58"), (96, 92, "#9a4a6a"), (200, 176, "#4a6fa0"), (220, 84, "#c4953f")):
            s.rect(x - 12, y, 24, 120 - y if y < 120 else 210 - y, fill=c, rx=6, **OL_THIN)
        s.poly([(36, 40), (4, 56), (4, 318), (36, 318)], fill=light(col, 0.08), **OL_THIN)
        return s
    s.rect(36, 40, 208, 278, fill=light(col, 0.06), rx=4, **OL_THIN)
    s.rect(58, 70, 164, 164, fill=P.BRASS, rx=6, **OL)
    cols = ["#7aa0c8", "#8fb07a", "#d8b070", "#c87a6a"]
    for r in range(4):
        for c in range(4):
            if r == 3 and c == 3:
                s.rect(66 + c * 38, 78 + r * 38, 34, 34, fill="#2a1e18", rx=3)
                continue
            s.rect(66 + c * 38, 78 + r * 38, 34, 34, fill=cols[(r + c) % 4], rx=3, **OL_THIN)
            s.rect(69 + c * 38, 81 + r * 38, 28, 5, fill="#ffffff", op=0.25, rx=2)
    s.circle(224, 272, 9, fill=P.BRASS, **OL_THIN)
    return s


def reagent_vial(s):
    """A stoppered glass vial of green reagent with a paper label."""
    with s.g(tf="rotate(25 60 60)"):
        s.rect(42, 30, 36, 80, fill="#dceef0", rx=12, op=0.6)
        s.rect(44, 56, 32, 52, fill="#5fc070", rx=10)
        s.rect(42, 30, 36, 80, rx=12, **OL)
        s.rect(46, 14, 28, 20, fill=P.WOOD_LIGHT, rx=4, **OL_THIN)
        s.rect(44, 66, 32, 18, fill=P.PAPER, **OL_THIN)
        s.rect(50, 36, 6, 60, fill="#ffffff", op=0.5, rx=3)


# --- level 11: lighthouse ----------------------------------------------------------------

def beacon_lamp():
    """The lighthouse's lamp: a ribbed glass lens on a brass pedestal (unlit)."""
    s = Svg(300, 340)
    ground_shadow(s, 150, 332, 110)
    s.path("M90 332 L110 260 L190 260 L210 332 Z", fill=P.BRASS_DARK, **OL)
    s.rect(80, 246, 140, 22, fill=P.BRASS, rx=6, **OL)
    s.rect(112, 40, 76, 14, fill=P.BRASS, rx=5, **OL_THIN)
    s.path("M96 54 L204 54 Q236 150 204 246 L96 246 Q64 150 96 54 Z", fill="#cfe4e8", op=0.55)
    for k in range(1, 6):
        y = 54 + k * 32
        s.path("M%s %s Q150 %s %s %s" % (84 - (3 - abs(3 - k)) * 4, y, y + 10, 216 + (3 - abs(3 - k)) * 4, y),
               stroke=P.BRASS_DARK, sw=4)
    s.path("M96 54 L204 54 Q236 150 204 246 L96 246 Q64 150 96 54 Z", **OL)
    s.path("M102 80 Q88 150 104 220", stroke="#ffffff", sw=8, op=0.45, lc="round")
    s.circle(150, 24, 16, fill=P.BRASS, **OL_THIN)
    return s


def beacon_glow():
    """A white halo to tint: the lamp's flash."""
    s = Svg(300, 340)
    s.circle(150, 150, 130, fill=s.rg(150, 150, 130, [(0, "#ffffff", 0.95), (0.45, "#ffffff", 0.7), (1, "#ffffff", 0)]))
    return s


def keepers_log():
    """The keeper's logbook lying open: the left page draws the lamp's four switches (up, down,
    up, up), the right page a lit lamp with rays."""
    s = Svg(300, 150)
    ground_shadow(s, 150, 144, 130, op=0.25)
    s.path("M10 30 L148 18 L148 138 L10 142 Z", fill=P.PAPER, **OL)
    s.path("M152 18 L290 30 L290 142 L152 138 Z", fill=P.PAPER, **OL)
    s.rect(146, 16, 8, 124, fill=P.BURGUNDY, **OL_THIN)
    for k, up in enumerate((True, False, True, True)):
        x = 34 + k * 30
        s.rect(x - 8, 62, 16, 46, fill=P.IRON_LIGHT, rx=3, **OL_THIN)
        y1 = 48 if up else 122
        s.line(x, 85, x, y1, stroke=P.INK, sw=4, lc="round")
        s.circle(x, y1, 7, fill=P.RED, **OL_THIN)
    s.path("M206 108 L206 80 Q221 56 236 80 L236 108 Z", fill=P.GLOW, **OL_THIN)
    for a in (-60, -30, 0, 30, 60):
        x0, y0 = polar(221, 82, 26, a - 90)
        x1, y1 = polar(221, 82, 42, a - 90)
        s.line(x0, y0, x1, y1, stroke=P.BRASS_DARK, sw=3, lc="round")
    s.rect(200, 108, 42, 10, fill=P.INK, rx=2)
    return s


def signal_panel():
    """The signal panel: an iron plate with five round sockets (four corners and the centre) for
    its coloured buttons."""
    s = Svg(300, 300)
    s.rect(8, 10, 296, 294, fill=P.SHADOW, op=0.25, rx=18)
    panel(s, 0, 0, 290, 290, P.IRON_LIGHT, rx=18)
    for (x, y) in SIGNAL_SOCKETS:
        s.circle(x, y, 40, fill=P.IRON, **OL_THIN)
    corner_screws(s, 18, 18, 272, 272, r=6)
    return s


SIGNAL_SOCKETS = ((70, 70), (220, 70), (145, 145), (70, 220), (220, 220))


def lever_plate():
    """An iron switchboard plate with four slots, bolted to the lamp room's frame, for the levers."""
    s = Svg(340, 180)
    s.rect(6, 8, 334, 172, fill=P.SHADOW, op=0.25, rx=12)
    panel(s, 0, 0, 330, 170, P.IRON_LIGHT, rx=12)
    for k in range(4):
        s.rect(38 + k * 85 - 28, 22, 56, 126, fill=P.IRON, rx=8, **OL_THIN)
    corner_screws(s, 14, 14, 316, 156, r=5)
    return s


def signal_button(down):
    """A round white push button to tint; down: pressed in."""
    s = Svg(80, 80)
    if down:
        s.circle(40, 42, 26, fill="#d8d8d8", **OL)
        s.circle(40, 42, 18, fill="#ffffff", op=0.25)
    else:
        s.circle(40, 44, 30, fill="#9a9a9a", **OL_THIN)
        s.circle(40, 38, 30, fill="#ffffff", **OL)
        s.path("M22 30 Q30 18 44 16", stroke="#ffffff", sw=6, op=0.8, lc="round")
    return s


# --- level 12: engine room ---------------------------------------------------------------

def gauge_cover():
    """A riveted steel plate bolted over the engine's four gauges, one hex bolt at each corner."""
    s = Svg(440, 180)
    s.rect(6, 8, 434, 172, fill=P.SHADOW, op=0.3, rx=12)
    panel(s, 0, 0, 430, 170, P.SILVER_DARK, rx=12)
    for k in range(1, 4):
        s.line(k * 107.5, 14, k * 107.5, 156, stroke=P.INK, sw=2, op=0.3)
    for (x, y) in ((24, 24), (406, 24), (24, 146), (406, 146)):
        s.poly([polar(x, y, 13, a) for a in range(0, 360, 60)], fill=P.SILVER, **OL_THIN)
        s.circle(x, y, 5, fill=P.SILVER_DARK)
    for x in range(60, 400, 40):
        s.circle(x, 12, 3, fill=P.SILVER_LIGHT, stroke=P.INK, sw=1)
        s.circle(x, 158, 3, fill=P.SILVER_LIGHT, stroke=P.INK, sw=1)
    return s


def gauge_board():
    """The board the four gauges sit on, bolt holes at its corners (the cover has come off)."""
    s = Svg(440, 180)
    s.rect(6, 8, 434, 172, fill=P.SHADOW, op=0.3, rx=12)
    panel(s, 0, 0, 430, 170, P.IRON, rx=12)
    for (x, y) in ((24, 24), (406, 24), (24, 146), (406, 146)):
        s.circle(x, y, 6, fill="#121014")
    return s


def pin_box():
    """A steel lock box on the bulkhead door: four pin slots side by side."""
    s = Svg(170, 130)
    s.rect(6, 8, 164, 122, fill=P.SHADOW, op=0.3, rx=10)
    panel(s, 0, 0, 160, 120, P.SILVER_DARK, rx=10)
    for k in range(4):
        x = 28 + k * 35
        s.rect(x - 9, 24, 18, 72, fill="#161418", rx=6, **OL_THIN)
        s.rect(x - 6, 60, 12, 32, fill=P.BRASS, rx=3)
    return s


def wrench_head(s):
    """The jaw end of a large spanner, broken off at the shaft."""
    with s.g(tf="rotate(-45 60 60)"):
        s.path("M36 14 L50 14 L50 36 L70 36 L70 14 L84 14 Q96 30 86 48 Q76 60 60 60 Q44 60 34 48 Q24 30 36 14 Z",
               fill=P.SILVER, **OL)
        s.path("M52 58 L68 58 L70 96 L62 90 L56 100 L50 92 Z", fill=P.SILVER, **OL)
        s.rect(56, 40, 4, 44, fill="#ffffff", op=0.45)


def wrench_handle(s):
    """The handle half of the spanner: a steel shaft with a red grip."""
    with s.g(tf="rotate(-45 60 60)"):
        s.path("M52 10 L68 10 L70 40 L60 32 L50 40 Z", fill=P.SILVER, **OL)
        s.rect(50, 38, 20, 76, fill="#b83a30", rx=8, **OL)
        s.rect(54, 44, 4, 62, fill="#ffffff", op=0.35)


def all_sprites():
    o = {}
    o["Objects/star_screen"] = star_screen(False)
    o["Objects/star_screen_lit"] = star_screen(True)
    o["Objects/star_globe"] = star_globe(False)
    o["Objects/star_globe_lit"] = star_globe(True)
    o["Objects/clock_case_closed"] = clock_case(False)
    o["Objects/clock_case_open"] = clock_case(True)
    o["Objects/clock_pendulum"] = clock_pendulum()
    o["Objects/train_blind"] = train_blind()
    o["Objects/retort"] = retort()
    o["Objects/retort_liquid"] = retort_liquid()
    o["Objects/tile_cabinet_closed"] = tile_cabinet(False)
    o["Objects/tile_cabinet_open"] = tile_cabinet(True)
    o["Objects/beacon_lamp"] = beacon_lamp()
    o["Objects/beacon_glow"] = beacon_glow()
    o["Objects/keepers_log"] = keepers_log()
    o["Objects/signal_panel"] = signal_panel()
    o["Objects/lever_plate"] = lever_plate()
    o["Objects/signal_button_up"] = signal_button(False)
    o["Objects/signal_button_down"] = signal_button(True)
    o["Objects/gauge_cover"] = gauge_cover()
    o["Objects/gauge_board"] = gauge_board()
    o["Objects/pin_box"] = pin_box()
    o.update(_items.item_sprites(ITEMS))
    return o


ITEMS = {
    "winding_key": (winding_key, 130), "eyepiece": (eyepiece, 110), "reagent_vial": (reagent_vial, 120),
    "wrench_head": (wrench_head, 130), "wrench_handle": (wrench_handle, 140),
    # the clock case's gold key and the assembled spanner: the shared drawings under their own names
    "clock_case_key": (_items.key_gold, 140), "engine_spanner": (_items.wrench, 150),
}
