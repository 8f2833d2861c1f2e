#!/usr/bin/env python3
"""Checks every SVG under assets/sprites/ against what the game's rasteriser
(nanosvg in SDL_image) draws faithfully and against the sprite size rules.

    python3 tools/check_sprites.py      # exit status 1 and one line per problem

Rules: well-formed XML; only drawing elements nanosvg supports (no text, use,
clipPath, mask, filter, image, pattern, style sheets); width/height equal to
the viewBox; gradients in user space or percentages (bare fractions paint only
the last stop); dashes only on open paths; the fixed sizes of the background
layers, icons and UI pieces; every state of an object the same size; every
backdrop set has all its layers; every sprite is one tools/gen_sprites.py draws, as it draws it."""

import os
import re
import sys
import xml.etree.ElementTree as ET

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites")
NS = "{http://www.w3.org/2000/svg}"
ALLOWED = {"svg", "defs", "g", "path", "rect", "circle", "ellipse", "polygon", "polyline", "line",
           "linearGradient", "radialGradient", "stop"}
CLOSED = {"rect", "circle", "ellipse", "polygon"}

FIXED = {
    "Background/Walls/": (1080, 1920), "Background/Floors/": (1080, 620),
    "Background/Doors/": (380, 640), "Background/Plinths/": (460, 260), "Icons/": (120, 120),
    "UI/cell_frame": (160, 160), "UI/cell_selected": (160, 160), "UI/button_wide": (560, 150),
    "UI/button_round": (150, 150), "UI/icon_": (110, 110), "UI/level_button": (180, 180),
    "UI/level_locked": (180, 180), "UI/panel": (900, 1100), "UI/logo": (900, 420),
    "UI/menu_background": (1080, 1920), "UI/progress_bar_": (800, 40), "UI/banner_ad": (1080, 150),
    "UI/ad_fullscreen": (1080, 1920), "UI/fade": (16, 16),
}
STATE_SUFFIXES = ("_closed", "_open", "_fixed", "_off", "_on", "_up", "_down", "_empty", "_full", "_full_blue",
                  "_red", "_green", "_yellow")


def bare_fraction(v):
    return v is not None and re.fullmatch(r"-?[01]?(\.\d+)?", v.strip()) is not None and v.strip() not in ("0",)


def check(path, name, problems, sizes):
    try:
        tree = ET.parse(path)
    except ET.ParseError as e:
        problems.append("%s: not well-formed XML (%s)" % (name, e))
        return
    root = tree.getroot()
    w, h = root.get("width"), root.get("height")
    vb = (root.get("viewBox") or "").split()
    if not (w and h and len(vb) == 4 and vb[0] == "0" and vb[1] == "0" and vb[2] == w and vb[3] == h):
        problems.append("%s: width/height must equal the viewBox" % name)
        return
    size = (int(float(w)), int(float(h)))
    sizes[name] = size
    for el in root.iter():
        tag = el.tag.replace(NS, "")
        if tag not in ALLOWED:
            problems.append("%s: <%s> is not drawn by the game" % (name, tag))
        if tag in ("linearGradient", "radialGradient") and el.get("gradientUnits") != "userSpaceOnUse":
            for attr in ("x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"):
                if bare_fraction(el.get(attr)):
                    problems.append("%s: gradient %s uses a bare fraction %s=%s" % (name, el.get("id"), attr, el.get(attr)))
        if el.get("stroke-dasharray"):
            closed = tag in CLOSED or (tag == "path" and "z" in (el.get("d") or "").lower())
            if closed:
                problems.append("%s: dashed stroke on a closed <%s>" % (name, tag))
        if el.get("style") is not None or el.get("class") is not None:
            problems.append("%s: style/class attributes are not used by these sprites" % name)
    for prefix, want in FIXED.items():
        if name.startswith(prefix) and size != want:
            problems.append("%s: is %dx%d, must be %dx%d" % (name, size[0], size[1], want[0], want[1]))
    if name.startswith("Objects/") and min(size) < 80:
        problems.append("%s: objects are at least 80 px in both dimensions" % name)
    if name.startswith("Items/") and not 100 <= max(size) <= 180:
        problems.append("%s: room sprites of items are 100-180 px" % name)


def main():
    problems, sizes = [], {}
    for base, _, files in os.walk(ROOT):
        for f in sorted(files):
            if not f.endswith(".svg"):
                continue
            path = os.path.join(base, f)
            name = os.path.relpath(path, ROOT)[:-4].replace(os.sep, "/")
            check(path, name, problems, sizes)
    # states of one object share one size
    groups = {}
    for name, size in sizes.items():
        if not name.startswith("Objects/"):
            continue
        for suf in sorted(STATE_SUFFIXES, key=len, reverse=True):
            if name.endswith(suf):
                groups.setdefault(name[: -len(suf)], []).append((name, size))
                break
    for stem, members in groups.items():
        if len({s for _, s in members}) > 1:
            problems.append("%s: states differ in size: %s" % (stem, ", ".join("%s %dx%d" % (n, s[0], s[1]) for n, s in members)))
    # door pairs, item/icon pairs
    for name in sizes:
        if name.startswith("Background/Doors/") and not name.endswith("_open") and name + "_open" not in sizes:
            problems.append("%s: has no _open state" % name)
        if name.startswith("Items/") and "Icons/" + name[6:] not in sizes:
            problems.append("%s: has no inventory icon" % name)
    # a backdrop set is whole: a room names one number for all four layers
    layers = ("Background/Walls/wall_%s", "Background/Floors/floor_%s", "Background/Doors/door_%s",
              "Background/Doors/door_%s_open", "Background/Plinths/plinth_%s")
    numbers = set()
    for name in sizes:
        m = re.fullmatch(r"Background/(?:Walls/wall|Floors/floor|Doors/door|Plinths/plinth)_(\d+)(?:_open)?", name)
        if m:
            numbers.add(m.group(1))
    for n in sorted(numbers, key=int):
        missing = [layer % n for layer in layers if layer % n not in sizes]
        if missing:
            problems.append("backdrop set %s is incomplete: no %s" % (n, ", ".join(missing)))
    # The generator is the one source of every picture: nothing drawn by hand, nothing stale.
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import gen_sprites
    drawn = gen_sprites.collect()
    for name in sorted(sizes):
        if name not in drawn:
            problems.append("%s: no artlib module draws it (tools/gen_sprites.py is the source of every sprite)" % name)
        else:
            with open(os.path.join(ROOT, name + ".svg"), encoding="utf-8") as f:
                if f.read() != drawn[name].text():
                    problems.append("%s: differs from what tools/gen_sprites.py draws; run it" % name)
    for p in problems:
        print(p)
    print("%d sprites checked, %d problems" % (len(sizes), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
