"""Props of the library's bolted door (level 18): the brass handwheel kept in the pin safe and the
slide bolt it draws back. Same style as objects.py: flat fills, ink outlines, light from the upper
left."""

from .svg import Svg
from . import palette as P
from .kit import OL, OL_THIN, panel, screw, spoked_wheel


def safe_handwheel():
    """A brass handwheel with four spokes and a knob on the rim, so a turn shows; rotate about
    the centre."""
    s = Svg(160, 160)
    spoked_wheel(s, 80, 80, 64, (20, 12), P.BRASS, 60, (45, 135, 225, 315), (14, 7), P.BRASS_DARK, 18, P.BRASS_LIGHT)
    s.circle(80, 80, 7, fill=P.BRASS_DARK)
    s.circle(80, 16, 13, fill=P.RED, stroke=P.INK, sw=3)
    s.circle(76, 12, 4, fill="#ffffff", op=0.5)
    return s


def door_bolt():
    """A slide bolt on its back plate, the shaft shot out to the right into the frame's keeper."""
    s = Svg(240, 80)
    panel(s, 8, 10, 120, 60, P.IRON_LIGHT, rx=6)
    for x in (24, 112):
        screw(s, x, 24, 5)
        screw(s, x, 56, 5)
    s.rect(40, 30, 192, 20, fill=P.SILVER, rx=6, **OL)
    s.rect(44, 33, 184, 5, fill="#ffffff", op=0.35)
    s.rect(70, 12, 16, 26, fill=P.SILVER, rx=5, **OL_THIN)  # the knob the bolt is drawn by
    return s


def all_sprites():
    return {"Objects/safe_handwheel": safe_handwheel(), "Objects/door_bolt": door_bolt()}
