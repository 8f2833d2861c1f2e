"""Room backgrounds: walls (1080x1920), floors (1080x620), doors (380x640,
closed and open) and plinths (460x260). All share one palette and lighting:
warm light from the upper left, flat darker shapes for shadows."""

import math
import random

from .svg import Svg, num, d_poly, gear_points, polar
from . import palette as P
from .palette import mix, dark, light

W, H = 1080, 1920
FLOOR_H = 620
FLOOR_LINE = 1300          # y of the floor line on the wall (world y = -3.4)


# --- shared wall pieces ------------------------------------------------------

def _wall_base(s, top, mid, bottom):
    s.rect(0, 0, W, FLOOR_LINE, fill=s.lg(0, 0, 0, H, [(0, top), (0.45, mid), (1, bottom)]))
    s.rect(0, FLOOR_LINE, W, H - FLOOR_LINE, fill=bottom)


def _vignette(s, strength=0.45):
    """Darkened edges above the floor line. Drawn as edge strips rather than one
    full-screen radial gradient: nanosvg pays per covered pixel."""
    band = 240
    s.rect(0, 0, band, FLOOR_LINE, fill=s.lg(0, 0, band, 0, [(0, P.SHADOW, strength), (1, P.SHADOW, 0)]))
    s.rect(W - band, 0, band, FLOOR_LINE, fill=s.lg(W - band, 0, W, 0, [(0, P.SHADOW, 0), (1, P.SHADOW, strength)]))
    s.rect(0, 0, W, 420, fill=s.lg(0, 0, 0, 420, [(0, P.SHADOW, strength * 0.8), (1, P.SHADOW, 0)]))
    s.rect(0, FLOOR_LINE - 260, W, 260, fill=s.lg(0, FLOOR_LINE - 260, 0, FLOOR_LINE, [(0, P.SHADOW, 0), (1, P.SHADOW, strength * 0.5)]))


def _cornice(s, wood, y=150):
    s.rect(0, 0, W, y, fill=dark(wood, 0.35))
    s.rect(0, y, W, 18, fill=wood)
    s.rect(0, y + 18, W, 8, fill=light(wood, 0.25))
    s.rect(0, y + 26, W, 14, fill=dark(wood, 0.2))
    s.rect(0, y + 40, W, 18, fill=P.SHADOW, op=0.18)


def _dado(s, wood, y, panel_fill=None, panels=4):
    """Wood wainscoting from y down to the floor line, with raised panels."""
    s.rect(0, y, W, H - y, fill=s.lg(0, y, 0, FLOOR_LINE, [(0, wood), (1, dark(wood, 0.25))]))
    s.rect(0, y - 8, W, 26, fill=light(wood, 0.15))
    s.rect(0, y - 8, W, 6, fill=light(wood, 0.35))
    s.rect(0, y + 18, W, 10, fill=P.SHADOW, op=0.25)
    margin, gap = 40, 30
    pw = (W - 2 * margin - (panels - 1) * gap) / panels
    top, bot = y + 60, FLOOR_LINE - 70
    for i in range(panels):
        x = margin + i * (pw + gap)
        s.rect(x, top, pw, bot - top, fill=panel_fill or dark(wood, 0.12), rx=6)
        s.rect(x + 14, top + 14, pw - 28, bot - top - 28, fill=light(wood, 0.06), rx=4)
        s.rect(x + 14, top + 14, pw - 28, 6, fill=P.SHADOW, op=0.2)
        s.rect(x + 14, bot - 20, pw - 28, 6, fill=light(wood, 0.3), op=0.6)
    _skirting(s, dark(wood, 0.15))


def _skirting(s, col):
    s.rect(0, FLOOR_LINE - 44, W, 44, fill=col)
    s.rect(0, FLOOR_LINE - 44, W, 6, fill=light(col, 0.3))
    s.rect(0, FLOOR_LINE, W, H - FLOOR_LINE, fill=dark(col, 0.4))   # hidden by the floor


def _window(s, x, y, w, h, sky_top, sky_bot, frame, arch=False, mullions=(1, 2), extra=None):
    """A window with its recess, glass and glazing bars."""
    r = w / 2 if arch else 0
    def shape(x0, y0, ww, hh, rr):
        if rr:
            return "M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s Z" % (
                num(x0), num(y0 + hh), num(x0), num(y0 + rr), num(rr), num(rr),
                num(x0 + ww), num(y0 + rr), num(x0 + ww), num(y0 + hh))
        return d_poly([(x0, y0), (x0 + ww, y0), (x0 + ww, y0 + hh), (x0, y0 + hh)])
    s.path(shape(x - 22, y - 22, w + 44, h + 44, r + 22 if arch else 0), fill=dark(frame, 0.1))
    s.path(shape(x - 10, y - 10, w + 20, h + 20, r + 10 if arch else 0), fill=light(frame, 0.12))
    s.path(shape(x, y, w, h, r), fill=s.lg(0, y, 0, y + h, [(0, sky_top), (1, sky_bot)]))
    if extra:
        extra(s, x, y, w, h)
    cols, rows = mullions
    for i in range(1, cols + 1):
        xx = x + w * i / (cols + 1)
        s.rect(xx - 5, y, 10, h, fill=frame)
    for j in range(1, rows + 1):
        yy = y + r + (h - r) * j / (rows + 1) if arch else y + h * j / (rows + 1)
        s.rect(x, yy - 5, w, 10, fill=frame)
    # soft reflection stripes on the glass
    s.poly([(x + w * 0.15, y + h), (x + w * 0.35, y + h), (x + w * 0.75, y + r * 0.4),
            (x + w * 0.55, y + r * 0.4)], fill="#ffffff", op=0.06)
    # sill
    s.rect(x - 34, y + h + 10, w + 68, 22, fill=light(frame, 0.2), rx=4)
    s.rect(x - 34, y + h + 32, w + 68, 10, fill=P.SHADOW, op=0.25)


# --- wall 1: study (teal diamond paper, wood wainscot) -----------------------

def wall_1():
    s = Svg(W, H)
    _wall_base(s, P.TEAL_DEEP, P.TEAL, P.TEAL_DEEP)
    # diamond trellis wallpaper
    step = 120
    col = light(P.TEAL, 0.18)
    for i in range(-10, 20):
        x = i * step
        s.line(x, 190, x + 820, 1010, stroke=col, sw=3, op=0.35)
        s.line(x + 820, 190, x, 1010, stroke=col, sw=3, op=0.35)
    for j in range(0, 8):
        for i in range(0, 11):
            cx = i * step + (step / 2 if j % 2 else 0)
            cy = 190 + j * step + 60
            if cy > 990:
                continue
            s.poly([(cx, cy - 16), (cx + 10, cy), (cx, cy + 16), (cx - 10, cy)], fill=P.CREAM, op=0.12)
    _cornice(s, P.WOOD_DARK)
    # picture rail
    s.rect(0, 300, W, 12, fill=P.WOOD_DARK)
    s.rect(0, 312, W, 8, fill=P.SHADOW, op=0.2)
    _dado(s, P.WOOD, 1000)
    _vignette(s)
    return s


# --- wall 2: greenhouse (glass panes, iron frames, brick low wall) ------------

def _garden(s, x, y, w, h):
    rnd = random.Random(2)
    base = y + h
    for i in range(9):
        cx = x + rnd.uniform(0, w)
        r = rnd.uniform(w * 0.15, w * 0.3)
        s.ellipse(cx, base - rnd.uniform(0, h * 0.25), r, r * 0.8, fill=mix(P.MOSS, P.SAGE, rnd.random() * 0.5), op=0.55)


def wall_2():
    s = Svg(W, H)
    frame = "#2f4a44"
    s.rect(0, 0, W, H, fill=frame)
    sky = s.lg(0, 170, 0, 980, [(0, "#9cc7c0"), (0.6, "#cfe0c8"), (1, "#e8e2c2")])
    s.rect(0, 170, W, 820, fill=sky)
    # far trees and shrubs behind the glass
    rnd = random.Random(7)
    for i in range(14):
        cx = rnd.uniform(0, W)
        r = rnd.uniform(80, 170)
        s.ellipse(cx, 900 - rnd.uniform(0, 140), r, r * 0.9, fill=mix(P.SAGE, "#9cc7c0", 0.45), op=0.8)
    for i in range(12):
        cx = rnd.uniform(0, W)
        r = rnd.uniform(60, 130)
        s.ellipse(cx, 960 - rnd.uniform(0, 60), r, r * 0.75, fill=mix(P.MOSS, P.SAGE, 0.4))
    # glazing: iron grid with arched tops along the roof line
    cols = 6
    cw = W / cols
    for i in range(cols + 1):
        s.rect(i * cw - 9, 160, 18, 840, fill=frame)
    for y in (430, 700):
        s.rect(0, y - 6, W, 12, fill=frame)
    for i in range(cols):
        x0 = i * cw
        s.path("M%s 300 A%s 130 0 0 1 %s 300 L%s 170 L%s 170 Z" % (
            num(x0 + 9), num(cw / 2 - 9), num(x0 + cw - 9), num(x0 + cw - 9), num(x0 + 9)), fill=frame)
        s.poly([(x0 + 30, 960), (x0 + 70, 960), (x0 + 150, 460), (x0 + 120, 460)], fill="#ffffff", op=0.07)
    s.rect(0, 0, W, 172, fill=dark(frame, 0.3))
    s.rect(0, 160, W, 14, fill=light(frame, 0.2))
    # hanging vine along the top frame
    for i in range(16):
        x = 30 + i * 68
        ln = 40 + (i * 37) % 70
        s.path("M%s 174 q10 %s 0 %s" % (num(x), num(ln / 2), num(ln)), stroke=P.MOSS, sw=4, lc="round")
        s.ellipse(x + 8, 174 + ln, 14, 9, fill=P.LEAF, tf="rotate(30 %s %s)" % (num(x + 8), num(174 + ln)))
        s.ellipse(x - 6, 174 + ln * 0.55, 12, 8, fill=P.MOSS, tf="rotate(-30 %s %s)" % (num(x - 6), num(174 + ln * 0.55)))
    # low brick wall
    s.rect(0, 990, W, 30, fill="#b9a78a")
    s.rect(0, 1016, W, 8, fill=P.SHADOW, op=0.3)
    s.rect(0, 1024, W, FLOOR_LINE - 1024, fill=P.BRICK_DARK)
    bh, bw = 46, 120
    for r in range(6):
        y = 1028 + r * bh
        off = (bw / 2) if r % 2 else 0
        for c in range(-1, 10):
            x = c * bw + off
            shade = mix(P.BRICK, P.BRICK_DARK, ((r * 7 + c * 3) % 5) / 10)
            s.rect(x + 3, y + 3, bw - 6, bh - 6, fill=shade, rx=3)
    _skirting(s, "#5a4a3c")
    _vignette(s, 0.4)
    return s


# --- wall 3: ship's cabin (planks, beams, portholes) ---------------------------

def _porthole(s, cx, cy, r):
    s.circle(cx, cy, r + 30, fill=P.SHADOW, op=0.25)
    s.circle(cx, cy, r + 26, fill=P.BRASS_DARK)
    s.circle(cx, cy, r + 20, fill=P.BRASS)
    s.circle(cx, cy, r + 8, fill=P.BRASS_DARK)
    sea = s.lg(0, cy - r, 0, cy + r, [(0, "#1d2748"), (0.55, "#2d3f6c"), (0.56, "#1f3c58"), (1, "#132a3c")])
    s.circle(cx, cy, r, fill=sea)
    s.circle(cx - r * 0.35, cy - r * 0.4, r * 0.16, fill=P.GLOW_PALE, op=0.85)
    for k in range(3):
        yy = cy + r * 0.18 + k * r * 0.18
        s.line(cx - r * 0.6 + k * 10, yy, cx + r * 0.5 - k * 10, yy, stroke=P.GLOW_PALE, sw=3, op=0.25 - k * 0.06, lc="round")
    s.path("M%s %s A%s %s 0 0 1 %s %s" % (num(cx - r * 0.75), num(cy + r * 0.1), num(r * 0.8), num(r * 0.8),
                                          num(cx + r * 0.1), num(cy - r * 0.75)), stroke="#ffffff", sw=6, op=0.12, lc="round")
    for k in range(8):
        x, y = polar(cx, cy, r + 14, k * 45 + 22.5)
        s.circle(x, y, 5, fill=P.BRASS_LIGHT)


def wall_3():
    s = Svg(W, H)
    s.rect(0, 0, W, H, fill=P.WOOD_DARK)
    ph = 64
    rnd = random.Random(3)
    for r in range(int(FLOOR_LINE / ph) + 1):
        y = r * ph
        base = mix(P.WOOD, P.WOOD_MID, rnd.uniform(0, 0.55))
        s.rect(0, y, W, ph - 4, fill=base)
        s.rect(0, y, W, 5, fill=light(base, 0.15))
        # plank butt joints
        x = rnd.uniform(100, 400)
        while x < W:
            s.rect(x, y, 4, ph - 4, fill=dark(base, 0.35))
            s.circle(x - 12, y + ph / 2 - 2, 3, fill=dark(base, 0.45))
            s.circle(x + 16, y + ph / 2 - 2, 3, fill=dark(base, 0.45))
            x += rnd.uniform(380, 620)
        # grain
        for k in range(2):
            gx = rnd.uniform(0, W - 300)
            s.path("M%s %s q80 -6 160 0 t160 0" % (num(gx), num(y + 18 + k * 22)), stroke=dark(base, 0.2), sw=2, op=0.6)
    # ceiling beam and posts
    s.rect(0, 0, W, 150, fill=dark(P.WOOD_DARK, 0.3))
    s.rect(0, 150, W, 40, fill=P.WOOD_DARK)
    s.rect(0, 190, W, 14, fill=P.SHADOW, op=0.3)
    for x in (0, W - 70):
        s.rect(x, 150, 70, FLOOR_LINE - 150, fill=P.WOOD_DARK)
        s.rect(x + (54 if x == 0 else 0), 150, 16, FLOOR_LINE - 150, fill=P.SHADOW, op=0.25)
        for y in range(260, FLOOR_LINE - 60, 160):
            s.circle(x + 35, y, 7, fill=P.BRASS_DARK)
            s.circle(x + 33, y - 2, 3, fill=P.BRASS_LIGHT)
    for x in range(120, W - 60, 160):
        s.circle(x, 170, 6, fill=P.BRASS_DARK)
    _porthole(s, 230, 520, 110)
    _porthole(s, 850, 520, 110)
    # rope rail
    s.path("M70 1010 Q540 1060 1010 1010", stroke=P.CREAM_DARK, sw=14, lc="round")
    s.path("M70 1010 Q540 1060 1010 1010", stroke=dark(P.CREAM_DARK, 0.3), sw=14, dash="6 10")
    s.rect(70, 1080, W - 140, 16, fill=P.WOOD_DARK)
    _skirting(s, P.WOOD_DARK)
    _vignette(s, 0.5)
    return s


# --- wall 4: clock tower (stone blocks, clock window, gears) -----------------

def wall_4():
    s = Svg(W, H)
    _wall_base(s, "#2a2b45", "#3a3a58", "#262638")
    rnd = random.Random(4)
    bh = 90
    for r in range(15):
        y = 170 + r * bh
        if y > FLOOR_LINE:
            break
        off = 0 if r % 2 == 0 else 95
        x = -off
        while x < W:
            bw = rnd.choice((170, 190, 210))
            c = mix("#46455f", "#5a5872", rnd.uniform(0, 0.7))
            s.rect(x + 4, y + 4, bw - 8, bh - 8, fill=c, rx=5)
            s.rect(x + 4, y + bh - 14, bw - 8, 10, fill=P.SHADOW, op=0.18)
            x += bw
    # clock window above the door
    cx, cy, r = 540, 440, 235
    s.circle(cx, cy, r + 40, fill="#2a2a40")
    s.circle(cx, cy, r + 26, fill=P.BRASS_DARK)
    s.circle(cx, cy, r + 16, fill=P.BRASS)
    s.circle(cx, cy, r, fill=s.rg(cx, cy, r, [(0, "#f6e8c0"), (0.7, "#e2c98e"), (1, "#b89a62")]))
    for k in range(60):
        a = k * 6 - 90
        big = k % 5 == 0
        x0, y0 = polar(cx, cy, r - (46 if big else 22), a)
        x1, y1 = polar(cx, cy, r - 8, a)
        s.line(x0, y0, x1, y1, stroke="#3a2c24", sw=10 if big else 3, op=0.55, lc="round")
    for k in range(1, 4):
        s.circle(cx, cy, r * k / 4, stroke="#3a2c24", sw=3, op=0.25)
    for k in range(12):
        x0, y0 = polar(cx, cy, 20, k * 30)
        x1, y1 = polar(cx, cy, r - 50, k * 30)
        s.line(x0, y0, x1, y1, stroke="#3a2c24", sw=4, op=0.25)
    # the spindle of the hands, seen from behind (no readable time: it is scenery)
    s.circle(cx, cy, 34, fill=P.BRASS_DARK, op=0.8)
    s.circle(cx, cy, 14, fill="#3a2c24")
    # dusk light: tone the glass down so it does not outshine the room
    s.circle(cx, cy, r, fill=s.rg(cx, cy - 60, r * 1.1, [(0, "#3a2b45", 0.05), (1, "#2a2b45", 0.45)]))
    # big gear silhouettes at the sides
    for (gx, gy, gr, teeth) in ((90, 760, 150, 14), (1000, 700, 120, 12), (970, 880, 70, 9)):
        s.poly(gear_points(gx, gy, gr, gr - 22, teeth), fill=P.BRASS_DARK, op=0.35)
        s.circle(gx, gy, gr * 0.55, fill="#2a2b45", op=0.5)
        s.circle(gx, gy, gr * 0.18, fill=P.BRASS_DARK, op=0.5)
    # ceiling shadow and wooden beam with bolts
    s.rect(0, 0, W, 160, fill="#1c1c2c")
    s.rect(0, 150, W, 30, fill=P.WOOD_DARK)
    s.rect(0, 180, W, 14, fill=P.SHADOW, op=0.3)
    # lower timber dado
    s.rect(0, 1040, W, FLOOR_LINE - 1040, fill=mix(P.WOOD_DARK, "#2a2b45", 0.3))
    for x in range(0, W, 90):
        s.rect(x, 1040, 4, FLOOR_LINE - 1040, fill=P.SHADOW, op=0.3)
    s.rect(0, 1030, W, 20, fill=P.WOOD)
    s.rect(0, 1050, W, 10, fill=P.SHADOW, op=0.3)
    _skirting(s, "#2c2a3a")
    _vignette(s, 0.5)
    return s


# --- wall 5: cellar (brick vault, copper pipes, barred window) ---------------

def wall_5():
    s = Svg(W, H)
    s.rect(0, 0, W, H, fill="#2a1a18")
    rnd = random.Random(5)
    bh, bw = 54, 140
    for r in range(26):
        y = 120 + r * bh
        if y > FLOOR_LINE:
            break
        off = bw / 2 if r % 2 else 0
        for c in range(-1, 9):
            x = c * bw + off
            t = rnd.uniform(0, 1)
            colr = mix("#6a3a2c", "#7e4a36", t) if rnd.random() > 0.15 else "#5a4640"
            s.rect(x + 4, y + 4, bw - 8, bh - 8, fill=colr, rx=4)
            if rnd.random() < 0.3:
                s.rect(x + 10, y + 8, bw * 0.4, 6, fill="#ffffff", op=0.05)
    # vault arch shadow: dark ceiling curving into the walls
    s.path("M0 0 L1080 0 L1080 520 Q1080 200 540 190 Q0 200 0 520 Z", fill="#1a1010")
    s.path("M0 520 Q0 200 540 190 Q1080 200 1080 520", stroke="#5a4640", sw=28)
    s.path("M0 560 Q0 240 540 230 Q1080 240 1080 560", stroke=P.SHADOW, sw=30, op=0.35)
    # small barred window high on the left
    s.rect(120, 300, 200, 130, fill="#4a3c38")
    s.rect(136, 314, 168, 102, fill=s.lg(0, 314, 0, 416, [(0, "#41557a"), (1, "#253248")]))
    s.poly([(136, 416), (200, 314), (240, 314), (176, 416)], fill="#9fb8d8", op=0.12)
    for x in range(160, 300, 34):
        s.rect(x, 314, 8, 102, fill=P.IRON)
    s.rect(110, 430, 220, 16, fill="#5a4a44")
    # soft moonlight patch from the window onto the wall
    s.poly([(136, 446), (304, 446), (400, 780), (180, 780)], fill=s.lg(0, 446, 0, 780, [(0, "#9fb8d8", 0.1), (1, "#9fb8d8", 0)]))
    # copper pipes
    pipe = P.COPPER
    s.rect(0, 590, W, 30, fill=dark(pipe, 0.2))
    s.rect(0, 594, W, 8, fill=light(pipe, 0.3))
    s.rect(0, 626, W, 10, fill=P.SHADOW, op=0.3)
    for x in (210, 560, 900):
        s.rect(x - 14, 584, 28, 42, fill=dark(pipe, 0.35), rx=4)
    s.rect(960, 620, 30, FLOOR_LINE - 620, fill=dark(pipe, 0.2))
    s.rect(966, 620, 8, FLOOR_LINE - 620, fill=light(pipe, 0.3))
    s.rect(996, 620, 10, FLOOR_LINE - 620, fill=P.SHADOW, op=0.3)
    s.path("M960 620 Q975 590 990 620 Z", fill=dark(pipe, 0.2))
    for y in (800, 1100):
        s.rect(954, y - 14, 42, 28, fill=dark(pipe, 0.35), rx=4)
    # damp patches
    for (x, y, rx) in ((300, 1120, 160), (760, 900, 120)):
        s.ellipse(x, y, rx, rx * 0.5, fill=s.rg(x, y, rx, [(0, P.SHADOW, 0.22), (1, P.SHADOW, 0)], squash=0.5))
    # stone plinth course
    s.rect(0, 1160, W, FLOOR_LINE - 1160, fill="#4e4440")
    for x in range(0, W, 180):
        s.rect(x + 3, 1164, 174, FLOOR_LINE - 1168, fill="#5c524c", rx=4)
    s.rect(0, 1150, W, 14, fill="#6a5e56")
    s.rect(0, FLOOR_LINE, W, H - FLOOR_LINE, fill="#1e1412")
    _vignette(s, 0.6)
    return s


# --- wall 6: library (striped paper, edge bookcases, cream mouldings) ------------

def _bookcase(s, x, w):
    rnd = random.Random(int(x) + 11)
    s.rect(x, 170, w, FLOOR_LINE - 170, fill=P.WOOD_DARK)
    shelf_y = list(range(260, FLOOR_LINE - 40, 170))
    for y in shelf_y:
        bx = x + 14
        while bx < x + w - 24:
            bw = rnd.uniform(16, 30)
            bh = rnd.uniform(100, 150)
            col = rnd.choice((P.BURGUNDY, "#3b4a6a", "#4a5a3a", "#6a4a2a", "#5a3a4a", P.CREAM_DARK))
            s.rect(bx, y - bh, bw, bh, fill=mix(col, "#20141a", 0.35))
            s.rect(bx + 3, y - bh + 14, bw - 6, 4, fill=P.BRASS, op=0.5)
            bx += bw + rnd.uniform(1, 4)
        s.rect(x, y, w, 16, fill=P.WOOD)
        s.rect(x, y + 16, w, 10, fill=P.SHADOW, op=0.35)
    s.rect(x, 170, w, FLOOR_LINE - 170, fill=P.SHADOW, op=0.28)
    s.rect(x if x > 0 else x + w - 18, 170, 18, FLOOR_LINE - 170, fill=P.WOOD)


def wall_6():
    s = Svg(W, H)
    base = "#43243a"
    _wall_base(s, dark(base, 0.2), base, dark(base, 0.3))
    for x in range(0, W, 72):
        s.rect(x, 190, 30, 820, fill=light(base, 0.1), op=0.5)
        s.rect(x + 46, 190, 4, 820, fill=P.BRASS, op=0.18)
    # small lozenges between the stripes
    for y in range(250, 1000, 110):
        for x in range(38, W, 72):
            s.poly([(x, y - 12), (x + 7, y), (x, y + 12), (x - 7, y)], fill=P.BRASS, op=0.22)
    _bookcase(s, 0, 190)
    _bookcase(s, W - 190, 190)
    _cornice(s, "#5a3448")
    s.rect(0, 150, W, 18, fill=P.CREAM_DARK)
    s.rect(0, 168, W, 10, fill=light(P.CREAM_DARK, 0.3))
    _dado(s, "#5a3448", 1010, panels=3)
    s.rect(0, 1002, W, 8, fill=P.BRASS, op=0.7)
    _vignette(s, 0.5)
    return s


WALLS = [wall_1, wall_2, wall_3, wall_4, wall_5, wall_6]


# --- floors -------------------------------------------------------------------

VP_DEPTH = 1000           # distance of the vanishing point above the floor's top edge


def _fx(xb, y):
    """x on a line converging on the vanishing point; xb is its x at the bottom edge."""
    return 540 + (xb - 540) * (y + VP_DEPTH) / (FLOOR_H + VP_DEPTH)


def _rows(n, first=0.35):
    """Depth rows, narrow at the back and wide in front (first = share of the top row)."""
    ws = [first + (2 - first) * i / (n - 1) for i in range(n)]
    tot = sum(ws)
    ys, acc = [0.0], 0.0
    for w in ws:
        acc += w
        ys.append(FLOOR_H * acc / tot)
    return ys


def _quad(xb0, xb1, y0, y1):
    return [(_fx(xb0, y0), y0), (_fx(xb1, y0), y0), (_fx(xb1, y1), y1), (_fx(xb0, y1), y1)]


def _courses(ys, n, span, shift=None, first=0):
    """The tiles of a floor laid in the depth rows ys, n across span (centred on the room): yields
    (row, column, x of the tile's left edge on the bottom line, tile width). shift(row, width) moves a
    row sideways; first=-1 adds a tile on the left for the gap a shift opens."""
    pw = span / n
    x0 = 540 - span // 2
    for j in range(len(ys) - 1):
        off = None if shift is None else shift(j, pw)
        for i in range(first, n):
            yield j, i, (x0 + i * pw if off is None else x0 + i * pw + off), pw


def _floor_finish(s, strength=0.5):
    s.rect(0, 0, W, 60, fill=s.lg(0, 0, 0, 60, [(0, P.SHADOW, 0.55), (1, P.SHADOW, 0)]))
    s.rect(0, 0, W, FLOOR_H, fill=s.rg(540, 120, 900, [(0, P.SHADOW, 0), (0.6, P.SHADOW, 0.05), (1, P.SHADOW, strength)]))
    s.rect(0, 0, W, FLOOR_H, fill=s.lg(0, 0, 0, FLOOR_H, [(0, P.SHADOW, 0.25), (0.5, P.SHADOW, 0), (1, P.SHADOW, 0)]))


def floor_1():
    """Study: honey planks running into the room."""
    s = Svg(W, FLOOR_H)
    s.rect(0, 0, W, FLOOR_H, fill=P.WOOD_DARK)
    rnd = random.Random(21)
    n = 16
    pw = 1800 / n
    ys = _rows(9, 0.5)
    for i in range(n):
        xb0 = -360 + i * pw
        xb1 = xb0 + pw
        joints = sorted(rnd.sample(range(1, 9), 2))
        bounds = [0] + joints + [9]
        for a, b in zip(bounds, bounds[1:]):
            c = mix(P.WOOD_MID, P.WOOD_LIGHT, rnd.uniform(0, 0.8))
            q = _quad(xb0 + 3, xb1 - 3, ys[a] + (2 if a else 0), ys[b])
            s.poly(q, fill=c)
            s.poly([q[0], q[1], (q[1][0], q[1][1] + 3), (q[0][0], q[0][1] + 3)], fill=light(c, 0.2), op=0.7)
    _floor_finish(s)
    return s


def floor_2():
    """Greenhouse: terracotta tiles with moss in the joints."""
    s = Svg(W, FLOOR_H)
    s.rect(0, 0, W, FLOOR_H, fill="#6d5a44")
    rnd = random.Random(22)
    ys = _rows(6, 0.6)
    for j, i, xb0, pw in _courses(ys, 10, 2000, shift=lambda j, pw: pw / 2 if j % 2 else 0):
        c = mix("#b0603e", "#c98458", rnd.uniform(0, 0.8))
        s.poly(_quad(xb0 + 6, xb0 + pw - 6, ys[j] + 3, ys[j + 1] - 3), fill=c)
        q = _quad(xb0 + 6, xb0 + pw - 6, ys[j] + 3, ys[j] + 8)
        s.poly(q, fill="#ffffff", op=0.08)
    for k in range(18):
        x, y = rnd.uniform(0, W), rnd.uniform(60, FLOOR_H)
        s.ellipse(x, y, rnd.uniform(14, 40), rnd.uniform(4, 9), fill=P.MOSS, op=0.55)
    _floor_finish(s, 0.45)
    return s


def floor_3():
    """Ship's cabin: deck planks with dark caulking and treenails."""
    s = Svg(W, FLOOR_H)
    s.rect(0, 0, W, FLOOR_H, fill="#2c1c14")
    rnd = random.Random(23)
    n = 12
    pw = 1900 / n
    ys = _rows(7, 0.6)
    for i in range(n):
        xb0 = -410 + i * pw
        c = mix("#8a6a46", "#a8845a", rnd.uniform(0, 0.9))
        s.poly(_quad(xb0 + 4, xb0 + pw - 4, 0, FLOOR_H), fill=c)
        for j in range(1, 7):
            if (i + j) % 3 == 0:
                y = ys[j]
                s.poly(_quad(xb0 + 4, xb0 + pw - 4, y - 2, y + 2), fill="#2c1c14")
        for j in range(7):
            y = (ys[j] + ys[j + 1]) / 2
            x = _fx(xb0 + pw / 2, y)
            s.circle(x, y, 2 + 3 * y / FLOOR_H, fill=dark(c, 0.4))
    _floor_finish(s, 0.55)
    return s


def floor_4():
    """Clock tower: worn stone slabs."""
    s = Svg(W, FLOOR_H)
    s.rect(0, 0, W, FLOOR_H, fill="#2a2a36")
    rnd = random.Random(24)
    ys = _rows(5, 0.7)
    for j, i, xb0, pw in _courses(ys, 6, 1900, shift=lambda j, pw: rnd.uniform(0, pw), first=-1):
        c = mix("#5a5870", "#6e6c84", rnd.uniform(0, 1))
        s.poly(_quad(xb0 + 8, xb0 + pw - 8, ys[j] + 4, ys[j + 1] - 4), fill=c)
        q = _quad(xb0 + 8, xb0 + pw - 8, ys[j] + 4, ys[j] + 10)
        s.poly(q, fill="#ffffff", op=0.07)
        if rnd.random() < 0.4:
            y = rnd.uniform(ys[j] + 10, ys[j + 1] - 10)
            x = _fx(xb0 + rnd.uniform(0.3, 0.7) * pw, y)
            s.path("M%s %s l20 6 l14 -4 l18 8" % (num(x), num(y)), stroke=dark(c, 0.35), sw=2)
    # brass inlay line across the room
    y = ys[2] + 20
    s.rect(0, y, W, 8, fill=P.BRASS_DARK, op=0.8)
    _floor_finish(s, 0.55)
    return s


def floor_5():
    """Cellar: uneven flagstones, damp and dark."""
    s = Svg(W, FLOOR_H)
    s.rect(0, 0, W, FLOOR_H, fill="#1c1412")
    rnd = random.Random(25)
    ys = _rows(6, 0.6)
    for j, i, xb0, pw in _courses(ys, 7, 1900, shift=lambda j, pw: rnd.uniform(0, pw), first=-1):
        c = mix("#4e423c", "#6a5a50", rnd.uniform(0, 1))
        q = _quad(xb0 + 10, xb0 + pw - 10, ys[j] + 5, ys[j + 1] - 5)
        # round the stones a little by cutting corners
        (a, b, cc, d) = q
        k = 0.12
        poly = [(a[0] + (b[0] - a[0]) * k, a[1]), (b[0] - (b[0] - a[0]) * k, b[1]), (b[0], b[1] + (cc[1] - b[1]) * 0.25),
                (cc[0], cc[1] - (cc[1] - b[1]) * 0.2), (cc[0] - (cc[0] - d[0]) * k, cc[1]), (d[0] + (cc[0] - d[0]) * k, d[1]),
                (d[0], d[1] - (d[1] - a[1]) * 0.2), (a[0], a[1] + (d[1] - a[1]) * 0.25)]
        s.poly(poly, fill=c)
    for k in range(6):
        x, y = rnd.uniform(100, W - 100), rnd.uniform(150, FLOOR_H - 60)
        rx = rnd.uniform(60, 140)
        s.ellipse(x, y, rx, rx * 0.18, fill=s.rg(x, y, rx, [(0, "#0c0808", 0.35), (1, "#0c0808", 0)], squash=0.18))
    _floor_finish(s, 0.65)
    return s


def floor_6():
    """Library: cream and indigo marble checkerboard with a carpet runner edge."""
    s = Svg(W, FLOOR_H)
    s.rect(0, 0, W, FLOOR_H, fill="#1c1a2a")
    ys = _rows(7, 0.45)
    for j, i, xb0, pw in _courses(ys, 12, 2100):
        c = "#bcae92" if (i + j) % 2 == 0 else "#353a62"
        s.poly(_quad(xb0, xb0 + pw, ys[j], ys[j + 1]), fill=c)
    rnd = random.Random(26)
    for k in range(14):
        y = rnd.uniform(20, FLOOR_H)
        x = rnd.uniform(0, W)
        s.path("M%s %s q30 8 60 -2 t50 6" % (num(x), num(y)), stroke="#8a8090", sw=2, op=0.35)
    # oriental runner from the door outwards
    rq = _quad(340, 740, 0, FLOOR_H)
    s.poly(rq, fill="#6a2a2c")
    s.poly(_quad(365, 715, 0, FLOOR_H), fill="#7e3434")
    s.poly(_quad(400, 680, 0, FLOOR_H), fill="#5a2226")
    for y in (_rows(7, 0.45)[2:]):
        x = _fx(540, y)
        w2 = (_fx(680, y) - _fx(400, y)) / 2 * 0.5
        s.poly([(x, y - w2 * 0.35), (x + w2, y), (x, y + w2 * 0.35), (x - w2, y)], fill=P.BRASS, op=0.55)
    _floor_finish(s, 0.5)
    return s


FLOORS = [floor_1, floor_2, floor_3, floor_4, floor_5, floor_6]


# --- doors --------------------------------------------------------------------

DW, DH = 380, 640
LX0, LY0, LX1, LY1 = 40, 40, 340, 640      # the door leaf / opening


def _opening_path(arch):
    if arch:
        r = (LX1 - LX0) / 2
        return "M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s Z" % (
            LX0, LY1, LX0, LY0 + r, num(r), num(r), LX1, LY0 + r, LX1, LY1)
    return d_poly([(LX0, LY0), (LX1, LY0), (LX1, LY1), (LX0, LY1)])


def _frame(s, col, arch, stone=False):
    if arch:
        r = (DW) / 2
        outer = "M0 %s L0 %s A%s %s 0 0 1 %s %s L%s %s Z" % (DH, num(r), num(r), num(r), DW, num(r), DW, DH)
    else:
        outer = d_poly([(0, 0), (DW, 0), (DW, DH), (0, DH)])
    s.path(outer, fill=col)
    if stone:
        # voussoir / block joints
        for y in range(60, DH, 90):
            for (x, yy) in ((0, y), (340, y + 45)):
                if not arch or yy > DW / 2 + 10:      # joints only on the straight jambs
                    s.rect(x, yy, 40, 4, fill=P.SHADOW, op=0.35)
        if arch:
            for k in range(1, 8):
                a = 180 + k * 180 / 8
                x0, y0 = polar(DW / 2, DW / 2, DW / 2 - 40, a)
                x1, y1 = polar(DW / 2, DW / 2, DW / 2, a)
                s.line(x0, y0, x1, y1, stroke=P.SHADOW, sw=4, op=0.35)
    else:
        s.path(outer, stroke=light(col, 0.2), sw=6, fill="none", op=0.6)
        s.rect(12, 12 if not arch else DW / 2, 6, DH - 12, fill=P.SHADOW, op=0.2)
    s.path(_opening_path(arch), fill=P.SHADOW, tf="translate(0 -6) scale(1)")


def _light_opening(s, arch, tint=P.GLOW):
    """What the player sees through an open door: warm light and a corridor."""
    glow = s.rg(190, 380, 340, [(0, "#fffaf0"), (0.45, P.GLOW_PALE), (1, tint)])
    s.path(_opening_path(arch), fill=glow)
    # far corridor floor and a soft horizon
    s.poly([(LX0, LY1), (LX1, LY1), (250, 470), (130, 470)], fill=tint, op=0.45)
    s.poly([(150, 470), (230, 470), (230, 300), (150, 300)], fill="#ffffff", op=0.35)
    # door threshold
    s.rect(LX0, LY1 - 10, LX1 - LX0, 10, fill=dark(P.WOOD, 0.3))


def _swung_leaf(s, col, arch):
    """The open leaf seen edge-on at the hinge side."""
    top = LY0 + (60 if arch else 0)
    s.poly([(LX0, LY0 + (40 if arch else 0)), (LX0 + 70, top - 24), (LX0 + 70, LY1 + 8), (LX0, LY1)], fill=dark(col, 0.45))
    s.poly([(LX0 + 70, top - 24), (LX0 + 84, top - 20), (LX0 + 84, LY1 + 6), (LX0 + 70, LY1 + 8)], fill=dark(col, 0.2))
    s.circle(LX0 + 50, 370, 8, fill=P.BRASS)


def _open_door(s, frame_col, leaf_col, arch, tint=P.GLOW, stone=False):
    """An open door: its frame, the lit corridor beyond and the leaf swung back."""
    _frame(s, frame_col, arch, stone=stone)
    _light_opening(s, arch, tint=tint)
    _swung_leaf(s, leaf_col, arch)


def _leaf_shade(s, arch, op=0.22):
    """Light from the left across a closed leaf, darker toward the right."""
    s.path(_opening_path(arch), fill=s.lg(LX0, 0, LX1, 0, [(0, "#ffffff", 0.06), (1, P.SHADOW, op)]))


def _knob(s, x, y, col=P.BRASS):
    s.rect(x - 14, y - 40, 28, 90, fill=dark(col, 0.25), rx=12)
    s.rect(x - 10, y - 36, 20, 82, fill=col, rx=10)
    s.circle(x, y, 13, fill=light(col, 0.3))
    s.circle(x, y, 13, stroke=dark(col, 0.4), sw=3)
    s.circle(x - 4, y - 4, 4, fill="#ffffff", op=0.5)
    s.circle(x, y + 28, 5, fill=P.INK)
    s.rect(x - 2, y + 28, 4, 12, fill=P.INK)


def _panel_leaf(s, col, rows=((60, 200), (240, 140), (400, 200))):
    s.rect(LX0, LY0, LX1 - LX0, LY1 - LY0, fill=s.lg(LX0, 0, LX1, 0, [(0, light(col, 0.08)), (1, dark(col, 0.1))]))
    for (y, h) in rows:
        for x in (LX0 + 28, LX0 + 162):
            w = 110
            s.rect(x, LY0 + y, w, h, fill=dark(col, 0.18), rx=4)
            s.rect(x + 10, LY0 + y + 10, w - 20, h - 20, fill=light(col, 0.05), rx=3)
            s.rect(x + 10, LY0 + y + 10, w - 20, 6, fill=P.SHADOW, op=0.25)
            s.rect(x + 10, LY0 + y + h - 16, w - 20, 6, fill=light(col, 0.3), op=0.5)
    s.rect(LX1 - 8, LY0, 8, LY1 - LY0, fill=P.SHADOW, op=0.25)


def door_1(open_=False):
    s = Svg(DW, DH)
    if open_:
        _open_door(s, P.WOOD_DARK, P.WOOD_MID, False)
        return s
    _frame(s, P.WOOD_DARK, False)
    _panel_leaf(s, P.WOOD_MID)
    _knob(s, 300, 370)
    return s


def door_2(open_=False):
    s = Svg(DW, DH)
    frame = "#3c5a50"
    if open_:
        _open_door(s, frame, frame, False, tint="#d8e8b0")
        return s
    _frame(s, frame, False)
    s.rect(LX0, LY0, LX1 - LX0, LY1 - LY0, fill=frame)
    glass = s.lg(0, LY0, 0, LY1, [(0, "#a8d0c4"), (1, "#5e8c78")])
    for r in range(4):
        for c in range(2):
            x = LX0 + 24 + c * 134
            y = LY0 + 24 + r * 112
            s.rect(x, y, 118, 96, fill=glass, rx=3)
            s.poly([(x + 10, y + 90), (x + 34, y + 90), (x + 80, y + 6), (x + 56, y + 6)], fill="#ffffff", op=0.15)
    # leaves pressed against the glass from outside
    for (x, y, a) in ((90, 420, 20), (120, 450, -30), (250, 380, 40), (230, 120, -20)):
        s.ellipse(x, y, 26, 12, fill=P.MOSS, op=0.6, tf="rotate(%d %d %d)" % (a, x, y))
    s.rect(LX0, LY1 - 140, LX1 - LX0, 140, fill=dark(frame, 0.1))
    s.rect(LX0 + 20, LY1 - 120, LX1 - LX0 - 40, 100, fill=P.BRASS_DARK, op=0.6, rx=4)
    _knob(s, 300, 380, P.BRASS)
    return s


def door_3(open_=False):
    """Ship's hatch door with a porthole and riveted bands."""
    s = Svg(DW, DH)
    if open_:
        _open_door(s, "#3a2418", P.WOOD, True, tint="#e8c890")
        return s
    _frame(s, "#3a2418", True)
    s.path(_opening_path(True), fill=P.WOOD)
    for x in range(LX0, LX1, 50):
        s.rect(x, LY0, 3, LY1 - LY0, fill=P.SHADOW, op=0.35)
    for y in (220, 540):
        s.rect(LX0, y, LX1 - LX0, 26, fill=P.IRON)
        for x in range(LX0 + 16, LX1, 36):
            s.circle(x, y + 13, 4, fill=P.IRON_LIGHT)
    cx, cy, r = 190, 350, 54
    s.circle(cx, cy, r + 16, fill=P.BRASS_DARK)
    s.circle(cx, cy, r + 10, fill=P.BRASS)
    s.circle(cx, cy, r, fill=s.lg(0, cy - r, 0, cy + r, [(0, "#f8e0a8"), (1, "#c89858")]))
    s.path("M%s %s A%s %s 0 0 1 %s %s" % (num(cx - 34), num(cy + 10), 36, 36, num(cx + 8), num(cy - 34)),
           stroke="#ffffff", sw=6, op=0.3, lc="round")
    # lever handle
    s.rect(290, 430, 22, 22, fill=P.BRASS_DARK, rx=4)
    s.rect(250, 436, 60, 10, fill=P.BRASS, rx=5)
    _leaf_shade(s, True, op=0.2)
    return s


def door_4(open_=False):
    """Clock tower: arched plank door in a stone frame with strap hinges."""
    s = Svg(DW, DH)
    if open_:
        _open_door(s, "#5c5a72", "#5a3a26", True, stone=True)
        return s
    _frame(s, "#5c5a72", True, stone=True)
    s.path(_opening_path(True), fill="#5a3a26")
    for x in range(LX0 + 50, LX1, 50):
        s.rect(x, LY0, 4, LY1 - LY0, fill=P.SHADOW, op=0.4)
    for y in (230, 500):
        s.path("M%s %s L%s %s L%s %s" % (LX0, y, 300, y, 300, y), stroke=P.IRON, sw=22, lc="round")
        s.path("M%s %s q40 -30 80 0" % (250, y), stroke=P.IRON, sw=10, lc="round")
        for x in range(LX0 + 20, 300, 40):
            s.circle(x, y, 4, fill=P.IRON_LIGHT)
    # ring pull
    s.circle(290, 370, 14, fill=P.IRON)
    s.circle(290, 400, 26, stroke=P.IRON, sw=8)
    s.circle(288, 398, 26, stroke=P.IRON_LIGHT, sw=2, op=0.6)
    _leaf_shade(s, True, op=0.25)
    return s


def door_5(open_=False):
    """Cellar: heavy planks, iron studs and a Z brace."""
    s = Svg(DW, DH)
    if open_:
        _open_door(s, "#4e4440", "#4a3020", False, tint="#e0b070", stone=True)
        return s
    _frame(s, "#4e4440", False, stone=True)
    s.rect(LX0, LY0, LX1 - LX0, LY1 - LY0, fill="#4a3020")
    rnd = random.Random(55)
    for i, x in enumerate(range(LX0, LX1, 60)):
        s.rect(x + 2, LY0, 56, LY1 - LY0, fill=mix("#4a3020", "#5e3e28", rnd.random()))
        s.rect(x, LY0, 3, LY1 - LY0, fill=P.SHADOW, op=0.5)
    for y in (110, 560):
        s.rect(LX0, y, LX1 - LX0, 34, fill="#3a2618")
        s.rect(LX0, y, LX1 - LX0, 6, fill="#ffffff", op=0.06)
    s.poly([(LX0, 540), (LX0 + 40, 560), (LX1, 160), (LX1 - 40, 140)], fill="#3a2618")
    for (x, y) in ((60, 127), (320, 127), (60, 577), (320, 577), (190, 127), (190, 577)):
        s.circle(x, y, 8, fill=P.IRON)
        s.circle(x - 2, y - 2, 3, fill=P.IRON_LIGHT)
    # small barred grate
    s.rect(140, 230, 100, 70, fill="#1a1210", rx=6)
    for x in range(156, 240, 22):
        s.rect(x, 230, 6, 70, fill=P.IRON)
    s.rect(280, 330, 36, 70, fill=P.IRON, rx=6)
    s.circle(298, 350, 8, fill="#1a1210")
    s.rect(294, 350, 8, 22, fill="#1a1210")
    return s


def door_6(open_=False):
    """Library: indigo-painted panelled door with brass mouldings and a fanlight."""
    s = Svg(DW, DH)
    col = "#2e3358"
    if open_:
        _open_door(s, P.CREAM_DARK, col, False)
        return s
    _frame(s, P.CREAM_DARK, False)
    _panel_leaf(s, col, rows=((40, 250), (310, 60), (390, 180)))
    for (y, h) in ((40, 250), (390, 180)):
        for x in (LX0 + 28, LX0 + 162):
            s.rect(x + 4, LY0 + y + 4, 102, h - 8, stroke=P.BRASS, sw=3, op=0.8, rx=3)
    _knob(s, 300, 370, P.BRASS)
    return s


DOORS = [door_1, door_2, door_3, door_4, door_5, door_6]


# --- plinths --------------------------------------------------------------------

PW, PH = 460, 260
TOP = 24                  # the surface line things stand on


def _slab(s, col, y0=0, h=40, inset=0):
    s.rect(inset, y0, PW - 2 * inset, TOP, fill=light(col, 0.18), rx=4)
    s.rect(inset, y0 + TOP, PW - 2 * inset, h - TOP, fill=col)
    s.rect(inset, y0 + h, PW - 2 * inset, 10, fill=P.SHADOW, op=0.3)
    s.rect(inset + 8, y0 + 4, PW - 2 * inset - 16, 4, fill="#ffffff", op=0.12)


def _floor_shadow(s, x0, x1):
    s.ellipse((x0 + x1) / 2, PH - 6, (x1 - x0) / 2, 8, fill=P.SHADOW, op=0.35)


def plinth_1():
    """Study: writing desk."""
    s = Svg(PW, PH)
    _floor_shadow(s, 20, 440)
    col = P.WOOD
    for x in (34, 400):
        s.rect(x, 40, 26, 210, fill=dark(col, 0.1))
        s.rect(x + 18, 40, 8, 210, fill=P.SHADOW, op=0.3)
        s.rect(x - 4, 236, 34, 14, fill=dark(col, 0.3), rx=4)
    s.rect(24, 40, 412, 70, fill=dark(col, 0.05))
    s.rect(24, 110, 412, 10, fill=P.SHADOW, op=0.3)
    for x in (44, 244):
        s.rect(x, 54, 172, 42, fill=light(col, 0.08), rx=3)
        s.rect(x, 90, 172, 6, fill=P.SHADOW, op=0.2)
        s.rect(x + 70, 70, 32, 8, fill=P.BRASS, rx=4)
    s.rect(60, 190, 340, 14, fill=dark(col, 0.15))
    _slab(s, P.WOOD_DARK, 0, 42)
    return s


def plinth_2():
    """Greenhouse: slatted potting bench with a sack on the shelf."""
    s = Svg(PW, PH)
    _floor_shadow(s, 20, 440)
    col = "#6e8062"
    for x in (30, 406):
        s.rect(x, 30, 24, 224, fill=dark(col, 0.15))
        s.rect(x + 16, 30, 8, 224, fill=P.SHADOW, op=0.3)
    s.rect(30, 180, 400, 18, fill=dark(col, 0.1))
    s.rect(30, 198, 400, 8, fill=P.SHADOW, op=0.3)
    # burlap sack on the lower shelf
    s.path("M120 180 Q110 130 150 120 L230 118 Q262 130 250 180 Z", fill="#b59a6a")
    s.path("M150 122 Q190 108 230 120", stroke="#8a7048", sw=5)
    s.path("M140 150 Q190 160 240 150", stroke="#8a7048", sw=3, op=0.6)
    s.rect(0, 0, PW, TOP, fill=light(col, 0.2), rx=3)
    for x in range(6, PW, 46):
        s.rect(x, 0, 40, TOP, fill=light(col, 0.28), rx=3)
    s.rect(0, TOP, PW, 16, fill=col)
    s.rect(0, TOP + 16, PW, 8, fill=P.SHADOW, op=0.3)
    return s


def plinth_3():
    """Ship's cabin: sea chest-like cabinet with brass corners."""
    s = Svg(PW, PH)
    _floor_shadow(s, 10, 450)
    col = "#5e3a24"
    s.rect(14, 30, 432, 222, fill=col, rx=6)
    for y in (30, 104, 178):
        s.rect(14, y + 70, 432, 4, fill=P.SHADOW, op=0.4)
    s.rect(14, 30, 432, 222, fill=s.lg(14, 0, 446, 0, [(0, "#ffffff", 0.05), (1, P.SHADOW, 0.2)]), rx=6)
    for (x, y) in ((14, 30), (406, 30), (14, 212), (406, 212)):
        s.rect(x, y, 40, 40, fill=P.BRASS, rx=4)
        s.circle(x + 20, y + 20, 5, fill=P.BRASS_DARK)
    # rope handle
    s.path("M190 140 Q230 176 270 140", stroke=P.CREAM_DARK, sw=10, lc="round")
    s.circle(190, 140, 8, fill=P.BRASS_DARK)
    s.circle(270, 140, 8, fill=P.BRASS_DARK)
    _slab(s, dark(col, 0.2), 0, 40)
    return s


def plinth_4():
    """Clock tower: stone ledge on two carved corbels."""
    s = Svg(PW, PH)
    _floor_shadow(s, 30, 430)
    stone = "#6a6884"
    for x in (50, 320):
        s.rect(x, 40, 90, 214, fill=dark(stone, 0.1))
        s.rect(x + 70, 40, 20, 214, fill=P.SHADOW, op=0.25)
        s.rect(x - 10, 226, 110, 28, fill=dark(stone, 0.2), rx=3)
        for y in (90, 150):
            s.rect(x, y, 90, 4, fill=P.SHADOW, op=0.3)
    # brass gear housing between the supports
    s.rect(150, 90, 160, 110, fill=P.IRON, rx=6)
    s.poly(gear_points(200, 145, 36, 28, 10), fill=P.BRASS)
    s.circle(200, 145, 10, fill=P.BRASS_DARK)
    s.poly(gear_points(262, 128, 24, 18, 8, rot=10), fill=P.BRASS_LIGHT)
    s.circle(262, 128, 6, fill=P.BRASS_DARK)
    _slab(s, stone, 0, 44)
    s.rect(0, 38, PW, 6, fill=P.BRASS, op=0.6)
    return s


def plinth_5():
    """Cellar: a plank laid over two barrels."""
    s = Svg(PW, PH)
    _floor_shadow(s, 20, 440)
    for cx in (110, 350):
        s.path("M%s 44 Q%s 150 %s 256 L%s 256 Q%s 150 %s 44 Z" % (
            cx - 80, cx - 100, cx - 80, cx + 80, cx + 100, cx + 80), fill="#6e4a30")
        for k in range(-3, 4):
            x = cx + k * 24
            s.path("M%s 44 Q%s 150 %s 256" % (num(x), num(cx + k * 30), num(x)), stroke=P.SHADOW, sw=2, op=0.35)
        for y in (80, 220):
            s.path("M%s %s Q%s %s %s %s" % (cx - 90, y, cx, y + 8, cx + 90, y), stroke=P.IRON, sw=12)
        s.path("M%s 44 Q%s 150 %s 256 L%s 256 Q%s 150 %s 44 Z" % (
            cx - 80, cx - 100, cx - 80, cx + 80, cx + 100, cx + 80),
            fill=s.lg(cx - 100, 0, cx + 100, 0, [(0, "#ffffff", 0.08), (0.5, "#ffffff", 0), (1, P.SHADOW, 0.35)]))
    col = "#7e5a3a"
    s.rect(0, 0, PW, TOP, fill=light(col, 0.15), rx=3)
    s.rect(0, TOP, PW, 20, fill=col)
    s.rect(0, TOP + 20, PW, 8, fill=P.SHADOW, op=0.35)
    for x in (150, 310):
        s.rect(x, 2, 3, TOP - 4, fill=P.SHADOW, op=0.3)
    for x in (24, 436):
        s.circle(x, TOP + 10, 4, fill=P.IRON)
    return s


def plinth_6():
    """Library: marble-topped cabinet with carved doors and curved feet."""
    s = Svg(PW, PH)
    _floor_shadow(s, 20, 440)
    col = "#4a2a3c"
    s.rect(24, 40, 412, 190, fill=col)
    for x in (44, 240):
        s.rect(x, 58, 176, 154, fill=dark(col, 0.15), rx=4)
        s.rect(x + 12, 70, 152, 130, fill=light(col, 0.06), rx=3)
        s.rect(x + 12, 70, 152, 130, stroke=P.BRASS, sw=3, op=0.7, rx=3)
        s.ellipse(x + 88, 135, 30, 20, stroke=P.BRASS, sw=3, op=0.55)
    s.circle(214, 140, 7, fill=P.BRASS)
    s.circle(246, 140, 7, fill=P.BRASS)
    s.rect(24, 40, 412, 190, fill=s.lg(24, 0, 436, 0, [(0, "#ffffff", 0.05), (1, P.SHADOW, 0.22)]))
    for x in (44, 416):
        s.path("M%s 230 q0 20 %s 26 l6 0 q-6 -10 -6 -26 Z" % (x - 20, 10 if x < 200 else -10), fill=P.BRASS_DARK)
    s.rect(24, 226, 412, 10, fill=dark(col, 0.3))
    marble = s.lg(0, 0, PW, 0, [(0, "#e6dccb"), (0.5, "#f2ead8"), (1, "#cfc3ae")])
    s.rect(4, 0, PW - 8, TOP, fill=marble, rx=4)
    s.rect(4, TOP, PW - 8, 18, fill="#b8ab94")
    s.path("M40 8 q60 10 120 2 t140 6", stroke="#a89a84", sw=2, op=0.6)
    s.rect(4, TOP + 18, PW - 8, 8, fill=P.SHADOW, op=0.3)
    return s


PLINTHS = [plinth_1, plinth_2, plinth_3, plinth_4, plinth_5, plinth_6]


def all_sprites():
    out = {}
    for i, f in enumerate(WALLS, 1):
        out["Background/Walls/wall_%d" % i] = f()
    for i, f in enumerate(FLOORS, 1):
        out["Background/Floors/floor_%d" % i] = f()
    for i, f in enumerate(DOORS, 1):
        out["Background/Doors/door_%d" % i] = f(False)
        out["Background/Doors/door_%d_open" % i] = f(True)
    for i, f in enumerate(PLINTHS, 1):
        out["Background/Plinths/plinth_%d" % i] = f()
    return out
