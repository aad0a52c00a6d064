"""The reel symbols of Lantern Tide, a summer night festival by the sea.

0 red lantern (BIG), 1 firework (REG), 2 wind chime (bell), 3 goldfish, 4 candy apple (pays on
the left reel), 5 wave (replay), 6 moon. Each symbol is drawn in a 320 x 180 cell on the cream
reel tape, with a dark outline so that it reads at a glance while the reel turns.
"""
import math

from .raster import (Canvas, Mask, arc_points, linear, radial, sd_capsule, sd_circle, sd_ellipse,
                     sd_intersect, sd_offset, sd_polygon, sd_round_rect, sd_subtract, sd_union,
                     star_points)
from .strokefont import draw_text

CELL_W, CELL_H = 320, 180
TAPE = (0.965, 0.945, 0.875)
INK = (0.17, 0.09, 0.06)
NAMES = ["red lantern", "firework", "wind chime", "goldfish", "candy apple", "wave", "moon"]


def _outlined(c, sdf, bbox, paint, line=3.0, ink=INK):
    x1, y1, x2, y2 = bbox
    c.fill(sd_offset(sdf, line), (x1 - line - 1, y1 - line - 1, x2 + line + 1, y2 + line + 1), ink)
    c.fill(sdf, bbox, paint)


def tape(c, ox, oy):
    c.rect(ox, oy, ox + CELL_W, oy + CELL_H, TAPE)
    c.rect(ox, oy, ox + 3, oy + CELL_H, (0.86, 0.83, 0.74))
    c.rect(ox + CELL_W - 3, oy, ox + CELL_W, oy + CELL_H, (0.86, 0.83, 0.74))


# ------------------------------------------------------------------------------------------
# 0 red lantern
# ------------------------------------------------------------------------------------------
def lantern(c, ox, oy, body=(0.86, 0.10, 0.07), glow=(1.0, 0.62, 0.25), crest=True):
    cx, cy = ox + 160, oy + 92
    rx, ry = 74, 56
    body_sdf = sd_ellipse(cx, cy, rx, ry)
    # hook and handle
    c.strokes([arc_points(cx, oy + 17, 9, 8, 180, 360)], 4, INK)
    c.line(cx, oy + 17, cx, oy + 26, 4, INK)
    # caps behind the body
    cap_top = sd_round_rect(cx - 42, oy + 24, cx + 42, oy + 44, 5)
    cap_bot = sd_round_rect(cx - 42, oy + 140, cx + 42, oy + 160, 5)
    for sdf, box in ((cap_top, (cx - 42, oy + 24, cx + 42, oy + 44)), (cap_bot, (cx - 42, oy + 140, cx + 42, oy + 160))):
        _outlined(c, sdf, box, linear(0, box[1], 0, box[3], [(0, (0.30, 0.22, 0.18)), (0.5, (0.12, 0.08, 0.07)), (1, (0.05, 0.03, 0.03))]))
    # body: a paper ball lit from inside
    _outlined(c, body_sdf, (cx - rx, cy - ry, cx + rx, cy + ry),
              radial(cx - 14, cy - 6, rx * 1.05, [(0, glow), (0.45, scale(body, 1.18)), (1.0, scale(body, 0.62))], sy=0.85))
    # ribs following the paper's curve
    ribs = []
    for k in range(1, 8):
        t = -1 + k * 0.25
        y = cy + t * ry
        half = rx * math.sqrt(max(0.0, 1 - t * t))
        if half < 8:
            continue
        bow = 6 * (1 - abs(t))
        pts = [(cx - half + 2 * half * i / 16.0, y + bow * math.sin(math.pi * i / 16.0) * (1 if t > 0 else -0.4))
               for i in range(17)]
        ribs.append(pts)
    c.paint(Mask.from_strokes(ribs, 1.1), (0.45, 0.04, 0.03), 0.55)
    # gold rims
    c.line(cx - 40, oy + 45, cx + 40, oy + 45, 3, (0.95, 0.75, 0.25))
    c.line(cx - 40, oy + 139, cx + 40, oy + 139, 3, (0.95, 0.75, 0.25))
    if crest:
        # a white crest with the three-comma wave of the festival
        c.circle(cx, cy, 27, (0.99, 0.96, 0.90))
        for a in (0, 120, 240):
            pts = arc_points(cx, cy, 15, 15, a, a + 150, 2)
            c.strokes([pts], 7, body)
            r = math.radians(a)
            c.circle(cx + 15 * math.cos(r), cy + 15 * math.sin(r), 6.5, body)
        c.strokes([arc_points(cx, cy, 27, 27, 0, 360, 2)], 2.5, (0.55, 0.06, 0.05))
    # highlight on the paper
    c.fill(sd_ellipse(cx - 40, cy - 22, 14, 24), (cx - 54, cy - 46, cx - 26, cy + 2), (1, 1, 1), 0.28)


def scale(c, k):
    return tuple(min(1.0, v * k) for v in c)


# ------------------------------------------------------------------------------------------
# 1 firework
# ------------------------------------------------------------------------------------------
def firework(c, ox, oy):
    cx, cy = ox + 160, oy + 90
    R = 78
    disc = sd_circle(cx, cy, R)
    _outlined(c, disc, (cx - R, cy - R, cx + R, cy + R),
              radial(cx, cy, R, [(0, (0.20, 0.16, 0.45)), (0.7, (0.08, 0.07, 0.25)), (1, (0.04, 0.04, 0.15))]))
    c.strokes([arc_points(cx, cy, R - 4, R - 4, 0, 360, 2)], 3, (0.95, 0.78, 0.30))
    outer = []
    inner = []
    tips = []
    for i in range(18):
        a = math.radians(i * 20 + 5)
        ca, sa = math.cos(a), math.sin(a)
        outer.append([(cx + 22 * ca, cy + 22 * sa), (cx + 58 * ca, cy + 58 * sa)])
        tips.append((cx + 64 * ca, cy + 64 * sa))
        b = math.radians(i * 20 + 15)
        inner.append([(cx + 12 * math.cos(b), cy + 12 * math.sin(b)), (cx + 36 * math.cos(b), cy + 36 * math.sin(b))])
    gold = (1.0, 0.84, 0.32)
    pink = (1.0, 0.36, 0.72)
    c.paint(Mask.from_strokes(outer, 2.8, glow=5), pink, 0.55, "add")
    c.paint(Mask.from_strokes(outer[0::2], 2.6), gold)
    c.paint(Mask.from_strokes(outer[1::2], 2.6), pink)
    c.paint(Mask.from_strokes(inner, 2.0), (0.55, 0.85, 1.0))
    for i, (x, y) in enumerate(tips):
        c.circle(x, y, 4.2, gold if i % 2 == 0 else pink)
    c.circle(cx, cy, 10, (1, 1, 1))
    c.glow(sd_circle(cx, cy, 6), (cx - 6, cy - 6, cx + 6, cy + 6), 10, (1, 0.9, 0.7), 0.8)


# ------------------------------------------------------------------------------------------
# 2 wind chime
# ------------------------------------------------------------------------------------------
def wind_chime(c, ox, oy):
    cx = ox + 160
    top, rim = oy + 26, oy + 100
    # string from the top
    c.line(cx, oy + 4, cx, top + 4, 3, INK)
    dome_pts = arc_points(cx, rim, 50, rim - top, 180, 360, 2) + [(cx + 54, rim + 6), (cx - 54, rim + 6)]
    dome = sd_polygon(dome_pts)
    box = (cx - 56, top, cx + 56, rim + 6)
    # clapper and paper strip behind the glass
    c.line(cx, rim - 30, cx, oy + 118, 2.5, INK)
    _outlined(c, sd_round_rect(cx - 7, rim - 6, cx + 7, rim + 14, 3), (cx - 7, rim - 6, cx + 7, rim + 14), (0.55, 0.45, 0.30), 2)
    strip = sd_polygon([(cx - 16, oy + 118), (cx + 16, oy + 116), (cx + 20, oy + 170), (cx - 12, oy + 172)])
    _outlined(c, strip, (cx - 16, oy + 116, cx + 20, oy + 172),
              linear(0, oy + 116, 0, oy + 172, [(0, (1.0, 0.55, 0.70)), (1, (0.95, 0.35, 0.55))]), 2.5)
    c.line(cx - 9, oy + 132, cx + 11, oy + 131, 2, (1, 1, 1))
    c.line(cx - 8, oy + 148, cx + 12, oy + 147, 2, (1, 1, 1))
    # the glass dome
    _outlined(c, dome, box, radial(cx - 18, top + 28, 80, [(0, (0.92, 0.99, 1.0)), (0.6, (0.55, 0.84, 0.95)), (1, (0.30, 0.62, 0.86))]))
    # painted goldfish dots and a wave band on the glass
    band = [(cx - 50 + i * 5, rim - 22 + 4 * math.sin(i * 0.9)) for i in range(21)]
    c.paint(Mask.from_strokes([band], 2.2), (0.12, 0.35, 0.75), 1.0)
    for dx, dy in ((-24, -44), (6, -52), (28, -38), (-6, -34)):
        c.circle(cx + dx, rim + dy, 5, (0.92, 0.22, 0.15))
    c.line(cx - 52, rim + 2, cx + 52, rim + 2, 3.5, (0.20, 0.45, 0.70))
    # highlight
    c.strokes([arc_points(cx, rim, 38, rim - top - 10, 200, 250, 2)], 5, (1, 1, 1), 0.8)


# ------------------------------------------------------------------------------------------
# 3 goldfish
# ------------------------------------------------------------------------------------------
def goldfish(c, ox, oy):
    cx, cy = ox + 150, oy + 92
    orange = (1.0, 0.42, 0.10)
    # tail fan: two lobes spread like a fan, notched in the middle
    tx, ty = cx + 40, cy
    tail_pts = ([(tx, ty)] + arc_points(tx, ty, 76, 70, -46, -6, 3) + [(tx + 58, ty)] +
                arc_points(tx, ty, 76, 70, 6, 46, 3))
    _outlined(c, sd_polygon(tail_pts), (tx, ty - 56, tx + 76, ty + 56),
              radial(tx, ty, 78, [(0, (1.0, 0.40, 0.12)), (1, (1.0, 0.80, 0.58))]), 2.5)
    rays = [[(tx + 14, ty), (tx + 70 * math.cos(math.radians(a)), ty + 64 * math.sin(math.radians(a)))]
            for a in (-40, -28, -16, 16, 28, 40)]
    c.paint(Mask.from_strokes(rays, 1.1), (0.85, 0.28, 0.05), 0.6)
    # fins
    dorsal = sd_polygon([(cx - 18, cy - 34), (cx + 6, cy - 62), (cx + 30, cy - 30)])
    _outlined(c, dorsal, (cx - 18, cy - 62, cx + 30, cy - 30), (1.0, 0.55, 0.22), 2.5)
    fin = sd_polygon([(cx - 12, cy + 22), (cx + 4, cy + 52), (cx + 18, cy + 24)])
    _outlined(c, fin, (cx - 12, cy + 22, cx + 18, cy + 52), (1.0, 0.62, 0.30), 2.5)
    # body
    body = sd_ellipse(cx, cy, 62, 38)
    _outlined(c, body, (cx - 62, cy - 38, cx + 62, cy + 38),
              linear(0, cy - 38, 0, cy + 38, [(0, (0.90, 0.20, 0.05)), (0.55, orange), (1, (1.0, 0.90, 0.72))]))
    # scales
    sc = []
    for row in range(2):
        for k in range(4):
            x = cx - 8 + k * 15 + row * 7
            y = cy - 12 + row * 14
            sc.append(arc_points(x, y, 7, 7, 100, 260, 2))
    c.paint(Mask.from_strokes(sc, 1.0), (0.80, 0.18, 0.03), 0.6)
    # head with eye and mouth
    c.strokes([arc_points(cx - 22, cy, 16, 34, -70, 70, 2)], 2.2, (0.75, 0.16, 0.03), 0.8)
    c.circle(cx - 40, cy - 10, 11, (1, 1, 1))
    c.circle(cx - 42, cy - 10, 7, (0.06, 0.05, 0.08))
    c.circle(cx - 44, cy - 13, 2.5, (1, 1, 1))
    c.strokes([arc_points(cx - 60, cy + 8, 5, 4, -80, 80, 2)], 2.2, INK)
    # bubbles
    for x, y, r in ((cx - 82, cy - 42, 8), (cx - 98, cy - 62, 5), (cx - 76, cy - 70, 4)):
        c.strokes([arc_points(x, y, r, r, 0, 360, 2)], 2.2, (0.25, 0.55, 0.85))
        c.circle(x - r * 0.35, y - r * 0.35, r * 0.25, (0.6, 0.85, 1.0))


# ------------------------------------------------------------------------------------------
# 4 candy apple
# ------------------------------------------------------------------------------------------
def candy_apple(c, ox, oy):
    cx, cy = ox + 160, oy + 104
    # stick
    _outlined(c, sd_round_rect(cx - 5, oy + 8, cx + 5, cy - 20, 4), (cx - 5, oy + 8, cx + 5, cy - 20),
              linear(cx - 5, 0, cx + 5, 0, [(0, (0.86, 0.68, 0.42)), (1, (0.62, 0.44, 0.22))]), 2.5)
    apple = sd_union(sd_circle(cx - 20, cy, 44), sd_circle(cx + 20, cy, 44), sd_ellipse(cx, cy + 14, 52, 38))
    dent = sd_circle(cx, cy - 52, 14)
    shape = sd_subtract(apple, dent)
    # candy skirt at the bottom
    skirt_pts = [(cx - 58, cy + 30)]
    for i in range(9):
        skirt_pts.append((cx - 58 + i * 14.5, cy + 48 + (6 if i % 2 else 0)))
    skirt_pts.append((cx + 58, cy + 30))
    skirt = sd_polygon(skirt_pts)
    _outlined(c, skirt, (cx - 58, cy + 30, cx + 58, cy + 56), (0.78, 0.05, 0.18), 2.5)
    _outlined(c, shape, (cx - 64, cy - 44, cx + 64, cy + 52),
              radial(cx - 22, cy - 16, 90, [(0, (1.0, 0.40, 0.50)), (0.35, (0.92, 0.08, 0.22)), (1, (0.45, 0.0, 0.08))]))
    # gloss
    c.fill(sd_ellipse(cx - 28, cy - 16, 10, 18), (cx - 38, cy - 34, cx - 18, cy + 2), (1, 1, 1), 0.85)
    c.circle(cx - 20, cy + 12, 4, (1, 1, 1), 0.7)
    c.strokes([arc_points(cx, cy + 6, 46, 36, 20, 70, 2)], 4, (1, 0.75, 0.8), 0.5)


# ------------------------------------------------------------------------------------------
# 5 wave (replay)
# ------------------------------------------------------------------------------------------
def wave(c, ox, oy):
    cx, cy = ox + 160, oy + 70
    deep = (0.08, 0.30, 0.72)
    light = (0.35, 0.66, 0.95)
    # the curl: a filled swell whose crest rolls over
    body_pts = ([(cx - 96, cy + 52)] + [(cx - 96 + i * 8, cy + 52 - 40 * math.sin(i / 12.0 * math.pi / 2)) for i in range(13)] +
                arc_points(cx + 14, cy - 2, 44, 50, 200, 380, 3)[1:] +
                arc_points(cx + 20, cy + 4, 22, 24, 20, -150, 3) +
                [(cx + 30, cy + 52)])
    swell = sd_polygon(body_pts)
    _outlined(c, swell, (cx - 96, cy - 52, cx + 60, cy + 52),
              linear(0, cy - 50, 0, cy + 52, [(0, light), (1, deep)]))
    # inner lines of the water
    lines = [arc_points(cx + 14, cy - 2, 32, 38, 205, 350, 3), arc_points(cx + 14, cy - 2, 20, 26, 215, 340, 3)]
    c.paint(Mask.from_strokes(lines, 1.6), (0.85, 0.95, 1.0), 0.9)
    # foam claws on the crest
    for a in (230, 255, 280, 305, 330):
        r = math.radians(a)
        x, y = cx + 14 + 46 * math.cos(r), cy - 2 + 52 * math.sin(r)
        c.circle(x, y, 6, (1, 1, 1))
        c.strokes([arc_points(x, y, 6, 6, 0, 360, 2)], 1.6, deep)
    # a small second wave behind on the right
    small = sd_polygon([(cx + 40, cy + 52)] + arc_points(cx + 84, cy + 30, 30, 22, 190, 350, 3) + [(cx + 118, cy + 52)])
    _outlined(c, small, (cx + 40, cy + 8, cx + 118, cy + 52), linear(0, cy + 8, 0, cy + 52, [(0, light), (1, deep)]), 2.5)
    draw_text(c, "REPLAY", ox + 160, oy + 134, 26, 4.6, deep, align="center", outline=(2, (1, 1, 1)))


# ------------------------------------------------------------------------------------------
# 6 moon
# ------------------------------------------------------------------------------------------
def moon(c, ox, oy):
    cx, cy = ox + 160, oy + 90
    R = 66
    crescent = sd_subtract(sd_circle(cx, cy, R), sd_circle(cx + 34, cy - 22, 56))
    c.glow(crescent, (cx - R, cy - R, cx + R, cy + R), 9, (1.0, 0.85, 0.35), 0.35, mode="over", inside=0.0)
    _outlined(c, crescent, (cx - R, cy - R, cx + R, cy + R),
              radial(cx - 30, cy + 10, 80, [(0, (1.0, 0.96, 0.62)), (0.6, (1.0, 0.82, 0.28)), (1, (0.92, 0.58, 0.12))]))
    for x, y, r in ((cx - 40, cy + 14, 7), (cx - 22, cy + 40, 5), (cx - 48, cy - 16, 4)):
        c.circle(x, y, r, (0.90, 0.62, 0.18), 0.7)
    for x, y, r in ((cx + 56, cy - 40, 13), (cx + 40, cy + 44, 8), (cx + 72, cy + 12, 6)):
        pts = star_points(x, y, r, r * 0.42, 4, -90)
        _outlined(c, sd_polygon(pts), (x - r, y - r, x + r, y + r), (1.0, 0.88, 0.40), 2.0)


DRAW = [lantern, firework, wind_chime, goldfish, candy_apple, wave, moon]


def symbol_cell(k):
    c = Canvas(CELL_W, CELL_H, TAPE)
    tape(c, 0, 0)
    DRAW[k](c, 0, 0)
    return c


def symbol_sheet(cells):
    """320 x (180 x 7): symbol k at y 180 k, the layout the machine's reel file names."""
    sheet = Canvas(CELL_W, CELL_H * len(cells), TAPE)
    for k, cell in enumerate(cells):
        sheet.blit(cell, 0, k * CELL_H)
    return sheet
