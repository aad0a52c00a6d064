"""The cabinet: backgrounds for normal play and each bonus, the lamps and the number sheet.

Every lamp is drawn twice: dark in the background, lit in a small picture that the effect script
lays over it, so that switching a lamp on or off never redraws the cabinet.
"""
import math

from . import layout as L
from .raster import (Canvas, Mask, Rng, arc_points, hexrgb, linear, mix, radial, scale_rgb, sd_capsule,
                     sd_circle, sd_ellipse, sd_polygon, sd_round_rect, sd_subtract, star_points, vertical)
from .strokefont import draw_text, text_width
from . import art_symbols

GOLD = (0.96, 0.78, 0.34)
GOLD_DARK = (0.55, 0.38, 0.12)
CHROME = (0.82, 0.84, 0.90)

THEMES = {
    "normal": {
        "sky": [(0, hexrgb("070a26")), (0.55, hexrgb("1b1448")), (1.0, hexrgb("5a2459"))],
        "body": [(0, hexrgb("17122a")), (1, hexrgb("07060d"))],
        "accent": hexrgb("ff6a8a"), "trim": GOLD, "pattern": hexrgb("2c2352"),
        "title": "LANTERN TIDE", "title_colour": hexrgb("ffe6ee"), "title_glow": hexrgb("ff4f7a"),
        "subtitle": "SUMMER NIGHT FESTIVAL", "bursts": 2, "moon": True, "lanterns": hexrgb("ff4a2a"),
    },
    "big": {
        "sky": [(0, hexrgb("1c0410")), (0.5, hexrgb("5c0d26")), (1.0, hexrgb("d4542a"))],
        "body": [(0, hexrgb("2a0d12")), (1, hexrgb("0c0305"))],
        "accent": hexrgb("ffc23a"), "trim": hexrgb("ffd25a"), "pattern": hexrgb("4a1620"),
        "title": "BIG BONUS", "title_colour": hexrgb("fff3c4"), "title_glow": hexrgb("ff9a1a"),
        "subtitle": "THE RED LANTERNS ARE LIT", "bursts": 9, "moon": False, "lanterns": hexrgb("ffb030"),
    },
    "reg": {
        "sky": [(0, hexrgb("050622")), (0.5, hexrgb("1a1c66")), (1.0, hexrgb("6a3cb0"))],
        "body": [(0, hexrgb("10143a")), (1, hexrgb("05060f"))],
        "accent": hexrgb("8fd8ff"), "trim": hexrgb("c8d8ff"), "pattern": hexrgb("1e2a66"),
        "title": "REGULAR BONUS", "title_colour": hexrgb("e8f6ff"), "title_glow": hexrgb("3aa8ff"),
        "subtitle": "FIREWORKS OVER THE BAY", "bursts": 6, "moon": True, "lanterns": hexrgb("8ab8ff"),
    },
    "jac": {
        "sky": [(0, hexrgb("021a22")), (0.5, hexrgb("06465a")), (1.0, hexrgb("1a8a8a"))],
        "body": [(0, hexrgb("0a2a30")), (1, hexrgb("03090b"))],
        "accent": hexrgb("6affd8"), "trim": hexrgb("ffd25a"), "pattern": hexrgb("0f4048"),
        "title": "JAC GAME", "title_colour": hexrgb("eafffa"), "title_glow": hexrgb("20e0b0"),
        "subtitle": "SCOOP THE GOLDFISH", "bursts": 0, "moon": False, "lanterns": hexrgb("ffb030"),
    },
}

# Counters shown on the top panel during each bonus: (label, unit, x of the first digit, digits).
# The effect script draws the digits at these places (y TOP_COUNTER_Y).
TOP_COUNTER_Y = 150
TOP_COUNTERS = {
    "big": [("REST", "MEDALS", 1250, 3)],
    "reg": [("GAMES", "", 1190, 2), ("WINS", "", 1460, 1)],
    "jac": [("GAMES", "", 1120, 2), ("WINS", "", 1330, 1), ("BIG REST", "", 1530, 3)],
}


def counter_digit_x(theme, index, digit):
    label, unit, x, n = TOP_COUNTERS[theme][index]
    return x + digit * 50


# ------------------------------------------------------------------------------------------
# Pieces shared by background and lamps
# ------------------------------------------------------------------------------------------
def bevel_box(c, x1, y1, x2, y2, r, face, rim=GOLD, rim_w=4, shadow=True):
    if shadow:
        c.fill(sd_round_rect(x1 + 3, y1 + 6, x2 + 3, y2 + 6, r), (x1, y1, x2 + 6, y2 + 9), (0, 0, 0), 0.45)
    c.round_rect(x1, y1, x2, y2, r, linear(0, y1, 0, y2, [(0, scale_rgb(rim, 1.15)), (0.5, rim), (1, scale_rgb(rim, 0.45))]))
    c.round_rect(x1 + rim_w, y1 + rim_w, x2 - rim_w, y2 - rim_w, max(0, r - rim_w), face)


def led_window(c, x1, y1, x2, y2):
    bevel_box(c, x1, y1, x2, y2, 10, (0.02, 0.01, 0.02), rim=(0.35, 0.32, 0.38), rim_w=4, shadow=False)
    c.fill(sd_round_rect(x1 + 4, y1 + 4, x2 - 4, y1 + 14, 6), (x1, y1, x2, y1 + 16), (1, 1, 1), 0.06)


def label(c, text, x, y, size, colour=GOLD, align="center", weight=None):
    return draw_text(c, text, x, y, size, weight or max(2.0, size * 0.14), colour, align=align,
                     shadow=(2, 2, (0, 0, 0), 0.6))


def bet_button(c, key, lit):
    x1, y1, x2, y2 = L.BET_BUTTONS[key]
    text = {"max": "MAX", "2": "2", "1": "1"}[key]
    sub = "BET"
    if lit:
        face = radial((x1 + x2) / 2, y1 + 30, 120, [(0, hexrgb("fff6c8")), (0.5, hexrgb("ffb83a")), (1, hexrgb("c85a10"))])
        ink = hexrgb("5a1a00")
    else:
        face = linear(0, y1, 0, y2, [(0, hexrgb("5a4a3a")), (1, hexrgb("2a2018"))])
        ink = hexrgb("c8b088")
    bevel_box(c, x1 + 4, y1 + 4, x2 - 4, y2 - 4, 18, face, rim=GOLD if lit else (0.55, 0.48, 0.36), rim_w=5)
    size = 34 if key == "max" else 50
    draw_text(c, text, (x1 + x2) / 2, y1 + (26 if key == "max" else 20), size, 6 if key != "max" else 5.5, ink, align="center")
    draw_text(c, sub, (x1 + x2) / 2, y2 - 44, 22, 3.6, ink, align="center")


def stop_button(c, cx, lit):
    y1, y2 = L.STOP_Y
    x1, x2 = cx - L.STOP_W / 2, cx + L.STOP_W / 2
    if lit:
        face = radial(cx, y1 + 10, 120, [(0, hexrgb("e8faff")), (0.45, hexrgb("40b8ff")), (1, hexrgb("0a4aa8"))], sy=0.45)
        ink = hexrgb("062060")
    else:
        face = linear(0, y1, 0, y2, [(0, hexrgb("3a4454")), (1, hexrgb("161a22"))])
        ink = hexrgb("8090a8")
    bevel_box(c, x1, y1, x2, y2, 26, face, rim=CHROME if lit else (0.45, 0.47, 0.52), rim_w=4)
    draw_text(c, "STOP", cx, y1 + 15, 26, 4.4, ink, align="center")


def info_lamp(c, text, cx, lit):
    y1, y2 = L.INFO_LAMP_Y
    w = 70 if len(text) == 1 else 120
    x1, x2 = cx - w / 2, cx + w / 2
    colours = {"1": "ffd23a", "2": "ffd23a", "3": "ffd23a", "START": "5aff7a", "REPLAY": "4ad8ff"}
    col = hexrgb(colours[text])
    if lit:
        face = radial(cx, (y1 + y2) / 2, w * 0.7, [(0, (1, 1, 0.95)), (0.5, col), (1, scale_rgb(col, 0.55))], sy=0.6)
        ink = scale_rgb(col, 0.22)
    else:
        face = linear(0, y1, 0, y2, [(0, scale_rgb(col, 0.22)), (1, scale_rgb(col, 0.10))])
        ink = scale_rgb(col, 0.55)
    bevel_box(c, x1, y1, x2, y2, 12, face, rim=(0.40, 0.38, 0.42), rim_w=3, shadow=False)
    size = 28 if len(text) == 1 else 20
    draw_text(c, text, cx, (y1 + y2) / 2 - size / 2, size, 4 if len(text) == 1 else 3.2, ink, align="center")


def notice_lamp(c, ox, oy, lit):
    """The bonus notice lamp: a big paper lantern with "BONUS" written on it, 208 x 240."""
    x1, y1, x2, y2 = 0, 0, 208, 240
    cx = ox + 104
    body = sd_ellipse(cx, oy + 124, 92, 86)
    if lit:
        paint = radial(cx - 10, oy + 110, 100, [(0, hexrgb("fffbe0")), (0.35, hexrgb("ffb040")), (0.8, hexrgb("ff3a10")), (1, hexrgb("a01005"))])
        ribs = hexrgb("c02808")
        ink = hexrgb("5a0800")
    else:
        paint = radial(cx - 10, oy + 110, 100, [(0, hexrgb("5a2a22")), (1, hexrgb("2a0e0a"))])
        ribs = hexrgb("1a0604")
        ink = hexrgb("1a0806")
    for yy in (oy + 22, oy + 206):
        c.round_rect(cx - 56, yy, cx + 56, yy + 22, 6, linear(0, yy, 0, yy + 22, [(0, hexrgb("403028")), (1, hexrgb("0a0605"))]))
        c.line(cx - 54, yy + (21 if yy < oy + 100 else 1), cx + 54, yy + (21 if yy < oy + 100 else 1), 3, GOLD if lit else GOLD_DARK)
    c.strokes([arc_points(cx, oy + 14, 10, 10, 180, 360, 2)], 4, (0.2, 0.15, 0.1))
    c.fill(sd_ellipse(cx, oy + 124, 95, 89), (cx - 95, oy + 35, cx + 95, oy + 213), (0.08, 0.03, 0.02))
    c.fill(body, (cx - 92, oy + 38, cx + 92, oy + 210), paint)
    rl = []
    for k in range(1, 9):
        t = -1 + k * 2 / 9.0
        y = oy + 124 + t * 86
        half = 92 * math.sqrt(max(0.0, 1 - t * t))
        rl.append([(cx - half + 2 * half * i / 16.0, y + 5 * (1 - abs(t)) * math.sin(math.pi * i / 16.0) * (1 if t > 0 else -0.5))
                   for i in range(17)])
    c.paint(Mask.from_strokes(rl, 1.2), ribs, 0.5)
    draw_text(c, "BONUS", cx, oy + 110, 29, 5.5, ink, align="center")


def line_marker(c, x, y, side, number, lit):
    """A triangular pay-line marker pointing into the reels with the bet that opens the line."""
    w, h = L.MARKER_W, L.MARKER_H
    if side == 0:
        pts = [(x, y), (x + w, y + h / 2), (x, y + h)]
    else:
        pts = [(x + w, y), (x, y + h / 2), (x + w, y + h)]
    col = {1: hexrgb("ff4a3a"), 2: hexrgb("ffd23a"), 3: hexrgb("4ae0ff")}[number]
    c.polygon([(p[0] + (-1 if side == 0 else 1), p[1]) for p in pts], (0.05, 0.03, 0.03))
    c.polygon(pts, col if lit else scale_rgb(col, 0.25))
    if lit:
        c.glow(sd_polygon(pts), (x, y, x + w, y + h), 6, col, 0.6)


# ------------------------------------------------------------------------------------------
# Top panel scenes
# ------------------------------------------------------------------------------------------
def firework_burst(c, cx, cy, r, colour, rng, rays=28, strength=1.0):
    lines = []
    tips = []
    for i in range(rays):
        a = 2 * math.pi * i / rays + rng.uniform(-0.05, 0.05)
        rr = r * rng.uniform(0.82, 1.0)
        pts = []
        for k in range(6):
            t = 0.25 + 0.75 * k / 5.0
            pts.append((cx + rr * t * math.cos(a), cy + rr * t * math.sin(a) + 8 * t * t))
        lines.append(pts)
        tips.append(pts[-1])
    c.paint(Mask.from_strokes(lines, 1.3, glow=3.5), colour, 0.8 * strength, "add")
    for x, y in tips:
        c.glow(sd_circle(x, y, 2.2), (x - 2, y - 2, x + 2, y + 2), 4, mix(colour, (1, 1, 1), 0.5), 0.9 * strength)
    c.glow(sd_circle(cx, cy, r * 0.12), (cx - r * 0.12, cy - r * 0.12, cx + r * 0.12, cy + r * 0.12), r * 0.2,
           mix(colour, (1, 1, 1), 0.6), 0.5 * strength)


def torii(c, x, base_y, h, colour):
    """A shrine gate in silhouette."""
    w = h * 1.1
    c.round_rect(x - w * 0.36, base_y - h, x - w * 0.28, base_y, 2, colour)
    c.round_rect(x + w * 0.28, base_y - h, x + w * 0.36, base_y, 2, colour)
    top = [(x - w * 0.6, base_y - h * 1.02), (x + w * 0.6, base_y - h * 1.02), (x + w * 0.5, base_y - h * 0.9), (x - w * 0.5, base_y - h * 0.9)]
    c.polygon([(top[0][0], top[0][1] - h * 0.06), (x, top[0][1] + h * 0.01), (top[1][0], top[1][1] - h * 0.06),
               top[2], top[3]], colour)
    c.rect(x - w * 0.45, base_y - h * 0.76, x + w * 0.45, base_y - h * 0.70, colour)


def top_scene(theme_name):
    """The picture inside the top panel frame: 1888 x 288."""
    t = THEMES[theme_name]
    x0, y0, x1, y1 = L.TOP_PANEL
    w, h = x1 - x0, y1 - y0
    c = Canvas(w, h, (0, 0, 0))
    c.rect(0, 0, w, h, vertical(0, 226, t["sky"]))
    rng = Rng(0x1A77 + len(theme_name))
    _top_sky(c, theme_name, rng)
    if t["moon"]:
        _top_moon(c)
    _top_fireworks(c, t, theme_name, rng)
    if theme_name == "jac":
        _top_water_floor(c, rng)
    else:
        _top_sea_and_shore(c, t, rng)
    _top_lanterns(c, t)
    if theme_name == "normal":
        _top_title(c, t)
    else:
        _top_bonus_title(c, t, theme_name)
    return c


def _top_sky(c, theme_name, rng):
    """Stars, or for the JAC game light rays through water and rising bubbles."""
    w = c.w
    for _ in range(140 if theme_name != "jac" else 0):
        x, y = rng.uniform(0, w), rng.uniform(4, 200)
        r = rng.uniform(0.6, 1.6)
        c.circle(x, y, r, (1, 1, 0.95), rng.uniform(0.3, 0.9))
    if theme_name == "jac":
        for k in range(7):
            xa = 120 + k * 270
            c.polygon([(xa, 0), (xa + 70, 0), (xa + 170, 226), (xa + 60, 226)], (0.6, 1, 0.95), 0.07)
        for _ in range(60):
            x, y, r = rng.uniform(0, w), rng.uniform(10, 220), rng.uniform(2, 7)
            c.strokes([arc_points(x, y, r, r, 0, 360, 2)], 1.4, (0.8, 1, 1), 0.5)


def _top_moon(c):
    mx, my = 1630, 96
    c.glow(sd_circle(mx, my, 46), (mx - 46, my - 46, mx + 46, my + 46), 40, (1.0, 0.85, 0.55), 0.35)
    c.circle(mx, my, 46, radial(mx - 14, my - 12, 60, [(0, hexrgb("fffbe8")), (1, hexrgb("f0d890"))]))
    for dx, dy, r in ((-12, 8, 9), (14, -10, 6), (6, 18, 5)):
        c.circle(mx + dx, my + dy, r, hexrgb("e0c070"), 0.5)


def _top_fireworks(c, t, theme_name, rng):
    bursts = [(110, 120, 62, "ffb43a"), (1480, 84, 72, "ff5aa8"), (960, 60, 60, "7ad8ff"), (1760, 150, 55, "ffe45a"),
              (140, 160, 50, "ff7a3a"), (700, 120, 65, "b07aff"), (1220, 120, 58, "5affb0"), (480, 40, 40, "ffffff"),
              (1880, 40, 50, "ff4a4a")]
    if theme_name != "normal":
        bursts = [(110, 120, 62, "ffb43a"), (1810, 110, 66, "ff5aa8"), (1040, 64, 46, "7ad8ff"), (260, 48, 38, "ffe45a"),
                  (1660, 40, 40, "b07aff"), (1080, 190, 34, "5affb0"), (30, 40, 30, "ffffff"), (1900, 40, 50, "ff4a4a"),
                  (1600, 200, 30, "ffb43a")]
    for (bx, by, br, col) in bursts[:t["bursts"]]:
        firework_burst(c, bx, by, br, hexrgb(col), rng)


SEA_TOP = 226  # the top panel's sky ends here


def _top_water_floor(c, rng):
    """The JAC game's water floor with pebbles."""
    w, h, sea_top = c.w, c.h, SEA_TOP
    c.rect(0, sea_top, w, h, vertical(sea_top, h, [(0, hexrgb("0c5a5a")), (1, hexrgb("062a2c"))]))
    # pebbles
    for _ in range(70):
        x, y = rng.uniform(0, w), rng.uniform(sea_top + 10, h)
        c.ellipse(x, y, rng.uniform(6, 16), rng.uniform(3, 7), mix(hexrgb("2a6a60"), hexrgb("c0a070"), rng.uniform(0, 1)), 0.7)


def _top_sea_and_shore(c, t, rng):
    """The sea with ripples and reflections of the moon or the lanterns, and the shore with a
    shrine gate in silhouette."""
    w, h, sea_top = c.w, c.h, SEA_TOP
    c.rect(0, sea_top, w, h, vertical(sea_top, h, [(0, mix(t["sky"][-1][1], (0, 0, 0.1), 0.55)), (1, hexrgb("03040c"))]))
    ripple = []
    for k in range(36):
        y = sea_top + 6 + (k % 9) * 6.5
        x = rng.uniform(0, w)
        ripple.append([(x, y), (x + rng.uniform(20, 90), y)])
    c.paint(Mask.from_strokes(ripple, 0.8), (0.7, 0.75, 1.0), 0.35)
    # reflections of the moon or of the lanterns
    rx = 1630 if t["moon"] else 960
    for k in range(10):
        y = sea_top + 4 + k * 6
        half = 30 + k * 6
        c.line(rx - half * rng.uniform(0.3, 1), y, rx + half * rng.uniform(0.3, 1), y, 2, (1.0, 0.88, 0.6), 0.45)
    # shore with a shrine gate and stalls in silhouette
    shore = mix(t["sky"][0][1], (0, 0, 0), 0.6)
    c.polygon([(0, sea_top + 2), (60, sea_top - 22), (200, sea_top - 30), (380, sea_top - 14), (440, sea_top + 2)], shore)
    torii(c, 230, sea_top - 26, 64, shore)
    c.polygon([(1980, sea_top + 2), (1760, sea_top - 18), (1580, sea_top - 8), (1520, sea_top + 2)], shore)


def _top_lanterns(c, t):
    """The string of lanterns across the top."""
    w = c.w
    lc = t["lanterns"]
    string = [(x, 22 + 30 * math.sin(math.pi * ((x % 472) / 472.0))) for x in range(0, w + 1, 8)]
    c.strokes([string], 2.2, (0.08, 0.05, 0.05))
    for k in range(16):
        x = 30 + k * 118
        y = 22 + 30 * math.sin(math.pi * ((x % 472) / 472.0)) + 4
        c.glow(sd_ellipse(x, y + 16, 11, 13), (x - 11, y + 3, x + 11, y + 29), 12, lc, 0.45)
        c.rect(x - 6, y + 1, x + 6, y + 5, (0.1, 0.06, 0.05))
        c.ellipse(x, y + 16, 11, 13, radial(x - 3, y + 13, 14, [(0, (1, 0.95, 0.8)), (0.5, lc), (1, scale_rgb(lc, 0.55))]))
        c.rect(x - 6, y + 28, x + 6, y + 32, (0.1, 0.06, 0.05))


def _top_title(c, t):
    tx = 800 - L.TOP_PANEL[0]
    draw_text(c, t["title"], tx, 82, 96, 11, t["title_colour"], align="center", italic=0.08,
              glow=(12, t["title_glow"], 0.95), outline=(2.5, scale_rgb(t["title_glow"], 0.55)))
    draw_text(c, t["subtitle"], tx, 204, 22, 3.4, GOLD, align="center", spacing=5, shadow=(2, 2, (0, 0, 0), 0.7))


def _top_bonus_title(c, t, theme_name):
    """A bonus's title and subtitle, its counter windows and, in the JAC game, goldfish."""
    x0, y0 = L.TOP_PANEL[:2]
    tx = 640 - x0 if theme_name != "jac" else 560 - x0
    size = 84 if theme_name != "reg" else 70
    draw_text(c, t["title"], tx, 76, size, 10, t["title_colour"], align="center", italic=0.08,
              glow=(12, t["title_glow"], 0.95), outline=(2.5, scale_rgb(t["title_glow"], 0.55)))
    draw_text(c, t["subtitle"], tx, 196, 22, 3.4, GOLD, align="center", spacing=5, shadow=(2, 2, (0, 0, 0), 0.7))
    if theme_name == "jac":
        for fx, fy, s in ((1000, 200, 0.35), (1160, 228, 0.28), (240, 120, 0.3)):
            mini_goldfish(c, fx, fy, s)
    for lab, unit, x, n in TOP_COUNTERS[theme_name]:
        wx1 = x - 16 - x0
        wx2 = x + n * 50 + 10 - x0
        wy1 = TOP_COUNTER_Y - 12 - y0
        led_window(c, wx1, wy1, wx2, wy1 + 96)
        label(c, lab, (wx1 + wx2) / 2, wy1 - 34, 24, GOLD)
        if unit:
            label(c, unit, (wx1 + wx2) / 2, wy1 + 104, 18, GOLD)


def mini_goldfish(c, x, y, s):
    cell = art_symbols.Canvas(320, 180, (0, 0, 0), 0.0)
    art_symbols.goldfish(cell, 0, 0)
    c.blit_scaled(cell, int(x - 160 * s), int(y - 90 * s), int(320 * s), int(180 * s))


# ------------------------------------------------------------------------------------------
# Background
# ------------------------------------------------------------------------------------------
def seigaiha(c, x1, y1, x2, y2, colour, opacity):
    """The overlapping-waves pattern, faint, in a rectangle."""
    r = 30
    arcs = []
    row = 0
    y = y1 + r
    while y < y2 + r:
        off = 0 if row % 2 == 0 else r
        x = x1 - r + off
        while x < x2 + r:
            for rr in (r - 2, r * 0.68, r * 0.36):
                pts = [(px, py) for px, py in arc_points(x, y, rr, rr, 180, 360, 4) if x1 <= px <= x2 and y1 <= py <= y2]
                if len(pts) > 1:
                    arcs.append(pts)
            x += 2 * r
        y += r * 0.5
        row += 1
    c.paint(Mask.from_strokes(arcs, 1.0), colour, opacity)


def background(theme_name):
    """The whole cabinet, every lamp unlit: 1920 x 1080."""
    t = THEMES[theme_name]
    c = Canvas(L.W, L.H, (0, 0, 0))
    c.rect(0, 0, L.W, L.H, vertical(0, L.H, t["body"]))
    # faint wave pattern on the side panels
    seigaiha(c, 0, 310, 283, 1080, t["pattern"], 0.9)
    seigaiha(c, 1321, 310, 1603, 1080, t["pattern"], 0.9)
    _top_panel(c, t, theme_name)
    _reel_window(c, t)
    _unlit_lamps(c, t)
    _info_panel(c, t)
    lever(c, t, False)
    data_panel(c, t)
    _menu_button(c, t)
    return c


def _top_panel(c, t, theme_name):
    x0, y0, x1, y1 = L.TOP_PANEL
    bevel_box(c, x0 - 8, y0 - 8, x1 + 8, y1 + 8, 16, (0, 0, 0), rim=t["trim"], rim_w=8)
    c.blit(top_scene(theme_name), x0, y0)
    c.fill(sd_round_rect(x0, y0, x1, y0 + 40, 8), (x0, y0, x1, y0 + 40), (1, 1, 1), 0.05)


def _reel_window(c, t):
    """The reel window's frame, the black behind each reel and the bars between them."""
    rx1, ry1, rx2, ry2 = L.REEL_WINDOW
    bevel_box(c, rx1 - 10, ry1 - 10, rx2 + 10, ry2 + 10, 14, (0.01, 0.01, 0.02), rim=t["trim"], rim_w=10)
    for k in range(3):
        x = L.REEL_X[k]
        c.rect(x - 2, L.REEL_Y - 2, x + L.SYM_W + 2, L.REEL_Y + 3 * L.SYM_H + 2, (0, 0, 0))
    for xs in (L.REEL_X[0] + L.SYM_W + 2, L.REEL_X[1] + L.SYM_W + 2):
        c.rect(xs, ry1, xs + 22, ry2, linear(xs, 0, xs + 22, 0, [(0, (0.10, 0.09, 0.12)), (0.5, (0.32, 0.30, 0.36)), (1, (0.10, 0.09, 0.12))]))


def _unlit_lamps(c, t):
    """The line markers, the bet buttons, the bonus notice lamp in its frame and the stop buttons."""
    for name, rl, rr, bet in L.LINE_MARKERS:
        line_marker(c, L.MARKER_LEFT_X - 2, L.marker_y(name, 0), 0, bet, False)
        line_marker(c, L.MARKER_RIGHT_X + 2, L.marker_y(name, 1), 1, bet, False)
    # bet buttons
    label(c, "BET", 180, 334, 26, t["trim"])
    for key in ("max", "2", "1"):
        bet_button(c, key, False)
    # bonus notice lamp, unlit, in a frame
    nx1, ny1, nx2, ny2 = L.NOTICE_LAMP
    c.fill(sd_round_rect(nx1 - 6, ny1 - 4, nx2 + 6, ny2 + 4, 20), (nx1 - 6, ny1 - 4, nx2 + 6, ny2 + 4), (0, 0, 0), 0.5)
    notice_lamp(c, nx1, ny1, False)
    # stop buttons
    for k in range(3):
        stop_button(c, L.REEL_X[k] + L.SYM_W / 2, False)


def _info_panel(c, t):
    """The panel of the credit and payout windows and the info lamps."""
    px1, py1, px2, py2 = L.INFO_PANEL
    bevel_box(c, px1, py1, px2, py2, 12, linear(0, py1, 0, py2, [(0, (0.12, 0.11, 0.15)), (1, (0.05, 0.04, 0.07))]),
              rim=(0.45, 0.42, 0.48), rim_w=4)
    for (wx1, wy1, wx2, wy2), text in ((L.CREDIT_WINDOW, "CREDIT"), (L.PAYOUT_WINDOW, "PAYOUT")):
        led_window(c, wx1 + L.NUM_LABEL_W, wy1, wx2, wy2)
        draw_text(c, text, wx1 + L.NUM_LABEL_W / 2, wy1 + 32, 16, 2.6, t["trim"], align="center", spacing=0)
    for text, cx in L.INFO_LAMPS:
        info_lamp(c, text, cx, False)


def _menu_button(c, t):
    mx1, my1, mx2, my2 = L.MENU_BUTTON
    bevel_box(c, mx1 + 2, my1 + 2, mx2 - 2, my2 - 2, 16,
              linear(0, my1, 0, my2, [(0, hexrgb("3a3450")), (1, hexrgb("1a1628"))]), rim=t["trim"], rim_w=4)
    for k in range(3):
        c.round_rect(mx1 + 34, my1 + 22 + k * 12, mx1 + 74, my1 + 28 + k * 12, 3, t["trim"])
    label(c, "MENU", (mx1 + mx2) / 2 + 24, my1 + 20, 34, (1, 1, 1))


def lever(c, t, lit):
    kx, ky = L.LEVER_KNOB
    bx1, by1, bx2, by2 = L.LEVER_BASE
    bevel_box(c, bx1, by1, bx2, by2, 30, linear(0, by1, 0, by2, [(0, (0.20, 0.19, 0.24)), (1, (0.06, 0.05, 0.08))]),
              rim=CHROME, rim_w=6)
    c.round_rect(kx - 12, by1 + 30, kx + 12, by2 - 40, 10, (0, 0, 0))
    c.fill(sd_capsule(kx, ky, kx, by1 + 60, 9), (kx - 10, ky, kx + 10, by1 + 60),
           linear(kx - 9, 0, kx + 9, 0, [(0, (0.45, 0.46, 0.5)), (0.4, (0.98, 0.98, 1.0)), (1, (0.35, 0.36, 0.4))]))
    lever_knob(c, kx, ky, False)
    label(c, "START", (bx1 + bx2) / 2, by2 - 36, 22, t["trim"])


def lever_knob(c, kx, ky, lit):
    R = 46
    if lit:
        paint = radial(kx - 14, ky - 16, 64, [(0, hexrgb("fff0f0")), (0.35, hexrgb("ff4a3a")), (1, hexrgb("7a0a08"))])
    else:
        paint = radial(kx - 14, ky - 16, 64, [(0, hexrgb("ff9a8a")), (0.4, hexrgb("c01a10")), (1, hexrgb("3a0402"))])
    c.fill(sd_circle(kx, ky, R + 3), (kx - R - 3, ky - R - 3, kx + R + 3, ky + R + 3), (0.05, 0.02, 0.02))
    c.circle(kx, ky, R, paint)
    c.fill(sd_ellipse(kx - 14, ky - 20, 14, 9), (kx - 28, ky - 29, kx, ky - 11), (1, 1, 1), 0.6)


DATA_ROWS = [
    # label, variable, digits, decimals (a fixed point drawn in the window), y of the window top
    ("GAMES", "dcStartG", 4, 0, 414),
    ("TOTAL", "dcTotalG", 5, 0, 504),
    ("BIG", "dcBonusCount[0]", 3, 0, 594),
    ("REG", "dcBonusCount[1]", 3, 0, 684),
    ("BALANCE", "nowMedalCount", 6, 0, 774),
    ("RATE %", "dcPayoutX10", 4, 1, 864),
]
DATA_DIGIT_W, DATA_DIGIT_H = 34, 58
DATA_X2 = 1892   # right edge of the digit windows


def data_window_x(row):
    n = row[2]
    return DATA_X2 - 16 - n * DATA_DIGIT_W


def data_panel(c, t):
    x1, y1, x2, y2 = L.DATA_PANEL
    bevel_box(c, x1 + 2, y1 + 2, x2 - 2, y2 - 2, 16, linear(0, y1, 0, y2, [(0, (0.10, 0.09, 0.14)), (1, (0.04, 0.03, 0.06))]),
              rim=t["trim"], rim_w=5)
    label(c, "DATA COUNTER", (x1 + x2) / 2, y1 + 20, 21, t["trim"])
    c.line(x1 + 24, y1 + 54, x2 - 24, y1 + 54, 2, t["trim"], 0.6)
    for name, var, n, dec, wy in DATA_ROWS:
        draw_text(c, name, x1 + 22, wy - 26, 18, 3.0, (0.92, 0.9, 1.0), shadow=(1, 1, (0, 0, 0), 0.7))
        wx = data_window_x((name, var, n, dec, wy))
        led_window(c, wx - 8, wy - 6, DATA_X2, wy + DATA_DIGIT_H + 6)
        if dec:
            dx = DATA_X2 - 8 - dec * DATA_DIGIT_W - 1
            c.circle(dx, wy + DATA_DIGIT_H - 5, 4.6, hexrgb("ffb43a"))


# ------------------------------------------------------------------------------------------
# Lamps and overlays
# ------------------------------------------------------------------------------------------
def lamp_sheet():
    """Lit lamps, laid out in one picture; the effect script cuts them out by rectangle.
    Returns (canvas, rectangles by name)."""
    rects = {}
    c = Canvas(1024, 1024, (0, 0, 0), 0.0)
    # bet buttons: 154 x 130 each, at the top left
    x = 0
    for key in ("max", "2", "1"):
        bx1, by1, bx2, by2 = L.BET_BUTTONS[key]
        tmp = Canvas(L.W, L.H, (0, 0, 0), 0.0)
        bet_button(tmp, key, True)
        part = tmp.crop(bx1, by1, bx2 - bx1, by2 - by1 + 8)
        c.blit(part, x, 0)
        rects["bet_" + key] = (x, 0, bx2 - bx1, by2 - by1)
        x += 160
    # stop button, lit: 214 x 60
    tmp = Canvas(L.W, L.H, (0, 0, 0), 0.0)
    cx = 600
    stop_button(tmp, cx, True)
    part = tmp.crop(int(cx - L.STOP_W / 2 - 2), L.STOP_Y[0] - 2, L.STOP_W + 4, L.STOP_Y[1] - L.STOP_Y[0] + 10)
    c.blit(part, 480, 0)
    rects["stop"] = (480, 0, L.STOP_W + 4, L.STOP_Y[1] - L.STOP_Y[0] + 4)
    # info lamps, lit
    x = 480
    y = 80
    for text, lx in L.INFO_LAMPS:
        w = 70 if len(text) == 1 else 120
        tmp2 = Canvas(w + 4, 64, (0, 0, 0), 0.0)
        # draw directly at the lamp's own coordinates shifted into the small canvas
        info_lamp_at(tmp2, text, (w + 4) / 2, 2, True)
        c.blit(tmp2, x, y)
        rects["lamp_" + text] = (x, y, w + 4, L.INFO_LAMP_Y[1] - L.INFO_LAMP_Y[0] + 4)
        x += w + 12
    # line markers, lit: one per number and side
    x, y = 0, 160
    for number in (1, 2, 3):
        for side in (0, 1):
            line_marker(c, x + 10, y + 10, side, number, True)
            rects["marker_%d_%d" % (number, side)] = (x, y, L.MARKER_W + 20, L.MARKER_H + 20)
            x += 44
    # lever knob, lit, with room for its glow: 140 x 140
    kx, ky = 70 + 300, 70 + 150
    c.glow(sd_circle(kx, ky, 46), (kx - 46, ky - 46, kx + 46, ky + 46), 14, hexrgb("ff6a3a"), 0.9, mode="over", inside=0.0)
    lever_knob(c, kx, ky, True)
    rects["knob"] = (300, 150, 140, 140)
    # notice lamp, lit: 208 x 240 at (0, 240)
    notice_lamp(c, 0, 240, True)
    rects["notice"] = (0, 240, 208, 240)
    return c, rects


def info_lamp_at(c, text, cx, top, lit):
    dy = top - L.INFO_LAMP_Y[0]
    saved = L.INFO_LAMP_Y
    L.INFO_LAMP_Y = (top, top + (saved[1] - saved[0]))
    try:
        info_lamp(c, text, cx, lit)
    finally:
        L.INFO_LAMP_Y = saved


def glow_sheet():
    """Soft lights drawn with additive blending: 0 a round glow 256 x 256, 1 the notice lamp's
    halo 400 x 400, the pay-line beams (horizontal 1060 x 64, both diagonals 1060 x 560,
    placed with their top left at (REEL_X[0] - 10, REEL_Y - 10))."""
    rects = {}
    c = Canvas(1440, 1590, (0, 0, 0), 1.0)
    c.glow(sd_circle(128, 128, 24), (104, 104, 152, 152), 40, (1, 1, 1), 1.0, mode="over")
    rects["round"] = (0, 0, 256, 256)
    c.glow(sd_ellipse(460, 200, 90, 100), (370, 100, 550, 300), 50, (1, 0.55, 0.25), 1.0, mode="over")
    rects["halo"] = (260, 0, 400, 400)
    # a glowing frame round one reel window, 380 x 600 at (1060, 0)
    fx, fy, fw, fh = 1060, 0, 380, 600
    frame = sd_round_rect(fx + 30, fy + 30, fx + fw - 30, fy + fh - 30, 14)
    ring = lambda x, y: abs(frame(x, y)) - 5
    c.glow(ring, (fx + 20, fy + 20, fx + fw - 20, fy + fh - 20), 12, (1.0, 0.45, 0.3), 1.0, mode="add")
    c.fill(ring, (fx + 20, fy + 20, fx + fw - 20, fy + fh - 20), (1.0, 0.9, 0.7), mode="add")
    rects["frame"] = (fx, fy, fw, fh)
    # beams: lines through the centres of the rows, relative to (REEL_X[0] - 10, REEL_Y - 10)
    ox, oy = L.REEL_X[0] - 10, L.REEL_Y - 10

    def beam(y0, p1, p2, name, h):
        m = Mask.from_strokes([[p1, p2]], 5, glow=10)
        m = m.shifted(0, y0)
        c.paint(m, (1.0, 0.85, 0.5), 1.0, "add")
        c.paint(Mask.from_strokes([[(p1[0], p1[1] + y0), (p2[0], p2[1] + y0)]], 2.2), (1, 1, 0.92), 1.0, "add")
        rects[name] = (0, y0, 1060, h)

    x_left, x_right = L.REEL_X[0] - ox, L.REEL_X[2] + L.SYM_W - ox
    top, bottom = L.ROW_Y[0] - oy, L.ROW_Y[2] - oy
    beam(400, (x_left, 32), (x_right, 32), "beam_h", 64)
    beam(470, (x_left, top), (x_right, bottom), "beam_down", 560)
    beam(1030, (x_left, bottom), (x_right, top), "beam_up", 560)
    return c, rects


def reel_shade():
    """Laid over the reels with multiplication: darker towards the top and bottom of the window,
    as on a turning drum. 64 x 540, stretched to 320 x 540."""
    h = 3 * L.SYM_H
    c = Canvas(64, h, (1, 1, 1))

    def shade(x, y):
        t = (y - h / 2) / (h / 2)
        k = 1.0 - 0.55 * (abs(t) ** 2.2)
        return (k, k, k * 0.98 + 0.02, 1.0)

    c.rect(0, 0, 64, h, shade)
    return c


def reel_glass():
    """A faint reflection over the reel window, drawn additively. 1040 x 560."""
    c = Canvas(1040, 560, (0, 0, 0))
    c.polygon([(40, 0), (260, 0), (60, 560), (-160, 560)], (1, 1, 1), 0.06)
    c.polygon([(300, 0), (340, 0), (140, 560), (100, 560)], (1, 1, 1), 0.05)
    c.rect(0, 0, 1040, 30, vertical(0, 30, [(0, (0.35, 0.35, 0.4)), (1, (0, 0, 0))]))
    return c


# ------------------------------------------------------------------------------------------
# Seven-segment number sheet
# ------------------------------------------------------------------------------------------
SEGMENTS = {  # a b c d e f g: top, top right, bottom right, bottom, bottom left, top left, middle
    0: "abcdef", 1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc", 7: "abc", 8: "abcdefg", 9: "abcdfg",
}
DIGIT_ROWS = [("red", hexrgb("ff3a2a")), ("amber", hexrgb("ffb43a")), ("green", hexrgb("5aff6a")), ("blue", hexrgb("6ad8ff"))]


def seven_segment(c, ox, oy, w, h, lit, colour, ghost=0.10, extra=""):
    """One glyph in a w x h cell: the segments in `lit` bright, the others as a faint ghost.
    extra: 'plus' or 'minus' draws a sign instead of segments."""
    m = w * 0.16
    t = w * 0.13
    x1, x2 = ox + m + 4, ox + w - m
    yt, ym, yb = oy + m, oy + h / 2, oy + h - m
    sl = 0.09

    def sk(x, y):
        return (x + sl * (oy + h - y), y)

    segs = {
        "a": (sk(x1 + t * 0.6, yt), sk(x2 - t * 0.6, yt)),
        "b": (sk(x2, yt + t * 0.6), sk(x2, ym - t * 0.6)),
        "c": (sk(x2, ym + t * 0.6), sk(x2, yb - t * 0.6)),
        "d": (sk(x1 + t * 0.6, yb), sk(x2 - t * 0.6, yb)),
        "e": (sk(x1, ym + t * 0.6), sk(x1, yb - t * 0.6)),
        "f": (sk(x1, yt + t * 0.6), sk(x1, ym - t * 0.6)),
        "g": (sk(x1 + t * 0.6, ym), sk(x2 - t * 0.6, ym)),
    }
    if extra:
        on = ["g"] if extra == "minus" else ["g", "plus"]
        lines_on = [[segs["g"][0], segs["g"][1]]]
        if extra == "plus":
            cx = (segs["g"][0][0] + segs["g"][1][0]) / 2
            lines_on.append([(cx + sl * (h * 0.28), ym - h * 0.22), (cx - sl * (h * 0.28), ym + h * 0.22)])
        lines_off = []
    else:
        lines_on = [list(segs[s]) for s in lit]
        lines_off = [list(segs[s]) for s in segs if s not in lit]
    if lines_off:
        c.paint(Mask.from_strokes(lines_off, t / 2), colour, ghost)
    if lines_on:
        c.paint(Mask.from_strokes(lines_on, t / 2, glow=t * 0.45), colour, 0.35, "add")
        c.paint(Mask.from_strokes(lines_on, t / 2), mix(colour, (1, 1, 1), 0.35))


def digit_sheet():
    """Rows of glyphs DIGIT_W x DIGIT_H on black, drawn additively over the dark windows:
    rows 0-3 (red, amber, green, blue): digits 0-9, then the pad glyph (a ghost 8) at 10.
    Row 4 (amber, signed): 0-9, pad, plus; then 0-9, pad, minus (24 cells).
    Each glyph is drawn in a cell of its own, so no glow reaches into the next cell."""
    w, h = L.DIGIT_W, L.DIGIT_H
    c = Canvas(24 * w, 5 * h, (0, 0, 0))

    def cell(col, row, lit, colour, extra=""):
        g = Canvas(w, h, (0, 0, 0))
        seven_segment(g, -3, 0, w, h, lit, colour, extra=extra)
        c.blit(g, col * w, row * h)

    for row, (_, col) in enumerate(DIGIT_ROWS):
        for d in range(10):
            cell(d, row, SEGMENTS[d], col)
        cell(10, row, "", col)
    col = DIGIT_ROWS[1][1]
    for half, sign in ((0, "plus"), (1, "minus")):
        base = half * 12
        for d in range(10):
            cell(base + d, 4, SEGMENTS[d], col)
        cell(base + 10, 4, "", col)
        cell(base + 11, 4, "", col, extra=sign)
    return c
