"""User-interface sprites: panels, buttons, toggles, icons, the logo and the
advert stand-ins. Surfaces that carry labels are dark and calm so cream text
(#efe2c4) reads well on them."""

import math
import random

from .svg import Svg, num, polar, gear_points, star_points, arc_path
from . import palette as P
from .palette import mix, dark, light
from .kit import OL, OL_THIN, keyhole_shape

FACE = "#1f4a50"          # the teal face of buttons and panels
FACE_DARK = "#163438"
RIM = P.BRASS
GLYPH = P.CREAM


def _plaque(s, x, y, w, h, r, face=FACE, rim=RIM):
    """A brass-rimmed raised plaque: shadow, rim, bevel, face."""
    s.rect(x, y + 8, w, h - 4, fill=P.SHADOW, op=0.35, rx=r)
    s.rect(x, y, w, h - 8, fill=dark(rim, 0.25), rx=r)
    s.rect(x, y, w, h - 12, fill=s.lg(0, y, 0, y + h, [(0, light(rim, 0.3)), (1, rim)]), rx=r)
    inset = 10
    s.rect(x + inset, y + inset, w - 2 * inset, h - 12 - 2 * inset,
           fill=s.lg(0, y + inset, 0, y + h - 12 - inset, [(0, light(face, 0.1)), (1, dark(face, 0.2))]),
           rx=max(r - inset, 2))
    s.rect(x + inset + 6, y + inset + 4, w - 2 * inset - 12, 6, fill="#ffffff", op=0.1, rx=3)


def button_wide():
    s = Svg(560, 150)
    _plaque(s, 4, 8, 552, 140, 46)
    for x in (40, 520):
        s.circle(x, 74, 7, fill=light(RIM, 0.2), stroke=dark(RIM, 0.4), sw=2)
    return s


def button_round():
    s = Svg(150, 150)
    s.circle(75, 81, 70, fill=P.SHADOW, op=0.35)
    s.circle(75, 73, 70, fill=dark(RIM, 0.25))
    s.circle(75, 71, 68, fill=s.lg(0, 3, 0, 139, [(0, light(RIM, 0.3)), (1, RIM)]))
    s.circle(75, 71, 57, fill=s.lg(0, 14, 0, 128, [(0, light(FACE, 0.1)), (1, dark(FACE, 0.2))]))
    s.path(arc_path(75, 71, 48, 200, 280), stroke="#ffffff", sw=6, op=0.12, lc="round")
    return s


def _icon_base(s):
    s.circle(55, 59, 50, fill=P.SHADOW, op=0.35)
    s.circle(55, 54, 50, fill=dark(RIM, 0.25))
    s.circle(55, 52, 49, fill=s.lg(0, 3, 0, 101, [(0, light(RIM, 0.3)), (1, RIM)]))
    s.circle(55, 52, 40, fill=s.lg(0, 12, 0, 92, [(0, light(FACE, 0.1)), (1, dark(FACE, 0.2))]))
    s.path(arc_path(55, 52, 33, 200, 280), stroke="#ffffff", sw=4, op=0.12, lc="round")


def icon_pause():
    s = Svg(110, 110)
    _icon_base(s)
    s.rect(38, 34, 12, 36, fill=GLYPH, rx=3)
    s.rect(60, 34, 12, 36, fill=GLYPH, rx=3)
    return s


def icon_hint():
    s = Svg(110, 110)
    _icon_base(s)
    s.path("M45 66 L65 66 L66 60 Q76 54 76 42 Q76 26 55 26 Q34 26 34 42 Q34 54 44 60 Z", fill=GLYPH)
    s.rect(45, 68, 20, 5, fill=GLYPH, rx=2)
    s.rect(47, 75, 16, 5, fill=GLYPH, rx=2)
    s.path("M48 58 L50 44 L55 50 L60 44 L62 58", stroke=FACE, sw=3, lj="round")
    return s


def icon_back():
    s = Svg(110, 110)
    _icon_base(s)
    s.path("M30 52 L52 32 L52 44 L78 44 L78 60 L52 60 L52 72 Z", fill=GLYPH, lj="round", stroke=GLYPH, sw=3)
    return s


def _speaker(s):
    s.path("M28 44 L38 44 L52 32 L52 72 L38 60 L28 60 Z", fill=GLYPH, stroke=GLYPH, sw=3, lj="round")


def icon_sound_on():
    s = Svg(110, 110)
    _icon_base(s)
    _speaker(s)
    s.path(arc_path(52, 52, 12, -50, 50), stroke=GLYPH, sw=5, lc="round")
    s.path(arc_path(52, 52, 24, -50, 50), stroke=GLYPH, sw=5, lc="round")
    return s


def icon_sound_off():
    s = Svg(110, 110)
    _icon_base(s)
    _speaker(s)
    s.line(62, 42, 80, 62, stroke=P.RED_LIGHT, sw=6, lc="round")
    s.line(80, 42, 62, 62, stroke=P.RED_LIGHT, sw=6, lc="round")
    return s


def _note(s):
    s.ellipse(42, 70, 10, 8, fill=GLYPH, tf="rotate(-20 42 70)")
    s.ellipse(70, 64, 10, 8, fill=GLYPH, tf="rotate(-20 70 64)")
    s.rect(48, 32, 5, 38, fill=GLYPH)
    s.rect(76, 26, 5, 38, fill=GLYPH)
    s.poly([(48, 32), (81, 24), (81, 34), (48, 42)], fill=GLYPH)


def icon_music_on():
    s = Svg(110, 110)
    _icon_base(s)
    _note(s)
    return s


def icon_music_off():
    s = Svg(110, 110)
    _icon_base(s)
    _note(s)
    s.line(30, 26, 82, 80, stroke=FACE, sw=12, lc="round")
    s.line(30, 26, 82, 80, stroke=P.RED_LIGHT, sw=6, lc="round")
    return s


def toggle(on):
    s = Svg(200, 100)
    s.rect(6, 16, 188, 76, fill=P.SHADOW, op=0.35, rx=38)
    s.rect(6, 10, 188, 76, fill=RIM, rx=38)
    track = P.GREEN if on else "#3a3440"
    s.rect(14, 18, 172, 60, fill=s.lg(0, 18, 0, 78, [(0, dark(track, 0.3)), (1, light(track, 0.1))]), rx=30)
    if on:
        s.rect(40, 42, 34, 10, fill=GLYPH, op=0.85, rx=5)
        s.rect(52, 30, 10, 34, fill=GLYPH, op=0.85, rx=5)
    else:
        s.rect(118, 42, 40, 10, fill=GLYPH, op=0.5, rx=5)
    kx = 144 if on else 56
    s.circle(kx, 52, 34, fill=P.SHADOW, op=0.3)
    s.circle(kx, 48, 32, fill=s.lg(0, 16, 0, 80, [(0, light(P.CREAM, 0.4)), (1, P.CREAM_DARK)]))
    s.circle(kx, 48, 32, stroke=dark(RIM, 0.3), sw=3)
    s.circle(kx, 48, 12, fill=RIM, op=0.7)
    return s


def cell_frame():
    s = Svg(160, 160)
    s.rect(4, 10, 152, 146, fill=P.SHADOW, op=0.35, rx=22)
    s.rect(4, 4, 152, 148, fill=dark(P.WOOD, 0.2), rx=22)
    s.rect(8, 8, 144, 140, fill=s.lg(0, 8, 0, 148, [(0, light(P.WOOD, 0.15)), (1, P.WOOD)]), rx=19)
    s.rect(18, 18, 124, 120, fill=s.lg(0, 18, 0, 138, [(0, "#1a2c30"), (1, "#24403f")]), rx=12)
    s.rect(18, 18, 124, 10, fill=P.SHADOW, op=0.35, rx=6)
    s.rect(18, 18, 124, 120, stroke=dark(RIM, 0.2), sw=3, rx=12)
    for (x, y) in ((14, 14), (146, 14), (14, 142), (146, 142)):
        s.circle(x, y, 4, fill=RIM)
    return s


def cell_selected():
    """A glowing brass ring that sits over a cell; its centre stays clear."""
    s = Svg(160, 160)
    s.rect(6, 6, 148, 148, stroke=P.GLOW, sw=12, op=0.35, rx=22)
    s.rect(10, 10, 140, 140, stroke=P.BRASS_LIGHT, sw=6, rx=18)
    s.rect(10, 10, 140, 140, stroke="#fff6d8", sw=2, rx=18)
    for (x, y, a) in ((4, 4, 0), (156, 4, 90), (156, 156, 180), (4, 156, 270)):
        with s.g(tf="rotate(%d %d %d)" % (a, x, y)):
            s.path("M%d %d L%d %d L%d %d" % (x, y + 34, x, y, x + 34, y), stroke=P.GLOW_PALE, sw=8, lc="round", lj="round")
    return s


def level_button():
    s = Svg(180, 180)
    _plaque(s, 6, 6, 168, 170, 30)
    for (x, y) in ((26, 26), (154, 26), (26, 146), (154, 146)):
        s.circle(x, y, 5, fill=light(RIM, 0.2), stroke=dark(RIM, 0.4), sw=2)
    return s


def level_locked():
    """Overlay for a locked level button: a dark veil and a padlock."""
    s = Svg(180, 180)
    s.rect(6, 6, 168, 158, fill="#0c0a10", op=0.55, rx=30)
    d = "M66 92 L66 70 Q66 44 90 44 Q114 44 114 70 L114 92"
    s.path(d, stroke=P.INK, sw=18, lc="round")
    s.path(d, stroke=P.SILVER, sw=10, lc="round")
    s.rect(52, 84, 76, 64, fill=P.BRASS, rx=10, **OL)
    s.rect(58, 90, 64, 8, fill="#ffffff", op=0.25, rx=4)
    keyhole_shape(s, 90, 108, 11)
    return s


def panel():
    s = Svg(900, 1100)
    s.rect(0, 16, 900, 1084, fill=P.SHADOW, op=0.4, rx=48)
    s.rect(0, 0, 900, 1084, fill=dark(P.WOOD, 0.3), rx=48)
    s.rect(8, 8, 884, 1068, fill=s.lg(0, 8, 0, 1076, [(0, light(P.WOOD, 0.1)), (1, dark(P.WOOD, 0.1))]), rx=42)
    s.rect(40, 40, 820, 1004, fill=RIM, rx=26)
    s.rect(48, 48, 804, 988, fill=s.lg(0, 48, 0, 1036, [(0, "#24525a"), (0.5, FACE), (1, FACE_DARK)]), rx=20)
    # faint lattice on the face
    for k in range(-8, 16):
        x = 48 + k * 90
        s.line(x, 60, x + 500, 560, stroke="#ffffff", sw=2, op=0.035)
        s.line(x + 500, 60, x, 560, stroke="#ffffff", sw=2, op=0.035)
    s.rect(48, 48, 804, 1036 - 48, fill=s.rg(450, 500, 620, [(0, P.SHADOW, 0), (0.7, P.SHADOW, 0), (1, P.SHADOW, 0.35)]), rx=20)
    s.rect(60, 56, 780, 10, fill="#ffffff", op=0.08, rx=5)
    for (x, y) in ((40, 40), (860, 40), (40, 1044), (860, 1044)):
        s.circle(x, y, 26, fill=RIM, **OL_THIN)
        s.circle(x, y, 14, fill=light(RIM, 0.3))
        s.circle(x, y, 6, fill=dark(RIM, 0.4))
    return s


def _vault(s, cx, cy, R, face_top="#2e6a70", face_bot=FACE_DARK):
    """A round vault door: riveted steel ring, teal face, brass hand wheel, keyhole."""
    k = R / 176.0
    s.circle(cx, cy + 10 * k, R + 2 * k, fill=P.SHADOW, op=0.4)
    s.circle(cx, cy, R, fill=dark(P.IRON, 0.2), stroke=P.INK, sw=4 * k)
    s.circle(cx, cy, 164 * k, fill=s.lg(0, cy - 164 * k, 0, cy + 164 * k, [(0, P.SILVER), (1, P.SILVER_DARK)]))
    for i in range(16):
        x, y = polar(cx, cy, 150 * k, i * 22.5)
        s.circle(x, y, 7 * k, fill=P.SILVER_LIGHT, stroke=P.INK, sw=2 * k)
    s.circle(cx, cy, 132 * k, fill=s.lg(0, cy - 132 * k, 0, cy + 132 * k, [(0, face_top), (1, face_bot)]),
             stroke=P.INK, sw=3 * k)
    for i in range(6):
        x, y = polar(cx, cy, 104 * k, i * 60 + 30)
        s.line(cx, cy, x, y, stroke=P.INK, sw=18 * k, lc="round")
        s.line(cx, cy, x, y, stroke=P.BRASS, sw=10 * k, lc="round")
        s.circle(x, y, 14 * k, fill=P.BRASS_LIGHT, stroke=P.INK, sw=3 * k)
    s.circle(cx, cy, 104 * k, stroke=P.INK, sw=16 * k)
    s.circle(cx, cy, 104 * k, stroke=P.BRASS, sw=8 * k)
    s.circle(cx, cy, 56 * k, fill=P.BRASS, stroke=P.INK, sw=4 * k)
    s.circle(cx, cy, 44 * k, fill=P.BRASS_LIGHT)
    keyhole_shape(s, cx, cy - 10 * k, 36 * k)
    s.path(arc_path(cx, cy, 150 * k, 200, 260), stroke="#ffffff", sw=8 * k, op=0.25, lc="round")


def logo():
    """Emblem: a round vault door with a keyhole, crossed keys and laurels behind."""
    s = Svg(900, 420)
    cx, cy = 450, 210
    # laurel branches curving up either side of the door
    for side in (-1, 1):
        s.path(arc_path(cx, cy, 206, 95, 215) if side < 0 else arc_path(cx, cy, 206, -35, 85),
               stroke=P.MOSS, sw=8, lc="round")
        for i in range(9):
            deg = (100 + i * 13) if side < 0 else (80 - i * 13)
            x, y = polar(cx, cy, 206, deg)
            tangent = deg + (90 if side < 0 else -90)
            for off in (-32, 32):
                lx, ly = polar(x, y, 20, tangent + off)
                s.ellipse(lx, ly, 22, 9, fill=P.SAGE if (i + (off > 0)) % 2 else P.LEAF,
                          tf="rotate(%s %s %s)" % (num(tangent + off), num(lx), num(ly)), **OL_THIN)
    # crossed keys behind the door: bows at opposite ends
    for ang, flip in ((-18, 1), (18, -1)):
        tf = "rotate(%d %d %d)" % (ang, cx, cy) + ("" if flip > 0 else " translate(900 0) scale(-1 1)")
        with s.g(tf=tf):
            s.rect(110, cy - 12, 660, 24, fill=P.BRASS, rx=8, **OL)
            s.rect(120, cy - 9, 640, 5, fill=P.BRASS_LIGHT, op=0.8)
            s.circle(92, cy, 40, fill=P.BRASS, **OL)
            s.circle(92, cy, 16, fill=P.INK)
            s.path("M730 %d L730 %d L752 %d L752 %d L772 %d L772 %d Z" % (cy + 12, cy + 50, cy + 50, cy + 32, cy + 32, cy + 12),
                   fill=P.BRASS, **OL_THIN)
    _vault(s, cx, cy, 176)
    for (x, y, r) in ((200, 60, 12), (700, 60, 12), (150, 350, 8), (750, 350, 8)):
        s.poly(star_points(x, y, r * 2, r * 0.7, 4, rot=-90), fill=P.GLOW_PALE)
    return s


def app_icon():
    """The program's icon: the logo's vault door on a teal tile with a brass rim."""
    s = Svg(512, 512)
    s.rect(16, 24, 480, 480, fill=P.SHADOW, op=0.35, rx=96)
    s.rect(16, 16, 480, 480, fill=s.lg(0, 16, 0, 496, [(0, light(RIM, 0.3)), (1, dark(RIM, 0.2))]), rx=96)
    s.rect(34, 34, 444, 444, fill=s.lg(0, 34, 0, 478, [(0, P.TEAL_LIGHT), (1, P.TEAL_DEEP)]), rx=80)
    _vault(s, 256, 256, 196)
    return s


def menu_background():
    """The title screen: a dim study with a great vault door, lamp light from above.
    The middle band (y 700..1500) stays calm for the menu buttons."""
    s = Svg(1080, 1920)
    s.rect(0, 0, 1080, 1920, fill=s.lg(0, 0, 0, 1920, [(0, P.TEAL_DEEP), (0.45, P.TEAL), (1, P.TEAL_DEEP)]))
    step = 120
    col = light(P.TEAL, 0.18)
    for i in range(-16, 10):
        x = i * step
        s.line(x, 0, x + 1500, 1500, stroke=col, sw=3, op=0.25)
        s.line(x + 1500, 0, x, 1500, stroke=col, sw=3, op=0.25)
    # the vault door, set into the wall behind the menu
    s.circle(540, 1060, 470, fill=dark(P.TEAL_DEEP, 0.3))
    _vault(s, 540, 1060, 430, face_top="#24545a", face_bot="#143034")
    s.circle(540, 1060, 470, fill=P.SHADOW, op=0.55)
    # wainscot and floor
    s.rect(0, 1560, 1080, 360, fill=P.WOOD_DARK)
    s.rect(0, 1552, 1080, 16, fill=P.WOOD_MID)
    for x in range(40, 1080, 260):
        s.rect(x, 1600, 220, 220, fill=dark(P.WOOD_DARK, 0.15), rx=6)
    s.rect(0, 1840, 1080, 80, fill=dark(P.WOOD_DARK, 0.35))
    # warm lamp light from above, dust in the beam
    s.rect(0, 0, 1080, 1920, fill=s.rg(540, 420, 1000, [(0, P.GLOW, 0.28), (0.5, P.GLOW, 0.08), (1, P.GLOW, 0)]))
    rnd = random.Random(9)
    for k in range(40):
        x, y = rnd.uniform(100, 980), rnd.uniform(160, 1400)
        s.circle(x, y, rnd.uniform(2, 5), fill=P.GLOW_PALE, op=rnd.uniform(0.1, 0.35))
    s.rect(0, 0, 1080, 1920, fill=s.rg(540, 900, 1200, [(0, P.SHADOW, 0), (0.6, P.SHADOW, 0), (1, P.SHADOW, 0.55)]))
    return s


def progress_bar_back():
    s = Svg(800, 40)
    s.rect(0, 0, 800, 40, fill=dark(RIM, 0.3), rx=20)
    s.rect(4, 4, 792, 32, fill="#141c20", rx=16)
    s.rect(8, 6, 784, 8, fill=P.SHADOW, op=0.5, rx=4)
    return s


def progress_bar_fill():
    s = Svg(800, 40)
    s.rect(4, 4, 792, 32, fill=s.lg(0, 4, 0, 36, [(0, "#ffe6a0"), (0.5, "#e8b050"), (1, "#b87a2a")]), rx=16)
    s.rect(16, 8, 768, 6, fill="#ffffff", op=0.45, rx=3)
    return s


def banner_ad():
    """A generic, deliberately loud advert strip (no text)."""
    s = Svg(1080, 150)
    s.rect(0, 0, 1080, 150, fill=s.lg(0, 0, 1080, 0, [(0, "#ff6a3d"), (0.5, "#ff3d7f"), (1, "#7a3dff")]))
    for k in range(12):
        x = k * 110 - 40
        s.poly([(x, 150), (x + 60, 0), (x + 100, 0), (x + 40, 150)], fill="#ffffff", op=0.07)
    s.rect(24, 21, 108, 108, fill="#ffffff", rx=24)
    s.circle(78, 75, 36, fill=s.lg(0, 39, 0, 111, [(0, "#ffd23d"), (1, "#ff8a00")]))
    s.poly(star_points(78, 75, 28, 12, 5), fill="#ffffff")
    for k in range(3):
        s.rect(160, 40 + k * 28, 420 - k * 100, 16, fill="#ffffff", op=0.85 - k * 0.2, rx=8)
    for k in range(5):
        s.poly(star_points(620 + k * 36, 75, 14, 6, 5), fill="#ffe23d")
    s.rect(830, 35, 220, 80, fill="#ffffff", rx=40)
    s.poly([(920, 55), (920, 95), (958, 75)], fill="#ff3d7f")
    return s


def ad_fullscreen():
    """A generic full-screen advert stand-in (no text)."""
    s = Svg(1080, 1920)
    s.rect(0, 0, 1080, 1920, fill=s.lg(0, 0, 0, 1920, [(0, "#3d1aff"), (0.5, "#b02aff"), (1, "#ff3d7f")]))
    cx, cy = 540, 800
    for k in range(24):
        a0, a1 = k * 15, k * 15 + 7.5
        p0 = polar(cx, cy, 1400, a0)
        p1 = polar(cx, cy, 1400, a1)
        s.poly([(cx, cy), p0, p1], fill="#ffffff", op=0.06)
    s.circle(cx, cy, 360, fill=s.rg(cx, cy, 360, [(0, "#ffffff", 0.5), (1, "#ffffff", 0)]))
    # a big shiny "product": a rounded app tile with a gem
    s.rect(cx - 230, cy - 230, 460, 460, fill=P.SHADOW, op=0.25, rx=90, tf="translate(0 24)")
    s.rect(cx - 230, cy - 230, 460, 460, fill=s.lg(0, cy - 230, 0, cy + 230, [(0, "#ffe23d"), (1, "#ff8a00")]), rx=90)
    s.poly([(cx - 150, cy - 40), (cx - 80, cy - 130), (cx + 80, cy - 130), (cx + 150, cy - 40), (cx, cy + 160)], fill="#2ad4ff")
    s.poly([(cx - 80, cy - 130), (cx + 80, cy - 130), (cx + 40, cy - 40), (cx - 40, cy - 40)], fill="#a8f0ff")
    s.poly([(cx - 150, cy - 40), (cx - 40, cy - 40), (cx, cy + 160)], fill="#5ae0ff")
    s.poly([(cx + 150, cy - 40), (cx + 40, cy - 40), (cx, cy + 160)], fill="#1a9ad8")
    rnd = random.Random(12)
    cols = ("#ffe23d", "#ffffff", "#2ad4ff", "#ff6a3d", "#7dff6a")
    for k in range(50):
        x, y = rnd.uniform(0, 1080), rnd.uniform(100, 1800)
        if abs(x - cx) < 300 and abs(y - cy) < 300:
            continue
        w = rnd.uniform(10, 26)
        s.rect(x, y, w, w * 0.5, fill=rnd.choice(cols), tf="rotate(%d %s %s)" % (rnd.randint(0, 180), num(x), num(y)))
    for k in range(5):
        s.poly(star_points(300 + k * 120, 1220, 44, 18, 5), fill="#ffe23d", stroke="#ffffff", sw=4)
    for k in range(2):
        s.rect(200 + k * 80, 1340 + k * 60, 680 - k * 160, 30, fill="#ffffff", op=0.8 - k * 0.25, rx=15)
    s.rect(240, 1520, 600, 150, fill=P.SHADOW, op=0.25, rx=75, tf="translate(0 12)")
    s.rect(240, 1520, 600, 150, fill=s.lg(0, 1520, 0, 1670, [(0, "#7dff6a"), (1, "#1ab84a")]), rx=75)
    s.poly([(505, 1555), (505, 1635), (580, 1595)], fill="#ffffff")
    return s


def icon_close():
    s = Svg(110, 110)
    _icon_base(s)
    s.path("M38 35 L72 69 M72 35 L38 69", stroke=GLYPH, sw=10, lc="round")
    return s


def icon_video():
    s = Svg(110, 110)
    _icon_base(s)
    s.path("M44 32 L76 52 L44 72 Z", fill=GLYPH, stroke=GLYPH, sw=5, lj="round")
    return s


def arrow(left):
    """A brass-rimmed round button face with a chevron, for stepping through a list."""
    s = Svg(110, 110)
    _icon_base(s)
    if left:
        s.path("M64 32 L42 52 L64 72", stroke=GLYPH, sw=10, lc="round", lj="round")
    else:
        s.path("M46 32 L68 52 L46 72", stroke=GLYPH, sw=10, lc="round", lj="round")
    return s


def fade():
    s = Svg(16, 16)
    s.rect(0, 0, 16, 16, fill="#000000")
    return s


def keypad_panel():
    """The keypad's casing: the wooden frame and brass rim of the panel, taller."""
    w, h = 900, 1300
    s = Svg(w, h)
    s.rect(0, 16, w, h - 16, fill=P.SHADOW, op=0.4, rx=48)
    s.rect(0, 0, w, h - 16, fill=dark(P.WOOD, 0.3), rx=48)
    s.rect(8, 8, w - 16, h - 32, fill=s.lg(0, 8, 0, h - 24, [(0, light(P.WOOD, 0.1)), (1, dark(P.WOOD, 0.1))]), rx=42)
    s.rect(40, 40, w - 80, h - 96, fill=RIM, rx=26)
    s.rect(48, 48, w - 96, h - 112, fill=s.lg(0, 48, 0, h - 64, [(0, "#24525a"), (0.5, FACE), (1, FACE_DARK)]), rx=20)
    s.rect(48, 48, w - 96, h - 112, fill=s.rg(450, 600, 760, [(0, P.SHADOW, 0), (0.7, P.SHADOW, 0), (1, P.SHADOW, 0.35)]), rx=20)
    s.rect(60, 56, w - 120, 10, fill="#ffffff", op=0.08, rx=5)
    for (x, y) in ((40, 40), (w - 40, 40), (40, h - 56), (w - 40, h - 56)):
        s.circle(x, y, 26, fill=RIM, **OL_THIN)
        s.circle(x, y, 14, fill=light(RIM, 0.3))
        s.circle(x, y, 6, fill=dark(RIM, 0.4))
    return s


def keypad_key():
    """A square brass-rimmed key; the digit is a label on top."""
    s = Svg(210, 190)
    _plaque(s, 4, 6, 202, 182, 34)
    return s


def keypad_display():
    """The keypad's small screen: dark green glass in a brass bezel."""
    w, h = 700, 200
    s = Svg(w, h)
    s.rect(0, 8, w, h - 8, fill=P.SHADOW, op=0.35, rx=26)
    s.rect(0, 0, w, h - 8, fill=dark(RIM, 0.3), rx=26)
    s.rect(4, 4, w - 8, h - 16, fill=s.lg(0, 4, 0, h - 12, [(0, light(RIM, 0.25)), (1, dark(RIM, 0.1))]), rx=23)
    s.rect(22, 20, w - 44, h - 48, fill=s.lg(0, 20, 0, h - 28, [(0, "#0c1a16"), (1, "#13261f")]), rx=12)
    s.rect(22, 20, w - 44, 12, fill=P.SHADOW, op=0.5, rx=6)
    s.rect(30, 34, w - 60, 4, fill="#ffffff", op=0.06, rx=2)
    for (x, y) in ((14, 14), (w - 14, 14), (14, h - 22), (w - 14, h - 22)):
        s.circle(x, y, 5, fill=light(RIM, 0.3), stroke=dark(RIM, 0.4), sw=1.5)
    return s


def keypad_glow():
    """A green glow that rings the display for a moment when the code is right."""
    w, h = 780, 280
    s = Svg(w, h)
    s.rect(6, 6, w - 12, h - 12, stroke=P.GREEN_LIGHT, sw=16, op=0.3, rx=44)
    s.rect(18, 18, w - 36, h - 36, stroke="#b8f0a0", sw=8, op=0.7, rx=36)
    s.rect(24, 24, w - 48, h - 48, stroke="#f0ffe8", sw=3, op=0.9, rx=32)
    return s


def badge():
    """The count badge on an inventory cell (the number is drawn over it)."""
    s = Svg(64, 64)
    s.circle(32, 34, 29, fill=P.SHADOW, op=0.35)
    s.circle(32, 32, 29, fill="#f1c96a")
    s.circle(32, 32, 24, fill="#8a2e22")
    return s


def level_done():
    """The finished mark on a level button."""
    s = Svg(64, 64)
    s.circle(32, 34, 28, fill=P.SHADOW, op=0.35)
    s.circle(32, 32, 28, fill="#f1c96a")
    s.circle(32, 32, 23, fill="#2f6b4a")
    s.path("M19 33 L28 42 L45 23", stroke="#f7efd8", sw=7, lc="round", lj="round")
    return s


def door_light():
    """The glow that spills from an opened door at the level's end."""
    s = Svg(300, 300)
    s.rect(0, 0, 300, 300, fill=s.rg(150, 150, 150, [(0, "#ffffff", 1), (0.3, "#fff4d0", 0.95), (0.6, "#ffd98a", 0.55),
                                                    (0.85, "#ffc060", 0.15), (1, "#ffb040", 0)]))
    return s


def icon_eye():
    """The hotspot-reveal button: an eye on the round icon base."""
    s = Svg(110, 110)
    _icon_base(s)
    s.path("M27 52 Q55 22 83 52 Q55 82 27 52 Z", fill="#efe2c4")
    s.circle(55, 52, 12, fill="#1f4a50")
    s.circle(55, 52, 5, fill="#0e2326")
    s.circle(51, 48, 3, fill="#efe2c4", op=0.8)
    return s


def all_sprites():
    o = {
        "cell_frame": cell_frame(), "cell_selected": cell_selected(),
        "button_wide": button_wide(), "button_round": button_round(),
        "icon_pause": icon_pause(), "icon_hint": icon_hint(), "icon_back": icon_back(),
        "icon_close": icon_close(), "icon_video": icon_video(),
        "arrow_left": arrow(True), "arrow_right": arrow(False),
        "icon_sound_on": icon_sound_on(), "icon_sound_off": icon_sound_off(),
        "icon_music_on": icon_music_on(), "icon_music_off": icon_music_off(),
        "toggle_on": toggle(True), "toggle_off": toggle(False),
        "level_button": level_button(), "level_locked": level_locked(),
        "panel": panel(), "logo": logo(), "menu_background": menu_background(),
        "progress_bar_back": progress_bar_back(), "progress_bar_fill": progress_bar_fill(),
        "banner_ad": banner_ad(), "ad_fullscreen": ad_fullscreen(), "fade": fade(),
        "keypad_panel": keypad_panel(), "keypad_key": keypad_key(), "keypad_display": keypad_display(),
        "keypad_glow": keypad_glow(),
        "app_icon": app_icon(),
        "badge": badge(), "level_done": level_done(), "door_light": door_light(), "icon_eye": icon_eye(),
    }
    return {"UI/" + k: v for k, v in o.items()}
