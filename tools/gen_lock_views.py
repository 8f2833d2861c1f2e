#!/usr/bin/env python3
"""Writes the view files of the pop-up lock puzzles (assets/views/ringlock.json,
wireslock.json, compasslock.json, doorlock.json, barleybreaklock.json).

    python3 tools/gen_lock_views.py

Layouts are in reference pixels (1080 x 1920, y up, positions from the parent's
centre); they match the sprites of tools/artlib/locks.py."""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artlib import locks as L  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "views")
CREAM = "#efe2c4"
BRASS = "#e6c46e"
INK = "#2b1d16"


def obj(name, components=(), children=(), position=None, rotation=None, active=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if position is not None:
        o["position"] = [round(position[0], 1), round(position[1], 1), 0]
    if rotation is not None:
        o["rotation"] = rotation
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def rect(w, h, pivot=None):
    r = {"type": "RectTransform", "_size": [w, h]}
    if pivot:
        r["_pivot"] = [round(pivot[0], 5), round(pivot[1], 5)]
    return r


def stretch():
    return {"type": "RectTransform", "_stretch": True}


def image(sprite=None, raycast=None, color=None):
    i = {"type": "UiImage"}
    if sprite:
        i["_sprite"] = sprite
    if color:
        i["_color"] = color
    if raycast is not None:
        i["_raycastTarget"] = raycast
    return i


# The windows' words come from the localization table, by the key named here; marks on the puzzle
# pieces (numbers, compass letters) are written as they are.
TEXT_KEYS = {
    "Line up the marks": "Lock.RingTitle", "Match the wires": "Lock.WiresTitle",
    "Roll the ball": "Lock.CompassTitle", "Set the pins": "Lock.DoorTitle",
    "Order the tiles": "Lock.TilesTitle", "Unlocked!": "Lock.Unlocked", "Open!": "Lock.Open",
}
TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "localization", "game.json")


def key_id(name):
    with open(TABLE, encoding="utf-8") as f:
        for k in json.load(f)["_keys"]:
            if k["Name"] == name:
                return k["Id"]
    sys.exit("gen_lock_views: the table has no key %s" % name)


def label(text, size, color=CREAM, w=700, h=90, position=None, name="Label"):
    ui = {"type": "UiLabel", "_fontSize": size, "_bold": True, "_color": color, "_alignment": "center"}
    if text in TEXT_KEYS:
        components = [rect(w, h), ui, {"type": "TextLocalization", "_key": TEXT_KEYS[text], "_id": key_id(TEXT_KEYS[text])},
                      {"type": "UiLabelLocalization"}]
    else:
        ui["_text"] = text
        components = [rect(w, h), ui]
    return obj(name, components, position=position)


def push():
    return {"type": "PushButton"}


def sounds(pairs):
    return obj("Sounds", [], [obj(n, [{"type": "QuestSound", "_clip": c}]) for n, c in pairs])


def window(name, view, title, puzzle_children, glow_size, glow_at, done_at, sound_pairs, done_text="Unlocked!",
           halo="UI/Locks/lock_glow", done_color=BRASS, done_plate=None):
    """Veil (closes), panel with title and back control, the puzzle, the solved highlight."""
    panel = obj("Panel", [rect(900, 1100), image("UI/panel")], [
        label(title, 48, BRASS, 600, 80, (40, 482), "Title"),
        obj("Back", [rect(110, 110), image("UI/icon_back"), push()], position=(-360, 482)),
    ] + puzzle_children + [
        obj("Glow", [rect(1, 1)], [
            obj("Halo", [rect(*(glow_size if isinstance(glow_size, tuple) else (glow_size, glow_size))), image(halo, False)],
                position=glow_at),
        ] + ([obj("Plate", [rect(*done_plate), image("UI/button_wide", False)], position=done_at)] if done_plate else []) + [
            label(done_text, 60 if not done_plate else 50, done_color, 600, 90, done_at, "Text"),
        ], active=False),
    ], position=(0, -20))
    view = dict(view, _background="Veil", _back="Panel/Back", _glow="Panel/Glow")
    return obj(name, [stretch(), view], [
        obj("Veil", [stretch(), image(color=[0.03, 0.05, 0.06, 0.72]), push()]),
        panel,
        sounds(sound_pairs),
    ])


def pads(radius, count, w, h, skip_top=True):
    out = []
    for i in range(count):
        a = 360.0 * i / count
        if skip_top and i == 0:
            continue
        x = radius * math.sin(math.radians(a))
        y = radius * math.cos(math.radians(a))
        out.append(obj("Pad%d" % i, [rect(w, h), image(color=[0, 0, 0, 0])], position=(x, y), rotation=-a))
    return out


def ring_view():
    def ring(name, sprite, size, r_in, r_out, count, tab_w, start):
        h = r_out - r_in
        return obj(name, [rect(tab_w, h, (0.5, -r_in / h)), push()],
                   [obj("Face", [rect(size, size), image(sprite, False)])] + pads((r_in + r_out) / 2, count, tab_w, h - 6),
                   rotation=start)
    lamps = []
    for i, (kind, x) in enumerate((("triangle", -150), ("square", 0), ("circle", 150))):
        lamps.append(obj(["Outer", "Middle", "Inner"][i], [rect(110, 110), image("UI/Locks/ring_lamp_off_" + kind, False)],
                         [obj("On", [rect(110, 110), image("UI/Locks/ring_lamp_on_" + kind, False)], active=False)],
                         position=(x, 0)))
    dial = obj("Dial", [rect(760, 760), image("UI/Locks/ring_dial")], [
        ring("Outer", "UI/Locks/ring_outer", 720, 290, 360, 16, 120, 90),
        ring("Middle", "UI/Locks/ring_middle", 540, 200, 270, 12, 110, -90),
        ring("Inner", "UI/Locks/ring_inner", 360, 110, 180, 8, 100, 180),
        obj("Hub", [rect(200, 200), image("UI/Locks/ring_hub")]),
    ], position=(0, 50))
    view = {"type": "Ui.RingLock", "_outerRing": "Panel/Dial/Outer", "_middleRing": "Panel/Dial/Middle",
            "_innerRing": "Panel/Dial/Inner",
            "_lamps": ["Panel/Lamps/Outer/On", "Panel/Lamps/Middle/On", "Panel/Lamps/Inner/On"],
            "_skrip": "Sounds/Turn", "_win": "Sounds/Win"}
    return window("RingLock", view, "Line up the marks",
                  [dial, obj("Lamps", [rect(460, 110)], lamps, position=(0, -425))],
                  880, (0, 50), (0, 50), [("Turn", "drawer"), ("Win", "success")], "Open!", done_color=CREAM, done_plate=(250, 86))


def wires_view():
    def at(x, y):  # board pixels (y down from the top) -> board-centred reference pixels
        return (x - 400, 410 - y)
    parts = []
    for j, name in enumerate(L.HOLE_ORDER):
        parts.append(obj(name.capitalize() + "Hole", [rect(150, 150), image("UI/Locks/wire_socket_" + name), push()],
                         position=at(L.HOLE_X[j], L.HOLE_Y)))
    for name in L.WIRE_ORDER:
        parts.append(obj(name.capitalize() + "WireOn", [rect(800, 820), image("UI/Locks/wire_on_" + name, False)],
                         active=False))
    for i, name in enumerate(L.WIRE_ORDER):
        parts.append(obj(name.capitalize() + "WireSelect", [rect(200, 440), image("UI/Locks/wire_select", False)],
                         position=at(L.WIRE_X[i], L.WIRE_TOP + 210), active=False))
    for i, name in enumerate(L.WIRE_ORDER):
        parts.append(obj(name.capitalize() + "Wire", [rect(160, 420), image("UI/Locks/wire_loose_" + name), push()],
                         position=at(L.WIRE_X[i], L.WIRE_TOP + 210)))
    board = obj("Board", [rect(800, 820), image("UI/Locks/wires_board")], parts, position=(0, 20))
    view = {"type": "Ui.WiresLock", "_wiresOn": "Sounds/Plug", "_win": "Sounds/Win"}
    for name in L.WIRE_ORDER:
        c = name.capitalize()
        view["_%sHole" % name] = "Panel/Board/%sHole" % c
        view["_%sWire" % name] = "Panel/Board/%sWire" % c
        view["_%sWireOn" % name] = "Panel/Board/%sWireOn" % c
        view["_%sWireSelect" % name] = "Panel/Board/%sWireSelect" % c
    return window("WiresLock", view, "Match the wires", [board], (880, 900), (0, 20), (0, -455),
                  [("Plug", "insert"), ("Win", "success")], halo="UI/Locks/lock_glow_square")


COMPASS_NEIGHBOURS = {"C": "NESW", "N": "CEW", "E": "CNS", "S": "CEW", "W": "CNS"}


def compass_view():
    pts = []
    for k in "CNESW":
        dx, dy = L.COMPASS[k][0], L.COMPASS[k][1]
        pts.append(obj(k, [rect(150, 150), image("UI/Locks/compass_point_" + k), push(),
                           {"type": "CompassPoint", "_character": k,
                            "_neighbours": ["Panel/Board/" + n for n in COMPASS_NEIGHBOURS[k]]}],
                       [label("" if k == "C" else k, 64, CREAM, 150, 100)],
                       position=(dx * L.COMPASS_R, -dy * L.COMPASS_R)))
    board = obj("Board", [rect(760, 760), image("UI/Locks/compass_board")],
                pts + [obj("Ball", [rect(110, 110), image("UI/Locks/compass_ball", False)])], position=(0, 30))
    view = {"type": "Ui.CompassLock", "_ball": "Panel/Board/Ball",
            "_points": ["Panel/Board/" + k for k in "CNESW"], "_startPoint": "Panel/Board/C",
            "_ballSound": "Sounds/Roll", "_winSound": "Sounds/Win"}
    return window("CompassLock", view, "Roll the ball", [board], 880, (0, 30), (0, -455),
                  [("Roll", "drawer"), ("Win", "success")])


def door_view():
    pins = []
    for i, x in enumerate(L.PIN_X):
        pins.append(obj("Pin%d" % i, [rect(110, 280), image("UI/Locks/door_pin"), push(), {"type": "Pin"}],
                        position=(x, 80)))
    marks = [label(str(d), 52, INK, 56, 68, (-322, y), "Height%d" % d) for d, y in ((2, 80), (1, 0), (0, -80))]
    cyl = obj("Cylinder", [rect(760, 660), image("UI/Locks/door_cylinder")], marks + pins, position=(0, 40))
    view = {"type": "Ui.DoorLock", "_pins": ["Panel/Cylinder/Pin%d" % i for i in range(len(L.PIN_X))],
            "_move": "Sounds/Pin", "_win": "Sounds/Win"}
    return window("DoorLock", view, "Set the pins", [cyl], (840, 740), (0, 40), (0, -420),
                  [("Pin", "switch"), ("Win", "success")], halo="UI/Locks/lock_glow_square")


def barley_view():
    start = [15, 0, 1, 2, 4, 5, 6, 3, 8, 9, 10, 7, 12, 13, 14, 11]
    tiles = []
    for n in range(16):
        sq = start.index(n)
        pos = ((sq % 4) * 156, -(sq // 4) * 156)
        if n == 15:
            tiles.append(obj("Gap", [rect(150, 150), image(color=[0, 0, 0, 0]), push(),
                                     {"type": "ButtonBarleyBreak", "_number": 15}], position=pos))
        else:
            tiles.append(obj("Tile%d" % (n + 1), [rect(150, 150), image("UI/Locks/barley_tile"), push(),
                                                  {"type": "ButtonBarleyBreak", "_number": n}],
                             [label(str(n + 1), 72, INK, 150, 110)], position=pos))
    board = obj("Board", [rect(700, 700), image("UI/Locks/barley_board")],
                [obj("Tiles", [rect(1, 1)], tiles, position=(-234, 234))], position=(0, 30))
    names = ["Tile%d" % (n + 1) for n in range(15)] + ["Gap"]
    view = {"type": "Ui.BarleyBreakLock", "_cells": ["Panel/Board/Tiles/" + n for n in names],
            "_paper": "Sounds/Slide", "_win": "Sounds/Win"}
    return window("BarleyBreakLock", view, "Order the tiles", [board], 760, (0, 30), (0, -420),
                  [("Slide", "insert"), ("Win", "success")], halo="UI/Locks/lock_glow_square")


def main():
    for fname, doc in (("ringlock", ring_view()), ("wireslock", wires_view()), ("compasslock", compass_view()),
                       ("doorlock", door_view()), ("barleybreaklock", barley_view())):
        with open(os.path.join(OUT, fname + ".json"), "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
    print("wrote 5 views")


if __name__ == "__main__":
    main()
