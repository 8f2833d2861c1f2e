#!/usr/bin/env python3
"""Writes every SVG sprite under assets/sprites/ (standard library only).

    python3 tools/gen_sprites.py [FILTER]

FILTER, if given, limits output to resource names containing it."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import importlib  # noqa: E402
import pkgutil  # noqa: E402

import artlib  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites")


def collect():
    """Every artlib module with an all_sprites() contributes; two modules naming one sprite is an error."""
    sprites = {}
    for info in sorted(pkgutil.iter_modules(artlib.__path__), key=lambda m: m.name):
        module = importlib.import_module("artlib." + info.name)
        if not hasattr(module, "all_sprites"):
            continue
        for name, svg in module.all_sprites().items():
            if name in sprites:
                raise SystemExit("sprite %s is drawn by two modules (the second: artlib.%s)" % (name, info.name))
            sprites[name] = svg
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
