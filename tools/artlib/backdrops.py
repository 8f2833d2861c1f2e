"""Room backdrop sets 7-15 (observatory, kitchen, alchemist's laboratory, train
compartment, lighthouse lamp room, engine room, crypt, music room, vault hall).

Same geometry as sets 1-6 in backgrounds.py: wall 1080x1920 ending in a
skirting at the floor line (row 1300), floor 1080x620 in perspective, door
380x640 whose leaf/opening is x 40..340, y 40..640, plinth 460x260 whose
surface line is 24 px below its top edge. Same light (warm, upper left) and
flat darker shadows. Wall decoration stays at the edges, the cornice band and
the dado so the middle of the room is free for props; nothing here imitates a
thing the player could tap (no knobs, keyholes, switches or loose objects on
the walls), and the top 160 px and the lowest 300 px of the screen stay calm.
nanosvg pays per covered pixel: large gradients only where a flat fill would
not do, patterns as few wide shapes rather than many small ones."""

import math
import random

from .svg import Svg, num, polar, star_points
from . import palette as P
from .palette import mix, dark, light
from .backgrounds import (VP_DEPTH as VP, W, H, FLOOR_H, FLOOR_LINE, _wall_base, _vignette, _cornice, _skirting, _window,
                          _fx, _rows, _quad, _courses, _floor_finish, DW, DH, LX0, LY0, LX1, LY1, _opening_path,
                          _frame, _light_opening, _swung_leaf, _open_door, _leaf_shade, _knob, PW, PH, TOP, _slab,
                          _floor_shadow)


# --- shared pieces --------------------------------------------------------------

def _raised_panels(s, x0, y0, x1, y1, col, cols, rows=1, gap=24, inset=12):
    """A grid of raised panels filling the box, lit from the upper left."""
    pw = (x1 - x0 - (cols - 1) * gap) / cols
    ph = (y1 - y0 - (rows - 1) * gap) / rows
    for r in range(rows):
        for c in range(cols):
            x, y = x0 + c * (pw + gap), y0 + r * (ph + gap)
            s.rect(x, y, pw, ph, fill=dark(col, 0.14), rx=4)
            s.rect(x + inset, y + inset, pw - 2 * inset, ph - 2 * inset, fill=light(col, 0.05), rx=3)
            s.rect(x + inset, y + inset, pw - 2 * inset, 5, fill=P.SHADOW, op=0.22)
            s.rect(x + inset, y + ph - inset - 5, pw - 2 * inset, 5, fill=light(col, 0.3), op=0.5)


def _rail(s, y, col, h=18):
    s.rect(0, y, W, h, fill=col)
    s.rect(0, y, W, 5, fill=light(col, 0.3))
    s.rect(0, y + h, W, 10, fill=P.SHADOW, op=0.25)


def _stars(s, x0, y0, x1, y1, n, seed, col=P.GLOW_PALE):
    rnd = random.Random(seed)
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        r = rnd.choice((1.6, 2, 2.5, 3.5))
        s.circle(x, y, r, fill=col, op=rnd.uniform(0.45, 0.9))


def _rivets(s, points, col=P.IRON_LIGHT, r=5):
    for (x, y) in points:
        s.circle(x + 1.5, y + 1.5, r, fill=P.SHADOW, op=0.35)
        s.circle(x, y, r, fill=col)
        s.circle(x - r * 0.3, y - r * 0.3, r * 0.35, fill="#ffffff", op=0.25)


def _arch_y(x):
    """Top of the arched opening at x (its round head spans the leaf's width)."""
    r = (LX1 - LX0) / 2
    cx, cy = LX0 + r, LY0 + r
    return cy - math.sqrt(max(0.0, r * r - (x - cx) ** 2))


def _arch_strip(x0, x1, y1=LY1, steps=6):
    """A vertical strip of an arched leaf from x0 to x1, its top following the arch."""
    top = [(x0 + (x1 - x0) * k / steps, _arch_y(x0 + (x1 - x0) * k / steps)) for k in range(steps + 1)]
    return top + [(x1, y1), (x0, y1)]


# --- 7: observatory ---------------------------------------------------------------

def _star_chart(s, cx, cy, r, seed):
    """A round sky chart painted on the wall: rings, meridians, scattered stars (no figures to read)."""
    s.circle(cx + 8, cy + 10, r + 10, fill=P.SHADOW, op=0.3)
    s.circle(cx, cy, r + 10, fill=P.BRASS_DARK, op=0.55)
    s.circle(cx, cy, r, fill=mix(P.INDIGO, P.INDIGO_LIGHT, 0.25))
    for k in (0.35, 0.7):
        s.circle(cx, cy, r * k, stroke=P.CREAM_DARK, sw=2, op=0.35)
    for a in range(0, 180, 30):
        x0, y0 = polar(cx, cy, r, a)
        x1, y1 = polar(cx, cy, r, a + 180)
        s.line(x0, y0, x1, y1, stroke=P.CREAM_DARK, sw=1.5, op=0.22)
    rnd = random.Random(seed)
    for _ in range(14):
        x, y = polar(cx, cy, r * rnd.uniform(0.1, 0.88), rnd.uniform(0, 360))
        s.circle(x, y, rnd.choice((2, 2.5, 3.5)), fill=P.GLOW_PALE, op=0.55)
    s.path("M%s %s A%s %s 0 0 1 %s %s" % (num(cx - r * 0.8), num(cy - r * 0.1), num(r * 0.85), num(r * 0.85),
                                          num(cx - r * 0.1), num(cy - r * 0.8)), stroke="#ffffff", sw=5, op=0.08, lc="round")


def wall_7():
    s = Svg(W, H)
    base = "#1f2446"
    _wall_base(s, dark(base, 0.35), base, dark(base, 0.2))
    # dome: brass ribs curving up from the walls toward the shutter slit above the door
    slit_l, slit_r = 430, 650
    sky = s.lg(0, 160, 0, 620, [(0, "#0c1030"), (1, "#26306a")])
    s.path("M%s 160 L%s 160 L%s 620 Q540 660 %s 620 Z" % (slit_l, slit_r, slit_r, slit_l), fill=sky)
    _stars(s, slit_l + 10, 175, slit_r - 10, 600, 26, 71)
    s.circle(600, 260, 22, fill=P.GLOW_PALE, op=0.9)
    s.circle(608, 254, 18, fill="#0c1030")          # a crescent moon
    for x in (slit_l, slit_r):
        s.rect(x - 16, 160, 32, 470, fill=P.BRASS_DARK)
        s.rect(x - 16, 160, 8, 470, fill=P.BRASS, op=0.8)
    s.path("M%s 620 Q540 664 %s 620 L%s 646 Q540 690 %s 646 Z" % (slit_l - 16, slit_r + 16, slit_r + 16, slit_l - 16),
           fill=P.BRASS_DARK)
    for i, xb in enumerate((0, 200, 880, 1080)):
        xt = slit_l - 16 if xb < 540 else slit_r + 16
        bend = 120 if xb in (0, 1080) else 60
        mid = (xb + xt) / 2 + (-bend if xb < 540 else bend)
        s.path("M%s 1000 Q%s 360 %s 170" % (num(xb), num(mid), num(xt)), stroke=P.BRASS_DARK, sw=22, op=0.75)
        s.path("M%s 1000 Q%s 360 %s 170" % (num(xb - 6), num(mid - 6), num(xt - 6)), stroke=P.BRASS, sw=5, op=0.5)
    # the rivet ring of the dome's base
    s.rect(0, 980, W, 26, fill=P.BRASS_DARK)
    s.rect(0, 980, W, 6, fill=P.BRASS_LIGHT, op=0.6)
    for x in range(30, W, 70):
        s.circle(x, 996, 4, fill=P.BRASS_LIGHT, op=0.7)
    _star_chart(s, 120, 560, 86, 7)
    _star_chart(s, 960, 700, 74, 8)
    _cornice(s, "#2a2448")
    # low walnut panelling
    s.rect(0, 1006, W, FLOOR_LINE - 1006, fill="#3a2620")
    _raised_panels(s, 30, 1040, W - 30, FLOOR_LINE - 64, "#4a3026", 5)
    _skirting(s, "#2e1e1a")
    _vignette(s, 0.5)
    return s


def floor_7():
    """Observatory: dark boards with the brass track the telescope turns on."""
    s = Svg(W, FLOOR_H)
    s.rect(0, 0, W, FLOOR_H, fill="#24160f")
    rnd = random.Random(27)
    n = 14
    pw = 1900 / n
    for i in range(n):
        xb0 = -410 + i * pw
        c = mix("#4a3024", "#5e3e2c", rnd.uniform(0, 1))
        s.poly(_quad(xb0 + 3, xb0 + pw - 3, 0, FLOOR_H), fill=c)
    # the circular rail in perspective, centred in front of the door
    cx, cy, rx, ry = 540, 230, 600, 160
    s.ellipse(cx, cy, rx + 20, ry + 14, stroke=P.SHADOW, sw=18, op=0.35)
    s.ellipse(cx, cy, rx, ry, stroke=P.BRASS_DARK, sw=18)
    s.ellipse(cx, cy - 4, rx, ry, stroke=P.BRASS, sw=5, op=0.8)
    for k in range(16):
        a = k * 22.5
        x, y = cx + rx * math.cos(math.radians(a)), cy + ry * math.sin(math.radians(a))
        s.circle(x, y, 5, fill=P.BRASS_LIGHT, op=0.8)
    # a compass star inlaid in the middle
    s.poly([(p[0], cy + (p[1] - cy) * 0.32) for p in star_points(cx, cy, 130, 30, 4)], fill=P.BRASS_DARK, op=0.6)
    s.poly([(p[0], cy + (p[1] - cy) * 0.32) for p in star_points(cx, cy, 70, 20, 4, rot=-45)], fill=P.BRASS, op=0.45)
    _floor_finish(s, 0.55)
    return s


def door_7(open_=False):
    """Observatory: arched indigo door with brass star studs."""
    s = Svg(DW, DH)
    col = "#2e3568"
    if open_:
        _open_door(s, P.BRASS_DARK, col, True, tint="#c8c8f0")
        return s
    _frame(s, P.BRASS_DARK, True)
    s.path(_opening_path(True), fill=col)
    for x in range(LX0 + 75, LX1, 75):
        s.poly(_arch_strip(x - 2, x + 2), fill=P.SHADOW, op=0.35)
    # a brass quarter-moon and stars inlaid in the arch
    s.circle(190, 160, 44, fill=P.BRASS)
    s.circle(206, 148, 38, fill=col)
    for (x, y, r) in ((110, 260, 12), (270, 230, 10), (150, 420, 9), (240, 520, 12), (100, 560, 8)):
        s.poly(star_points(x, y, r, r * 0.42, 4), fill=P.BRASS_LIGHT, op=0.85)
    for y in (300, 590):
        s.rect(LX0, y, LX1 - LX0, 14, fill=P.BRASS_DARK)
    _knob(s, 300, 400)
    _leaf_shade(s, True)
    return s


def plinth_7():
    """Observatory: map table on brass legs, a chart rolled on its shelf."""
    s = Svg(PW, PH)
    _floor_shadow(s, 20, 440)
    col = "#4a3026"
    for x in (40, 400):
        s.rect(x, 40, 20, 214, fill=P.BRASS_DARK)
        s.rect(x, 40, 6, 214, fill=P.BRASS, op=0.8)
        s.circle(x + 10, 250, 12, fill=P.BRASS_DARK)
    s.rect(40, 180, 380, 14, fill=dark(col, 0.1))
    s.rect(40, 194, 380, 8, fill=P.SHADOW, op=0.3)
    # an engraved brass armillary ring on the stretcher
    s.ellipse(230, 150, 70, 26, stroke=P.BRASS_DARK, sw=5)
    s.ellipse(230, 150, 26, 26, stroke=P.BRASS_DARK, sw=4)
    s.line(160, 150, 300, 150, stroke=P.BRASS_DARK, sw=3)
    s.rect(24, 40, 412, 56, fill=col)
    s.rect(24, 96, 412, 10, fill=P.SHADOW, op=0.3)
    s.rect(44, 54, 372, 28, fill=light(col, 0.06), rx=3)
    for x in (120, 230, 340):
        s.poly(star_points(x, 68, 9, 4, 4), fill=P.BRASS, op=0.8)
    _slab(s, "#3a2620", 0, 42)
    s.rect(0, 36, PW, 6, fill=P.BRASS, op=0.7)
    s.rect(0, TOP - 3, PW, 3, fill=P.BRASS_LIGHT, op=0.5)
    return s


# --- 8: kitchen ---------------------------------------------------------------------

def _tiles(s, x0, y0, x1, y1, tw, th, col, seed, var=0.1):
    """Brick-bond glazed tiles: grout ground, tiles as a few rows of rects."""
    s.rect(x0, y0, x1 - x0, y1 - y0, fill=dark(col, 0.18))
    rnd = random.Random(seed)
    r = 0
    y = y0
    while y < y1:
        off = tw / 2 if r % 2 else 0
        x = x0 - off
        while x < x1:
            c = mix(col, light(col, 0.3), rnd.uniform(0, var))
            s.rect(max(x0, x + 3), y + 3, min(x + tw - 3, x1) - max(x0, x + 3), min(th - 6, y1 - y - 3), fill=c, rx=2)
            x += tw
        y += th
        r += 1


def wall_8():
    s = Svg(W, H)
    base = "#d8ccb0"
    s.rect(0, 0, W, H, fill=base)
    _tiles(s, 0, 160, W, 1010, 120, 60, "#cfc4a6", 81, 0.25)
    # a blue border of tiles at shoulder height
    s.rect(0, 1010, W, 36, fill="#3f5e7e")
    for x in range(0, W, 60):
        s.poly([(x + 30, 1014), (x + 50, 1028), (x + 30, 1042), (x + 10, 1028)], fill="#dfe6e8", op=0.7)
    s.rect(0, 1046, W, 8, fill=P.SHADOW, op=0.25)
    # range hood over the cooker on the left, flue up to the ceiling
    s.rect(90, 160, 120, 230, fill=dark(P.COPPER, 0.15))
    s.rect(90, 160, 24, 230, fill=light(P.COPPER, 0.2), op=0.7)
    s.poly([(20, 560), (280, 560), (220, 380), (80, 380)], fill=P.COPPER)
    s.poly([(20, 560), (70, 560), (110, 380), (80, 380)], fill=light(P.COPPER, 0.3), op=0.7)
    s.poly([(230, 560), (280, 560), (220, 380), (200, 380)], fill=dark(P.COPPER, 0.3), op=0.8)
    s.rect(10, 556, 280, 22, fill=dark(P.COPPER, 0.3), rx=4)
    s.rect(10, 578, 280, 14, fill=P.SHADOW, op=0.25)
    # the iron hob under the hood, flush on the cupboards (no knobs or oven doors: nothing to turn)
    s.rect(14, 984, 272, 26, fill=P.IRON, rx=3)
    s.rect(14, 984, 272, 5, fill=P.IRON_LIGHT)
    s.rect(14, 978, 272, 6, fill=P.BRASS, rx=3)
    # a plate rack high on the right
    s.rect(800, 300, 260, 16, fill=P.WOOD)
    s.rect(800, 430, 260, 16, fill=P.WOOD)
    s.rect(800, 446, 260, 10, fill=P.SHADOW, op=0.25)
    for x in range(820, 1060, 46):
        s.ellipse(x + 18, 372, 14, 58, fill=mix(P.CREAM, "#9fb6c8", 0.3 if (x // 46) % 2 else 0))
        s.ellipse(x + 20, 372, 4, 48, fill="#3f5e7e", op=0.35)
    for x in (800, 1048):
        s.rect(x, 290, 12, 166, fill=P.WOOD_DARK)
    # drying herbs and a rail of utensils along the right
    s.rect(760, 620, 300, 10, fill=P.BRASS_DARK, rx=5)
    for k, x in enumerate(range(790, 1060, 60)):
        ln = 90 + (k * 37) % 50
        s.line(x, 630, x, 630 + ln, stroke="#8a8070", sw=5, op=0.7)
        s.ellipse(x, 640 + ln, 16, 24 if k % 2 else 12, fill="#8a8070", op=0.7)
    # lower cupboards
    s.rect(0, 1054, W, FLOOR_LINE - 1054, fill="#5f7a6a")
    _raised_panels(s, 24, 1078, W - 24, FLOOR_LINE - 60, "#6d8a78", 6, gap=14)
    _cornice(s, "#8a7a62", y=140)
    _skirting(s, "#3e4e44")
    _vignette(s, 0.4)
    return s


def floor_8():
    """Kitchen: red and cream quarry tiles laid diagonally."""
    s = Svg(W, FLOOR_H)
    s.rect(0, 0, W, FLOOR_H, fill="#6a5444")
    ys = _rows(7, 0.55)
    for j, i, xb0, pw in _courses(ys, 11, 2000):
        c = "#a4503a" if (i + j) % 2 else "#d9c8a4"
        y0, y1 = ys[j] + 3, ys[j + 1] - 3
        xm, ym = xb0 + pw / 2, (y0 + y1) / 2
        s.poly([(_fx(xm, y0), y0), (_fx(xb0 + pw - 4, ym), ym), (_fx(xm, y1), y1), (_fx(xb0 + 4, ym), ym)], fill=c)
    _floor_finish(s, 0.45)
    return s


def door_8(open_=False):
    """Kitchen: cream-painted plank door to the yard with a four-pane window."""
    s = Svg(DW, DH)
    col = "#d6c9a8"
    frame = "#5f7a6a"
    if open_:
        _open_door(s, frame, col, False, tint="#e8e0b0")
        return s
    _frame(s, frame, False)
    s.rect(LX0, LY0, LX1 - LX0, LY1 - LY0, fill=col)
    for x in range(LX0 + 60, LX1, 60):
        s.rect(x - 2, LY0, 4, LY1 - LY0, fill=P.SHADOW, op=0.25)
    # window with a sunny yard
    wx, wy, ww, wh = 80, 80, 220, 170
    s.rect(wx - 12, wy - 12, ww + 24, wh + 24, fill=frame)
    s.rect(wx, wy, ww, wh, fill=s.lg(0, wy, 0, wy + wh, [(0, "#b8d8d8"), (0.6, "#e0e6c0"), (0.61, P.SAGE), (1, P.MOSS)]))
    s.rect(wx + ww / 2 - 5, wy, 10, wh, fill=frame)
    s.rect(wx, wy + wh / 2 - 5, ww, 10, fill=frame)
    s.poly([(wx + 20, wy + wh), (wx + 50, wy + wh), (wx + 120, wy), (wx + 90, wy)], fill="#ffffff", op=0.15)
    for y in (330, 560):
        s.rect(LX0, y, LX1 - LX0, 30, fill=dark(col, 0.12))
        s.rect(LX0, y, LX1 - LX0, 5, fill=light(col, 0.4))
    s.poly([(LX0, 555), (LX0 + 40, 560), (LX1, 365), (LX1 - 40, 360)], fill=dark(col, 0.12))
    _knob(s, 300, 400, P.IRON_LIGHT)
    _leaf_shade(s, False)
    return s


def plinth_8():
    """Kitchen: butcher's block worktop on a green dresser base."""
    s = Svg(PW, PH)
    _floor_shadow(s, 10, 450)
    col = "#5f7a6a"
    s.rect(14, 40, 432, 212, fill=col)
    for x in (34, 240):
        s.rect(x, 60, 186, 172, fill=dark(col, 0.15), rx=4)
        s.rect(x + 12, 72, 162, 148, fill=light(col, 0.06), rx=3)
        s.rect(x + 12, 72, 162, 6, fill=P.SHADOW, op=0.2)
    s.rect(210, 130, 10, 40, fill=P.IRON, rx=4)
    s.rect(240, 130, 10, 40, fill=P.IRON, rx=4)
    s.rect(14, 40, 432, 212, fill=s.lg(14, 0, 446, 0, [(0, "#ffffff", 0.05), (1, P.SHADOW, 0.22)]))
    s.rect(14, 240, 432, 14, fill=dark(col, 0.35))
    # end-grain block top: strips of light and dark wood
    s.rect(0, 0, PW, 46, fill=P.WOOD_LIGHT, rx=4)
    for x in range(0, PW, 38):
        s.rect(x, TOP, 19, 22, fill=P.WOOD_MID)
    s.rect(0, 0, PW, TOP, fill=light(P.WOOD_LIGHT, 0.2), rx=4)
    s.rect(8, 4, PW - 16, 4, fill="#ffffff", op=0.15)
    s.rect(0, 46, PW, 8, fill=P.SHADOW, op=0.3)
    return s


# --- 9: alchemist's laboratory ------------------------------------------------------

def _glass_shelves(s, x, w, seed):
    """Shelves of flasks and jars at a wall's edge, glass tinted by what is in it."""
    rnd = random.Random(seed)
    s.rect(x, 180, w, 820, fill="#2a2a22")
    s.rect(x, 180, w, 820, fill=P.SHADOW, op=0.25)
    for y in range(330, 1000, 165):
        bx = x + 16
        while bx < x + w - 50:
            kind = rnd.choice(("flask", "jar", "bottle"))
            col = rnd.choice((P.GREEN_LIGHT, P.WATER_LIGHT, "#c87ab0", P.GLOW, P.RED_LIGHT, "#a0d8a0"))
            glass = "#cfe0d8"
            if kind == "flask":
                r = rnd.uniform(24, 32)
                s.rect(bx + r - 6, y - 2 * r - 46, 12, 40, fill=glass, op=0.5)
                s.circle(bx + r, y - r, r, fill=glass, op=0.35)
                s.path("M%s %s A%s %s 0 0 0 %s %s Z" % (num(bx + 3), num(y - r * 0.8), num(r), num(r),
                                                          num(bx + 2 * r - 3), num(y - r * 0.8)), fill=col, op=0.75)
                s.circle(bx + r * 0.6, y - r * 1.3, r * 0.2, fill="#ffffff", op=0.35)
                bx += 2 * r + rnd.uniform(6, 14)
            elif kind == "jar":
                jw, jh = rnd.uniform(40, 54), rnd.uniform(56, 80)
                s.rect(bx, y - jh, jw, jh, fill=glass, op=0.35, rx=6)
                s.rect(bx + 3, y - jh * 0.7, jw - 6, jh * 0.7 - 3, fill=col, op=0.6, rx=5)
                s.rect(bx - 3, y - jh - 10, jw + 6, 12, fill=P.CREAM_DARK, rx=3)
                s.rect(bx + 6, y - jh + 8, 6, jh - 16, fill="#ffffff", op=0.3)
                bx += jw + rnd.uniform(6, 14)
            else:
                bw, bh = rnd.uniform(24, 32), rnd.uniform(70, 104)
                s.rect(bx, y - bh * 0.7, bw, bh * 0.7, fill=mix(col, "#203020", 0.45), rx=5)
                s.rect(bx + bw / 2 - 6, y - bh, 12, bh * 0.32, fill=mix(col, "#203020", 0.45))
                s.rect(bx + bw / 2 - 7, y - bh - 8, 14, 10, fill=P.WOOD_MID, rx=2)
                s.rect(bx + 5, y - bh * 0.62, 5, bh * 0.5, fill="#ffffff", op=0.25)
                bx += bw + rnd.uniform(8, 16)
        s.rect(x, y, w, 16, fill=P.WOOD)
        s.rect(x, y, w, 4, fill=light(P.WOOD, 0.3))
        s.rect(x, y + 16, w, 10, fill=P.SHADOW, op=0.35)
    side = x + w - 16 if x == 0 else x
    s.rect(side, 180, 16, 820, fill=P.WOOD)


def wall_9():
    s = Svg(W, H)
    base = "#3c4a36"
    _wall_base(s, dark(base, 0.3), base, dark(base, 0.2))
    # rough plaster: a few broad blotches, then the stone arch of the alcove round the door
    rnd = random.Random(91)
    for _ in range(10):
        x, y = rnd.uniform(200, 880), rnd.uniform(220, 960)
        s.ellipse(x, y, rnd.uniform(60, 140), rnd.uniform(30, 70), fill=light(base, 0.08), op=0.5)
    # a faint drawn circle of the old art, high above the door
    cx, cy = 540, 360
    s.circle(cx, cy, 150, stroke=P.CREAM_DARK, sw=4, op=0.18)
    s.circle(cx, cy, 118, stroke=P.CREAM_DARK, sw=2, op=0.18)
    s.poly([polar(cx, cy, 150, a) for a in (-90, 30, 150)], stroke=P.CREAM_DARK, sw=3, op=0.18)
    s.poly([polar(cx, cy, 150, a) for a in (90, 210, 330)], stroke=P.CREAM_DARK, sw=3, op=0.18)
    s.circle(cx, cy, 40, stroke=P.CREAM_DARK, sw=3, op=0.18)
    _glass_shelves(s, 0, 230, 9)
    _glass_shelves(s, W - 230, 230, 19)
    # beam with bundles of drying herbs
    s.rect(0, 150, W, 44, fill=P.WOOD_DARK)
    s.rect(0, 150, W, 6, fill=light(P.WOOD_DARK, 0.25))
    s.rect(0, 194, W, 12, fill=P.SHADOW, op=0.35)
    for k, x in enumerate(range(270, 820, 90)):
        ln = 60 + (k * 29) % 40
        s.line(x, 194, x, 200 + ln * 0.3, stroke=P.CREAM_DARK, sw=3)
        s.poly([(x - 18, 200 + ln), (x + 18, 200 + ln), (x + 6, 200 + ln * 0.3), (x - 6, 200 + ln * 0.3)],
               fill=mix(P.MOSS, P.CREAM_DARK, (k % 3) * 0.25))
    s.rect(0, 0, W, 150, fill=dark(base, 0.55))
    # stone dado with a worn ledge
    s.rect(0, 1030, W, FLOOR_LINE - 1030, fill="#4a4a44")
    for r, y in enumerate(range(1040, FLOOR_LINE - 40, 70)):
        for x in range(-(r % 2) * 90, W, 180):
            s.rect(x + 4, y + 4, 172, 62, fill=mix("#56564e", "#62625a", ((x + r * 7) % 5) / 5), rx=4)
    s.rect(0, 1010, W, 26, fill="#6a6a60")
    s.rect(0, 1036, W, 10, fill=P.SHADOW, op=0.3)
    _skirting(s, "#34342e")
    _vignette(s, 0.55)
    return s


def floor_9():
    """Laboratory: brick pavers in stretcher bond, stained here and there."""
    s = Svg(W, FLOOR_H)
    s.rect(0, 0, W, FLOOR_H, fill="#3a2a22")
    ys = _rows(9, 0.5)
    rnd = random.Random(29)
    for j, i, xb0, pw in _courses(ys, 9, 2000, shift=lambda j, pw: pw / 2 if j % 2 else 0, first=-1):
        c = mix(P.BRICK, "#9a5a40", rnd.uniform(0, 1))
        q = _quad(xb0 + 5, xb0 + pw - 5, ys[j] + 3, ys[j + 1] - 3)
        s.poly(q, fill=c)
        s.poly([q[0], q[1], (q[1][0], q[1][1] + 3), (q[0][0], q[0][1] + 3)], fill="#ffffff", op=0.08)
    for _ in range(5):
        x, y = rnd.uniform(120, W - 120), rnd.uniform(160, FLOOR_H - 80)
        rx = rnd.uniform(40, 90)
        s.ellipse(x, y, rx, rx * 0.22, fill=rnd.choice((P.GREEN, "#5a3a6a", P.SHADOW)), op=0.22)
    _floor_finish(s, 0.55)
    return s


def door_9(open_=False):
    """Laboratory: oak door under a stone arch, copper bands gone green."""
    s = Svg(DW, DH)
    col = "#5a4028"
    if open_:
        _open_door(s, "#6a6a60", col, True, tint="#d8f0b0", stone=True)
        return s
    _frame(s, "#6a6a60", True, stone=True)
    s.path(_opening_path(True), fill=col)
    rnd = random.Random(99)
    for x in range(LX0, LX1, 50):
        s.poly(_arch_strip(x + 2, x + 48), fill=mix(col, "#6a4c30", rnd.random()))
    s.path(_opening_path(True), fill="none", stroke=dark(col, 0.3), sw=8)
    verd = "#4f8a74"
    for y in (250, 540):
        s.rect(LX0, y, LX1 - LX0, 24, fill=verd)
        s.rect(LX0, y, LX1 - LX0, 5, fill=light(verd, 0.3))
        _rivets(s, [(x, y + 12) for x in range(LX0 + 20, LX1, 44)], col=light(verd, 0.2), r=4)
    # a small round glass window with greenish light behind
    s.circle(190, 160, 46, fill=verd)
    s.circle(190, 160, 36, fill=s.lg(0, 124, 0, 196, [(0, "#c8f0b8"), (1, "#5a9a70")]))
    s.line(154, 160, 226, 160, stroke=verd, sw=6)
    s.line(190, 124, 190, 196, stroke=verd, sw=6)
    s.circle(290, 400, 14, fill=verd)
    s.circle(290, 428, 24, stroke=verd, sw=8)
    _leaf_shade(s, True)
    return s


def plinth_9():
    """Laboratory: stone workbench with a brick furnace under it."""
    s = Svg(PW, PH)
    _floor_shadow(s, 20, 440)
    stone = "#62625a"
    for x in (30, 350):
        s.rect(x, 40, 80, 214, fill=dark(stone, 0.1))
        s.rect(x + 62, 40, 18, 214, fill=P.SHADOW, op=0.25)
        for y in (100, 170):
            s.rect(x, y, 80, 4, fill=P.SHADOW, op=0.3)
    # furnace between the supports: brick with a glowing mouth
    s.rect(130, 80, 200, 174, fill=P.BRICK_DARK)
    for r, y in enumerate(range(84, 250, 28)):
        for x in range(130 - (r % 2) * 25, 330, 50):
            x0, x1 = max(130, x + 3), min(330, x + 47)
            if x1 > x0:
                s.rect(x0, y + 3, x1 - x0, 22, fill=mix(P.BRICK, P.BRICK_DARK, ((x + r) % 3) / 4), rx=2)
    s.path("M180 254 L180 190 A50 50 0 0 1 280 190 L280 254 Z", fill="#2a120c")
    s.path("M196 254 L196 200 A34 34 0 0 1 264 200 L264 254 Z", fill=s.rg(230, 250, 70, [(0, "#ffe08a"), (0.5, "#e8803a"), (1, "#8a2a1a")]))
    _slab(s, stone, 0, 44)
    return s


# --- 10: train compartment ----------------------------------------------------------

def _landscape(s, x, y, w, h):
    """Countryside through a train window, streaked by speed."""
    hz = y + h * 0.55
    s.poly([(x, hz + 10), (x + w * 0.3, hz - h * 0.12), (x + w * 0.6, hz + 4), (x + w, hz - h * 0.08), (x + w, y + h), (x, y + h)],
           fill=mix(P.SAGE, "#9cc7c0", 0.35))
    s.poly([(x, hz + h * 0.12), (x + w * 0.45, hz + h * 0.02), (x + w, hz + h * 0.15), (x + w, y + h), (x, y + h)], fill=P.SAGE)
    s.rect(x, y + h * 0.8, w, h * 0.2, fill=P.MOSS)
    for k in range(3):
        tx = x + w * (0.2 + 0.3 * k)
        s.ellipse(tx, hz + h * 0.04, 26, 34, fill=mix(P.MOSS, P.SAGE, 0.3))
    for k in range(5):
        yy = y + h * (0.82 + 0.035 * k)
        s.rect(x + w * 0.05 * k, yy, w * 0.6, 3, fill="#ffffff", op=0.18)
    s.ellipse(x + w * 0.7, y + h * 0.2, w * 0.18, h * 0.05, fill="#ffffff", op=0.55)


def wall_10():
    s = Svg(W, H)
    wood = "#6a3422"
    s.rect(0, 0, W, H, fill=dark(wood, 0.2))
    # mahogany panelling: tall panels framed in lighter wood, marquetry lozenges
    _raised_panels(s, 30, 200, W - 30, 1000, wood, 4, 1, gap=30, inset=16)
    for x in (160, 410, 670, 920):
        s.poly([(x, 520), (x + 22, 560), (x, 600), (x - 22, 560)], fill=P.WOOD_PALE, op=0.35)
    # windows at both sides with the country running past
    for x in (60, 780):
        _window(s, x, 360, 240, 420, "#a8cce0", "#e8e2c2", "#3a1c12", mullions=(0, 0), extra=_landscape)
        # a moulded wooden head over the window
        s.rect(x - 30, 330, 300, 22, fill=light(wood, 0.12), rx=4)
        s.rect(x - 30, 330, 300, 5, fill=light(wood, 0.35))
        s.rect(x - 30, 352, 300, 8, fill=P.SHADOW, op=0.25)
    # luggage rack: brass rails and a net over the full width
    # (kept a little below the top band, where the buttons sit)
    s.rect(0, 160, W, 40, fill=dark(wood, 0.35))
    with s.g(tf="translate(0 40)"):
        s.rect(0, 160, W, 40, fill=dark(wood, 0.35))
        for x in range(40, W, 200):
            s.poly([(x, 196), (x + 14, 196), (x + 34, 272), (x + 20, 272)], fill=P.BRASS_DARK)
        s.rect(0, 262, W, 12, fill=P.BRASS, rx=6)
        s.rect(0, 264, W, 3, fill=P.BRASS_LIGHT, op=0.8)
        s.rect(0, 226, W, 8, fill=P.BRASS_DARK, rx=4)
        for x in range(0, W, 36):
            s.line(x, 234, x + 18, 262, stroke=P.CREAM_DARK, sw=2, op=0.4)
            s.line(x + 36, 234, x + 18, 262, stroke=P.CREAM_DARK, sw=2, op=0.4)
        s.rect(0, 280, W, 10, fill=P.SHADOW, op=0.25)
    s.rect(0, 0, W, 160, fill=dark(wood, 0.5))
    s.rect(0, 150, W, 12, fill=P.BRASS_DARK)
    # lower panelling and the heater grille along the skirting
    _rail(s, 1000, light(wood, 0.15), 24)
    s.rect(0, 1034, W, FLOOR_LINE - 1034, fill=dark(wood, 0.15))
    _raised_panels(s, 30, 1060, W - 30, FLOOR_LINE - 70, wood, 6, gap=20)
    _skirting(s, dark(wood, 0.4))
    _vignette(s, 0.45)
    return s


def floor_10():
    """Train: patterned carpet between polished boards."""
    s = Svg(W, FLOOR_H)
    s.rect(0, 0, W, FLOOR_H, fill="#3a1c12")
    rq = _quad(-120, 1200, 0, FLOOR_H)
    s.poly(rq, fill="#6a2430")
    s.poly(_quad(-80, 1160, 0, FLOOR_H), fill="#7e2e38")
    s.poly(_quad(-30, 1110, 0, FLOOR_H), stroke=P.BRASS, sw=4, op=0.5)
    ys = _rows(7, 0.45)
    for j in range(1, 7):
        y = ys[j]
        for xb in range(-60, 1200, 150):
            x = _fx(xb, y)
            hw = 44 * (y + VP) / (FLOOR_H + VP)
            hh = hw * 0.35
            s.poly([(x, y - hh), (x + hw, y), (x, y + hh), (x - hw, y)], fill=P.BRASS, op=0.4)
            s.poly([(x, y - hh * 0.5), (x + hw * 0.5, y), (x, y + hh * 0.5), (x - hw * 0.5, y)], fill="#5a1e28")
    _floor_finish(s, 0.5)
    return s



def door_10(open_=False):
    """Train: the corridor door, glazed above, panelled below."""
    s = Svg(DW, DH)
    col = "#7a3e28"
    frame = "#4a2416"
    if open_:
        _frame(s, frame, False)
        _light_opening(s, False, tint="#e8c8a0")
        # the corridor's long windows opposite, running the width of the doorway
        s.rect(LX0, 170, LX1 - LX0, 170, fill="#5a2a1a")
        s.rect(LX0, 180, LX1 - LX0, 150, fill="#b8d8e0")
        _landscape(s, LX0, 180, LX1 - LX0, 150)
        s.rect(LX0, 330, LX1 - LX0, 14, fill=light("#5a2a1a", 0.2))
        s.rect(250, 180, 12, 150, fill="#5a2a1a")
        _swung_leaf(s, col, False)
        return s
    _frame(s, frame, False)
    s.rect(LX0, LY0, LX1 - LX0, LY1 - LY0, fill=col)
    gx, gy, gw, gh = 74, 76, 232, 300
    s.rect(gx - 10, gy - 10, gw + 20, gh + 20, fill=P.BRASS_DARK, rx=6)
    s.rect(gx, gy, gw, gh, fill=s.lg(0, gy, 0, gy + gh, [(0, "#d8d0b8"), (1, "#a89c80")]), rx=4)
    # etched border on the glass
    s.rect(gx + 16, gy + 16, gw - 32, gh - 32, stroke="#ffffff", sw=3, op=0.35, rx=8)
    s.poly([(gx + 20, gy + gh), (gx + 60, gy + gh), (gx + 150, gy), (gx + 110, gy)], fill="#ffffff", op=0.15)
    _raised_panels(s, 74, 420, 306, 600, col, 1)
    s.rect(LX1 - 30, 420, 10, 120, fill=P.BRASS, rx=5)
    s.rect(LX1 - 30, 420, 4, 120, fill=P.BRASS_LIGHT, rx=2)
    _leaf_shade(s, False)
    return s


def plinth_10():
    """Train: a sleeper's sideboard with a brass gallery rail."""
    s = Svg(PW, PH)
    _floor_shadow(s, 10, 450)
    col = "#6a3422"
    s.rect(16, 40, 428, 212, fill=col)
    _raised_panels(s, 36, 60, 424, 232, col, 3, gap=14)
    s.rect(16, 40, 428, 212, fill=s.lg(16, 0, 444, 0, [(0, "#ffffff", 0.05), (1, P.SHADOW, 0.22)]))
    s.rect(16, 240, 428, 14, fill=dark(col, 0.35))
    _slab(s, dark(col, 0.1), 0, 40)
    # gallery rail along the back edge of the top, low enough not to hide things standing there
    s.rect(6, 2, PW - 12, 5, fill=P.BRASS_LIGHT, rx=2)
    for x in range(12, PW - 6, 40):
        s.rect(x, 2, 4, 14, fill=P.BRASS)
    return s


# --- 11: lighthouse lamp room -------------------------------------------------------

def _sea(s, x, y, w, h):
    hz = y + h * 0.58
    s.rect(x, hz, w, y + h - hz, fill=s.lg(0, hz, 0, y + h, [(0, "#2d4f72"), (1, "#173048")]))
    for k in range(5):
        yy = hz + 16 + k * (y + h - hz) / 5
        s.rect(x + (k * 37) % 60, yy, w * 0.7, 3, fill=P.GLOW_PALE, op=0.15)
    s.circle(x + w * 0.7, y + h * 0.25, 3, fill=P.GLOW_PALE, op=0.8)
    s.circle(x + w * 0.25, y + h * 0.15, 2.5, fill=P.GLOW_PALE, op=0.7)


def wall_11():
    s = Svg(W, H)
    iron = "#2a3a44"
    s.rect(0, 0, W, H, fill=iron)
    # the lantern's glazing: a ring of tall panes with diagonal astragals, sea and sky outside
    y0, y1 = 170, 880
    sky = s.lg(0, y0, 0, y1, [(0, "#1a2448"), (0.55, "#4a4a78"), (0.6, "#8a6a78")])
    s.rect(0, y0, W, y1 - y0, fill=sky)
    _sea(s, 0, y0, W, y1 - y0)
    # the beam of the lamp sweeping out to the right
    s.poly([(540, 560), (W, 300), (W, 640)], fill=s.lg(540, 0, W, 0, [(0, P.GLOW_PALE, 0.35), (1, P.GLOW_PALE, 0)]))
    cols = 4
    cw = W / cols
    for i in range(cols + 1):
        s.rect(i * cw - 12, y0, 24, y1 - y0, fill=iron)
        s.rect(i * cw - 12, y0, 6, y1 - y0, fill=light(iron, 0.2))
    for i in range(cols):
        x0 = i * cw
        s.line(x0, y0 + 80, x0 + cw, y1 - 80, stroke=iron, sw=8)
        s.line(x0 + cw, y0 + 80, x0, y1 - 80, stroke=iron, sw=8)
        s.poly([(x0 + 30, y1), (x0 + 60, y1), (x0 + 160, y0), (x0 + 130, y0)], fill="#ffffff", op=0.05)
    # the gallery railing outside the glass
    s.rect(0, 760, W, 8, fill=dark(iron, 0.2))
    s.rect(0, 820, W, 6, fill=dark(iron, 0.2))
    for x in range(20, W, 60):
        s.rect(x, 760, 6, 120, fill=dark(iron, 0.2))
    # cupola above: ribs converging on the vent
    s.rect(0, 0, W, y0, fill=dark(iron, 0.45))
    s.rect(0, y0 - 20, W, 26, fill=P.BRASS_DARK)
    s.rect(0, y0 - 20, W, 6, fill=P.BRASS, op=0.8)
    # the white-painted iron base wall with rivets
    base = "#aaa696"
    s.rect(0, 880, W, FLOOR_LINE - 880, fill=base)
    s.rect(0, 880, W, 20, fill=dark(iron, 0.1))
    s.rect(0, 900, W, 10, fill=P.SHADOW, op=0.3)
    for x in range(0, W, 216):
        s.rect(x, 910, 4, FLOOR_LINE - 910, fill=dark(base, 0.25))
        _rivets(s, [(x + 18, y) for y in range(940, FLOOR_LINE - 40, 60)] + [(x + 198, y) for y in range(940, FLOOR_LINE - 40, 60)],
                col=light(base, 0.15), r=4)
    s.rect(0, 910, W, FLOOR_LINE - 910, fill=s.lg(0, 910, 0, FLOOR_LINE, [(0, P.SHADOW, 0), (1, P.SHADOW, 0.3)]))
    # the keeper's brass handrail round the lamp room, on stanchions
    s.rect(0, 1004, W, 10, fill=P.SHADOW, op=0.25)
    for x in range(90, W, 300):
        s.rect(x - 5, 990, 10, 70, fill=P.BRASS_DARK)
        s.rect(x - 12, 1056, 24, 10, fill=P.BRASS_DARK, rx=3)
    s.rect(0, 982, W, 14, fill=P.BRASS, rx=7)
    s.rect(0, 984, W, 4, fill=P.BRASS_LIGHT, op=0.8)
    _skirting(s, "#8a3a30")
    _vignette(s, 0.45)
    return s


def floor_11():
    """Lighthouse: red-painted iron deck plates round a brass pedestal ring."""
    s = Svg(W, FLOOR_H)
    s.rect(0, 0, W, FLOOR_H, fill="#3a1a16")
    ys = _rows(5, 0.6)
    rnd = random.Random(31)
    for j, i, xb0, pw in _courses(ys, 6, 1900):
        c = mix("#8a3a30", "#9e4838", rnd.uniform(0, 1))
        q = _quad(xb0 + 5, xb0 + pw - 5, ys[j] + 3, ys[j + 1] - 3)
        s.poly(q, fill=c)
        s.poly([q[0], q[1], (q[1][0], q[1][1] + 4), (q[0][0], q[0][1] + 4)], fill="#ffffff", op=0.1)
        for (u, v) in ((0.1, 0.2), (0.9, 0.2), (0.1, 0.8), (0.9, 0.8)):
            y = ys[j] + (ys[j + 1] - ys[j]) * v
            x = _fx(xb0 + pw * u, y)
            s.circle(x, y, 2 + 3 * y / FLOOR_H, fill=dark(c, 0.35))
    cx, cy = 540, 150
    s.ellipse(cx, cy, 360, 90, stroke=P.BRASS_DARK, sw=16)
    s.ellipse(cx, cy - 3, 360, 90, stroke=P.BRASS, sw=4, op=0.8)
    _floor_finish(s, 0.5)
    return s


def door_11(open_=False):
    """Lighthouse: green-painted iron door, arched, riveted, with a round window."""
    s = Svg(DW, DH)
    col = "#2f5a56"
    frame = "#c8c4b4"
    if open_:
        _open_door(s, frame, col, True, tint="#f0d8a0")
        return s
    _frame(s, frame, True)
    s.path(_opening_path(True), fill=col)
    inner = "M70 630 L70 190 A120 120 0 0 1 310 190 L310 630"
    s.path(inner, stroke=dark(col, 0.15), sw=6)
    _rivets(s, [polar(190, 190, 136, a) for a in range(190, 360, 20)] +
            [(54, y) for y in range(220, 630, 50)] + [(326, y) for y in range(220, 630, 50)], col=light(col, 0.2), r=5)
    # a small round window with the night outside
    s.circle(190, 200, 50, fill=frame)
    s.circle(190, 200, 38, fill=s.lg(0, 162, 0, 238, [(0, "#2a3460"), (1, "#4a4a78")]))
    s.circle(176, 186, 6, fill=P.GLOW_PALE, op=0.6)
    # dog levers that clamp the door shut
    for y in (330, 520):
        s.rect(284, y - 6, 40, 12, fill=P.IRON, rx=6)
        s.circle(300, y, 10, fill=P.IRON_LIGHT)
    _knob(s, 290, 420, P.BRASS)
    _leaf_shade(s, True)
    return s


def plinth_11():
    """Lighthouse: red iron locker for the lamp oil, riveted."""
    s = Svg(PW, PH)
    _floor_shadow(s, 10, 450)
    col = "#8a3a30"
    s.rect(16, 40, 428, 212, fill=col, rx=6)
    s.rect(40, 64, 380, 164, fill=dark(col, 0.12), rx=8)
    s.rect(56, 80, 348, 132, fill=light(col, 0.05), rx=6)
    for y in (110, 140, 170):
        s.rect(100, y, 260, 8, fill=dark(col, 0.35), rx=4)         # vent louvres
    _rivets(s, [(x, 52) for x in range(36, 440, 48)] + [(x, 240) for x in range(36, 440, 48)], col=light(col, 0.2), r=4)
    s.rect(16, 40, 428, 212, fill=s.lg(16, 0, 444, 0, [(0, "#ffffff", 0.06), (1, P.SHADOW, 0.22)]), rx=6)
    _slab(s, "#2a3a44", 0, 40)
    s.rect(0, 34, PW, 6, fill=P.BRASS, op=0.6)
    return s


# --- 12: engine room ---------------------------------------------------------------

def _pipe_h(s, x0, x1, y, d, col):
    s.rect(x0, y, x1 - x0, d, fill=col)
    s.rect(x0, y + d * 0.18, x1 - x0, d * 0.22, fill=light(col, 0.3))
    s.rect(x0, y + d * 0.75, x1 - x0, d * 0.25, fill=dark(col, 0.3))
    s.rect(x0, y + d, x1 - x0, 10, fill=P.SHADOW, op=0.3)


def _pipe_v(s, x, y0, y1, d, col):
    s.rect(x, y0, d, y1 - y0, fill=col)
    s.rect(x + d * 0.18, y0, d * 0.22, y1 - y0, fill=light(col, 0.3))
    s.rect(x + d * 0.75, y0, d * 0.25, y1 - y0, fill=dark(col, 0.3))
    s.rect(x + d, y0, 10, y1 - y0, fill=P.SHADOW, op=0.3)


def _flange_v(s, x, y, d, col):
    s.rect(x - 8, y - 12, d + 16, 24, fill=dark(col, 0.2), rx=4)
    s.rect(x - 8, y - 12, d + 16, 5, fill=light(col, 0.2), rx=2)


def _flange_h(s, x, y, d, col):
    s.rect(x - 12, y - 8, 24, d + 16, fill=dark(col, 0.2), rx=4)
    s.rect(x - 12, y - 8, 5, d + 16, fill=light(col, 0.2), rx=2)


def _junction(s, cx, cy, r, col):
    """A bolted square junction where the risers meet the copper line: part of the pipework."""
    s.rect(cx - r + 5, cy - r + 6, 2 * r, 2 * r, fill=P.SHADOW, op=0.35, rx=8)
    s.rect(cx - r, cy - r, 2 * r, 2 * r, fill=dark(col, 0.15), rx=8)
    s.rect(cx - r, cy - r, 2 * r, 6, fill=light(col, 0.25), rx=4)
    _rivets(s, [(cx - r + 10, cy - r + 12), (cx + r - 10, cy - r + 12), (cx - r + 10, cy + r - 10),
                (cx + r - 10, cy + r - 10)], col=light(col, 0.2), r=4)


def wall_12():
    s = Svg(W, H)
    plate = "#3e4a46"
    s.rect(0, 0, W, H, fill=plate)
    # riveted steel plates
    rnd = random.Random(121)
    pw, ph = 270, 210
    for r in range(6):
        y = 160 + r * ph
        for c in range(4):
            x = c * pw
            col = mix(plate, "#4a5652", rnd.uniform(0, 1))
            s.rect(x + 3, y + 3, pw - 6, ph - 6, fill=col)
            s.rect(x + 3, y + 3, pw - 6, 4, fill=light(col, 0.15))
            s.rect(x + 3, y + ph - 9, pw - 6, 6, fill=P.SHADOW, op=0.22)
            _rivets(s, [(x + 16, y + 16), (x + pw - 16, y + 16), (x + 16, y + ph - 16), (x + pw - 16, y + ph - 16)],
                    col=light(col, 0.12), r=4)
    # pipes: a big steam main under the ceiling, risers at both edges, a copper line at the dado
    steam = "#7a7468"
    _pipe_h(s, 0, W, 180, 70, steam)
    for x in (160, 540, 920):
        _flange_h(s, x, 180, 70, steam)
    _pipe_v(s, 40, 250, FLOOR_LINE, 56, steam)
    _pipe_v(s, 130, 250, 900, 30, P.COPPER)
    _pipe_v(s, W - 96, 250, FLOOR_LINE, 56, steam)
    _pipe_v(s, W - 160, 250, 900, 30, P.COPPER)
    for y in (420, 760, 1100):
        _flange_v(s, 40, y, 56, steam)
        _flange_v(s, W - 96, y, 56, steam)
    _pipe_h(s, 130, W - 130, 900, 30, P.COPPER)
    s.rect(124, 890, 42, 50, fill=dark(P.COPPER, 0.2), rx=10)
    s.rect(W - 166, 890, 42, 50, fill=dark(P.COPPER, 0.2), rx=10)
    # junctions where the copper lines leave the steam main
    _junction(s, 145, 300, 34, steam)
    _junction(s, W - 145, 300, 34, steam)
    # hazard-striped kick band
    s.rect(0, 1060, W, 50, fill="#c4a040")
    for x in range(-60, W + 60, 80):
        s.poly([(x, 1110), (x + 40, 1060), (x + 80, 1060), (x + 40, 1110)], fill="#2a2a28")
    s.rect(0, 1060, W, 50, fill=P.SHADOW, op=0.25)
    s.rect(0, 1110, W, 10, fill=P.SHADOW, op=0.35)
    s.rect(0, 0, W, 160, fill=dark(plate, 0.5))
    _skirting(s, "#2a302e")
    _vignette(s, 0.55)
    return s


def floor_12():
    """Engine room: iron tread plate with its raised diamond pattern."""
    s = Svg(W, FLOOR_H)
    s.rect(0, 0, W, FLOOR_H, fill="#34383a")
    ys = _rows(4, 0.7)
    for j, i, xb0, pw in _courses(ys, 5, 1900):
        s.poly(_quad(xb0 + 4, xb0 + pw - 4, ys[j] + 3, ys[j + 1] - 3), fill="#4a4e50")
    # the pattern: short raised bars alternating their slant, as wide strokes row by row
    rows = _rows(14, 0.5)
    for j in range(1, 14):
        y = rows[j]
        sc = (y + VP) / (FLOOR_H + VP)
        step = 54
        for k, xb in enumerate(range(-400, 1500, step)):
            x = _fx(xb, y)
            dx = 12 * sc
            dy = 4 * sc * (1 if (j + k) % 2 else -1)
            s.line(x - dx, y - dy, x + dx, y + dy, stroke="#62676a", sw=4 * sc, lc="round")
    _floor_finish(s, 0.55)
    return s


def door_12(open_=False):
    """Engine room: steel bulkhead door with rounded corners and dog levers."""
    s = Svg(DW, DH)
    steel = "#56605c"
    frame = "#2e3634"
    if open_:
        _open_door(s, frame, steel, False, tint="#f0c890")
        return s
    _frame(s, frame, False)
    s.rect(LX0, LY0, LX1 - LX0, LY1 - LY0, fill=steel, rx=40)
    s.rect(LX0 + 20, LY0 + 20, LX1 - LX0 - 40, LY1 - LY0 - 40, stroke=dark(steel, 0.25), sw=8, rx=30)
    _rivets(s, [(LX0 + 14, y) for y in range(90, 620, 50)] + [(LX1 - 14, y) for y in range(90, 620, 50)] +
            [(x, LY0 + 14) for x in range(100, 300, 50)], col=light(steel, 0.15), r=5)
    for y in (140, 540):
        s.rect(300, y - 9, 52, 18, fill=P.IRON, rx=9)
        s.circle(320, y, 13, fill=P.IRON_LIGHT)
        s.circle(320, y, 5, fill=P.IRON)
    # hazard band across the lower part
    s.rect(LX0 + 30, 470, 240, 30, fill="#c4a040")
    for x in range(LX0 + 30, 300, 40):
        s.poly([(x, 500), (x + 20, 470), (x + 40, 470), (x + 20, 500)], fill="#2a2a28")
    _knob(s, 300, 360, P.IRON_LIGHT)
    s.rect(LX0, LY0, LX1 - LX0, LY1 - LY0, fill=s.lg(LX0, 0, LX1, 0, [(0, "#ffffff", 0.07), (1, P.SHADOW, 0.22)]), rx=40)
    return s


def plinth_12():
    """Engine room: a steel machine housing with vents and a copper pipe."""
    s = Svg(PW, PH)
    _floor_shadow(s, 10, 450)
    steel = "#56605c"
    s.rect(16, 40, 428, 214, fill=steel, rx=4)
    for x in (40, 244):
        s.rect(x, 66, 176, 150, fill=dark(steel, 0.15), rx=6)
        for y in range(86, 200, 26):
            s.rect(x + 20, y, 136, 10, fill=dark(steel, 0.45), rx=5)
    _rivets(s, [(x, 54) for x in range(32, 440, 44)] + [(x, 236) for x in range(32, 440, 44)], col=light(steel, 0.15), r=4)
    s.rect(16, 40, 428, 214, fill=s.lg(16, 0, 444, 0, [(0, "#ffffff", 0.06), (1, P.SHADOW, 0.25)]), rx=4)
    _slab(s, "#3e4642", 0, 40)
    s.rect(0, 34, PW, 6, fill="#c4a040", op=0.8)
    return s


# --- 13: crypt -----------------------------------------------------------------------

def wall_13():
    s = Svg(W, H)
    stone = "#4a4c52"
    s.rect(0, 0, W, H, fill=dark(stone, 0.35))
    rnd = random.Random(131)
    bh = 80
    for r in range(15):
        y = 150 + r * bh
        if y > FLOOR_LINE:
            break
        x = -(r % 2) * 80
        while x < W:
            bw = rnd.choice((150, 170, 190))
            c = mix("#4a4e56", "#5c5f66", rnd.uniform(0, 1))
            s.rect(x + 4, y + 4, bw - 8, bh - 8, fill=c, rx=6)
            s.rect(x + 4, y + bh - 14, bw - 8, 10, fill=P.SHADOW, op=0.18)
            x += bw
    # ribbed vault: dark web between two arches springing from pillars at the edges
    s.path("M0 0 L1080 0 L1080 620 Q1000 200 540 170 Q80 200 0 620 Z", fill="#1e1e24")
    s.path("M0 620 Q80 200 540 170 Q1000 200 1080 620", stroke="#6a6c70", sw=34)
    s.path("M0 620 Q80 200 540 170 Q1000 200 1080 620", stroke=light("#6a6c70", 0.2), sw=6, op=0.6)
    s.path("M0 670 Q90 250 540 220 Q990 250 1080 670", stroke=P.SHADOW, sw=26, op=0.35)
    for x0 in (0, 1080):
        s.path("M%s 240 Q540 80 %s 240" % (x0, 540 + (540 - x0) * 0.05), stroke="#5a5c60", sw=20, op=0.7)
    s.circle(540, 176, 30, fill="#6a6c70")      # the boss where the ribs meet
    s.circle(534, 170, 12, fill=light("#6a6c70", 0.3), op=0.6)
    # pillars at both edges with capitals
    for x in (0, W - 120):
        s.rect(x, 560, 120, FLOOR_LINE - 560, fill="#5e6066")
        s.rect(x + (100 if x == 0 else 0), 560, 20, FLOOR_LINE - 560, fill=P.SHADOW, op=0.3)
        s.rect(x + (0 if x == 0 else 0), 560, 12, FLOOR_LINE - 560, fill=light("#5e6066", 0.2), op=0.6)
        s.rect(x - 20, 530, 160, 40, fill="#6a6c70", rx=4)
        s.rect(x - 20, 570, 160, 10, fill=P.SHADOW, op=0.3)
        s.rect(x - 20, FLOOR_LINE - 90, 160, 50, fill="#6a6c70", rx=4)
    # burial niches at the sides, arched and dark
    for x in (170, 770):
        s.path("M%s 980 L%s 760 A70 70 0 0 1 %s 760 L%s 980 Z" % (x, x, x + 140, x + 140), fill="#6a6c70")
        s.path("M%s 968 L%s 770 A58 58 0 0 1 %s 770 L%s 968 Z" % (x + 12, x + 12, x + 128, x + 128), fill="#16161a")
        s.rect(x + 22, 940, 96, 28, fill="#4a4c52", rx=3)       # a stone lid lying in the niche
        s.rect(x - 10, 980, 160, 18, fill="#6a6c70")
        s.rect(x - 10, 998, 160, 8, fill=P.SHADOW, op=0.3)
    # cobwebs in the vault's corners
    for (cx, cy, sx) in ((0, 160, 1), (W, 160, -1)):
        for k in range(3):
            rr = 50 + k * 40
            s.path("M%s %s Q%s %s %s %s" % (num(cx + sx * rr), num(cy), num(cx + sx * rr * 0.6), num(cy + rr * 0.6),
                                           num(cx), num(cy + rr)), stroke=P.CREAM, sw=1.5, op=0.3)
        for a in (20, 45, 70):
            x1, y1 = cx + sx * 170 * math.cos(math.radians(a)), cy + 170 * math.sin(math.radians(a))
            s.line(cx, cy, x1, y1, stroke=P.CREAM, sw=1.5, op=0.3)
    s.rect(0, 0, W, 150, fill="#141418")
    # a faint cold light from above the door
    s.poly([(380, 180), (700, 180), (860, 1300), (220, 1300)], fill=s.lg(0, 180, 0, 1300, [(0, "#b8c8e0", 0.1), (1, "#b8c8e0", 0)]))
    _skirting(s, "#3a3c40")
    _vignette(s, 0.6)
    return s


def floor_13():
    """Crypt: big worn slabs, an engraved tomb slab before the door."""
    s = Svg(W, FLOOR_H)
    s.rect(0, 0, W, FLOOR_H, fill="#1e1e22")
    rnd = random.Random(33)
    ys = _rows(5, 0.7)
    for j, i, xb0, pw in _courses(ys, 5, 1900, shift=lambda j, pw: rnd.uniform(0, pw), first=-1):
        c = mix("#50525a", "#62646a", rnd.uniform(0, 1))
        s.poly(_quad(xb0 + 8, xb0 + pw - 8, ys[j] + 4, ys[j + 1] - 4), fill=c)
        s.poly(_quad(xb0 + 8, xb0 + pw - 8, ys[j] + 4, ys[j] + 9), fill="#ffffff", op=0.06)
    # the tomb slab: a carved border and a cross-shaped groove, laid in the middle row
    groove = dict(fill="#34363c", op=0.6)
    s.poly(_quad(420, 660, ys[1] + 20, ys[3] - 20), stroke="#34363c", sw=3, op=0.6)
    ym = (ys[1] + ys[3]) / 2
    s.poly(_quad(534, 546, ys[1] + 34, ys[3] - 34), **groove)
    s.poly(_quad(480, 600, ym - 18, ym - 12), **groove)
    for _ in range(5):
        x, y = rnd.uniform(60, W - 60), rnd.uniform(60, FLOOR_H - 40)
        s.ellipse(x, y, rnd.uniform(20, 50), rnd.uniform(4, 9), fill=P.MOSS, op=0.35)
    _floor_finish(s, 0.65)
    return s


def door_13(open_=False):
    """Crypt: an arched oak door behind an iron grille, in a stone frame."""
    s = Svg(DW, DH)
    col = "#3e2c20"
    if open_:
        _open_door(s, "#6a6c70", col, True, tint="#c8d0e0", stone=True)
        return s
    _frame(s, "#6a6c70", True, stone=True)
    s.path(_opening_path(True), fill=col)
    for x in range(LX0 + 60, LX1, 60):
        s.poly(_arch_strip(x - 2, x + 2), fill=P.SHADOW, op=0.4)
    # the grille: iron bars and cross bands over the whole leaf
    for x in range(LX0 + 30, LX1, 48):
        top = max(_arch_y(x - 5), _arch_y(x + 5)) + 4
        s.rect(x - 5, top, 10, LY1 - top, fill=P.IRON)
        s.rect(x - 5, top, 3, LY1 - top, fill=P.IRON_LIGHT)
    for y in (260, 460):
        s.rect(LX0, y, LX1 - LX0, 14, fill=P.IRON)
        s.rect(LX0, y, LX1 - LX0, 3, fill=P.IRON_LIGHT)
    s.path("M%s 190 A150 150 0 0 1 %s 190" % (LX0 + 6, LX1 - 6), stroke=P.IRON, sw=12)
    s.circle(280, 380, 22, stroke=P.IRON_LIGHT, sw=7)
    s.circle(280, 356, 8, fill=P.IRON_LIGHT)
    _leaf_shade(s, True)
    return s


def plinth_13():
    """Crypt: a stone tomb chest with carved quatrefoils."""
    s = Svg(PW, PH)
    _floor_shadow(s, 10, 450)
    stone = "#5e6066"
    s.rect(20, 40, 420, 214, fill=stone)
    s.rect(20, 232, 420, 22, fill=dark(stone, 0.2))
    for cx in (105, 230, 355):
        s.rect(cx - 52, 70, 104, 140, fill=dark(stone, 0.12), rx=4)
        for a in (0, 90, 180, 270):
            x, y = polar(cx, 140, 18, a)
            s.circle(x, y, 20, fill=dark(stone, 0.3))
        s.circle(cx, 140, 16, fill=dark(stone, 0.3))
        s.rect(cx - 52, 70, 104, 6, fill=P.SHADOW, op=0.25)
    s.rect(20, 40, 420, 214, fill=s.lg(20, 0, 440, 0, [(0, "#ffffff", 0.06), (1, P.SHADOW, 0.25)]))
    _slab(s, "#6a6c72", 0, 42)
    s.path("M60 10 l30 6 l20 -4", stroke=dark(stone, 0.3), sw=2)
    return s


# --- 14: music room -----------------------------------------------------------------

def _curtain(s, x, w, col, side):
    """A velvet drape at one side, gathered by a tie-back; side -1 left, 1 right."""
    folds = 5
    fw = w / folds
    top, tie, bot = 170, 760, FLOOR_LINE - 10
    for k in range(folds):
        x0 = x + k * fw
        c = light(col, 0.1) if k % 2 else dark(col, 0.1)
        # folds narrow toward the tie-back, then flare again to the floor
        xm0 = x + (w * 0.45 if side < 0 else w * 0.1) + k * fw * 0.45
        s.path("M%s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s L%s %s Z" % (
            num(x0), top, num(x0 + fw), top,
            num(x0 + fw), num(tie - 200), num(xm0 + fw * 0.45), tie,
            num(xm0 + fw * 0.45 + (fw * 0.4 if side > 0 else -fw * 0.1)), num(bot),
            num(x0 + fw * 0.5), num(tie + 200), num(xm0), tie,
            num(x0), num(top + 30)), fill=c)
    s.path("M%s %s Q%s %s %s %s" % (num(x), tie, num(x + w / 2), tie + 30, num(x + w), tie), stroke=P.BRASS, sw=12, lc="round")
    s.rect(x + (w - 30 if side < 0 else 0), tie - 12, 30, 40, fill=P.BRASS_DARK, rx=6)


def wall_14():
    s = Svg(W, H)
    base = "#5a6a52"
    _wall_base(s, dark(base, 0.2), base, dark(base, 0.25))
    # sage damask: soft lozenges in two tones
    for j, y in enumerate(range(260, 1000, 120)):
        for x in range(0 if j % 2 else 60, W, 120):
            s.poly([(x, y - 40), (x + 28, y), (x, y + 40), (x - 28, y)], fill=light(base, 0.12), op=0.4)
    _cornice(s, "#e0d2b0", y=150)
    _curtain(s, 0, 230, "#7a2430", -1)
    _curtain(s, W - 230, 230, "#7a2430", 1)
    # pelmet across the top
    s.rect(0, 160, W, 56, fill="#6a1e28")
    for x in range(0, W, 90):
        s.path("M%s 216 Q%s 250 %s 216 Z" % (x, x + 45, x + 90), fill="#6a1e28")
    s.rect(0, 160, W, 8, fill=P.BRASS)
    for x in range(45, W, 90):
        s.line(x, 216, x, 240, stroke=P.BRASS, sw=4)
        s.circle(x, 244, 7, fill=P.BRASS)
    # cream panelled dado with gilt beads
    s.rect(0, 1000, W, FLOOR_LINE - 1000, fill="#e0d2b0")
    _rail(s, 990, light("#e0d2b0", 0.2), 20)
    _raised_panels(s, 30, 1040, W - 30, FLOOR_LINE - 64, "#d8c8a4", 5)
    for x0 in range(30, W - 30, 207):
        s.rect(x0 + 20, 1060, 167, FLOOR_LINE - 1144, stroke=P.BRASS, sw=3, op=0.55, rx=3)
    _skirting(s, "#a89a78")
    _vignette(s, 0.4)
    return s


def floor_14():
    """Music room: parquet strips zigzagging into the room, a round rug before the door."""
    s = Svg(W, FLOOR_H)
    s.rect(0, 0, W, FLOOR_H, fill="#4a2c1c")
    ys = _rows(9, 0.45)
    rnd = random.Random(34)
    for j, i, xb0, pw in _courses(ys, 16, 2000, first=-1):
        y0, y1 = ys[j] + 1.5, ys[j + 1] - 1.5
        d0, d1 = (0, pw * 0.5) if j % 2 == 0 else (pw * 0.5, 0)
        c = mix(P.WOOD_MID, P.WOOD_LIGHT, rnd.uniform(0.3, 0.8) if i % 2 else rnd.uniform(0, 0.45))
        s.poly([(_fx(xb0 + d0 + 2, y0), y0), (_fx(xb0 + pw + d0 - 2, y0), y0),
                (_fx(xb0 + pw + d1 - 2, y1), y1), (_fx(xb0 + d1 + 2, y1), y1)], fill=c)
    # a round rug in front of the door
    s.ellipse(540, 300, 420, 120, fill="#6a2430")
    s.ellipse(540, 300, 380, 104, fill="#7e2e38")
    s.ellipse(540, 300, 380, 104, stroke=P.BRASS, sw=4, op=0.6)
    s.ellipse(540, 300, 200, 54, stroke=P.BRASS, sw=3, op=0.5)
    _floor_finish(s, 0.45)
    return s


def door_14(open_=False):
    """Music room: a pair of cream doors with gilt mouldings."""
    s = Svg(DW, DH)
    col = "#e0d2b0"
    frame = "#a89a78"
    if open_:
        _open_door(s, frame, col, False, tint=P.GLOW)
        return s
    _frame(s, frame, False)
    s.rect(LX0, LY0, LX1 - LX0, LY1 - LY0, fill=col)
    for x in (LX0, 190):
        for (y, h) in ((30, 300), (360, 210)):
            s.rect(x + 20, LY0 + y, 110, h, fill=dark(col, 0.12), rx=4)
            s.rect(x + 30, LY0 + y + 10, 90, h - 20, fill=light(col, 0.1), rx=3)
            s.rect(x + 30, LY0 + y + 10, 90, h - 20, stroke=P.BRASS, sw=3, op=0.7, rx=3)
    s.rect(187, LY0, 6, LY1 - LY0, fill=dark(col, 0.35))
    # a gilt lyre on each upper panel
    for cx in (115, 265):
        s.path("M%s 270 Q%s 200 %s 170 M%s 270 Q%s 200 %s 170" % (cx - 6, cx - 34, cx - 22, cx + 6, cx + 34, cx + 22),
               stroke=P.BRASS, sw=5, lc="round")
        s.line(cx - 16, 258, cx + 16, 258, stroke=P.BRASS, sw=4)
        for dx in (-6, 0, 6):
            s.line(cx + dx, 190, cx + dx, 258, stroke=P.BRASS, sw=1.5, op=0.8)
    _knob(s, 170, 400)
    _knob(s, 210, 400)
    _leaf_shade(s, False)
    return s


def plinth_14():
    """Music room: black lacquered cabinet with a gilt lyre and curved legs."""
    s = Svg(PW, PH)
    _floor_shadow(s, 20, 440)
    col = "#2a2226"
    for x in (44, 416):
        s.path("M%s 210 q0 30 %s 44 l10 0 q-8 -16 -8 -44 Z" % (x - 12, 14 if x < 200 else -14), fill=P.BRASS_DARK)
    s.rect(24, 40, 412, 176, fill=col)
    for x in (44, 240):
        s.rect(x, 58, 176, 140, fill=light(col, 0.06), rx=4)
        s.rect(x + 10, 68, 156, 120, stroke=P.BRASS, sw=3, op=0.7, rx=3)
    cx = 230
    s.path("M%s 180 Q%s 120 %s 90 M%s 180 Q%s 120 %s 90" % (cx - 6, cx - 30, cx - 20, cx + 6, cx + 30, cx + 20),
           stroke=P.BRASS, sw=5, lc="round")
    s.rect(24, 40, 412, 176, fill=s.lg(24, 0, 436, 0, [(0, "#ffffff", 0.08), (1, P.SHADOW, 0.25)]))
    s.rect(24, 212, 412, 10, fill=P.BRASS_DARK)
    _slab(s, "#3a3036", 0, 40)
    s.rect(4, 6, PW - 8, 3, fill="#ffffff", op=0.2)
    return s


# --- 15: the vault ------------------------------------------------------------------

def _deposit_boxes(s, x, w, y0, y1):
    """A wall of safe-deposit doors: flat steel squares with number plates, no locks."""
    s.rect(x, y0, w, y1 - y0, fill="#5a6068")
    bw, bh = w / 3, 86
    y = y0 + 8
    while y + bh <= y1:
        for c in range(3):
            bx = x + c * bw
            s.rect(bx + 6, y + 6, bw - 12, bh - 12, fill="#7a828c", rx=3)
            s.rect(bx + 6, y + 6, bw - 12, 4, fill="#ffffff", op=0.15)
            s.rect(bx + bw / 2 - 16, y + 20, 32, 10, fill=P.BRASS_DARK, op=0.8, rx=2)
        y += bh
    s.rect(x, y0, w, y1 - y0, fill=s.lg(x, 0, x + w, 0, [(0, "#ffffff", 0.05), (1, P.SHADOW, 0.2)]))


def wall_15():
    s = Svg(W, H)
    base = "#3a4048"
    _wall_base(s, dark(base, 0.3), base, dark(base, 0.2))
    # polished steel panels with brass rosettes between the deposit walls
    for x in range(240, 840, 200):
        s.rect(x, 200, 200, 800, fill="#444c56")
        s.rect(x + 18, 218, 164, 764, fill="#4c545e", rx=4)
        s.rect(x + 18, 218, 164, 6, fill="#ffffff", op=0.1)
        s.rect(x + 18, 976, 164, 6, fill=P.SHADOW, op=0.2)
        for (px, py) in ((x + 36, 236), (x + 164, 236), (x + 36, 964), (x + 164, 964)):
            s.circle(px, py, 8, fill=P.BRASS_DARK)
            s.circle(px - 2, py - 2, 3, fill=P.BRASS_LIGHT)
    # a brass fan grille over the vault door, in the gap between the cornice and its surround
    fx, fy, fr = 540, 548, 230
    s.path("M%s %s A%s %s 0 0 1 %s %s Z" % (fx - fr, fy, fr, fr, fx + fr, fy), fill="#2a2e34")
    for a in range(195, 346, 15):
        x1, y1 = polar(fx, fy, fr - 8, a)
        s.line(fx, fy, x1, y1, stroke=P.BRASS_DARK, sw=6)
    s.path("M%s %s A%s %s 0 0 1 %s %s" % (fx - fr, fy, fr, fr, fx + fr, fy), stroke=P.BRASS, sw=14)
    s.path("M%s %s A%s %s 0 0 1 %s %s" % (fx - 110, fy, 110, 110, fx + 110, fy), stroke=P.BRASS_DARK, sw=8)
    s.path("M%s %s A%s %s 0 0 1 %s %s Z" % (fx - 48, fy, 48, 48, fx + 48, fy), fill=P.BRASS)
    _deposit_boxes(s, 0, 220, 170, 1000)
    _deposit_boxes(s, W - 220, 220, 170, 1000)
    for x in (200, W - 240):
        s.rect(x, 170, 40, 840, fill="#d8d0c0")
        s.rect(x, 170, 10, 840, fill="#ffffff", op=0.3)
        s.rect(x + 30, 170, 10, 840, fill=P.SHADOW, op=0.2)
    # the massive steel surround the vault door is set in, bolted to the wall
    s.rect(300, 560, 480, FLOOR_LINE - 560, fill=P.SHADOW, op=0.3)
    s.rect(290, 548, 480, FLOOR_LINE - 548, fill="#5a626c")
    s.rect(290, 548, 480, 8, fill="#8a929c")
    s.rect(290, 548, 10, FLOOR_LINE - 548, fill="#8a929c", op=0.7)
    _rivets(s, [(x, 574) for x in range(314, 770, 38)] + [(314, y) for y in range(612, 1260, 48)] +
            [(746, y) for y in range(612, 1260, 48)], col="#a8b0b8", r=5)
    # gilt cornice and a brass rail, a coffered ceiling band
    s.rect(0, 0, W, 170, fill="#22262c")
    for x in range(0, W, 135):
        s.rect(x + 10, 20, 115, 120, fill="#2c3138", rx=4)
    s.rect(0, 150, W, 20, fill=P.BRASS)
    s.rect(0, 150, W, 6, fill=P.BRASS_LIGHT)
    s.rect(0, 170, W, 12, fill=P.SHADOW, op=0.3)
    # dark green marble dado
    s.rect(0, 1010, W, FLOOR_LINE - 1010, fill="#24403a")
    rnd = random.Random(151)
    for _ in range(10):
        x, y = rnd.uniform(0, W), rnd.uniform(1040, FLOOR_LINE - 60)
        s.path("M%s %s q40 -12 80 4 t90 -6" % (num(x), num(y)), stroke="#4a7064", sw=2, op=0.5)
    _rail(s, 1000, P.BRASS_DARK, 16)
    _skirting(s, "#1a2a26")
    _vignette(s, 0.5)
    return s


def floor_15():
    """Vault: polished green marble slabs, brass diamonds at the joints, the door's reflection."""
    s = Svg(W, FLOOR_H)
    s.rect(0, 0, W, FLOOR_H, fill="#c8c0ae")
    ys = _rows(5, 0.55)
    n = 7
    pw = 2000 / n
    rnd = random.Random(35)
    for j, i, xb0, _ in _courses(ys, n, 2000):
        c = mix("#2e4e46", "#36584e", rnd.uniform(0, 1))
        s.poly(_quad(xb0 + 7, xb0 + pw - 7, ys[j] + 4, ys[j + 1] - 4), fill=c)
    for _ in range(14):
        y, x = rnd.uniform(20, FLOOR_H), rnd.uniform(0, W)
        s.path("M%s %s q30 8 60 -2 t50 6" % (num(x), num(y)), stroke="#6a9084", sw=2, op=0.4)
    for j in range(1, 5):
        y = ys[j]
        sc = (y + VP) / (FLOOR_H + VP)
        for i in range(n + 1):
            x = _fx(-460 + i * pw, y)
            hw, hh = 22 * sc, 8 * sc
            s.poly([(x, y - hh), (x + hw, y), (x, y + hh), (x - hw, y)], fill=P.BRASS)
    s.poly(_quad(380, 700, 0, 260), fill=s.lg(0, 0, 0, 260, [(0, "#ffffff", 0.1), (1, "#ffffff", 0)]))
    _floor_finish(s, 0.45)
    return s


def door_15(open_=False):
    """Vault: the round vault door in its steel frame; open, the gold-lit vault."""
    s = Svg(DW, DH)
    frame = "#6a727c"
    steel = "#8a929c"
    cx, cy, r = 190, 330, 150
    s.rect(0, 0, DW, DH, fill=frame)
    s.rect(0, 0, DW, 8, fill=light(frame, 0.25))
    s.rect(LX0, LY0, LX1 - LX0, LY1 - LY0, fill=dark(frame, 0.25))
    s.circle(cx, cy, r + 10, fill=dark(frame, 0.5))
    # the step up to the raised sill
    s.rect(LX0, 560, LX1 - LX0, 80, fill=dark(frame, 0.1))
    s.rect(LX0, 560, LX1 - LX0, 8, fill=light(frame, 0.2))
    if open_:
        s.circle(cx, cy, r, fill=s.rg(cx, cy, r, [(0, "#fff1c8"), (0.5, P.GLOW), (1, "#b8862e")]))
        # shelves of gold bars in the vault behind
        for y in (300, 380):
            s.rect(cx - 110, y, 220, 10, fill="#8a6426")
            for x in range(cx - 100, cx + 90, 40):
                s.poly([(x, y), (x + 34, y), (x + 28, y - 20), (x + 6, y - 20)], fill=P.BRASS_LIGHT)
        s.circle(cx, cy, r, stroke=dark(frame, 0.4), sw=8)
        # the door itself swung back, seen edge-on at the left of the opening
        s.poly([(cx - r - 6, cy - 120), (cx - r + 40, cy - 150), (cx - r + 40, cy + 150), (cx - r - 6, cy + 120)], fill=dark(steel, 0.3))
        s.poly([(cx - r + 40, cy - 150), (cx - r + 56, cy - 146), (cx - r + 56, cy + 146), (cx - r + 40, cy + 150)], fill=steel)
        return s
    s.circle(cx, cy, r, fill=steel)
    s.circle(cx, cy, r, fill=s.lg(cx - r, cy - r, cx + r, cy + r, [(0, "#ffffff", 0.18), (1, P.SHADOW, 0.3)]))
    s.circle(cx, cy, r - 22, stroke=dark(steel, 0.2), sw=6)
    for a in range(0, 360, 30):
        x, y = polar(cx, cy, r - 10, a)
        s.circle(x, y, 6, fill=light(steel, 0.3))
    # the hub and its spoked wheel
    s.circle(cx, cy, 56, fill=dark(steel, 0.15))
    for a in range(0, 360, 60):
        x0, y0 = polar(cx, cy, 20, a)
        x1, y1 = polar(cx, cy, 96, a)
        s.line(x0, y0, x1, y1, stroke=P.BRASS_DARK, sw=12, lc="round")
        s.circle(x1, y1, 12, fill=P.BRASS)
    s.circle(cx, cy, 26, fill=P.BRASS)
    s.circle(cx - 6, cy - 6, 8, fill="#ffffff", op=0.4)
    # hinge blocks on the left, the side it swings open to
    for y in (cy - 90, cy + 60):
        s.rect(cx - r - 30, y, 40, 30, fill=dark(frame, 0.2), rx=4)
        s.rect(cx - r - 30, y, 40, 6, fill=light(frame, 0.2), rx=2)
    return s


def plinth_15():
    """Vault: a teller's counter, marble top on panelled steel with brass trim."""
    s = Svg(PW, PH)
    _floor_shadow(s, 10, 450)
    steel = "#6a727c"
    s.rect(16, 40, 428, 214, fill=steel)
    _raised_panels(s, 36, 62, 424, 228, steel, 3, gap=16)
    s.rect(16, 40, 428, 214, fill=s.lg(16, 0, 444, 0, [(0, "#ffffff", 0.06), (1, P.SHADOW, 0.25)]))
    s.rect(16, 236, 428, 18, fill=P.BRASS_DARK)
    s.rect(16, 236, 428, 4, fill=P.BRASS_LIGHT, op=0.7)
    marble = s.lg(0, 0, PW, 0, [(0, "#2e4e46"), (0.5, "#3a5e54"), (1, "#24403a")])
    s.rect(4, 0, PW - 8, TOP, fill=marble, rx=4)
    s.rect(4, TOP, PW - 8, 16, fill="#1a2a26")
    s.path("M40 8 q60 10 120 2 t140 6", stroke="#6a9084", sw=2, op=0.6)
    s.rect(4, TOP + 16, PW - 8, 6, fill=P.BRASS)
    s.rect(4, TOP + 22, PW - 8, 8, fill=P.SHADOW, op=0.3)
    return s


SETS = {
    7: (wall_7, floor_7, door_7, plinth_7),
    8: (wall_8, floor_8, door_8, plinth_8),
    9: (wall_9, floor_9, door_9, plinth_9),
    10: (wall_10, floor_10, door_10, plinth_10),
    11: (wall_11, floor_11, door_11, plinth_11),
    12: (wall_12, floor_12, door_12, plinth_12),
    13: (wall_13, floor_13, door_13, plinth_13),
    14: (wall_14, floor_14, door_14, plinth_14),
    15: (wall_15, floor_15, door_15, plinth_15),
}


def all_sprites():
    out = {}
    for n, (wall, floor, door, plinth) in SETS.items():
        out["Background/Walls/wall_%d" % n] = wall()
        out["Background/Floors/floor_%d" % n] = floor()
        out["Background/Doors/door_%d" % n] = door(False)
        out["Background/Doors/door_%d_open" % n] = door(True)
        out["Background/Plinths/plinth_%d" % n] = plinth()
    return out
