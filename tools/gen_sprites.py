#!/usr/bin/env python3
"""Writes every SVG sprite under assets/sprites/ (standard library only).

    python3 tools/gen_sprites.py [FILTER]

FILTER, if given, limits output to resource names containing it."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import backgrounds, objects, items, ui, effects, locks  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites")


def collect():
    sprites = {}
    for module in (backgrounds, objects, items, ui, effects, locks):
        sprites.update(module.all_sprites())
    return sprites


def main():
    flt = sys.argv[1] if len(sys.argv) > 1 else ""
    count = 0
    for name, svg in sorted(collect().items()):
        if flt not in name:
            continue
        path = os.path.normpath(os.path.join(ROOT, name + ".svg"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(svg.text())
        count += 1
    print("wrote %d sprites" % count)


if __name__ == "__main__":
    main()
