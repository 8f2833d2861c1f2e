"""Room objects. Every state of one object shares one canvas size, so a state
swap never shifts the picture."""

import math
import random

from .svg import Svg, num, polar, gear_points, d_poly, arc_path
from . import palette as P
from .palette import mix, dark, light
from .kit import (OL, OL_THIN, ground_shadow, panel, screw, corner_screws, knob, keyhole_shape, glow, flame,
                  gem, gear, frame, tally, pips)


# --- furniture with states --------------------------------------------------------

def drawer(open_):
    """A bedside cabinet with one lockable drawer."""
    s = Svg(240, 230)
    ground_shadow(s, 120, 222, 110)
    col = P.WOOD_MID
    s.rect(30, 200, 18, 24, fill=dark(col, 0.3), **OL_THIN)
    s.rect(192, 200, 18, 24, fill=dark(col, 0.3), **OL_THIN)
    panel(s, 20, 50, 200, 156, col)
    s.rect(12, 36, 216, 20, fill=P.WOOD_DARK, rx=4, **OL)
    # lower door
    s.rect(40, 140, 160, 52, fill=dark(col, 0.12), rx=3, **OL_THIN)
    if not open_:
        s.rect(36, 66, 168, 60, fill=light(col, 0.1), rx=4, **OL)
        s.rect(92, 90, 56, 12, fill=P.BRASS, rx=6, **OL_THIN)
        s.circle(120, 80, 4, fill=P.INK)
    else:
        # the drawer pulled toward the viewer: its inside, then a lower, larger front
        s.rect(36, 66, 168, 60, fill=P.INK, rx=3)
        s.poly([(36, 70), (204, 70), (222, 120), (18, 120)], fill=dark(col, 0.45), **OL_THIN)
        s.poly([(44, 76), (196, 76), (210, 116), (30, 116)], fill=dark(col, 0.65))
        s.rect(14, 116, 212, 66, fill=light(col, 0.1), rx=4, **OL)
        s.rect(90, 142, 60, 12, fill=P.BRASS, rx=6, **OL_THIN)
        s.circle(120, 131, 4, fill=P.INK)
    return s


def chest(open_):
    s = Svg(260, 250)
    ground_shadow(s, 130, 240, 120)
    body = P.WOOD
    if open_:
        # lid swung back: its red lining faces us above the body
        s.path("M24 126 L24 40 Q130 0 236 40 L236 126 Z", fill=P.WOOD_DARK, **OL)
        s.path("M38 122 L38 50 Q130 18 222 50 L222 122 Z", fill=P.BURGUNDY)
        s.path("M38 60 Q130 28 222 60", stroke=dark(P.BURGUNDY, 0.3), sw=4)
        for x in (70, 190):
            s.rect(x - 8, 30, 16, 96, fill=P.BRASS_DARK, **OL_THIN)
    else:
        s.path("M20 130 L20 92 Q130 40 240 92 L240 130 Z", fill=P.WOOD_MID, **OL)
        s.path("M26 100 Q130 52 234 100", stroke=light(P.WOOD_MID, 0.25), sw=5, op=0.7)
        for x in (70, 190):
            s.path("M%s 130 L%s %s Q%s %s %s %s L%s 130 Z" % (
                x - 9, x - 9, 72 if x < 130 else 72, x, 66, x + 9, 72, x + 9), fill=P.BRASS, **OL_THIN)
    panel(s, 20, 128, 220, 104, body)
    if open_:
        s.rect(28, 128, 204, 16, fill=P.INK)
        s.path("M40 130 Q130 124 220 130", stroke=P.BRASS_LIGHT, sw=3, op=0.6)
    for x in (70, 190):
        s.rect(x - 9, 128, 18, 104, fill=P.BRASS, **OL_THIN)
        s.circle(x, 150, 3, fill=P.BRASS_DARK)
        s.circle(x, 212, 3, fill=P.BRASS_DARK)
    # lock plate
    s.rect(110, 122, 40, 46, fill=P.BRASS_LIGHT, rx=6, **OL_THIN)
    if open_:
        s.rect(116, 150, 28, 10, fill=P.BRASS_DARK, rx=3)
    else:
        keyhole_shape(s, 130, 140, 12)
    return s


def safe(open_):
    s = Svg(250, 270)
    ground_shadow(s, 125, 260, 115)
    steel = "#4e5e66"
    for x in (34, 196):
        s.rect(x, 238, 22, 22, fill=P.IRON, rx=3, **OL_THIN)
    panel(s, 20, 20, 210, 224, steel, rx=14)
    if open_:
        s.rect(40, 40, 170, 184, fill="#1a1e22", rx=8, **OL_THIN)
        s.rect(40, 124, 170, 10, fill=dark(steel, 0.2))
        s.rect(40, 134, 170, 8, fill=P.SHADOW, op=0.5)
        # door seen edge-on, swung to the left
        s.poly([(40, 36), (4, 16), (4, 252), (40, 228)], fill=mix(steel, "#ffffff", 0.08), **OL)
        s.poly([(14, 100), (30, 106), (30, 158), (14, 160)], fill=P.SILVER_DARK, **OL_THIN)
        for y in (60, 200):
            s.rect(36, y, 10, 20, fill=P.SILVER, **OL_THIN)
    else:
        s.rect(36, 36, 178, 192, fill=mix(steel, "#ffffff", 0.06), rx=10, **OL)
        cx, cy = 125, 120
        s.circle(cx, cy, 48, fill=P.SILVER_DARK, **OL)
        for k in range(20):
            x0, y0 = polar(cx, cy, 40, k * 18)
            x1, y1 = polar(cx, cy, 46 if k % 5 else 34, k * 18)
            s.line(x0, y0, x1, y1, stroke=P.INK, sw=2 if k % 5 else 4)
        s.circle(cx, cy, 30, fill=P.SILVER, **OL_THIN)
        s.circle(cx - 8, cy - 8, 8, fill="#ffffff", op=0.4)
        s.poly([(cx - 5, cy - 50), (cx + 5, cy - 50), (cx, cy - 40)], fill=P.RED, **OL_THIN)
        s.rect(cx - 44, 188, 88, 16, fill=P.SILVER, rx=8, **OL_THIN)
        s.circle(cx, 196, 12, fill=P.SILVER_DARK, **OL_THIN)
        for y in (60, 190):
            s.rect(30, y, 12, 26, fill=P.SILVER_DARK, rx=3, **OL_THIN)
    return s


def lamp(on):
    s = Svg(200, 270)
    if on:
        glow(s, 100, 100, 96, P.GLOW, 0.7)
    ground_shadow(s, 100, 258, 60)
    s.ellipse(100, 248, 54, 14, fill=P.BRASS_DARK, **OL)
    s.ellipse(100, 242, 46, 10, fill=P.BRASS)
    s.rect(92, 120, 16, 124, fill=P.BRASS, **OL_THIN)
    s.rect(95, 124, 4, 116, fill="#ffffff", op=0.35)
    s.ellipse(100, 178, 16, 10, fill=P.BRASS_DARK, **OL_THIN)
    shade = [(58, 30), (142, 30), (176, 128), (24, 128)]
    if on:
        s.poly(shade, fill=s.lg(0, 30, 0, 128, [(0, "#ffe9a8"), (1, "#ffc862")]), **OL)
        s.ellipse(100, 128, 76, 10, fill="#fff7d8", **OL_THIN)
        s.poly([(70, 36), (86, 36), (60, 122), (40, 122)], fill="#ffffff", op=0.35)
    else:
        s.poly(shade, fill=s.lg(0, 30, 0, 128, [(0, P.CREAM_DARK), (1, dark(P.CREAM_DARK, 0.2))]), **OL)
        s.ellipse(100, 128, 76, 10, fill=dark(P.CREAM_DARK, 0.45), **OL_THIN)
        s.poly([(70, 36), (86, 36), (60, 122), (40, 122)], fill="#ffffff", op=0.18)
    s.rect(52, 28, 96, 8, fill=dark(P.CREAM_DARK, 0.35), rx=4)
    # pull chain
    s.line(130, 128, 130, 162, stroke=P.BRASS_DARK, sw=3, dash="3 3")
    s.circle(130, 166, 5, fill=P.BRASS, **OL_THIN)
    return s


def switch(on):
    s = Svg(110, 150)
    panel(s, 12, 8, 86, 134, P.CREAM, rx=10)
    screw(s, 55, 24, 5, P.BRASS)
    screw(s, 55, 126, 5, P.BRASS)
    s.rect(38, 46, 34, 58, fill=dark(P.CREAM, 0.25), rx=8, **OL_THIN)
    if on:
        s.poly([(44, 76), (66, 76), (70, 42), (40, 42)], fill=P.BRASS, **OL_THIN)
        s.rect(40, 34, 30, 14, fill=P.BRASS_LIGHT, rx=6, **OL_THIN)
        s.circle(55, 96, 5, fill=P.GREEN_LIGHT, stroke=P.INK, sw=2)
    else:
        s.poly([(44, 74), (66, 74), (70, 108), (40, 108)], fill=P.BRASS_DARK, **OL_THIN)
        s.rect(40, 102, 30, 14, fill=P.BRASS, rx=6, **OL_THIN)
        s.circle(55, 56, 5, fill=dark(P.CREAM, 0.45), stroke=P.INK, sw=2)
    return s


def lever(up):
    s = Svg(150, 230)
    panel(s, 40, 50, 70, 130, P.IRON_LIGHT, rx=8)
    for y in (64, 166):
        screw(s, 75, y, 5)
    s.rect(66, 76, 18, 80, fill=P.INK, rx=9)
    pivot = (75, 115)
    end = polar(pivot[0], pivot[1], 88, -62 if up else 62)
    s.line(pivot[0], pivot[1], end[0], end[1], stroke=P.INK, sw=16, lc="round")
    s.line(pivot[0], pivot[1], end[0], end[1], stroke=P.SILVER, sw=9, lc="round")
    s.circle(end[0], end[1], 18, fill=P.RED, **OL)
    s.circle(end[0] - 6, end[1] - 6, 6, fill="#ffffff", op=0.45)
    s.circle(pivot[0], pivot[1], 14, fill=P.SILVER_DARK, **OL_THIN)
    s.circle(pivot[0], pivot[1], 5, fill=P.INK)
    return s


def button(down):
    s = Svg(150, 120)
    ground_shadow(s, 75, 108, 66, 10)
    s.ellipse(75, 92, 66, 20, fill=P.IRON, **OL)
    s.rect(9, 76, 132, 16, fill=P.IRON)
    s.ellipse(75, 76, 66, 20, fill=P.IRON_LIGHT, **OL)
    s.ellipse(75, 74, 50, 15, fill=P.BRASS, **OL_THIN)
    if down:
        s.ellipse(75, 70, 40, 12, fill=dark(P.RED, 0.25), **OL_THIN)
        s.ellipse(75, 67, 34, 8, fill=P.RED)
    else:
        s.path("M35 72 L35 48 Q75 10 115 48 L115 72 Q75 88 35 72 Z", fill=P.RED, **OL)
        s.path("M48 44 Q70 24 92 30", stroke="#ffffff", sw=6, op=0.4, lc="round")
        s.path("M35 60 Q75 76 115 60", stroke=dark(P.RED, 0.3), sw=4, op=0.7)
    return s


# --- paintings (numeric clues only as shapes) ----------------------------------------

def painting_1():
    """Hills at dusk."""
    s = Svg(270, 210)
    frame(s, 5, 5, 260, 200)
    x0, y0, x1, y1 = 23, 23, 247, 187
    s.rect(x0, y0, x1 - x0, y1 - y0, fill=s.lg(0, y0, 0, y1, [(0, "#e8b07a"), (0.6, "#e8d2a0"), (1, "#a8b890")]))
    s.circle(180, 80, 22, fill=P.GLOW_PALE)
    s.path("M23 130 Q80 90 140 120 T247 110 L247 187 L23 187 Z", fill=P.SAGE)
    s.path("M23 160 Q100 120 170 150 T247 150 L247 187 L23 187 Z", fill=P.MOSS)
    s.rect(70, 100, 6, 44, fill=P.WOOD_DARK)
    s.circle(73, 96, 20, fill=dark(P.MOSS, 0.2))
    return s


def painting_2():
    """A portrait in an oval."""
    s = Svg(210, 270)
    frame(s, 5, 5, 200, 260)
    s.rect(23, 23, 164, 224, fill="#3c2e3a")
    s.ellipse(105, 135, 70, 96, fill=s.rg(105, 110, 110, [(0, "#6a5a60"), (1, "#3c2e3a")]))
    s.path("M50 232 Q56 170 105 164 Q154 170 160 232 Z", fill="#2a2236")
    s.path("M92 166 L105 196 L118 166 Z", fill=P.CREAM)
    s.ellipse(105, 128, 30, 38, fill="#e2b898")
    s.path("M75 116 Q80 82 105 80 Q130 82 135 116 Q120 100 105 102 Q90 100 75 116 Z", fill="#3a2a22")
    s.rect(72, 72, 66, 12, fill="#1e1a24")
    s.rect(84, 40, 42, 36, fill="#1e1a24")
    s.path("M92 148 Q105 156 118 148", stroke="#6a3a2a", sw=3, lc="round")
    s.path("M88 136 Q105 142 122 136", stroke="#3a2a22", sw=4, lc="round")
    s.circle(94, 124, 3, fill=P.INK)
    s.circle(116, 124, 3, fill=P.INK)
    s.ellipse(105, 135, 74, 100, stroke=P.BRASS_DARK, sw=6)
    return s


def painting_3():
    """A ship under sail."""
    s = Svg(310, 230)
    frame(s, 5, 5, 300, 220, col=P.WOOD_MID)
    x0, y0, x1, y1 = 23, 23, 287, 207
    s.rect(x0, y0, x1 - x0, y1 - y0, fill=s.lg(0, y0, 0, y1, [(0, "#8fb4c8"), (0.6, "#d8e0d0"), (0.61, "#3f6e8e"), (1, "#24435e")]))
    s.path("M110 150 L210 150 L196 170 L124 170 Z", fill=P.WOOD_DARK)
    s.rect(158, 60, 4, 92, fill=P.WOOD_DARK)
    s.poly([(162, 64), (200, 140), (162, 140)], fill=P.CREAM)
    s.poly([(156, 74), (120, 140), (156, 140)], fill=light(P.CREAM, 0.3))
    s.poly([(162, 58), (182, 64), (162, 70)], fill=P.RED)
    for k in range(5):
        x = 40 + k * 52
        s.path("M%d 186 q10 -6 20 0 t20 0" % x, stroke="#8fb4c8", sw=3, op=0.6)
    s.circle(70, 60, 14, fill="#ffffff", op=0.7)
    return s


def painting_4():
    """Clue painting: a dark wall with scratched tally marks 2, 5, 1, 3."""
    s = Svg(310, 220)
    frame(s, 5, 5, 300, 210, col=P.WOOD_DARK)
    s.rect(23, 23, 264, 174, fill=s.lg(0, 23, 0, 197, [(0, "#3a4a4a"), (1, "#243030")]))
    s.circle(60, 60, 14, fill="#c8d0b0", op=0.5)
    s.path("M23 170 Q120 140 287 166 L287 197 L23 197 Z", fill="#1c2626")
    gap = 10
    for i, n in enumerate((2, 5, 1, 3)):
        width = (min(n, 4) - 1) * gap + 3
        centre = 23 + 264 * (i + 0.5) / 4
        tally(s, centre - width / 2, 88, n, h=60, gap=gap, col="#f0e6c8")
    return s


def painting_5():
    """Clue painting: a still life with three dice showing 6, 2 and 4, left to right."""
    s = Svg(300, 220)
    frame(s, 5, 5, 290, 210)
    s.rect(23, 23, 254, 174, fill=s.lg(0, 23, 0, 197, [(0, "#4a3a52"), (1, "#2c2234")]))
    s.rect(23, 150, 254, 47, fill=P.WOOD_MID)
    s.rect(23, 150, 254, 6, fill=light(P.WOOD_MID, 0.2))
    for (cx, n, tilt) in ((80, 6, -6), (150, 2, 4), (220, 4, -3)):
        cy = 124
        with s.g(tf="rotate(%d %d %d)" % (tilt, cx, cy)):
            s.rect(cx - 30, cy - 30, 60, 60, fill=P.CREAM, rx=9, stroke=P.INK, sw=3)
            s.rect(cx - 30, cy + 18, 60, 12, fill=P.SHADOW, op=0.15, rx=4)
            pips(s, cx, cy, n, 60)
    s.ellipse(150, 160, 120, 8, fill=P.SHADOW, op=0.3)
    return s


# --- clocks ------------------------------------------------------------------------------

def _clock_ticks(s, cx, cy, r):
    for k in range(60):
        big = k % 5 == 0
        x0, y0 = polar(cx, cy, r - (16 if big else 7), k * 6)
        x1, y1 = polar(cx, cy, r - 2, k * 6)
        s.line(x0, y0, x1, y1, stroke=P.INK, sw=5 if big else 2, lc="round")
    x0, y0 = polar(cx, cy, r - 24, -90)
    s.circle(x0, y0, 5, fill=P.RED)


def _hand(s, cx, cy, length, width, deg, col=P.INK):
    tip = polar(cx, cy, length, deg)
    left = polar(cx, cy, width, deg - 90)
    right = polar(cx, cy, width, deg + 90)
    tail = polar(cx, cy, length * 0.18, deg + 180)
    s.poly([tip, right, tail, left], fill=col)


def clock():
    """Wall clock with pendulum; the hands show a quarter past seven."""
    s = Svg(190, 330)
    col = P.WOOD_MID
    s.rect(40, 150, 110, 160, fill=col, rx=6, **OL)
    s.rect(58, 170, 74, 116, fill="#2a1e18", rx=30, **OL_THIN)
    s.line(95, 150, 95, 250, stroke=P.BRASS_DARK, sw=4)
    s.circle(95, 256, 20, fill=P.BRASS, **OL_THIN)
    s.circle(89, 250, 6, fill="#ffffff", op=0.4)
    s.path("M60 310 L130 310 L140 324 L50 324 Z", fill=dark(col, 0.2), **OL_THIN)
    s.circle(95, 95, 88, fill=col, **OL)
    s.circle(95, 95, 74, fill=P.BRASS, **OL_THIN)
    s.circle(95, 95, 66, fill=P.CREAM, **OL_THIN)
    _clock_ticks(s, 95, 95, 64)
    _hand(s, 95, 95, 36, 6, -90 + 7.25 * 30)   # hour hand a quarter past seven
    _hand(s, 95, 95, 54, 4, -90 + 90)          # minute hand at the three
    s.circle(95, 95, 6, fill=P.BRASS, **OL_THIN)
    s.path(arc_path(95, 95, 56, 200, 250), stroke="#ffffff", sw=6, op=0.35, lc="round")
    return s


def clock_face():
    """Clock face without hands; put clock_hand_hour and clock_hand_minute on its centre."""
    s = Svg(200, 200)
    s.circle(100, 100, 96, fill=P.WOOD_MID, **OL)
    s.circle(100, 100, 82, fill=P.BRASS, **OL_THIN)
    s.circle(100, 100, 74, fill=P.CREAM, **OL_THIN)
    _clock_ticks(s, 100, 100, 72)
    s.path(arc_path(100, 100, 62, 200, 250), stroke="#ffffff", sw=6, op=0.35, lc="round")
    return s


def clock_hand(kind):
    """A hand pointing up, pivoting on the sprite's centre (rotate it to set the time)."""
    s = Svg(100, 160)
    cx, cy = 50, 80
    length, width = (42, 8) if kind == "hour" else (66, 5)
    _hand(s, cx, cy, length, width, -90, P.INK)
    s.circle(cx, cy, 8, fill=P.BRASS, **OL_THIN)
    return s


# --- plants ----------------------------------------------------------------------------

def _pot(s, cx=90, top=214, w=110, h=76):
    s.path("M%s %s L%s %s L%s %s L%s %s Z" % (cx - w / 2, top, cx + w / 2, top, cx + w * 0.38, top + h,
                                           cx - w * 0.38, top + h), fill="#b8603e", **OL)
    s.rect(cx - w / 2 - 8, top - 6, w + 16, 24, fill="#c8744e", rx=4, **OL)
    s.poly([(cx - w * 0.3, top + 20), (cx - w * 0.18, top + 20), (cx - w * 0.15, top + h - 6), (cx - w * 0.26, top + h - 6)],
           fill="#ffffff", op=0.15)
    s.ellipse(cx, top - 2, w / 2, 7, fill="#3a2618")


def plant_pot():
    s = Svg(180, 300)
    ground_shadow(s, 90, 292, 56)
    _pot(s)
    return s


def _leaf(s, x, y, ang, ln, col=P.LEAF):
    tip = polar(x, y, ln, ang)
    mid1 = polar(x, y, ln * 0.5, ang - 24)
    mid2 = polar(x, y, ln * 0.5, ang + 24)
    s.path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (num(x), num(y), num(mid1[0]), num(mid1[1]), num(tip[0]), num(tip[1]),
                                                 num(mid2[0]), num(mid2[1]), num(x), num(y)), fill=col, **OL_THIN)
    s.line(x, y, (x + tip[0]) / 2, (y + tip[1]) / 2, stroke=dark(col, 0.3), sw=2)


def plant_sprout():
    s = Svg(180, 300)
    ground_shadow(s, 90, 292, 56)
    s.path("M90 212 Q86 190 92 170", stroke=P.MOSS, sw=6, lc="round")
    _leaf(s, 92, 172, -140, 30, P.LEAF_LIGHT)
    _leaf(s, 92, 172, -40, 30, P.LEAF_LIGHT)
    _pot(s)
    return s


def plant_grown():
    s = Svg(180, 300)
    ground_shadow(s, 90, 292, 56)
    s.path("M90 212 Q70 150 92 100 Q104 70 94 40", stroke=P.MOSS, sw=8, lc="round")
    for (x, y, a, l) in ((86, 180, -160, 54), (84, 150, -20, 56), (90, 118, -150, 50), (96, 92, -30, 46), (92, 66, -140, 36)):
        _leaf(s, x, y, a, l, P.LEAF if a < -90 else mix(P.LEAF, P.LEAF_LIGHT, 0.5))
    # flower
    for k in range(6):
        px, py = polar(94, 36, 16, k * 60)
        s.circle(px, py, 12, fill="#e07a8a", **OL_THIN)
    s.circle(94, 36, 11, fill=P.BRASS_LIGHT, **OL_THIN)
    _pot(s)
    return s


# --- books and shelf -------------------------------------------------------------------------

def book(col):
    """A book standing upright, spine towards the viewer."""
    s = Svg(84, 160)
    s.rect(14, 8, 56, 146, fill=col, rx=5, **OL)
    s.rect(18, 12, 10, 138, fill="#ffffff", op=0.14, rx=3)
    s.rect(56, 12, 10, 138, fill=P.SHADOW, op=0.2, rx=3)
    for y in (28, 124):
        s.rect(14, y, 56, 8, fill=P.BRASS, **OL_THIN)
    s.rect(26, 60, 32, 40, fill=dark(col, 0.25), rx=3)
    s.poly([(42, 66), (52, 80), (42, 94), (32, 80)], fill=P.BRASS)
    return s


def bookshelf():
    s = Svg(320, 440)
    ground_shadow(s, 160, 432, 150)
    col = P.WOOD
    s.rect(10, 10, 300, 420, fill=col, rx=4, **OL)
    s.rect(28, 30, 264, 380, fill=P.WOOD_DARK)
    rnd = random.Random(31)
    shelves = (150, 270, 390)
    for i, y in enumerate(shelves):
        x = 34
        gap_at = 2 if i == 1 else -1
        n = 0
        while x < 280:
            w = rnd.choice((18, 22, 26, 30))
            if x + w > 288:
                break
            h = rnd.uniform(80, 104)
            if n == gap_at:
                x += 70           # an empty slot where a loose book can go
                n += 1
                continue
            c = rnd.choice((P.BURGUNDY, "#3b4a6a", "#4a6a3a", "#7a5a2a", "#5a3a4a", P.CREAM_DARK, "#2e5a5a"))
            if rnd.random() < 0.15 and x < 250:
                s.poly([(x, y), (x + w, y), (x + w + 34, y - h + 14), (x + 34, y - h + 8)], fill=c, **OL_THIN)
                x += w + 38
            else:
                s.rect(x, y - h, w, h, fill=c, **OL_THIN)
                s.rect(x + 3, y - h + 12, w - 6, 4, fill=P.BRASS, op=0.7)
                x += w + 1
            n += 1
        s.rect(24, y, 272, 14, fill=light(col, 0.1), **OL_THIN)
    s.rect(28, 30, 264, 14, fill=P.SHADOW, op=0.35)
    s.rect(4, 4, 312, 22, fill=dark(col, 0.2), rx=4, **OL)
    return s


# --- candle, lights -----------------------------------------------------------------------------

def candle(on):
    s = Svg(120, 200)
    if on:
        glow(s, 60, 50, 60, P.GLOW, 0.8)
    ground_shadow(s, 60, 192, 46)
    s.ellipse(60, 180, 46, 12, fill=P.BRASS_DARK, **OL)
    s.ellipse(60, 176, 38, 8, fill=P.BRASS)
    s.path("M104 178 q14 -2 10 -18 q-4 -8 -12 -4", stroke=P.BRASS_DARK, sw=6, lc="round")
    s.rect(40, 162, 40, 14, fill=P.BRASS, rx=4, **OL_THIN)
    s.rect(46, 74, 28, 92, fill=P.CREAM, **OL)
    s.rect(50, 78, 6, 84, fill="#ffffff", op=0.45)
    s.path("M46 80 q6 10 12 0 q6 14 16 -2", fill="none", stroke=dark(P.CREAM, 0.15), sw=3)
    s.ellipse(60, 74, 14, 4, fill=light(P.CREAM, 0.3), **OL_THIN)
    s.line(60, 72, 60, 60, stroke=P.INK, sw=3, lc="round")
    if on:
        flame(s, 60, 66, 40)
    return s


def light_bulb(on):
    s = Svg(140, 240)
    if on:
        glow(s, 70, 170, 70, P.GLOW, 0.85)
    s.line(70, 0, 70, 104, stroke=P.INK, sw=5)
    s.rect(56, 100, 28, 36, fill=P.BRASS, rx=3, **OL_THIN)
    for y in (110, 120):
        s.line(58, y, 82, y + 4, stroke=P.BRASS_DARK, sw=3)
    bulb = "M56 136 L84 136 L86 150 Q112 164 112 190 Q112 224 70 226 Q28 224 28 190 Q28 164 54 150 Z"
    if on:
        s.path(bulb, fill=s.rg(70, 188, 44, [(0, "#fffbe8"), (1, "#ffd060")]), **OL)
        s.path("M60 150 L62 180 L66 170 L70 184 L74 170 L78 180 L80 150", stroke="#ff9a30", sw=3, lj="round")
    else:
        s.path(bulb, fill=s.rg(62, 180, 50, [(0, "#f4f0e4"), (1, "#c8c4b8")]), **OL)
        s.path("M60 150 L62 180 L66 170 L70 184 L74 170 L78 180 L80 150", stroke="#6a5a4a", sw=3, lj="round")
    s.path("M42 180 Q44 162 58 156", stroke="#ffffff", sw=6, op=0.55, lc="round")
    return s


def indicator(col):
    """A small signal lamp: None for off, else its lit colour."""
    s = Svg(100, 100)
    s.circle(50, 50, 42, fill=P.IRON, **OL)
    s.circle(50, 50, 34, fill=P.BRASS, **OL_THIN)
    if col is None:
        s.circle(50, 50, 26, fill=s.rg(44, 44, 30, [(0, "#6a6a70"), (1, "#2c2c32")]), **OL_THIN)
    else:
        s.circle(50, 50, 26, fill=s.rg(44, 44, 30, [(0, light(col, 0.7)), (0.6, col), (1, dark(col, 0.2))]), **OL_THIN)
        s.circle(50, 50, 40, stroke=col, sw=4, op=0.35)
    s.circle(42, 42, 8, fill="#ffffff", op=0.5)
    return s


# --- boxes, panels, vents --------------------------------------------------------------------------

def fuse_box(state):
    """state: closed, open (three empty sockets) or fixed (fuses in, lamp lit)."""
    s = Svg(220, 270)
    body = "#5a6a5a"
    panel(s, 30, 14, 170, 240, body, rx=8)
    if state == "closed":
        s.rect(42, 26, 146, 216, fill=light(body, 0.08), rx=6, **OL)
        s.poly([(115, 70), (150, 136), (80, 136)], fill=P.BRASS_LIGHT, **OL_THIN)
        s.path("M118 84 L104 110 L118 110 L108 128", stroke=P.INK, sw=5, lj="round", lc="round")
        s.rect(170, 120, 14, 40, fill=P.SILVER, rx=5, **OL_THIN)
        for y in (36, 226):
            screw(s, 60, y, 5)
        return s
    s.rect(42, 26, 146, 216, fill="#1e2420", rx=6, **OL_THIN)
    # door edge-on, swung to the left
    s.poly([(42, 22), (4, 8), (4, 262), (42, 246)], fill=light(body, 0.1), **OL)
    for i, y in enumerate((60, 122, 184)):
        s.rect(66, y, 98, 40, fill="#3a423a", rx=6, **OL_THIN)
        s.rect(72, y + 12, 10, 16, fill=P.SILVER_DARK)
        s.rect(148, y + 12, 10, 16, fill=P.SILVER_DARK)
        if state == "fixed":
            s.rect(82, y + 8, 66, 24, fill="#d8d0b8", rx=10, **OL_THIN)
            s.rect(80, y + 8, 12, 24, fill=P.SILVER, **OL_THIN)
            s.rect(138, y + 8, 12, 24, fill=P.SILVER, **OL_THIN)
    lit = P.GREEN_LIGHT if state == "fixed" else "#4a2a2a"
    s.circle(115, 40, 8, fill=lit, stroke=P.INK, sw=2)
    if state == "fixed":
        s.circle(115, 40, 14, stroke=P.GREEN_LIGHT, sw=3, op=0.4)
    return s


def keyhole():
    s = Svg(100, 150)
    s.path("M50 6 Q90 6 90 50 L90 110 Q90 144 50 144 Q10 144 10 110 L10 50 Q10 6 50 6 Z", fill=P.BRASS, **OL)
    s.path("M50 16 Q80 16 80 50 L80 108 Q80 134 50 134 Q20 134 20 108 L20 50 Q20 16 50 16 Z", stroke=P.BRASS_LIGHT, sw=3)
    keyhole_shape(s, 50, 62, 26)
    s.circle(50, 20, 4, fill=P.BRASS_DARK)
    s.circle(50, 130, 4, fill=P.BRASS_DARK)
    s.path("M24 40 Q26 22 44 18", stroke="#ffffff", sw=5, op=0.4, lc="round")
    return s


def wall_panel(open_):
    """A square wooden panel held by four screws; open shows the cavity behind."""
    s = Svg(240, 240)
    if open_:
        s.rect(20, 20, 200, 200, fill="#3a2a22", rx=4, **OL)
        s.rect(48, 48, 144, 144, fill="#1e1612")
        s.poly([(22, 22), (218, 22), (192, 48), (48, 48)], fill="#120c0a")
        s.poly([(22, 22), (48, 48), (48, 192), (22, 218)], fill="#2a1e18")
        s.poly([(218, 218), (192, 192), (48, 192), (22, 218)], fill="#4a382c")
        for x in (80, 130, 170):
            s.line(x, 48, x - 6, 192, stroke="#2e221c", sw=3)
        for (x, y) in ((34, 34), (206, 34), (34, 206), (206, 206)):
            s.circle(x, y, 4, fill=P.INK)
        return s
    panel(s, 20, 20, 200, 200, P.WOOD_MID, rx=4)
    s.rect(44, 44, 152, 152, fill=light(P.WOOD_MID, 0.08), rx=3, **OL_THIN)
    s.rect(44, 44, 152, 8, fill=P.SHADOW, op=0.2)
    for k in range(3):
        s.path("M56 %d q40 -8 80 0 t56 0" % (80 + k * 40), stroke=dark(P.WOOD_MID, 0.25), sw=3)
    corner_screws(s, 34, 34, 206, 206, 8, P.SILVER, 45)
    return s


def vent(open_):
    s = Svg(220, 200)
    if open_:
        s.rect(20, 14, 180, 120, fill="#121010", rx=6, **OL)
        s.poly([(20, 14), (200, 14), (180, 34), (40, 34)], fill="#2a2624")
        s.poly([(20, 14), (40, 34), (40, 114), (20, 134)], fill="#221e1c")
        # the grille hangs from its last screw at the lower left
        with s.g(tf="rotate(16 28 130)"):
            s.rect(28, 70, 180, 60, fill=P.SILVER_DARK, rx=6, **OL)
            for x in range(44, 200, 18):
                s.rect(x, 78, 8, 44, fill=P.IRON)
        screw(s, 28, 130, 6)
        return s
    s.rect(20, 14, 180, 120, fill=P.SILVER_DARK, rx=6, **OL)
    s.rect(30, 24, 160, 100, fill=P.IRON, rx=3)
    for y in range(32, 120, 14):
        s.rect(32, y, 156, 8, fill=P.SILVER, rx=2)
        s.rect(32, y + 6, 156, 3, fill=P.SHADOW, op=0.4)
    corner_screws(s, 32, 26, 188, 122, 6)
    return s


def crate(open_):
    s = Svg(230, 220)
    ground_shadow(s, 115, 210, 108)
    col = "#a47a4a"
    panel(s, 14, 50, 202, 156, col, rx=3)
    for y in (50, 102, 154):
        s.rect(14, y, 202, 4, fill=P.SHADOW, op=0.3)
    s.rect(14, 50, 24, 156, fill=dark(col, 0.12), **OL_THIN)
    s.rect(192, 50, 24, 156, fill=dark(col, 0.12), **OL_THIN)
    s.poly([(38, 200), (60, 200), (192, 60), (170, 60)], fill=dark(col, 0.08), **OL_THIN)
    for (x, y) in ((26, 62), (204, 62), (26, 194), (204, 194)):
        s.circle(x, y, 3, fill=P.INK)
    if open_:
        s.poly([(14, 50), (216, 50), (200, 30), (30, 30)], fill="#2a1c12", **OL_THIN)
        for k in range(14):
            x = 36 + k * 12
            s.path("M%d 46 q6 -20 14 -6" % x, stroke="#d8b868", sw=3, lc="round")
        # lid leaning against the side
        s.poly([(196, 70), (222, 40), (226, 200), (206, 208)], fill=light(col, 0.05), **OL_THIN)
    else:
        s.rect(8, 30, 214, 24, fill=light(col, 0.12), rx=3, **OL)
        s.rect(8, 30, 214, 6, fill="#ffffff", op=0.15)
        for x in (22, 208):
            s.circle(x, 42, 3, fill=P.INK)
    return s


def rug():
    """A patterned rug lying on the floor, seen in perspective."""
    s = Svg(520, 180)
    outer = [(70, 20), (450, 20), (510, 160), (10, 160)]
    s.poly(outer, fill=P.BURGUNDY, **OL)
    s.poly([(88, 32), (432, 32), (478, 148), (42, 148)], fill="#8a3a34")
    s.poly([(108, 44), (412, 44), (446, 136), (74, 136)], fill="#2e3356")
    s.poly([(260, 52), (360, 90), (260, 128), (160, 90)], fill=P.BRASS, op=0.85)
    s.poly([(260, 70), (312, 90), (260, 110), (208, 90)], fill=P.BURGUNDY)
    for (x, y) in ((140, 90), (380, 90)):
        s.poly([(x, y - 20), (x + 26, y), (x, y + 20), (x - 26, y)], fill=P.CREAM_DARK, op=0.7)
    for k in range(26):
        t = k / 25
        x = 14 + t * 492
        s.line(x, 162, x + (t - 0.5) * 8, 174, stroke=P.CREAM_DARK, sw=3, lc="round")
    return s


def trapdoor(open_):
    """A hatch in the floor, seen in perspective; open, its lid stands up behind the hole."""
    s = Svg(320, 200)
    outer = [(50, 64), (270, 64), (306, 184), (14, 184)]
    if open_:
        s.poly(outer, fill="#0e0a08", **OL)
        s.poly([(50, 64), (270, 64), (262, 90), (58, 90)], fill="#2a1e18")
        for k in range(3):
            y = 104 + k * 28
            s.poly([(120 - k * 4, y), (200 + k * 4, y), (202 + k * 4, y + 8), (118 - k * 4, y + 8)], fill=P.WOOD_DARK)
        s.line(118, 96, 108, 184, stroke=P.WOOD_DARK, sw=6)
        s.line(202, 96, 212, 184, stroke=P.WOOD_DARK, sw=6)
        s.poly([(50, 64), (270, 64), (256, 6), (64, 6)], fill=dark(P.WOOD, 0.2), **OL)
        for k in range(1, 5):
            t = k / 5
            s.line(50 + t * 220, 64, 64 + t * 192, 6, stroke=P.WOOD_DARK, sw=3)
        s.poly([(58, 48), (262, 48), (259, 38), (61, 38)], fill=P.IRON)
        return s
    s.poly(outer, fill=P.WOOD, **OL)
    for k in range(1, 5):
        t = k / 5
        s.line(50 + t * 220, 64, 14 + t * 292, 184, stroke=P.WOOD_DARK, sw=3)
    s.poly([(60, 96), (260, 96), (267, 114), (53, 114)], fill=P.IRON, op=0.9)
    s.poly([(40, 146), (280, 146), (287, 164), (33, 164)], fill=P.IRON, op=0.9)
    s.ellipse(160, 132, 26, 10, stroke=P.IRON, sw=6)
    s.ellipse(160, 122, 6, 4, fill=P.IRON_LIGHT)
    return s


def gem_slot(col):
    """A brass setting with a socket; col None for empty, else the gem colour pair."""
    s = Svg(130, 130)
    s.circle(65, 65, 58, fill=P.STONE, **OL)
    s.circle(65, 65, 46, fill=P.BRASS, **OL_THIN)
    for k in range(8):
        x, y = polar(65, 65, 52, k * 45 + 22.5)
        s.circle(x, y, 3, fill=P.STONE_DARK)
    s.circle(65, 65, 34, fill=P.BRASS_DARK, **OL_THIN)
    if col is None:
        s.circle(65, 65, 28, fill="#1a1410")
        s.path(arc_path(65, 65, 24, 200, 330), stroke="#ffffff", sw=3, op=0.15)
    else:
        gem(s, 65, 65, 30, col[0], col[1])
    for k in range(4):
        x, y = polar(65, 65, 34, k * 90 + 45)
        s.circle(x, y, 5, fill=P.BRASS_LIGHT, stroke=P.INK, sw=2)
    return s


def note_pinned():
    s = Svg(130, 160)
    s.poly([(14, 20), (116, 14), (120, 150), (12, 146)], fill=P.SHADOW, op=0.25, tf="translate(4 4)")
    s.poly([(14, 20), (116, 14), (120, 150), (12, 146)], fill=P.PAPER, **OL)
    s.poly([(96, 150), (120, 150), (118, 126)], fill=P.CREAM_DARK, **OL_THIN)
    for k in range(6):
        y = 46 + k * 16
        ln = 74 if k != 5 else 40
        s.path("M28 %d q8 -5 16 0 t16 0 t16 0 t16 0" % y if ln > 50 else "M28 %d q8 -5 16 0 t16 0" % y,
               stroke="#5a4a3a", sw=3, lc="round")
    s.circle(66, 22, 9, fill=P.RED, **OL_THIN)
    s.circle(63, 19, 3, fill="#ffffff", op=0.5)
    return s


# --- knobs, gauges and things that rotate -------------------------------------------------------

def dial():
    """A knob pointing up; rotate the sprite about its centre to show its setting."""
    s = Svg(160, 160)
    s.circle(80, 80, 72, fill=P.SHADOW, op=0.25, tf="translate(3 5)")
    ridges = gear_points(80, 80, 70, 64, 28, tooth_frac=0.5)
    s.poly(ridges, fill=P.IRON, **OL)
    s.circle(80, 80, 58, fill=s.rg(70, 66, 70, [(0, P.IRON_LIGHT), (1, P.IRON)]), **OL_THIN)
    s.circle(80, 80, 40, fill=P.BRASS, **OL_THIN)
    s.circle(80, 80, 30, fill=P.BRASS_LIGHT)
    s.poly([(80, 12), (92, 40), (68, 40)], fill=P.RED, **OL_THIN)
    s.rect(76, 36, 8, 30, fill=P.INK, rx=4)
    return s


def dial_face():
    """A ring of ten marks for a dial; the top mark is red. Place dial on its centre."""
    s = Svg(240, 240)
    s.circle(120, 120, 114, fill=P.WOOD_DARK, **OL)
    s.circle(120, 120, 100, fill=P.CREAM, **OL_THIN)
    s.circle(120, 120, 76, fill=dark(P.CREAM, 0.2))
    for k in range(10):
        x, y = polar(120, 120, 88, -90 + k * 36)
        if k == 0:
            s.poly([(x, y + 8), (x - 8, y - 6), (x + 8, y - 6)], fill=P.RED, **OL_THIN)
        else:
            s.circle(x, y, 4 + (k % 2) * 2, fill=P.INK)
    return s


def gauge_face():
    s = Svg(210, 210)
    s.circle(105, 105, 98, fill=P.BRASS, **OL)
    s.circle(105, 105, 84, fill=P.CREAM, **OL_THIN)
    # scale from -225 to 45 degrees (on screen), green, amber then red
    for (a0, a1, col) in ((-225, -100, P.GREEN), (-100, -20, "#d8a040"), (-20, 45, P.RED)):
        s.path(arc_path(105, 105, 68, a0, a1), stroke=col, sw=12)
    for k in range(11):
        a = -225 + k * 27
        x0, y0 = polar(105, 105, 56, a)
        x1, y1 = polar(105, 105, 76, a)
        s.line(x0, y0, x1, y1, stroke=P.INK, sw=4 if k % 5 == 0 else 2, lc="round")
    s.path(arc_path(105, 105, 90, 200, 250), stroke="#ffffff", sw=5, op=0.4, lc="round")
    return s


def gauge_needle():
    """A needle pointing up, pivoting on the sprite's centre."""
    s = Svg(120, 120)
    s.poly([(60, 6), (66, 60), (60, 74), (54, 60)], fill=P.RED, **OL_THIN)
    s.circle(60, 60, 10, fill=P.IRON, **OL_THIN)
    s.circle(58, 58, 3, fill="#ffffff", op=0.5)
    return s


def valve_wheel():
    """A hand wheel on a pipe valve; rotate about the centre."""
    s = Svg(170, 170)
    s.circle(85, 85, 74, stroke=P.INK, sw=20)
    s.circle(85, 85, 74, stroke=P.RED, sw=12)
    for k in range(5):
        x, y = polar(85, 85, 70, -90 + k * 72)
        s.line(85, 85, x, y, stroke=P.INK, sw=14, lc="round")
        s.line(85, 85, x, y, stroke=dark(P.RED, 0.15), sw=7, lc="round")
        s.circle(x, y, 9, fill=P.RED, stroke=P.INK, sw=3)
    s.path(arc_path(85, 85, 74, 200, 260), stroke="#ffffff", sw=4, op=0.4, lc="round")
    s.circle(85, 85, 20, fill=P.SILVER, **OL_THIN)
    s.circle(85, 85, 7, fill=P.INK)
    return s


# --- cabinets and curiosities -------------------------------------------------------------------

def cabinet(open_):
    s = Svg(300, 310)
    col = "#5a4a6a"
    s.rect(30, 10, 240, 290, fill=dark(col, 0.1), rx=6, **OL)
    s.rect(22, 4, 256, 20, fill=dark(col, 0.3), rx=4, **OL_THIN)
    if open_:
        s.rect(46, 30, 208, 254, fill="#1e1620", **OL_THIN)
        for y in (114, 200):
            s.rect(46, y, 208, 10, fill=light(col, 0.05))
            s.rect(46, y + 10, 208, 6, fill=P.SHADOW, op=0.5)
        s.rect(46, 30, 208, 14, fill=P.SHADOW, op=0.5)
        # doors swung outward, seen at an angle
        s.poly([(46, 30), (4, 48), (4, 268), (46, 284)], fill=light(col, 0.05), **OL)
        s.poly([(254, 30), (296, 48), (296, 268), (254, 284)], fill=light(col, 0.05), **OL)
        s.poly([(14, 70), (38, 62), (38, 250), (14, 246)], fill=dark(col, 0.15))
        s.poly([(286, 70), (262, 62), (262, 250), (286, 246)], fill=dark(col, 0.15))
        return s
    for x in (46, 152):
        s.rect(x, 30, 102, 254, fill=col, rx=3, **OL_THIN)
        s.rect(x + 12, 44, 78, 226, fill=light(col, 0.08), rx=3, **OL_THIN)
        s.rect(x + 12, 44, 78, 8, fill=P.SHADOW, op=0.2)
    knob(s, 138, 160, 7)
    knob(s, 162, 160, 7)
    keyhole_shape(s, 150, 186, 8)
    return s


def aquarium():
    s = Svg(310, 240)
    ground_shadow(s, 155, 232, 140)
    s.rect(20, 180, 270, 50, fill=P.WOOD_MID, rx=4, **OL)
    s.rect(34, 192, 242, 26, fill=dark(P.WOOD_MID, 0.15), rx=3)
    s.rect(30, 20, 250, 160, fill=s.lg(0, 20, 0, 180, [(0, "#9ad4d8"), (0.12, P.WATER_LIGHT), (1, "#2e6e80")]), **OL)
    s.rect(30, 20, 250, 18, fill="#d8f0f0", op=0.6)
    s.path("M30 154 Q90 140 150 152 T280 148 L280 180 L30 180 Z", fill="#c8b088")
    for (x, h) in ((60, 80), (76, 60), (236, 90), (250, 64)):
        s.path("M%d 160 q-12 -%d 4 -%d q10 -%d -4 -%d" % (x, h // 3, h // 2, h // 4, h // 2), stroke=P.LEAF, sw=7, lc="round")
    for (fx, fy, d, col) in ((130, 90, 1, "#ff9a40"), (200, 120, -1, "#ffd060"), (170, 64, 1, "#e86a50")):
        s.ellipse(fx, fy, 20, 12, fill=col, stroke=P.INK, sw=2)
        s.poly([(fx - 18 * d, fy), (fx - 32 * d, fy - 11), (fx - 32 * d, fy + 11)], fill=col, stroke=P.INK, sw=2)
        s.circle(fx + 10 * d, fy - 3, 2.5, fill=P.INK)
    for (bx, by, r) in ((110, 60, 5), (116, 44, 4), (106, 32, 3)):
        s.circle(bx, by, r, stroke="#ffffff", sw=2, op=0.7)
    s.poly([(40, 170), (60, 170), (120, 30), (100, 30)], fill="#ffffff", op=0.12)
    s.rect(24, 14, 262, 10, fill=P.IRON, rx=3, **OL_THIN)
    return s


def globe():
    s = Svg(210, 280)
    ground_shadow(s, 105, 270, 70)
    s.path("M60 268 L150 268 L130 244 L80 244 Z", fill=P.WOOD_DARK, **OL)
    s.rect(98, 196, 14, 50, fill=P.WOOD_MID, **OL_THIN)
    cx, cy, r = 105, 110, 80
    s.circle(cx, cy, r, fill=s.rg(cx - 24, cy - 30, r * 1.3, [(0, "#7ab8c8"), (1, "#2e5e78")]), **OL)
    s.path("M60 70 Q80 52 104 62 Q116 80 96 96 Q80 110 88 130 Q70 140 58 118 Q44 96 60 70 Z", fill="#c8b070")
    s.path("M120 90 Q150 80 168 100 Q170 130 150 150 Q128 156 126 134 Q112 112 120 90 Z", fill="#a8a060")
    s.path("M92 160 Q110 150 124 166 Q116 184 98 182 Z", fill="#c8b070")
    s.path(arc_path(cx, cy, r - 10, 200, 250), stroke="#ffffff", sw=6, op=0.35, lc="round")
    s.path("M%s %s A%s %s 0 0 1 %s %s" % (cx - r - 12, cy + 30, r + 14, r + 14, cx + 30, cy - r - 12),
           stroke=P.BRASS, sw=10)
    s.path("M%s %s A%s %s 0 0 1 %s %s" % (cx - r - 12, cy + 30, r + 14, r + 14, cx + 30, cy - r - 12),
           stroke=P.INK, sw=2, op=0.6)
    s.path("M%s %s A%s %s 0 0 0 %s %s" % (cx - r - 12, cy + 30, r + 14, r + 14, cx + 12, cy + r + 14),
           stroke=P.BRASS_DARK, sw=10)
    s.circle(cx + 30, cy - r - 12, 7, fill=P.BRASS_LIGHT, **OL_THIN)
    return s


def telescope():
    s = Svg(270, 250)
    ground_shadow(s, 130, 242, 100)
    for (x1, y1) in ((50, 240), (210, 240), (132, 236)):
        s.line(130, 130, x1, y1, stroke=P.INK, sw=12, lc="round")
        s.line(130, 130, x1, y1, stroke=P.WOOD_MID, sw=6, lc="round")
    with s.g(tf="rotate(-28 130 110)"):
        s.rect(40, 92, 150, 36, fill=P.BRASS, rx=6, **OL)
        s.rect(186, 86, 70, 48, fill=P.BRASS_DARK, rx=6, **OL)
        s.rect(16, 98, 30, 24, fill=P.BRASS_DARK, rx=4, **OL_THIN)
        s.rect(46, 96, 140, 8, fill="#ffffff", op=0.3, rx=3)
        for x in (80, 140):
            s.rect(x, 90, 10, 40, fill=P.BRASS_LIGHT, **OL_THIN)
        s.ellipse(256, 110, 6, 22, fill="#8fc0d0", **OL_THIN)
    s.circle(130, 130, 12, fill=P.IRON, **OL_THIN)
    return s


def birdcage(open_):
    s = Svg(190, 290)
    s.line(95, 0, 95, 24, stroke=P.INK, sw=4)
    s.circle(95, 30, 10, stroke=P.BRASS_DARK, sw=5)
    cx = 95
    top, bot = 40, 250
    s.ellipse(cx, bot + 10, 80, 14, fill=P.BRASS_DARK, **OL)
    s.rect(15, bot - 6, 160, 16, fill=P.BRASS, **OL_THIN)
    # back bars
    for k in range(9):
        x = 24 + k * 142 / 8
        s.path("M%s %s L%s 120 Q%s 50 %s %s" % (num(x), bot - 6, num(x), num(x + (cx - x) * 0.1), cx, top + 6),
               stroke=P.BRASS_DARK, sw=4)
    s.line(40, 190, 150, 190, stroke=P.WOOD_MID, sw=6, lc="round")
    s.path("M22 120 Q22 44 95 44 Q168 44 168 120", stroke=P.BRASS, sw=8)
    s.path("M22 120 Q22 44 95 44 Q168 44 168 120", stroke=P.INK, sw=2, op=0.5)
    s.line(22, 120, 168, 120, stroke=P.BRASS, sw=6)
    s.line(22, 120, 22, bot - 6, stroke=P.BRASS, sw=6)
    s.line(168, 120, 168, bot - 6, stroke=P.BRASS, sw=6)
    if open_:
        # the door swung out to the right
        s.poly([(112, 200), (180, 214), (180, 150), (112, 140)], stroke=P.BRASS, sw=5, lj="round")
        for k in range(1, 4):
            x = 112 + k * 17
            s.line(x, 140 + k * 2.5, x, 200 + k * 3.5, stroke=P.BRASS, sw=3)
    else:
        s.rect(74, 140, 40, 60, stroke=P.BRASS_LIGHT, sw=5)
        s.rect(88, 198, 12, 10, fill=P.BRASS_LIGHT, **OL_THIN)
    s.circle(cx, top + 2, 10, fill=P.BRASS_LIGHT, **OL_THIN)
    return s


def bird():
    """A small songbird perched facing left."""
    s = Svg(110, 100)
    s.line(60, 80, 56, 94, stroke=P.INK, sw=3)
    s.line(70, 80, 70, 94, stroke=P.INK, sw=3)
    s.poly([(78, 58), (108, 70), (100, 80)], fill=P.BLUE, **OL_THIN)
    s.ellipse(62, 60, 30, 22, fill=P.BLUE_LIGHT, **OL_THIN)
    s.path("M50 64 Q64 84 84 66", fill=P.CREAM, stroke=P.INK, sw=2)
    s.circle(38, 40, 18, fill=P.BLUE_LIGHT, **OL_THIN)
    s.poly([(22, 38), (8, 44), (22, 46)], fill=P.BRASS_LIGHT, **OL_THIN)
    s.circle(33, 36, 3.5, fill=P.INK)
    s.path("M56 52 Q70 46 84 60", stroke=P.BLUE, sw=6, lc="round")
    return s


def keypad():
    """A wall code pad (its keys' digits are drawn by labels if needed)."""
    s = Svg(150, 210)
    panel(s, 10, 6, 130, 198, P.IRON_LIGHT, rx=10)
    s.rect(24, 20, 102, 30, fill="#1e3a2e", rx=4, **OL_THIN)
    s.rect(28, 24, 94, 6, fill="#ffffff", op=0.1)
    for r in range(4):
        for c in range(3):
            x, y = 26 + c * 34, 62 + r * 34
            s.rect(x, y, 28, 28, fill=P.CREAM if not (r == 3 and c != 1) else P.SILVER, rx=5, **OL_THIN)
            s.rect(x + 3, y + 21, 22, 4, fill=P.SHADOW, op=0.2)
    s.rect(26, 164 + 14, 28, 0, fill="none")
    s.circle(113, 37, 5, fill=P.RED_LIGHT, stroke=P.INK, sw=2)
    return s


def padlock(open_):
    s = Svg(130, 180)
    if open_:
        # shackle lifted out of the body, free leg swung clear
        d = "M36 84 L36 38 Q36 12 65 12 Q94 12 94 38 L94 52"
    else:
        d = "M36 90 L36 54 Q36 24 65 24 Q94 24 94 54 L94 90"
    s.path(d, stroke=P.INK, sw=20, lc="round")
    s.path(d, stroke=P.SILVER, sw=12, lc="round")
    s.path(d, stroke="#ffffff", sw=3, op=0.4, tf="translate(-3 0)")
    panel(s, 14, 80, 102, 90, P.BRASS, rx=14)
    keyhole_shape(s, 65, 114, 14)
    return s


def wire_box():
    """A junction box with four coloured wires (red, blue, green, yellow from left)."""
    s = Svg(250, 210)
    panel(s, 16, 16, 218, 178, "#5a6272", rx=8)
    s.rect(32, 32, 186, 146, fill="#2a2e36", rx=4, **OL_THIN)
    cols = (P.RED, P.BLUE, P.GREEN, "#d8b040")
    for i, col in enumerate(cols):
        x = 62 + i * 42
        s.rect(x - 12, 40, 24, 18, fill=P.SILVER, rx=3, **OL_THIN)
        s.rect(x - 12, 152, 24, 18, fill=P.SILVER, rx=3, **OL_THIN)
        bend = (-1) ** i * 20
        d = "M%d 56 C%d 90 %d 120 %d 154" % (x, x + bend, x - bend, x)
        s.path(d, stroke=P.INK, sw=12, lc="round")
        s.path(d, stroke=col, sw=7, lc="round")
    corner_screws(s, 28, 28, 222, 182, 5)
    return s


def compass():
    """A brass compass rose (north marked red) without a needle."""
    s = Svg(210, 210)
    s.circle(105, 105, 98, fill=P.BRASS, **OL)
    s.circle(105, 105, 86, fill=P.CREAM, **OL_THIN)
    for k in range(8):
        a = -90 + k * 45
        ln = 74 if k % 2 == 0 else 48
        tip = polar(105, 105, ln, a)
        l = polar(105, 105, 12, a - 90)
        r = polar(105, 105, 12, a + 90)
        s.poly([tip, l, (105, 105)], fill=P.RED if k == 0 else (P.INK if k % 2 == 0 else P.WOOD_MID))
        s.poly([tip, r, (105, 105)], fill=dark(P.RED, 0.3) if k == 0 else (P.IRON_LIGHT if k % 2 == 0 else P.WOOD_LIGHT))
    for k in range(36):
        x0, y0 = polar(105, 105, 80, k * 10)
        x1, y1 = polar(105, 105, 86, k * 10)
        s.line(x0, y0, x1, y1, stroke=P.INK, sw=2)
    s.circle(105, 105, 8, fill=P.BRASS_LIGHT, **OL_THIN)
    return s


def mirror():
    s = Svg(170, 250)
    s.ellipse(85, 125, 78, 116, fill=P.BRASS, **OL)
    s.ellipse(85, 125, 64, 102, fill=s.lg(20, 40, 150, 220, [(0, "#c8dce0"), (1, "#6a8a98")]), **OL_THIN)
    s.poly([(40, 160), (56, 170), (120, 60), (104, 50)], fill="#ffffff", op=0.3)
    s.poly([(70, 190), (78, 196), (130, 110), (122, 104)], fill="#ffffff", op=0.2)
    s.circle(85, 14, 8, fill=P.BRASS_LIGHT, **OL_THIN)
    return s


def all_sprites():
    o = {}
    def put(name, svg):
        o["Objects/" + name] = svg
    for st, v in (("closed", False), ("open", True)):
        put("drawer_" + st, drawer(v))
        put("chest_" + st, chest(v))
        put("safe_" + st, safe(v))
        put("cabinet_" + st, cabinet(v))
        put("vent_" + st, vent(v))
        put("birdcage_" + st, birdcage(v))
        put("crate_" + st, crate(v))
        put("trapdoor_" + st, trapdoor(v))
        put("padlock_" + st, padlock(v))
    put("wall_panel", wall_panel(False))
    put("wall_panel_open", wall_panel(True))
    put("fuse_box_closed", fuse_box("closed"))
    put("fuse_box_open", fuse_box("open"))
    put("fuse_box_fixed", fuse_box("fixed"))
    for st, v in (("off", False), ("on", True)):
        put("lamp_" + st, lamp(v))
        put("switch_" + st, switch(v))
        put("candle_" + st, candle(v))
        put("light_bulb_" + st, light_bulb(v))
    put("lever_up", lever(True))
    put("lever_down", lever(False))
    put("button_up", button(False))
    put("button_down", button(True))
    put("painting_1", painting_1())
    put("painting_2", painting_2())
    put("painting_3", painting_3())
    put("painting_4", painting_4())
    put("painting_5", painting_5())
    put("clock", clock())
    put("clock_face", clock_face())
    put("clock_hand_hour", clock_hand("hour"))
    put("clock_hand_minute", clock_hand("minute"))
    put("plant_pot", plant_pot())
    put("plant_sprout", plant_sprout())
    put("plant_grown", plant_grown())
    put("bookshelf", bookshelf())
    put("book_red", book(P.RED))
    put("book_blue", book(P.BLUE))
    put("book_green", book(P.GREEN))
    put("keyhole", keyhole())
    put("rug", rug())
    put("gem_slot_empty", gem_slot(None))
    put("gem_slot_full", gem_slot((P.RED, P.RED_LIGHT)))
    put("gem_slot_full_blue", gem_slot((P.BLUE, P.BLUE_LIGHT)))
    put("note_pinned", note_pinned())
    put("dial", dial())
    put("dial_face", dial_face())
    put("gauge_face", gauge_face())
    put("gauge_needle", gauge_needle())
    put("valve_wheel", valve_wheel())
    put("indicator_off", indicator(None))
    put("indicator_red", indicator(P.RED_LIGHT))
    put("indicator_green", indicator(P.GREEN_LIGHT))
    put("indicator_yellow", indicator("#f0c850"))
    put("aquarium", aquarium())
    put("globe", globe())
    put("telescope", telescope())
    put("bird", bird())
    put("keypad", keypad())
    put("wire_box", wire_box())
    put("compass", compass())
    put("mirror", mirror())
    return o
