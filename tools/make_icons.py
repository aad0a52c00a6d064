#!/usr/bin/python3
"""Writes the program's menu icons, desktop/icons/<size>.png, from the bundled machine's red
lantern symbol (machine/data/img/symbols.png, the top 320 x 180 cell) on a night-blue rounded
square. Needs python3-pil (Debian). The output is committed; run it again only when the symbol
picture changes:

    /usr/bin/python3 tools/make_icons.py
"""
from pathlib import Path

from PIL import Image, ImageDraw

ROOT = Path(__file__).resolve().parent.parent
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
WORK = 1024  # drawn large, then reduced, so that the edges are smooth at every size


def lantern():
    """The lantern cut from its cream background: alpha falls off with the colour distance."""
    cell = Image.open(ROOT / "machine/data/img/symbols.png").convert("RGB").crop((60, 0, 260, 180))
    background = cell.getpixel((2, 90))
    rgba = Image.new("RGBA", cell.size)
    pixels = []
    for r, g, b in cell.getdata():
        d = abs(r - background[0]) + abs(g - background[1]) + abs(b - background[2])
        pixels.append((r, g, b, max(0, min(255, (d - 12) * 8))))
    rgba.putdata(pixels)
    return rgba


def icon():
    canvas = Image.new("RGBA", (WORK, WORK), (0, 0, 0, 0))
    draw = ImageDraw.Draw(canvas)
    draw.rounded_rectangle((32, 32, WORK - 32, WORK - 32), radius=180, fill=(18, 28, 64, 255))
    draw.ellipse((180, 160, WORK - 180, WORK - 200), fill=(120, 40, 30, 255))  # the lantern's glow
    picture = lantern()
    scale = (WORK - 200) / picture.width
    picture = picture.resize((int(picture.width * scale), int(picture.height * scale)), Image.LANCZOS)
    canvas.alpha_composite(picture, ((WORK - picture.width) // 2, (WORK - picture.height) // 2))
    return canvas


def main():
    big = icon()
    out = ROOT / "desktop/icons"
    out.mkdir(parents=True, exist_ok=True)
    for size in SIZES:
        big.resize((size, size), Image.LANCZOS).save(out / f"{size}.png", optimize=True)


if __name__ == "__main__":
    main()
