#!/usr/bin/env python3
"""Contact sheet of every backdrop set: each set's wall, floor, door and two
plinths composed as a room lays them out, in rows, rendered through the
game's own rasteriser (tools/svg_sheet.c).

    python3 tools/backdrop_sheet.py OUT.png [--open] [--scale S] [--cols N] [SET...]

Builds /tmp/svg_sheet if it is missing. --open shows the doors open."""

import argparse
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SPRITES = os.path.join(HERE, "..", "assets", "sprites", "Background")
TOOL = "/tmp/svg_sheet"

W, H = 1080, 1920
# top-left corners at the reference layout (docs/ART.md): floor on the floor line,
# door centred at (0, -0.2), plinths centred at (+-3.1, -4.3)
FLOOR_AT = (0, 1300)
DOOR_AT = (540 - 190, 980 - 320)
PLINTH_AT = ((230 - 230, 1390 - 130), (850 - 230, 1390 - 130))
GAP = 40


def sets():
    found = []
    for f in os.listdir(os.path.join(SPRITES, "Walls")):
        m = re.fullmatch(r"wall_(\d+)\.svg", f)
        if m:
            found.append(int(m.group(1)))
    return sorted(found)


def build_tool():
    if os.path.exists(TOOL):
        return
    flags = subprocess.check_output(["pkg-config", "--cflags", "--libs", "SDL2_image", "SDL2_ttf"], text=True).split()
    subprocess.check_call(["cc", "-O2", "-o", TOOL, os.path.join(HERE, "svg_sheet.c")] + flags)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--open", action="store_true")
    ap.add_argument("--scale", type=float, default=0.2)
    ap.add_argument("--cols", type=int, default=5)
    ap.add_argument("sets", nargs="*", type=int)
    a = ap.parse_intermixed_args()
    numbers = a.sets or sets()
    build_tool()
    cols = min(a.cols, len(numbers))
    rows = (len(numbers) + cols - 1) // cols
    cw, ch = cols * W + (cols + 1) * GAP, rows * H + (rows + 1) * GAP
    # a dark ground behind the rooms (the composer leaves gaps magenta)
    ground = os.path.join(tempfile.mkdtemp(), "ground.svg")
    with open(ground, "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                '<rect width="%d" height="%d" fill="#1a1412"/></svg>\n' % (cw, ch, cw, ch, cw, ch))
    args = [TOOL, "compose", a.out, str(a.scale), str(cw), str(ch), ground, "0", "0"]
    for k, n in enumerate(numbers):
        ox = GAP + (k % cols) * (W + GAP)
        oy = GAP + (k // cols) * (H + GAP)
        p = lambda sub, name: os.path.join(SPRITES, sub, name + ".svg")
        layers = [(p("Walls", "wall_%d" % n), (0, 0)), (p("Floors", "floor_%d" % n), FLOOR_AT),
                  (p("Doors", "door_%d%s" % (n, "_open" if a.open else "")), DOOR_AT)]
        layers += [(p("Plinths", "plinth_%d" % n), at) for at in PLINTH_AT]
        for path, (x, y) in layers:
            args += [path, str(ox + x), str(oy + y)]
    sys.exit(subprocess.call(args))


if __name__ == "__main__":
    main()
