"""Sprites of the pop-up lock puzzles (ring dial, wires, compass board, door
cylinder, sliding tiles) and the shape marks that let them be solved without
telling colours apart. Brass, wood and teal like the rest of the UI; every
part the player taps has the ink outline."""

import math

from .svg import Svg, polar, star_points, d_poly
from . import palette as P
from .palette import dark, light
from .kit import OL, OL_THIN

YELLOW = "#d8b13a"
YELLOW_LIGHT = "#f0d36a"
WIRE = {  # colour, light, shape
    "red": (P.RED, P.RED_LIGHT, "circle"),
    "blue": (P.BLUE, P.BLUE_LIGHT, "square"),
    "green": (P.GREEN, P.GREEN_LIGHT, "triangle"),
    "yellow": (YELLOW, YELLOW_LIGHT, "star"),
}


def shape(s, kind, cx, cy, r, fill=P.CREAM, stroke=P.INK, sw=3):
    """A shape mark centred on (cx, cy) with 'radius' r."""
    if kind == "circle":
        s.circle(cx, cy, r * 0.85, fill=fill, stroke=stroke, sw=sw)
    elif kind == "square":
        a = r * 0.78
        s.rect(cx - a, cy - a, 2 * a, 2 * a, fill=fill, stroke=stroke, sw=sw, lj="round")
    elif kind == "triangle":
        pts = [(cx, cy - r), (cx + r * 0.95, cy + r * 0.72), (cx - r * 0.95, cy + r * 0.72)]
        s.poly(pts, fill=fill, stroke=stroke, sw=sw, lj="round")
    elif kind == "star":
        s.poly(star_points(cx, cy + r * 0.08, r * 1.05, r * 0.45, 5), fill=fill, stroke=stroke, sw=sw, lj="round")
    elif kind == "diamond":
        s.poly([(cx, cy - r), (cx + r * 0.8, cy), (cx, cy + r), (cx - r * 0.8, cy)], fill=fill, stroke=stroke, sw=sw,
               lj="round")


def glow():
    """The solved highlight: a warm halo laid behind a whole puzzle."""
    s = Svg(400, 400)
    s.circle(200, 200, 200, fill=s.rg(200, 200, 200, [(0, P.GLOW_PALE, 0.0), (0.55, P.GLOW, 0.0),
                                                        (0.78, P.GLOW, 0.75), (1, P.GLOW, 0.0)]))
    return s


def glow_square():
    """The solved highlight of a square puzzle: a warm band just outside its edge."""
    s = Svg(400, 400)
    for i, op in enumerate((0.12, 0.2, 0.3, 0.45, 0.7)):
        inset = 6 + i * 7
        s.rect(inset, inset, 400 - 2 * inset, 400 - 2 * inset, fill="none", stroke=P.GLOW, sw=8, op=op, rx=40 - i * 4)
    return s


# --- ring lock -----------------------------------------------------------------

RING_MARKS = (("outer", "triangle", P.BRASS_LIGHT), ("middle", "square", P.SILVER_LIGHT), ("inner", "circle", P.RED_LIGHT))


def ring_dial():
    """The fixed plate the rings turn on: brass rim, tick marks, the pointer at the top."""
    s = Svg(760, 760)
    c = 380
    s.circle(c, c + 10, 372, fill=P.SHADOW, op=0.4)
    s.circle(c, c, 372, fill=s.lg(0, 8, 0, 752, [(0, light(P.BRASS, 0.25)), (1, P.BRASS_DARK)]), **OL)
    s.circle(c, c, 350, fill=dark(P.TEAL_DEEP, 0.3), stroke=P.INK, sw=3)
    for i in range(36):
        x0, y0 = polar(c, c, 352, i * 10)
        x1, y1 = polar(c, c, 366 if i % 9 else 372, i * 10)
        s.line(x0, y0, x1, y1, stroke=P.INK, sw=3 if i % 9 else 5)
    # the pointer the marks line up under
    s.poly([(c - 26, 0), (c + 26, 0), (c, 40)], fill=P.RED_LIGHT, stroke=P.INK, sw=4, lj="round")
    return s


def _ring(size, r_in, r_out, face, mark_kind, mark_col):
    s = Svg(size, size)
    c = size / 2
    mid = (r_in + r_out) / 2
    w = r_out - r_in
    s.circle(c, c + 5, mid, stroke=P.SHADOW, sw=w, op=0.45)
    s.circle(c, c, mid, stroke=P.INK, sw=w + 6)
    s.circle(c, c, mid, stroke=face, sw=w)
    s.circle(c, c, r_out - 6, stroke=light(face, 0.25), sw=4)
    s.circle(c, c, r_in + 5, stroke=dark(face, 0.35), sw=4)
    # ridges all round, so a turn is visible
    for i in range(24):
        x0, y0 = polar(c, c, r_in + 10, i * 15 - 90)
        x1, y1 = polar(c, c, r_out - 12, i * 15 - 90)
        s.line(x0, y0, x1, y1, stroke=dark(face, 0.3), sw=3, op=0.6)
    # the mark at the top (rotation zero): a notch plate with the ring's shape
    s.rect(c - w * 0.42, c - mid - w * 0.44, w * 0.84, w * 0.88, fill=dark(P.TEAL_DEEP, 0.2), stroke=P.INK, sw=3,
           rx=8)
    shape(s, mark_kind, c, c - mid, w * 0.32, fill=mark_col)
    return s


def ring_outer():
    return _ring(720, 290, 360, P.BRASS, "triangle", P.BRASS_LIGHT)


def ring_middle():
    return _ring(540, 200, 270, P.COPPER, "square", P.SILVER_LIGHT)


def ring_inner():
    return _ring(360, 110, 180, P.SILVER_DARK, "circle", P.RED_LIGHT)


def ring_hub():
    s = Svg(200, 200)
    s.circle(100, 104, 92, fill=P.SHADOW, op=0.4)
    s.circle(100, 100, 92, fill=s.rg(80, 70, 110, [(0, light(P.BRASS, 0.35)), (1, P.BRASS_DARK)]), **OL)
    s.circle(100, 100, 40, fill=P.INK)
    s.circle(100, 100, 28, fill=dark(P.BRASS, 0.5))
    return s


def lamp(on, kind):
    s = Svg(110, 110)
    s.circle(55, 58, 50, fill=P.SHADOW, op=0.35)
    s.circle(55, 55, 50, fill=P.BRASS_DARK, **OL_THIN)
    face = P.GREEN_LIGHT if on else dark(P.TEAL_DEEP, 0.3)
    s.circle(55, 55, 40, fill=face, stroke=P.INK, sw=2)
    if on:
        s.circle(55, 55, 40, fill=s.rg(55, 55, 40, [(0, "#ffffff", 0.5), (1, "#ffffff", 0)]))
    shape(s, kind, 55, 56, 20, fill=P.CREAM if on else P.STONE_LIGHT)
    return s


# --- wires lock ----------------------------------------------------------------

WIRE_TOP = 120          # where the loose wires leave the board's top rail (board pixels)
WIRE_X = (130, 310, 490, 670)
HOLE_Y = 700
HOLE_X = (130, 310, 490, 670)
HOLE_ORDER = ("blue", "yellow", "red", "green")   # sockets left to right
WIRE_ORDER = ("red", "blue", "green", "yellow")   # wires left to right


def wires_board():
    s = Svg(800, 820)
    s.rect(0, 12, 800, 808, fill=P.SHADOW, op=0.4, rx=30)
    s.rect(0, 0, 800, 808, fill=s.lg(0, 0, 0, 808, [(0, P.IRON_LIGHT), (1, P.IRON)]), rx=30, **OL)
    s.rect(24, 24, 752, 760, fill=dark(P.TEAL_DEEP, 0.2), stroke=P.INK, sw=3, rx=18)
    # top rail the wires come from
    s.rect(40, WIRE_TOP - 50, 720, 56, fill=P.SILVER_DARK, stroke=P.INK, sw=3, rx=12)
    for x in WIRE_X:
        s.circle(x, WIRE_TOP - 22, 20, fill=P.INK)
    # socket strip
    s.rect(40, HOLE_Y - 90, 720, 180, fill=dark(P.IRON, 0.3), stroke=P.INK, sw=3, rx=16)
    for x, y in ((56, 40), (744, 40), (56, 768), (744, 768)):
        s.circle(x, y, 9, fill=P.SILVER, stroke=P.INK, sw=2)
    return s


def _plug(s, cx, top, col, lt, kind):
    """A plug whose top edge is at 'top', shape mark on its face."""
    s.rect(cx - 34, top, 68, 96, fill=s.lg(cx - 34, 0, cx + 34, 0, [(0, lt), (1, dark(col, 0.2))]), rx=14, **OL)
    s.rect(cx - 14, top + 96, 28, 30, fill=P.SILVER, stroke=P.INK, sw=3)
    shape(s, kind, cx, top + 46, 20)


def wire_loose(name):
    """A loose wire hanging from the rail with its plug (canvas 160 x 420, rail at the top)."""
    col, lt, kind = WIRE[name]
    s = Svg(160, 420)
    cx = 80
    d = "M%d 0 C%d 120 %d 180 %d 260" % (cx, cx + 40, cx - 40, cx)
    s.path(d, stroke=P.INK, sw=30, lc="round")
    s.path(d, stroke=col, sw=22, lc="round")
    s.path(d, stroke=lt, sw=6, lc="round", op=0.6)
    _plug(s, cx, 250, col, lt, kind)
    return s


def wire_select():
    s = Svg(200, 440)
    s.rect(10, 10, 180, 420, fill="none", stroke=P.GLOW, sw=14, rx=40, op=0.9)
    s.rect(10, 10, 180, 420, fill=P.GLOW, rx=40, op=0.15)
    return s


def wire_on(name):
    """The wire plugged in: a cable from its rail exit to its socket, on a board-sized canvas."""
    col, lt, kind = WIRE[name]
    s = Svg(800, 820)
    x0 = WIRE_X[WIRE_ORDER.index(name)]
    x1 = HOLE_X[HOLE_ORDER.index(name)]
    y1 = HOLE_Y - 60
    d = "M%d %d C%d %d %d %d %d %d" % (x0, WIRE_TOP, x0, WIRE_TOP + 260, x1, y1 - 300, x1, y1 - 40)
    s.path(d, stroke=P.INK, sw=30, lc="round")
    s.path(d, stroke=col, sw=22, lc="round")
    s.path(d, stroke=lt, sw=6, lc="round", op=0.6)
    _plug(s, x1, y1 - 60, col, lt, kind)
    return s


def wire_socket(name):
    col, lt, kind = WIRE[name]
    s = Svg(150, 150)
    s.circle(75, 79, 66, fill=P.SHADOW, op=0.4)
    s.circle(75, 75, 66, fill=col, **OL)
    s.circle(75, 75, 54, fill=lt, op=0.5)
    s.circle(75, 75, 44, fill=P.INK)
    s.rect(64, 40, 22, 34, fill=dark(P.IRON, 0.5), rx=4)
    shape(s, kind, 75, 100, 16, fill=P.CREAM)
    return s


# --- compass lock --------------------------------------------------------------

COMPASS = {"N": (0, -1, P.RED, P.RED_LIGHT), "E": (1, 0, P.BLUE, P.BLUE_LIGHT),
           "S": (0, 1, P.GREEN, P.GREEN_LIGHT), "W": (-1, 0, YELLOW, YELLOW_LIGHT),
           "C": (0, 0, P.BRASS, P.BRASS_LIGHT)}
COMPASS_R = 260


def compass_board():
    s = Svg(760, 760)
    c = 380
    s.circle(c, c + 10, 372, fill=P.SHADOW, op=0.4)
    s.circle(c, c, 372, fill=s.lg(0, 8, 0, 752, [(0, light(P.WOOD, 0.2)), (1, dark(P.WOOD, 0.2))]), **OL)
    s.circle(c, c, 340, fill=P.PAPER, stroke=P.INK, sw=3)
    # rose
    for i in range(8):
        r = 300 if i % 2 == 0 else 190
        a = i * 45 - 90
        x, y = polar(c, c, r, a)
        l1 = polar(c, c, 36, a - 90)
        l2 = polar(c, c, 36, a + 90)
        s.poly([(x, y), l1, (c, c)], fill=P.CREAM_DARK, stroke=dark(P.CREAM_DARK, 0.4), sw=2)
        s.poly([(x, y), l2, (c, c)], fill=light(P.CREAM_DARK, 0.3), stroke=dark(P.CREAM_DARK, 0.4), sw=2)
    # grooves the ball rolls in: spokes and the outer circle
    s.circle(c, c, COMPASS_R, stroke=P.INK, sw=30, op=0.85)
    s.circle(c, c, COMPASS_R, stroke=dark(P.WOOD, 0.4), sw=22)
    for k in ("N", "E", "S", "W"):
        dx, dy = COMPASS[k][0], COMPASS[k][1]
        s.line(c, c, c + dx * COMPASS_R, c + dy * COMPASS_R, stroke=P.INK, sw=30, lc="round", op=0.85)
        s.line(c, c, c + dx * COMPASS_R, c + dy * COMPASS_R, stroke=dark(P.WOOD, 0.4), sw=22, lc="round")
    return s


def compass_point(k):
    col, lt = COMPASS[k][2], COMPASS[k][3]
    s = Svg(150, 150)
    s.circle(75, 80, 64, fill=P.SHADOW, op=0.35)
    s.circle(75, 75, 64, fill=s.lg(0, 11, 0, 139, [(0, lt), (1, dark(col, 0.2))]), **OL)
    s.circle(75, 75, 46, fill=dark(col, 0.35), stroke=P.INK, sw=2)
    return s


def compass_ball():
    s = Svg(110, 110)
    s.circle(55, 60, 48, fill=P.SHADOW, op=0.4)
    s.circle(55, 55, 48, fill=s.rg(40, 38, 64, [(0, "#ffffff"), (0.35, P.SILVER_LIGHT), (1, P.SILVER_DARK)]), **OL)
    return s


def compass_ring():
    s = Svg(180, 180)
    s.circle(90, 90, 80, stroke=P.GLOW, sw=10, op=0.9)
    return s


# --- door lock -----------------------------------------------------------------

PIN_X = (-210, -70, 70, 210)   # pins relative to the cylinder's centre


def door_cylinder():
    s = Svg(760, 660)
    c = 380
    s.rect(0, 14, 760, 640, fill=P.SHADOW, op=0.4, rx=60)
    s.rect(0, 0, 760, 640, fill=s.lg(0, 0, 0, 640, [(0, light(P.BRASS, 0.25)), (1, P.BRASS_DARK)]), rx=60, **OL)
    s.rect(90, 40, 580, 560, fill=dark(P.BRASS, 0.35), stroke=P.INK, sw=3, rx=30)
    for x in PIN_X:
        s.rect(c + x - 46, 70, 92, 500, fill=P.INK, rx=20)
        s.rect(c + x - 38, 78, 76, 484, fill=dark(P.IRON, 0.4), rx=16)
    # the three heights, with tick bars on the left
    # the three heights (labelled 2, 1, 0 on the left in the view), a tick bar on the right
    for y in (-80, 0, 80):
        yy = 330 - y
        s.rect(30, yy - 34, 56, 68, fill=P.CREAM, stroke=P.INK, sw=2, rx=10)
        s.rect(680, yy - 6, 44, 12, fill=P.CREAM, stroke=P.INK, sw=2, rx=4)
    return s


def door_pin():
    """A driver pin: its head (the part that shows the height) at the canvas centre."""
    s = Svg(110, 280)
    s.rect(20, 0, 70, 120, fill=P.SILVER_DARK, stroke=P.INK, sw=3, rx=10)
    for y in range(10, 110, 22):
        s.line(26, y, 84, y + 12, stroke=P.SILVER_LIGHT, sw=5, lc="round")
    s.rect(8, 104, 94, 72, fill=s.lg(8, 0, 102, 0, [(0, light(P.BRASS, 0.35)), (1, P.BRASS_DARK)]), rx=18, **OL)
    s.rect(16, 112, 78, 10, fill="#ffffff", op=0.25, rx=5)
    s.rect(36, 176, 38, 100, fill=P.BRASS, stroke=P.INK, sw=3, rx=10)
    return s


# --- sliding-tile lock ---------------------------------------------------------

def barley_board():
    s = Svg(700, 700)
    s.rect(0, 12, 700, 688, fill=P.SHADOW, op=0.4, rx=34)
    s.rect(0, 0, 700, 688, fill=s.lg(0, 0, 0, 688, [(0, P.WOOD_LIGHT), (1, P.WOOD_DARK)]), rx=34, **OL)
    s.rect(32, 32, 636, 624, fill=dark(P.WOOD_DARK, 0.4), stroke=P.INK, sw=3, rx=12)
    return s


def barley_tile():
    s = Svg(150, 150)
    s.rect(4, 10, 142, 136, fill=P.SHADOW, op=0.35, rx=16)
    s.rect(4, 4, 142, 136, fill=s.lg(0, 4, 0, 140, [(0, P.WOOD_PALE), (1, P.WOOD_MID)]), rx=16, **OL_THIN)
    s.rect(16, 14, 118, 8, fill="#ffffff", op=0.2, rx=4)
    return s


# --- clues placed in rooms ----------------------------------------------------

def _paper(s, w, h):
    s.rect(6, 10, w - 8, h - 12, fill=P.SHADOW, op=0.3, rx=6)
    s.rect(4, 4, w - 8, h - 12, fill=P.PAPER, rx=6, **OL_THIN)
    s.circle(w / 2, 16, 8, fill=P.RED, stroke=P.INK, sw=2)


def compass_chart():
    """A pinned chart of the compass board with a route drawn on it: centre, north, west, south, east."""
    s = Svg(220, 240)
    _paper(s, 220, 240)
    cx, cy, r = 110, 132, 72
    s.circle(cx, cy, r, stroke=P.CREAM_DARK, sw=8)
    pts = {"C": (cx, cy), "N": (cx, cy - r), "E": (cx + r, cy), "S": (cx, cy + r), "W": (cx - r, cy)}
    for k, (x, y) in pts.items():
        col = COMPASS[k][2]
        s.circle(x, y, 15, fill=col, stroke=P.INK, sw=2)
    route = ["C", "N", "W", "S", "E"]
    for a, b in zip(route, route[1:]):
        (x0, y0), (x1, y1) = pts[a], pts[b]
        # an arrow from a to b, stopping short of the points
        dx, dy = x1 - x0, y1 - y0
        d = math.hypot(dx, dy)
        ux, uy = dx / d, dy / d
        sx, sy, ex, ey = x0 + ux * 20, y0 + uy * 20, x1 - ux * 22, y1 - uy * 22
        if a != "C":  # around the rim: bow the arrow outwards
            mx, my = (x0 + x1) / 2 - cx, (y0 + y1) / 2 - cy
            m = math.hypot(mx, my)
            qx, qy = cx + mx / m * r * 1.25, cy + my / m * r * 1.25
            s.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (sx, sy, qx, qy, ex, ey), stroke=P.INK, sw=4, lc="round")
            ux, uy = ex - qx, ey - qy
            d = math.hypot(ux, uy)
            ux, uy = ux / d, uy / d
        else:
            s.line(sx, sy, ex, ey, stroke=P.INK, sw=4, lc="round")
        px, py = -uy, ux
        s.poly([(ex + ux * 4, ey + uy * 4), (ex - ux * 12 + px * 7, ey - uy * 12 + py * 7),
                (ex - ux * 12 - px * 7, ey - uy * 12 - py * 7)], fill=P.INK)
    return s


def pin_chart():
    """A pinned sketch of the door lock's pins at their heights: top, bottom, middle, top."""
    s = Svg(220, 240)
    _paper(s, 220, 240)
    heights = (1, -1, 0, 1)
    for i, hgt in enumerate(heights):
        x = 48 + i * 42
        s.rect(x - 13, 52, 26, 164, fill=P.CREAM_DARK, stroke=P.INK, sw=2, rx=6)
        y = 134 - hgt * 48
        s.rect(x - 16, y - 16, 32, 32, fill=P.BRASS, stroke=P.INK, sw=3, rx=6)
    for y in (86, 134, 182):
        s.line(18, y, 28, y, stroke=P.INK, sw=3)
        s.line(192, y, 202, y, stroke=P.INK, sw=3)
    return s


def all_sprites():
    o = {"lock_glow": glow(), "lock_glow_square": glow_square(), "ring_dial": ring_dial(), "ring_outer": ring_outer(), "ring_middle": ring_middle(),
         "ring_inner": ring_inner(), "ring_hub": ring_hub(), "wires_board": wires_board(),
         "wire_select": wire_select(), "compass_board": compass_board(), "compass_ball": compass_ball(),
         "compass_ring": compass_ring(), "door_cylinder": door_cylinder(), "door_pin": door_pin(),
         "barley_board": barley_board(), "barley_tile": barley_tile()}
    for _, kind, _c in RING_MARKS:
        o["ring_lamp_off_" + kind] = lamp(False, kind)
        o["ring_lamp_on_" + kind] = lamp(True, kind)
    for name in WIRE:
        o["wire_loose_" + name] = wire_loose(name)
        o["wire_on_" + name] = wire_on(name)
        o["wire_socket_" + name] = wire_socket(name)
    for k in COMPASS:
        o["compass_point_" + k] = compass_point(k)
    out = {"UI/Locks/" + k: v for k, v in o.items()}
    out["Objects/compass_chart"] = compass_chart()
    out["Objects/pin_chart"] = pin_chart()
    return out
