"""A tiny SVG writer limited to what the game's rasteriser (nanosvg) draws:
paths, rects, circles, ellipses, polygons, strokes, linear and radial
gradients in user-space coordinates, and transforms."""

import math


def num(v):
    """Compact number formatting: at most one decimal, no trailing zeros."""
    if isinstance(v, str):
        return v
    r = round(float(v), 1)
    if r == int(r):
        return str(int(r))
    return ("%.1f" % r).rstrip("0")


def pts(points):
    return " ".join("%s,%s" % (num(x), num(y)) for x, y in points)


_ATTR_NAMES = {
    "sw": "stroke-width", "fo": "fill-opacity", "so": "stroke-opacity",
    "lc": "stroke-linecap", "lj": "stroke-linejoin", "dash": "stroke-dasharray",
    "rule": "fill-rule", "op": "opacity", "tf": "transform",
}


def attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = _ATTR_NAMES.get(k, k.replace("_", "-"))
        out.append('%s="%s"' % (name, num(v) if not isinstance(v, str) else v))
    return (" " + " ".join(out)) if out else ""


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._ids = 0
        self._indent = 0

    # --- gradients ---------------------------------------------------------
    def _stops(self, stops):
        s = []
        for st in stops:
            off, col = st[0], st[1]
            op = st[2] if len(st) > 2 else None
            s.append('<stop offset="%s" stop-color="%s"%s/>' % (
                num(off), col, (' stop-opacity="%s"' % num(op)) if op is not None else ""))
        return "".join(s)

    def lg(self, x1, y1, x2, y2, stops):
        """Linear gradient in user-space coordinates; returns the fill url."""
        self._ids += 1
        gid = "g%d" % self._ids
        self.defs.append(
            '<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
            % (gid, num(x1), num(y1), num(x2), num(y2), self._stops(stops)))
        return "url(#%s)" % gid

    def rg(self, cx, cy, r, stops, fx=None, fy=None, squash=None):
        """Radial gradient in user-space coordinates; returns the fill url.
        squash (0..1) flattens it vertically about its centre, for ellipses."""
        self._ids += 1
        gid = "g%d" % self._ids
        focus = ""
        if fx is not None:
            focus = ' fx="%s" fy="%s"' % (num(fx), num(fy))
        if squash is not None:
            focus += ' gradientTransform="translate(0 %s) scale(1 %s)"' % (num(cy * (1 - squash)), squash)
        self.defs.append(
            '<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>'
            % (gid, num(cx), num(cy), num(r), focus, self._stops(stops)))
        return "url(#%s)" % gid

    # --- shapes ------------------------------------------------------------
    def add(self, text):
        self.body.append(text)

    def rect(self, x, y, w, h, fill="none", rx=None, **kw):
        self.add('<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (
            num(x), num(y), num(w), num(h),
            (' rx="%s"' % num(rx)) if rx else "", attrs(dict(fill=fill, **kw))))

    def circle(self, cx, cy, r, fill="none", **kw):
        self.add('<circle cx="%s" cy="%s" r="%s"%s/>' % (num(cx), num(cy), num(r), attrs(dict(fill=fill, **kw))))

    def ellipse(self, cx, cy, rx, ry, fill="none", **kw):
        self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
            num(cx), num(cy), num(rx), num(ry), attrs(dict(fill=fill, **kw))))

    def poly(self, points, fill="none", **kw):
        self.add('<polygon points="%s"%s/>' % (pts(points), attrs(dict(fill=fill, **kw))))

    def polyline(self, points, stroke="#000", sw=2, **kw):
        kw.setdefault("fill", "none")
        self.add('<polyline points="%s"%s/>' % (pts(points), attrs(dict(stroke=stroke, sw=sw, **kw))))

    def line(self, x1, y1, x2, y2, stroke="#000", sw=2, **kw):
        self.add('<line x1="%s" y1="%s" x2="%s" y2="%s"%s/>' % (
            num(x1), num(y1), num(x2), num(y2), attrs(dict(stroke=stroke, sw=sw, **kw))))

    def path(self, d, fill="none", **kw):
        self.add('<path d="%s"%s/>' % (d, attrs(dict(fill=fill, **kw))))

    def g(self, **kw):
        """Group context: `with s.g(tf="rotate(30 50 50)"):`"""
        svg = self

        class _G:
            def __enter__(self_):
                svg.add("<g%s>" % attrs(kw))
                return svg

            def __exit__(self_, *a):
                svg.add("</g>")
        return _G()

    def text(self):
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">' % (
            num(self.w), num(self.h), num(self.w), num(self.h))
        parts = [head]
        if self.defs:
            parts.append("<defs>" + "".join(self.defs) + "</defs>")
        parts.extend(self.body)
        parts.append("</svg>\n")
        return "\n".join(parts)


# --- path helpers ----------------------------------------------------------

def d_poly(points, close=True):
    d = "M" + " L".join("%s %s" % (num(x), num(y)) for x, y in points)
    return d + ("Z" if close else "")


def star_points(cx, cy, r_out, r_in, n, rot=-90):
    out = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        r = r_out if i % 2 == 0 else r_in
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def gear_points(cx, cy, r_out, r_in, teeth, rot=0.0, tooth_frac=0.45):
    """Outline of a gear wheel with trapezoid teeth."""
    out = []
    step = 2 * math.pi / teeth
    for i in range(teeth):
        a0 = math.radians(rot) + i * step
        half = step * tooth_frac / 2
        for a, r in ((a0 - half * 1.25, r_in), (a0 - half * 0.8, r_out),
                     (a0 + half * 0.8, r_out), (a0 + half * 1.25, r_in)):
            out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def arc_path(cx, cy, r, a0, a1):
    """Open arc from angle a0 to a1 (degrees, clockwise on screen)."""
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return "M%s %s A%s %s 0 %d 1 %s %s" % (num(x0), num(y0), num(r), num(r), large, num(x1), num(y1))


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)
