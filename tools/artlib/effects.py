"""Pictures of the room effects: the hand-held lamp's lit window, the darkness, the scare face,
and the coloured glass and marks of colour puzzles (white, to be tinted by the room; each carries
a shape, so the colours can be told apart without seeing them)."""

import math

from .svg import Svg, star_points
from . import palette as P
from .palette import dark, light
from .kit import OL, OL_THIN

SHAPES = ("circle", "triangle", "square", "diamond", "star", "cross")


def lamp_light():
    """The lit window of a dark room, 5 x 5 units: clear in the middle with a faint warm cast,
    falling off to opaque black at the edge, so it meets the darkness around it without a seam."""
    s = Svg(500, 500)
    fill = s.rg(250, 250, 250, [(0, P.GLOW_PALE, 0.1), (0.35, P.GLOW, 0.06), (0.62, "#1a1008", 0.35),
                                (0.86, "#000000", 0.88), (1, "#000000", 1)])
    s.rect(0, 0, 500, 500, fill=fill)
    return s


def darkness():
    """One unit of black, scaled over the room."""
    s = Svg(100, 100)
    s.rect(0, 0, 100, 100, fill="#000000")
    return s


def scare_face():
    """A pale ghost lunging out of the dark: hollow eyes, a gaping mouth, wild dark hair.
    Startling, not gory: no blood, no wounds."""
    s = Svg(420, 520)
    skin = "#d9e4dc"
    # hair: ragged dark strands around the head
    hair = [(210, 18), (300, 40), (370, 120), (400, 250), (392, 400), (360, 500), (318, 430), (300, 500),
            (262, 440), (210, 510), (160, 440), (120, 500), (100, 430), (60, 500), (28, 400), (20, 250),
            (50, 120), (120, 40)]
    s.poly(hair, fill="#17161c", **OL)
    # the face: a long oval, lit cold from below
    s.ellipse(210, 270, 138, 190, fill=s.lg(210, 80, 210, 460, [(0, light(skin, 0.2)), (0.6, skin), (1, "#9fb4a8")]), **OL)
    # strands falling over the forehead
    for pts in (((130, 70), (190, 60), (150, 190), (118, 160)), ((230, 56), (300, 80), (292, 170), (262, 120)),
                ((186, 60), (236, 58), (214, 150))):
        s.poly(list(pts), fill="#17161c", **OL_THIN)
    # brows pulled up and together: alarm
    s.path("M112 196 Q150 160 192 188", stroke=P.INK, sw=9, lc="round")
    s.path("M228 188 Q270 160 308 196", stroke=P.INK, sw=9, lc="round")
    # hollow eyes, each with a pale ring staring from deep inside
    for cx, dy in ((152, 0), (268, 6)):
        s.ellipse(cx, 236 + dy, 44, 54, fill="#08080c", **OL)
        s.ellipse(cx, 300 + dy, 34, 10, fill="#7f9a8e", op=0.55)
        s.circle(cx + 3, 244 + dy, 12, stroke="#cfeff0", sw=3, op=0.8)
        s.circle(cx + 3, 244 + dy, 4, fill="#f4fbff")
    # nose: two dark slits
    s.path("M200 300 Q196 318 190 326", stroke=dark(skin, 0.6), sw=5, lc="round")
    s.path("M220 300 Q224 318 230 326", stroke=dark(skin, 0.6), sw=5, lc="round")
    # the gaping mouth, a dark oval with a hint of teeth
    s.ellipse(210, 398, 60, 74, fill="#0c0a0e", **OL)
    s.path("M166 356 Q210 340 254 356 L250 370 Q210 358 170 370 Z", fill="#e8eee6", **OL_THIN)
    s.ellipse(210, 430, 30, 22, fill="#3a1f2a")
    # cold rim light on the cheeks
    s.path("M86 300 Q96 390 156 450", stroke="#ffffff", sw=6, lc="round", op=0.35)
    s.path("M334 300 Q324 390 264 450", stroke="#ffffff", sw=6, lc="round", op=0.25)
    return s


def _shape(s, shape, cx, cy, r, **kw):
    if shape == "circle":
        s.circle(cx, cy, r, **kw)
    elif shape == "triangle":
        s.poly([(cx, cy - r * 1.05), (cx + r * 1.05, cy + r * 0.8), (cx - r * 1.05, cy + r * 0.8)], **kw)
    elif shape == "square":
        s.rect(cx - r * 0.85, cy - r * 0.85, r * 1.7, r * 1.7, **kw)
    elif shape == "diamond":
        s.poly([(cx, cy - r * 1.1), (cx + r * 0.9, cy), (cx, cy + r * 1.1), (cx - r * 0.9, cy)], **kw)
    elif shape == "star":
        s.poly(star_points(cx, cy, r * 1.1, r * 0.48, 5), **kw)
    elif shape == "cross":
        t = r * 0.38
        s.poly([(cx - t, cy - r), (cx + t, cy - r), (cx + t, cy - t), (cx + r, cy - t), (cx + r, cy + t),
                (cx + t, cy + t), (cx + t, cy + r), (cx - t, cy + r), (cx - t, cy + t), (cx - r, cy + t),
                (cx - r, cy - t), (cx - t, cy - t)], **kw)


def glass_pane(shape):
    """An arched pane of white glass in lead, its shape etched dark in the middle; the room tints
    the whole pane (dim when unlit, its colour when lit), the lead and the etching stay dark."""
    s = Svg(160, 220)
    arch = "M14 206 L14 80 A66 66 0 0 1 146 80 L146 206 Z"
    s.path(arch, fill="#3a3a40", **OL)
    s.path("M26 196 L26 82 A54 54 0 0 1 134 82 L134 196 Z",
           fill=s.lg(26, 30, 134, 196, [(0, "#ffffff"), (0.55, "#e8e8e8"), (1, "#c8c8c8")]))
    # lead cames dividing the glass
    s.line(80, 30, 80, 74, stroke="#3a3a40", sw=5)
    s.line(26, 170, 134, 170, stroke="#3a3a40", sw=5)
    _shape(s, shape, 80, 118, 34, fill="none", stroke="#2b2b30", sw=9, lj="round")
    s.poly([(36, 150), (46, 150), (70, 60), (60, 60)], fill="#ffffff", op=0.45)
    return s


def mark(shape):
    """A white shape with an ink outline, for plates and switches; the room tints it."""
    s = Svg(80, 80)
    _shape(s, shape, 40, 41, 28, fill="#ffffff", **OL)
    return s


def all_sprites():
    o = {"Objects/lamp_light": lamp_light(), "Objects/darkness": darkness(), "Objects/scare_face": scare_face()}
    for shape in SHAPES:
        o["Objects/glass_pane_" + shape] = glass_pane(shape)
        o["Objects/mark_" + shape] = mark(shape)
    return o
