"""A stroke font of our own for the labels, the logo and the how-to pages.

Glyphs are polylines on a grid where capitals are 10 units high: y 0 is the cap line, y 10 the
baseline, small letters reach up to y 4.5 and descenders down to y 13. A glyph is a list of
strokes; a stroke is a list of points, or the result of `_arc` (an elliptic arc, angles in degrees
with 0 pointing right and 90 pointing down). Text is drawn with round-capped strokes, so the same
outlines serve thin labels, bold titles and glowing neon signs.
"""
import math

from .raster import Mask


def _arc(cx, cy, rx, ry, a0, a1, n=None):
    if n is None:
        n = max(4, int(abs(a1 - a0) / 12))
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def _dot(x, y):
    return [(x, y), (x, y + 0.01)]


# Each entry: (advance width in units, strokes)
GLYPHS = {
    "A": (7, [[(0, 10), (3.5, 0), (7, 10)], [(1.35, 6.2), (5.65, 6.2)]]),
    "B": (6.5, [[(0, 0), (0, 10)], [(0, 0), (3.6, 0)] + _arc(3.6, 2.5, 2.5, 2.5, -90, 90) + [(0, 5)],
                [(3.9, 5)] + _arc(3.9, 7.5, 2.6, 2.5, -90, 90) + [(0, 10)]]),
    "C": (6.8, [_arc(3.6, 5, 3.6, 5, -42, -318)]),
    "D": (6.6, [[(0, 0), (0, 10), (2.6, 10)] + _arc(2.6, 5, 4.0, 5, 90, -90) + [(0, 0)]]),
    "E": (5.8, [[(5.8, 0), (0, 0), (0, 10), (5.8, 10)], [(0, 5), (4.6, 5)]]),
    "F": (5.6, [[(5.6, 0), (0, 0), (0, 10)], [(0, 5), (4.4, 5)]]),
    "G": (7, [_arc(3.6, 5, 3.6, 5, -42, -360) + [(7.2, 9.2)], [(7.2, 5.2), (4.2, 5.2)]]),
    "H": (6.4, [[(0, 0), (0, 10)], [(6.4, 0), (6.4, 10)], [(0, 5), (6.4, 5)]]),
    "I": (0, [[(0, 0), (0, 10)]]),
    "J": (5, [[(5, 0), (5, 7.4)] + _arc(2.5, 7.4, 2.5, 2.6, 0, 180)]),
    "K": (6.2, [[(0, 0), (0, 10)], [(6.2, 0), (0, 6.2)], [(2.3, 4.1), (6.4, 10)]]),
    "L": (5.4, [[(0, 0), (0, 10), (5.4, 10)]]),
    "M": (8.2, [[(0, 10), (0, 0), (4.1, 7.2), (8.2, 0), (8.2, 10)]]),
    "N": (6.6, [[(0, 10), (0, 0), (6.6, 10), (6.6, 0)]]),
    "O": (7.6, [_arc(3.8, 5, 3.8, 5, 0, 360, 32)]),
    "P": (6.2, [[(0, 10), (0, 0), (3.4, 0)] + _arc(3.4, 2.75, 2.8, 2.75, -90, 90) + [(0, 5.5)]]),
    "Q": (7.6, [_arc(3.8, 5, 3.8, 5, 0, 360, 32), [(4.6, 7.2), (7.8, 10.6)]]),
    "R": (6.4, [[(0, 10), (0, 0), (3.4, 0)] + _arc(3.4, 2.75, 2.8, 2.75, -90, 90) + [(0, 5.5)],
                [(3.2, 5.5), (6.4, 10)]]),
    "S": (6, [_arc(3, 2.6, 3, 2.6, -25, -270) + _arc(3, 7.55, 3.1, 2.45, -90, 155)]),
    "T": (7, [[(0, 0), (7, 0)], [(3.5, 0), (3.5, 10)]]),
    "U": (6.4, [[(0, 0), (0, 6.8)] + _arc(3.2, 6.8, 3.2, 3.2, 180, 0) + [(6.4, 0)]]),
    "V": (7, [[(0, 0), (3.5, 10), (7, 0)]]),
    "W": (9.4, [[(0, 0), (2.3, 10), (4.7, 2.2), (7.1, 10), (9.4, 0)]]),
    "X": (6.6, [[(0, 0), (6.6, 10)], [(6.6, 0), (0, 10)]]),
    "Y": (7, [[(0, 0), (3.5, 5.2), (7, 0)], [(3.5, 5.2), (3.5, 10)]]),
    "Z": (6.2, [[(0, 0), (6.2, 0), (0, 10), (6.2, 10)]]),
    "a": (5.4, [_arc(2.7, 7.25, 2.7, 2.75, 0, 360, 24), [(5.4, 4.5), (5.4, 10)]]),
    "b": (5.6, [[(0, 0), (0, 10)], _arc(2.8, 7.25, 2.8, 2.75, 0, 360, 24)]),
    "c": (5.2, [_arc(2.8, 7.25, 2.8, 2.75, -45, -315)]),
    "d": (5.6, [_arc(2.8, 7.25, 2.8, 2.75, 0, 360, 24), [(5.6, 0), (5.6, 10)]]),
    "e": (5.6, [[(0.05, 7.2), (5.55, 7.2)] + _arc(2.8, 7.25, 2.75, 2.75, 0, -318)]),
    "f": (4.2, [_arc(4.0, 2.0, 1.9, 2.0, -25, -180) + [(2.1, 10)], [(0.4, 4.6), (4.2, 4.6)]]),
    "g": (5.6, [_arc(2.8, 7.1, 2.8, 2.6, 0, 360, 24), [(5.6, 4.5), (5.6, 10.8)] + _arc(2.8, 10.8, 2.8, 2.2, 0, 160)]),
    "h": (5.6, [[(0, 0), (0, 10)], [(0, 6.9)] + _arc(2.8, 6.9, 2.8, 2.4, 180, 360) + [(5.6, 10)]]),
    "i": (0, [[(0, 4.6), (0, 10)], _dot(0, 2.1)]),
    "j": (2.2, [[(2.2, 4.6), (2.2, 11)] + _arc(0.4, 11, 1.8, 2.0, 0, 150), _dot(2.2, 2.1)]),
    "k": (5.2, [[(0, 0), (0, 10)], [(5, 4.5), (0, 8.2)], [(1.9, 6.8), (5.3, 10)]]),
    "l": (0, [[(0, 0), (0, 10)]]),
    "m": (8.6, [[(0, 4.6), (0, 10)], [(0, 6.6)] + _arc(2.15, 6.6, 2.15, 2.0, 180, 360) + [(4.3, 10)],
                [(4.3, 6.6)] + _arc(6.45, 6.6, 2.15, 2.0, 180, 360) + [(8.6, 10)]]),
    "n": (5.6, [[(0, 4.6), (0, 10)], [(0, 6.9)] + _arc(2.8, 6.9, 2.8, 2.4, 180, 360) + [(5.6, 10)]]),
    "o": (5.8, [_arc(2.9, 7.25, 2.9, 2.75, 0, 360, 24)]),
    "p": (5.6, [[(0, 4.6), (0, 13)], _arc(2.8, 7.25, 2.8, 2.75, 0, 360, 24)]),
    "q": (5.6, [_arc(2.8, 7.25, 2.8, 2.75, 0, 360, 24), [(5.6, 4.6), (5.6, 13)]]),
    "r": (3.8, [[(0, 4.6), (0, 10)], [(0, 7.2)] + _arc(3.0, 7.2, 3.0, 2.5, 180, 290)]),
    "s": (5, [_arc(2.5, 5.9, 2.4, 1.4, -20, -270) + _arc(2.5, 8.63, 2.55, 1.37, -90, 155)]),
    "t": (4, [[(1.4, 1.8), (1.4, 8.6)] + _arc(3.0, 8.6, 1.6, 1.4, 180, 60), [(0, 4.6), (3.8, 4.6)]]),
    "u": (5.6, [[(0, 4.6), (0, 7.6)] + _arc(2.8, 7.6, 2.8, 2.4, 180, 0), [(5.6, 4.6), (5.6, 10)]]),
    "v": (5.6, [[(0, 4.6), (2.8, 10), (5.6, 4.6)]]),
    "w": (8, [[(0, 4.6), (1.9, 10), (4, 5.4), (6.1, 10), (8, 4.6)]]),
    "x": (5.2, [[(0, 4.6), (5.2, 10)], [(5.2, 4.6), (0, 10)]]),
    "y": (5.6, [[(0, 4.6), (2.8, 10)], [(5.6, 4.6), (2.2, 11.8), (1.2, 13)]]),
    "z": (5.2, [[(0, 4.6), (5.2, 4.6), (0, 10), (5.2, 10)]]),
    "0": (6, [_arc(3, 5, 3, 5, 0, 360, 32)]),
    "1": (4, [[(1.0, 2.0), (3.4, 0), (3.4, 10)]]),
    "2": (6, [_arc(3, 3, 3, 3, -165, 25) + [(0, 10), (6.2, 10)]]),
    "3": (6, [_arc(3, 2.6, 2.9, 2.6, -160, 90) + _arc(3, 7.5, 3.1, 2.5, -90, 160)]),
    "4": (6.4, [[(4.6, 10), (4.6, 0), (0, 7), (6.4, 7)]]),
    "5": (6, [[(5.6, 0), (0.7, 0), (0.3, 4.9)] + _arc(3, 6.9, 3.05, 3.1, -140, 155)]),
    "6": (6, [_arc(3, 7, 3, 3, 0, 360, 24), _arc(6.2, 7, 6.2, 7, 180, 255)]),
    "7": (6, [[(0, 0), (6, 0), (2.2, 10)]]),
    "8": (6, [_arc(3, 2.5, 2.6, 2.5, 0, 360, 20), _arc(3, 7.5, 3, 2.5, 0, 360, 20)]),
    "9": (6, [_arc(3, 3, 3, 3, 0, 360, 24), _arc(-0.2, 3, 6.2, 7, 0, 75)]),
    ".": (0, [_dot(0, 9.9)]),
    ",": (0.6, [[(0.5, 9.6), (-0.2, 11.6)]]),
    ":": (0, [_dot(0, 5.0), _dot(0, 9.9)]),
    ";": (0.6, [_dot(0.4, 5.0), [(0.5, 9.6), (-0.2, 11.6)]]),
    "!": (0, [[(0, 0), (0, 6.8)], _dot(0, 9.9)]),
    "?": (5, [_arc(2.5, 2.5, 2.5, 2.5, -165, 70) + [(2.4, 7.0)], _dot(2.4, 9.9)]),
    "-": (3.6, [[(0, 5.6), (3.6, 5.6)]]),
    "+": (5.4, [[(0, 5.6), (5.4, 5.6)], [(2.7, 2.9), (2.7, 8.3)]]),
    "=": (5.4, [[(0, 4.3), (5.4, 4.3)], [(0, 6.9), (5.4, 6.9)]]),
    "/": (4.4, [[(0, 10.5), (4.4, -0.5)]]),
    "(": (2.2, [_arc(5.6, 5, 5.1, 7.2, 135, 225)]),
    ")": (2.2, [_arc(-3.4, 5, 5.1, 7.2, 45, -45)]),
    "[": (2.2, [[(2.2, -0.6), (0, -0.6), (0, 10.6), (2.2, 10.6)]]),
    "]": (2.2, [[(0, -0.6), (2.2, -0.6), (2.2, 10.6), (0, 10.6)]]),
    "'": (0, [[(0, 0), (0, 2.6)]]),
    '"': (1.8, [[(0, 0), (0, 2.6)], [(1.8, 0), (1.8, 2.6)]]),
    "%": (7, [[(0.4, 10), (6.6, 0)], _arc(1.6, 2.2, 1.6, 2.2, 0, 360, 12), _arc(5.4, 7.8, 1.6, 2.2, 0, 360, 12)]),
    "<": (5, [[(5, 2.4), (0, 5.6), (5, 8.8)]]),
    ">": (5, [[(0, 2.4), (5, 5.6), (0, 8.8)]]),
    "*": (5, [[(2.5, 1.0), (2.5, 7.0)], [(0, 2.5), (5, 5.5)], [(0, 5.5), (5, 2.5)]]),
    "#": (6.4, [[(2.2, 0.5), (1.2, 9.5)], [(5.2, 0.5), (4.2, 9.5)], [(0.4, 3.4), (6.4, 3.4)], [(0, 6.8), (6.0, 6.8)]]),
    "&": (7, [[(7, 10)] + _arc(2.6, 2.3, 1.9, 2.3, 50, -230) + [(5.9, 8.5)] + _arc(3.0, 7.6, 2.9, 2.4, 20, 260)]),
    "\u00d7": (5, [[(0, 3.1), (5, 8.1)], [(5, 3.1), (0, 8.1)]]),
    "~": (6, [_arc(1.5, 5.9, 1.5, 1.1, 180, 360) + _arc(4.5, 5.9, 1.5, 1.1, 180, 0)]),
    " ": (3.2, []),
}

SPACING = 1.7  # units between two glyphs, before the stroke width is added


def _glyph(ch):
    g = GLYPHS.get(ch)
    if g is None:
        g = GLYPHS.get(ch.upper(), GLYPHS["?"])
    return g


def text_width(text, size, weight, spacing=0.0):
    """Width in pixels of one line of text drawn at `size` pixels cap height with strokes of
    `weight` pixels."""
    k = size / 10.0
    w = 0.0
    for i, ch in enumerate(text):
        adv, _ = _glyph(ch)
        w += adv * k
        if i + 1 < len(text):
            w += SPACING * k + weight + spacing
    return w + weight


def layout(text, x, y, size, weight, spacing=0.0, align="left", italic=0.0):
    """Polylines in pixels for one line with its cap line at y. align: left, center, right
    (of x). italic: slant, pixels of shift per pixel of height."""
    k = size / 10.0
    w = text_width(text, size, weight, spacing)
    if align == "center":
        x -= w / 2.0
    elif align == "right":
        x -= w
    pen = x + weight / 2.0
    out = []
    for ch in text:
        adv, strokes = _glyph(ch)
        for s in strokes:
            out.append([(pen + px * k + italic * (10 - py) * k, y + py * k) for px, py in s])
        pen += adv * k + SPACING * k + weight + spacing
    return out


def draw_text(canvas, text, x, y, size, weight, colour, align="left", spacing=0.0, italic=0.0,
              outline=None, glow=None, shadow=None, opacity=1.0):
    """Draws one line. outline: (width, colour); glow: (radius, colour, strength);
    shadow: (dx, dy, colour, opacity). Returns the text width in pixels."""
    lines = layout(text, x, y, size, weight, spacing, align, italic)
    r = weight / 2.0
    if glow:
        radius, gcol, strength = glow
        canvas.paint(Mask.from_strokes(lines, r, glow=radius), gcol, strength * opacity, "add")
    if shadow:
        dx, dy, scol, sop = shadow
        m = Mask.from_strokes(lines, r + (outline[0] if outline else 0.0))
        canvas.paint(m.shifted(dx, dy), scol, sop * opacity)
    if outline:
        ow, ocol = outline
        canvas.paint(Mask.from_strokes(lines, r + ow), ocol, opacity)
    canvas.paint(Mask.from_strokes(lines, r), colour, opacity)
    return text_width(text, size, weight, spacing)


def draw_paragraph(canvas, lines, x, y, size, weight, colour, line_gap, **kw):
    for i, line in enumerate(lines):
        if line:
            draw_text(canvas, line, x, y + i * line_gap, size, weight, colour, **kw)


def wrap(text, max_width, size, weight, spacing=0.0):
    """Breaks text into lines no wider than max_width pixels, at spaces."""
    lines = []
    cur = ""
    for word in text.split(" "):
        trial = word if not cur else cur + " " + word
        if cur and text_width(trial, size, weight, spacing) > max_width:
            lines.append(cur)
            cur = word
        else:
            cur = trial
    if cur:
        lines.append(cur)
    return lines
