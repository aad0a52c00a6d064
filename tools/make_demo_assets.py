#!/usr/bin/env python3
"""Writes the pictures and the sound of the kit demonstration into machine/demo/.

Every file is drawn from code, the same bytes on every run:
    python3 tools/make_demo_assets.py [OUTPUT_DIR]      (default: machine/demo beside tools/)

backdrop.png  160 x 90 night-sky gradient with light beams, meant to be scaled up bilinearly
stripes.png   96 x 96 colour bars, the backdrop of the blend-mode panels
orb.png       128 x 128 glowing ball, straight alpha
star.png      128 x 128 golden star with an outline, straight alpha
seven.png     128 x 160 red seven with a white and a dark outline, straight alpha
cherry.png    16 x 16 pixel-art cherries, to compare nearest and bilinear scaling
chime.wav     0.9 s two-note bell, 48 kHz 16-bit stereo
"""
import math
import os
import sys
from array import array

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from showgen.audio import write_wav  # noqa: E402
from showgen.raster import clamp01, mix, sd_polygon, write_png  # noqa: E402


# ------------------------------------------------------------------------------------------
# Drawing helpers
# ------------------------------------------------------------------------------------------
def to_byte(v):
    return int(round(clamp01(v) * 255.0))


def rgba_rows(width, height, shade, samples=4):
    """shade(x, y) -> (r, g, b, a) in 0-1 with straight colour, averaged over samples x samples
    points per pixel (colour weighted by coverage so that edges keep their colour)."""
    rows = []
    n = samples * samples
    for py in range(height):
        row = bytearray()
        for px in range(width):
            sr = sg = sb = sa = 0.0
            for j in range(samples):
                for i in range(samples):
                    r, g, b, a = shade(px + (i + 0.5) / samples, py + (j + 0.5) / samples)
                    sr += r * a
                    sg += g * a
                    sb += b * a
                    sa += a
            if sa > 0.0:
                row += bytes((to_byte(sr / sa), to_byte(sg / sa), to_byte(sb / sa), to_byte(sa / n)))
            else:
                row += b"\x00\x00\x00\x00"
        rows.append(row)
    return rows


def outlined_shape(points, fill, outlines):
    """fill(x, y) -> rgb; outlines: [(width, rgb), ...] from the inside outwards."""

    distance = sd_polygon(points)

    def shade(x, y):
        d = distance(x, y)
        if d <= 0.0:
            return fill(x, y) + (1.0,)
        edge = 0.0
        for width, colour in outlines:
            edge += width
            if d <= edge:
                return colour + (1.0,)
        return (0.0, 0.0, 0.0, 0.0)

    return shade


# ------------------------------------------------------------------------------------------
# Pictures
# ------------------------------------------------------------------------------------------
def backdrop():
    w, h = 160, 90
    top, bottom = (0.03, 0.05, 0.16), (0.24, 0.06, 0.30)
    rows = []
    for y in range(h):
        row = bytearray()
        for x in range(w):
            t = y / (h - 1)
            c = mix(top, bottom, t * t * (3 - 2 * t))
            # two soft beams falling from the top left
            for centre, strength in ((0.35, 0.10), (0.62, 0.07)):
                u = (x / w) - centre + 0.45 * (y / h)
                beam = math.exp(-(u * u) / 0.004) * strength * (1.0 - 0.6 * y / h)
                c = (c[0] + beam * 0.8, c[1] + beam * 0.7, c[2] + beam)
            # a warm glow along the bottom edge
            glow = math.exp(-((h - 1 - y) / 14.0)) * 0.22
            c = (c[0] + glow, c[1] + glow * 0.45, c[2] + glow * 0.2)
            # darker corners
            dx, dy = (x / (w - 1)) - 0.5, (y / (h - 1)) - 0.5
            v = 1.0 - 0.55 * (dx * dx + dy * dy)
            row += bytes(to_byte(ch * v) for ch in c)
        rows.append(row)
    return w, h, rows, 3


def stripes():
    w, h = 96, 96
    bars = [(1.0, 1.0, 1.0), (1.0, 0.85, 0.2), (0.2, 0.8, 1.0), (0.9, 0.2, 0.5), (0.25, 0.75, 0.3), (0.1, 0.1, 0.12)]
    rows = []
    for y in range(h):
        row = bytearray()
        for x in range(w):
            c = bars[x * len(bars) // w]
            shade = 0.75 + 0.25 * (1.0 - y / (h - 1))  # lighter at the top
            row += bytes(to_byte(ch * shade) for ch in c)
        rows.append(row)
    return w, h, rows, 3


def orb():
    size = 128
    centre = size / 2

    def shade(x, y):
        r = math.hypot(x - centre, y - centre) / (size / 2)
        if r >= 1.0:
            return (0.0, 0.0, 0.0, 0.0)
        core = clamp01(1.0 - r / 0.35)
        colour = mix((1.0, 0.55, 0.15), (1.0, 1.0, 0.92), core)
        alpha = (1.0 - r) ** 1.6
        return colour + (alpha,)

    return size, size, rgba_rows(size, size, shade, samples=2), 4


def star():
    size = 128
    cx, cy = size / 2, size / 2 + 4
    points = []
    for k in range(10):
        radius = 58 if k % 2 == 0 else 24
        angle = -math.pi / 2 + k * math.pi / 5
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))

    def fill(x, y):
        t = clamp01((y - 8) / 112)
        base = mix((1.0, 0.97, 0.55), (1.0, 0.55, 0.05), t)
        # a glint on the upper left
        g = math.exp(-((x - 48) ** 2 + (y - 42) ** 2) / 300.0) * 0.5
        return tuple(min(1.0, ch + g) for ch in base)

    shade = outlined_shape(points, fill, [(3.0, (0.45, 0.20, 0.02))])
    return size, size, rgba_rows(size, size, shade), 4


def seven():
    w, h = 128, 160
    points = [(16, 14), (112, 14), (112, 42), (70, 146), (34, 146), (78, 44), (44, 44), (44, 56), (16, 56)]

    def fill(x, y):
        t = clamp01((y - 14) / 132)
        base = mix((1.0, 0.42, 0.38), (0.70, 0.0, 0.06), t)
        g = math.exp(-((x - 40) ** 2) / 120.0 - ((y - 26) ** 2) / 40.0) * 0.45
        return tuple(min(1.0, ch + g) for ch in base)

    shade = outlined_shape(points, fill, [(4.0, (1.0, 1.0, 1.0)), (3.0, (0.18, 0.02, 0.06))])
    return w, h, rgba_rows(w, h, shade), 4


def cherry():
    art = [
        "................",
        "..........gg....",
        ".........g.gG...",
        "........g...g...",
        ".......g....g...",
        "......g.....g...",
        ".....g.....g....",
        "..kkg.....g.....",
        ".kRRrk...kkk....",
        "kRWRrrk.kRRrk...",
        "kRRrrrkkRWRrrk..",
        "kRrrrdkkRRrrrk..",
        ".krrddk.kRrrdk..",
        "..kkkk..krrddk..",
        "#........kkkk...",
        "................",
    ]
    palette = {
        ".": (0, 0, 0, 0), "#": (0, 0, 0, 0),
        "g": (60, 170, 60, 255), "G": (120, 220, 90, 255),
        "k": (60, 10, 20, 255), "R": (240, 60, 70, 255), "r": (200, 20, 40, 255),
        "d": (130, 10, 30, 255), "W": (255, 230, 230, 255),
    }
    rows = [b"".join(bytes(palette[c]) for c in line) for line in art]
    return 16, 16, rows, 4


# ------------------------------------------------------------------------------------------
# Sound
# ------------------------------------------------------------------------------------------
def chime():
    rate = 48000
    length = int(rate * 0.9)
    notes = [(0.0, 1318.5, -0.25), (0.11, 1975.5, 0.25)]  # E6 then B6, a little left then right
    left = [0.0] * length
    right = [0.0] * length
    for start, freq, pan in notes:
        first = int(start * rate)
        gl, gr = math.cos((pan + 1) * math.pi / 4), math.sin((pan + 1) * math.pi / 4)
        for n in range(first, length):
            t = (n - first) / rate
            attack = min(1.0, t / 0.004)
            # a bell: the fundamental and two inharmonic partials that die away faster
            v = (math.sin(2 * math.pi * freq * t) * math.exp(-t * 5.0)
                 + 0.45 * math.sin(2 * math.pi * freq * 2.76 * t) * math.exp(-t * 9.0)
                 + 0.20 * math.sin(2 * math.pi * freq * 5.40 * t) * math.exp(-t * 16.0)) * attack
            left[n] += v * gl
            right[n] += v * gr
    fade = int(rate * 0.05)
    for k in range(fade):  # end exactly at silence
        g = k / fade
        left[length - 1 - k] *= g
        right[length - 1 - k] *= g
    peak = max(max(abs(v) for v in left), max(abs(v) for v in right))
    scale = 0.7 * 32767 / peak
    to16 = lambda v: max(-32768, min(32767, int(round(v * scale))))
    return rate, [to16(v) for v in left], [to16(v) for v in right]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "machine", "demo")
    os.makedirs(out, exist_ok=True)
    for name, make in (("backdrop", backdrop), ("stripes", stripes), ("orb", orb), ("star", star),
                       ("seven", seven), ("cherry", cherry)):
        w, h, rows, channels = make()
        write_png(os.path.join(out, name + ".png"), w, h, b"".join(rows), channels, filtered=False)
    rate, left, right = chime()
    stereo = array("h", (v for pair in zip(left, right) for v in pair))
    write_wav(os.path.join(out, "chime.wav"), rate, stereo, channels=2)
    print("wrote the demo pictures and sound to", os.path.normpath(out))


if __name__ == "__main__":
    main()
