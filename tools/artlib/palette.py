"""The shared palette: warm woods, deep teal and indigo walls, brass and cream."""


def _hex(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    """Blend colour a toward b by t (0..1)."""
    ra, rb = _hex(a), _hex(b)
    return "#%02x%02x%02x" % tuple(int(round(x + (y - x) * t)) for x, y in zip(ra, rb))


def dark(c, t=0.25):
    return mix(c, "#120c0a", t)


def light(c, t=0.25):
    return mix(c, "#fff4dc", t)


INK = "#2b1d16"          # outline of everything the player touches
SHADOW = "#120c0a"       # flat shadows, used with opacity

WOOD_DARK = "#4a2f20"
WOOD = "#6e4630"
WOOD_MID = "#8a5a3a"
WOOD_LIGHT = "#a9774c"
WOOD_PALE = "#c79a68"

TEAL_DEEP = "#163a3e"
TEAL = "#23545a"
TEAL_LIGHT = "#3a7478"
INDIGO_DEEP = "#1c1f3c"
INDIGO = "#2c3160"
INDIGO_LIGHT = "#454c86"
PLUM = "#4a2a44"
BURGUNDY = "#6a2a2c"
SAGE = "#6d8a6a"
MOSS = "#4c6a48"
LEAF = "#5f8f4e"
LEAF_LIGHT = "#8cb866"
STONE = "#6f6a70"
STONE_LIGHT = "#8d8890"
STONE_DARK = "#4a464e"
BRICK = "#8a4a36"
BRICK_DARK = "#5e3024"

BRASS = "#c4953f"
BRASS_LIGHT = "#e6c46e"
BRASS_DARK = "#8a6426"
COPPER = "#b56a3c"
SILVER = "#b8bcc4"
SILVER_LIGHT = "#e2e6ea"
SILVER_DARK = "#7c828c"
IRON = "#3e3d44"
IRON_LIGHT = "#5c5b64"

CREAM = "#efe2c4"
CREAM_DARK = "#d6c29a"
PAPER = "#f3e8cf"

RED = "#a8413a"
RED_LIGHT = "#d8685a"
BLUE = "#3f6e9e"
BLUE_LIGHT = "#6f9fd0"
GREEN = "#4f8050"
GREEN_LIGHT = "#7fb06e"
GLOW = "#ffd98a"
GLOW_PALE = "#fff1c8"
WATER = "#4f9fb0"
WATER_LIGHT = "#8fd0d8"
