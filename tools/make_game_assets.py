#!/usr/bin/env python3
"""Writes the pictures and sounds of a simple game screen into a machine folder.

Every file is drawn from code, the same bytes on every run:
    python3 tools/make_game_assets.py MACHINE_DIR

The machine folder must hold data/slot/strips.csv (the reel strips as "#strip,<reel>,<symbols>"
rows), from which the menu's reel picture is drawn. Written, relative to MACHINE_DIR:

data/reel/symbols.png          320 x 1260: seven symbols of 320 x 180, one below the other
                               (0 red circle, 1 yellow bell, 2 blue diamond, 3 pink cherries,
                               4 orange bar, 5 cyan wave, 6 violet moon); the middle of each symbol
                               is its flat main colour
data/picture/background.png    960 x 540 cabinet, drawn at twice its size: reel frame, pay-line
                               marks, CREDIT / PAYOUT / BET panels, bet and menu buttons
data/picture/digits.png        480 x 72: the digits 0-9, seven-segment style, straight alpha
data/picture/menuBase.png      1280 x 720 menu panel with the arrow and close buttons where the
                               menu's touch regions are (drawn at 161, 180)
data/picture/reelHistoryBase.png  740 x 560 backing of the stop-history page (drawn at 231, 320)
data/picture/reelForMenu.png   462 x 1610: one 154-pixel column per reel, its strip top to
                               bottom at 70 pixels per symbol, then its first two symbols again
data/picture/collection.png    880 x 200 pictures of the reach-pattern collection: four entry
                               pictures of 220 x 100 in the top row, each a flat colour (green,
                               magenta, teal, gold), and the placeholder (dark grey) below the first
data/sound/lever.wav           0.25 s falling click, 48 kHz 16-bit mono
data/sound/stop.wav            0.12 s thud
data/sound/win.wav             0.6 s three-note chime
"""
import math
import os
import sys
from array import array

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from showgen.audio import write_wav  # noqa: E402
from showgen.raster import Canvas, Mask, inside_polygon  # noqa: E402

SYMBOL_W, SYMBOL_H = 320, 180
SYMBOL_COLOURS = [
    (0.82, 0.11, 0.15),  # 0 red circle
    (0.96, 0.76, 0.10),  # 1 yellow bell
    (0.15, 0.38, 0.85),  # 2 blue diamond
    (0.87, 0.18, 0.52),  # 3 pink cherries
    (0.96, 0.50, 0.10),  # 4 orange bar
    (0.10, 0.70, 0.76),  # 5 cyan wave
    (0.55, 0.35, 0.85),  # 6 violet moon
]
CARD = (0.96, 0.94, 0.88)


# ------------------------------------------------------------------------------------------
# Drawing: the show generator's canvas (tools/showgen/raster.py), shapes covered by sampling
# 2 x 2 points a pixel. The pictures are painted in 64-bit floats and written with unfiltered
# rows, which keeps the test machine's files (and so the tests' screenshots) byte for byte.
# ------------------------------------------------------------------------------------------
def new_canvas(w, h, colour=(0.0, 0.0, 0.0), alpha=1.0):
    return Canvas(w, h, colour, alpha, precision="d")


def fill(c, inside, colour, box):
    """inside(x, y) -> bool at sub-pixel points; box = (x1, y1, x2, y2) to scan."""
    c.paint(Mask.from_inside(inside, box, samples=2), colour)


def round_rect(c, x1, y1, x2, y2, r, colour):
    def inside(x, y):
        cx = min(max(x, x1 + r), x2 - r)
        cy = min(max(y, y1 + r), y2 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and x1 <= x <= x2 and y1 <= y <= y2

    fill(c, inside, colour, (x1, y1, x2, y2))


def circle(c, cx, cy, r, colour):
    fill(c, lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour, (cx - r, cy - r, cx + r, cy + r))


def polygon(c, points, colour):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    fill(c, inside_polygon(points), colour, (min(xs), min(ys), max(xs), max(ys)))


def copy_pixel(src, s, dst, d):
    """Pixel s of src replaces pixel d of dst (indices into the pixel arrays)."""
    dst.r[d], dst.g[d], dst.b[d], dst.a[d] = src.r[s], src.g[s], src.b[s], src.a[s]


def save_png(canvas, path, channels):
    canvas.save(path, channels, filtered=False)


def save_wav(path, samples):
    """Mono 16-bit, each float sample -1..1 truncated to an integer."""
    write_wav(path, RATE, array("h", (max(-32767, min(32767, int(s * 32767))) for s in samples)))


def text(c, x, y, text, scale, colour):
    """The 5 x 7 letters below, each dot scale x scale pixels, one dot apart."""
    for ch in text:
        rows = FONT.get(ch)
        if rows:
            for j, bits in enumerate(rows):
                for i in range(5):
                    if bits >> (4 - i) & 1:
                        c.rect(x + i * scale, y + j * scale, x + (i + 1) * scale, y + (j + 1) * scale, colour)
        x += 6 * scale


FONT = {
    "A": (0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11),
    "B": (0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E),
    "C": (0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E),
    "D": (0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E),
    "E": (0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F),
    "I": (0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E),
    "M": (0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11),
    "N": (0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11),
    "O": (0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E),
    "P": (0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10),
    "R": (0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11),
    "T": (0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04),
    "U": (0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E),
    "X": (0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11),
    "Y": (0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04),
    "1": (0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E),
    "2": (0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F),
}


# ------------------------------------------------------------------------------------------
# Pictures
# ------------------------------------------------------------------------------------------
def symbol(c, k, top):
    """Symbol k on its card, the card's top at y = top."""
    colour = SYMBOL_COLOURS[k]
    dark = tuple(v * 0.55 for v in colour)
    cx, cy = SYMBOL_W / 2, top + SYMBOL_H / 2
    c.rect(0, top, SYMBOL_W, top + SYMBOL_H, CARD)
    c.rect(0, top, SYMBOL_W, top + 3, (0.85, 0.82, 0.74))
    c.rect(0, top + SYMBOL_H - 3, SYMBOL_W, top + SYMBOL_H, (0.80, 0.77, 0.70))
    if k == 0:
        circle(c, cx, cy, 66, dark)
        circle(c, cx, cy, 60, colour)
    elif k == 1:
        bell = [(cx - 22, cy - 58), (cx + 22, cy - 58), (cx + 46, cy + 30), (cx + 62, cy + 48), (cx - 62, cy + 48),
                (cx - 46, cy + 30)]
        polygon(c, [(x + (4 if x > cx else -4), y + 4) for x, y in bell], dark)
        polygon(c, bell, colour)
        circle(c, cx, cy + 56, 12, dark)
    elif k == 2:
        polygon(c, [(cx, cy - 74), (cx + 84, cy), (cx, cy + 74), (cx - 84, cy)], dark)
        polygon(c, [(cx, cy - 66), (cx + 74, cy), (cx, cy + 66), (cx - 74, cy)], colour)
    elif k == 3:
        polygon(c, [(cx - 4, cy - 70), (cx + 4, cy - 70), (cx + 38, cy + 10), (cx + 30, cy + 14)], (0.20, 0.50, 0.15))
        polygon(c, [(cx - 4, cy - 70), (cx + 4, cy - 70), (cx - 30, cy + 14), (cx - 38, cy + 10)], (0.20, 0.50, 0.15))
        for dx in (-38, 38):
            circle(c, cx + dx, cy + 28, 40, dark)
            circle(c, cx + dx, cy + 28, 35, colour)
        circle(c, cx, cy, 18, colour)
    elif k == 4:
        round_rect(c, cx - 110, cy - 42, cx + 110, cy + 42, 12, dark)
        round_rect(c, cx - 104, cy - 36, cx + 104, cy + 36, 9, colour)
    elif k == 5:
        def wave(x, y):
            mid = cy + 24 * math.sin((x - cx) / 30.0)
            return abs(y - mid) < 34 and abs(x - cx) < 120

        fill(c, wave, colour, (cx - 120, cy - 60, cx + 120, cy + 60))
    else:
        circle(c, cx, cy, 68, dark)
        circle(c, cx, cy, 62, colour)
        circle(c, cx + 44, cy - 30, 50, CARD)
        circle(c, cx - 6, cy + 8, 16, colour)


def symbols_picture():
    c = new_canvas(SYMBOL_W, SYMBOL_H * len(SYMBOL_COLOURS))
    for k in range(len(SYMBOL_COLOURS)):
        symbol(c, k, k * SYMBOL_H)
    return c


def background():
    """At half size: the game draws it stretched to 1920 x 1080."""
    w, h = 960, 540
    c = new_canvas(w, h)
    top, bottom = (0.05, 0.07, 0.18), (0.18, 0.05, 0.22)
    for y in range(h):
        t = y / (h - 1)
        c.rect(0, y, w, y + 1, tuple(a + (b - a) * t for a, b in zip(top, bottom)))
    # the reel frame around x 296..1308, y 330..870 of the screen
    round_rect(c, 136, 153, 664, 447, 10, (0.55, 0.45, 0.20))
    c.rect(144, 161, 656, 439, (0.02, 0.02, 0.04))
    # pay-line marks beside the middle row (screen y 600)
    polygon(c, [(129, 293), (129, 307), (136, 300)], (1.0, 0.85, 0.3))
    polygon(c, [(671, 293), (671, 307), (664, 300)], (1.0, 0.85, 0.3))
    # CREDIT, PAYOUT and BET panels on the right (screen x 1400..1860)
    for label, y in (("CREDIT", 160), ("PAYOUT", 220), ("BET", 280)):
        round_rect(c, 700, y, 930, y + 50, 6, (0.10, 0.10, 0.16))
        text(c, 712, y + 18, label, 2, (0.85, 0.85, 0.9))
        c.rect(790, y + 5, 920, y + 45, (0.02, 0.02, 0.03))
    # bet buttons (screen x 103..256; MAX 372..501, 2 524..653, 1 676..805) and the menu button
    for label, y in (("MAX", 186), ("2", 262), ("1", 338)):
        round_rect(c, 52, y, 128, y + 64, 8, (0.75, 0.20, 0.20))
        text(c, 90 - len(label) * 6, y + 25, label, 2, (1.0, 1.0, 1.0))
    round_rect(c, 806, 495, 957, 531, 8, (0.20, 0.35, 0.70))
    text(c, 858, 506, "MENU", 2, (1.0, 1.0, 1.0))
    return c


# Segments of a seven-segment digit in a 48 x 72 cell: a top, b top right, c bottom right, d bottom,
# e bottom left, f top left, g middle.
SEGMENTS = {
    "a": (10, 4, 38, 12), "b": (36, 8, 44, 36), "c": (36, 36, 44, 64), "d": (10, 60, 38, 68),
    "e": (4, 36, 12, 64), "f": (4, 8, 12, 36), "g": (10, 32, 38, 40),
}
DIGIT_SEGMENTS = ["abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abfgcd"]


def digits():
    c = new_canvas(480, 72, alpha=0.0)
    for d, segs in enumerate(DIGIT_SEGMENTS):
        for s in segs:
            x1, y1, x2, y2 = SEGMENTS[s]
            round_rect(c, 48 * d + x1, y1, 48 * d + x2, y2, 3, (1.0, 0.35, 0.12))
    return c


def menu_base():
    c = new_canvas(1280, 720, alpha=0.0)
    round_rect(c, 0, 0, 1279, 719, 24, (0.80, 0.70, 0.35))
    round_rect(c, 6, 6, 1273, 713, 20, (0.06, 0.07, 0.14))
    # buttons at the menu's touch regions, relative to (161, 180)
    arrow = (0.85, 0.75, 0.35)
    for x, y in ((10, 10), (890, 10), (1090, 110), (1090, 630), (1190, 10)):
        round_rect(c, x, y, x + 79, y + 79, 10, (0.18, 0.20, 0.32))
    polygon(c, [(62, 26), (62, 74), (26, 50)], arrow)           # left
    polygon(c, [(918, 26), (918, 74), (954, 50)], arrow)        # right
    polygon(c, [(1106, 168), (1154, 168), (1130, 132)], arrow)  # up
    polygon(c, [(1106, 652), (1154, 652), (1130, 688)], arrow)  # down
    text(c, 1214, 36, "X", 5, (0.95, 0.95, 0.95))               # close
    return c


def reel_history_base():
    c = new_canvas(740, 560, alpha=0.0)
    round_rect(c, 0, 0, 739, 559, 14, (0.10, 0.12, 0.22))
    c.rect(12, 270, 728, 272, (0.35, 0.35, 0.45))
    return c


def reel_for_menu(strips):
    """One 154-pixel column per reel: its strip, then its first two symbols again, 70 pixels each."""
    sheet = symbols_picture()
    rows_per_column = 21 + 2
    c = new_canvas(154 * 3, 70 * rows_per_column, alpha=0.0)
    for reel in range(3):
        strip = strips.get(reel, [])
        for j in range(min(len(strip) + 2, rows_per_column)):
            k = strip[j % len(strip)]
            for y in range(70):
                sy = k * SYMBOL_H + int((y + 0.5) * SYMBOL_H / 70)
                for x in range(154):
                    sx = int((x + 0.5) * SYMBOL_W / 154)
                    copy_pixel(sheet, sy * SYMBOL_W + sx, c, (j * 70 + y) * c.w + reel * 154 + x)
    return c


COLLECTION_COLOURS = [(0.20, 0.75, 0.30), (0.80, 0.20, 0.70), (0.10, 0.60, 0.60), (0.90, 0.75, 0.20)]
PLACEHOLDER = (0.30, 0.30, 0.34)


def collection_pictures():
    c = new_canvas(880, 200, alpha=0.0)
    for k, colour in enumerate(COLLECTION_COLOURS):
        c.rect(220 * k, 0, 220 * (k + 1), 100, colour)
    c.rect(0, 100, 220, 200, PLACEHOLDER)
    return c


def read_strips(path):
    strips = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.split("//")[0].strip().split(",")
            if len(fields) > 2 and fields[0] == "#strip":
                strips[int(fields[1])] = [int(v) for v in fields[2:] if v.strip()]
    return strips


# ------------------------------------------------------------------------------------------
# Sounds
# ------------------------------------------------------------------------------------------
RATE = 48000


def lever():
    n = int(RATE * 0.25)
    out = []
    for i in range(n):
        t = i / RATE
        f = 900 * math.exp(-t * 9) + 120
        out.append(0.5 * math.sin(2 * math.pi * f * t) * math.exp(-t * 14))
    return out


def stop():
    n = int(RATE * 0.12)
    return [0.6 * math.sin(2 * math.pi * 140 * i / RATE) * math.exp(-i / RATE * 40) for i in range(n)]


def win():
    n = int(RATE * 0.6)
    notes = ((0.0, 1046.5), (0.12, 1318.5), (0.24, 1568.0))
    out = []
    for i in range(n):
        t = i / RATE
        s = 0.0
        for start, f in notes:
            if t >= start:
                u = t - start
                s += 0.25 * math.sin(2 * math.pi * f * u) * math.exp(-u * 6)
        out.append(s)
    return out


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_game_assets.py MACHINE_DIR")
    root = sys.argv[1]
    strips = read_strips(os.path.join(root, "data/slot/strips.csv"))
    save_png(symbols_picture(), os.path.join(root, "data/reel/symbols.png"), 3)
    save_png(background(), os.path.join(root, "data/picture/background.png"), 3)
    save_png(digits(), os.path.join(root, "data/picture/digits.png"), 4)
    save_png(menu_base(), os.path.join(root, "data/picture/menuBase.png"), 4)
    save_png(reel_history_base(), os.path.join(root, "data/picture/reelHistoryBase.png"), 4)
    save_png(reel_for_menu(strips), os.path.join(root, "data/picture/reelForMenu.png"), 4)
    save_png(collection_pictures(), os.path.join(root, "data/picture/collection.png"), 4)
    save_wav(os.path.join(root, "data/sound/lever.wav"), lever())
    save_wav(os.path.join(root, "data/sound/stop.wav"), stop())
    save_wav(os.path.join(root, "data/sound/win.wav"), win())


if __name__ == "__main__":
    main()
