"""Pictures for the show's effects: the neon banners, the firework burst animation, the light
that sweeps the top panel during a bonus, and the colour maps.
"""
import math

from .raster import Canvas, Mask, Rng, hexrgb, mix, radial, sd_circle, sd_ellipse
from .strokefont import draw_text, text_width

# Banners: name -> (text, colour, glow colour, size). Each is drawn in a BANNER_W x BANNER_H cell
# of the banner sheet, one below the other, on black for additive drawing.
BANNER_W, BANNER_H = 960, 170
BANNERS = [
    ("big", "BIG BONUS!", "fff3c4", "ff7a1a", 104),
    ("reg", "REG BONUS!", "e8f6ff", "3a8aff", 104),
    ("jac", "JAC IN!", "eafff8", "18e0a8", 110),
    ("reach", "REACH!", "ffffff", "ff3a5a", 120),
    ("chance", "CHANCE!", "fff8d0", "ffb43a", 104),
    ("end", "BONUS END", "ffffff", "c87aff", 96),
    ("get", "GET", "fff3c4", "ffb43a", 70),
]


def banner_sheet():
    c = Canvas(BANNER_W, BANNER_H * len(BANNERS), (0, 0, 0))
    rects = {}
    for k, (name, text, col, glow, size) in enumerate(BANNERS):
        y = k * BANNER_H
        cap = y + (BANNER_H - size) / 2 - 4
        x = BANNER_W / 2 if name != "get" else 150
        draw_text(c, text, x, cap, size, size * 0.12, hexrgb(col), align="center", italic=0.1,
                  glow=(16, hexrgb(glow), 1.0), outline=(3, mix(hexrgb(glow), (0, 0, 0), 0.35)))
        rects[name] = (0, y, BANNER_W, BANNER_H)
    return c, rects


# Firework burst: BURST_FRAMES frames of BURST_SIZE square, side by side, white-gold on black,
# drawn additively (tinted by colour maps where a colour is wanted).
BURST_SIZE = 256
BURST_FRAMES = 8


def burst_sheet():
    s = BURST_SIZE
    c = Canvas(s * (BURST_FRAMES + 1), s, (0, 0, 0))  # the last cell stays black: "no burst"
    rng = Rng(77)
    rays = [(2 * math.pi * i / 32 + rng.uniform(-0.06, 0.06), rng.uniform(0.8, 1.0)) for i in range(32)]
    for f in range(BURST_FRAMES):
        t = (f + 1) / BURST_FRAMES
        cx, cy = f * s + s / 2, s / 2
        radius = 118 * (1 - (1 - t) ** 2.2)
        fade = 1.0 if t < 0.55 else max(0.0, 1 - (t - 0.55) / 0.5)
        lines = []
        sparks = []
        for a, k in rays:
            r1 = radius * k
            r0 = max(0.0, r1 - 60 * (1 - t * 0.6))
            droop = 18 * t * t
            lines.append([(cx + r0 * math.cos(a), cy + r0 * math.sin(a) + droop * (r0 / 118) ** 2),
                          (cx + r1 * math.cos(a), cy + r1 * math.sin(a) + droop)])
            sparks.append((cx + r1 * math.cos(a), cy + r1 * math.sin(a) + droop))
        c.paint(Mask.from_strokes(lines, 1.4, glow=4), (1.0, 0.78, 0.4), 0.7 * fade, "add")
        c.paint(Mask.from_strokes(lines, 1.2), (1.0, 0.95, 0.8), fade, "add")
        for x, y in sparks:
            c.glow(sd_circle(x, y, 2.6), (x - 3, y - 3, x + 3, y + 3), 4, (1, 1, 0.9), fade)
        if t < 0.4:
            c.glow(sd_circle(cx, cy, 10 * (1 - t)), (cx - 10, cy - 10, cx + 10, cy + 10), 30 * (1 - t), (1, 0.9, 0.7), 1.0 - t)
    return c


def light_sweep():
    """A soft vertical beam, 360 x 288, for the bonus light that sweeps across the top panel."""
    c = Canvas(360, 288, (0, 0, 0))
    c.glow(sd_ellipse(180, 144, 30, 160), (150, -16, 210, 304), 70, (1.0, 0.9, 0.7), 0.9, mode="add")
    return c


# Colour maps: each map is one row of cells 8 pixels wide and 1 high; the eight pixels are the
# colours of items 0-7 (reel rows, digit slots, ...). name -> (steps, interpolate)
CMAP_CELL = 8


def _flat(colours):
    return [[c] * CMAP_CELL for c in colours]


def colour_maps():
    white = (1, 1, 1)
    maps = [
        # the reels flash warm colours while the BIG fanfare plays
        ("flashBig", _flat([white, (1.0, 0.45, 0.35), (1.0, 0.85, 0.45), (1.0, 0.55, 0.75)]), True),
        # the reels flash cool colours for the regular bonus
        ("flashReg", _flat([white, (0.45, 0.65, 1.0), (0.7, 1.0, 1.0), (0.75, 0.55, 1.0)]), True),
        # a lamp breathing: full, dim, full
        ("pulse", _flat([white, (0.45, 0.45, 0.45)]), True),
        # a hard blink for winning lines
        ("blink", _flat([white, (0.0, 0.0, 0.0)]), False),
        # reels of a reach, darkened around the reel still turning
        ("dim", _flat([(0.42, 0.40, 0.50)]), False),
        # festival colours in turn, for glows during a bonus
        ("rainbow", _flat([(1.0, 0.3, 0.3), (1.0, 0.7, 0.2), (1.0, 1.0, 0.3), (0.3, 1.0, 0.5), (0.3, 0.9, 1.0),
                           (0.4, 0.5, 1.0), (0.8, 0.4, 1.0), (1.0, 0.4, 0.8)]), True),
        # a light running down the reel rows: item 1 top row, 2 middle, 3 bottom
        ("chase", [[(0.55, 0.55, 0.6) if j != k else white for j in range(CMAP_CELL)] for k in range(3)], True),
        # tints for the firework bursts
        ("burstRed", _flat([(1.0, 0.35, 0.3)]), False),
        ("burstBlue", _flat([(0.35, 0.6, 1.0)]), False),
        ("burstGold", _flat([(1.0, 0.85, 0.4)]), False),
        ("burstPink", _flat([(1.0, 0.45, 0.85)]), False),
    ]
    width = CMAP_CELL * max(len(steps) for _, steps, _ in maps)
    c = Canvas(width, len(maps), (0, 0, 0))
    info = {}
    for row, (name, steps, interp) in enumerate(maps):
        for k, cell in enumerate(steps):
            for j, col in enumerate(cell):
                i = row * width + k * CMAP_CELL + j
                c.r[i], c.g[i], c.b[i] = col
        info[name] = (row, len(steps), interp)
    return c, info
