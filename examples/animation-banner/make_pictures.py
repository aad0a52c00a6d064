#!/usr/bin/env python3
"""Draws the pictures of the animation example (data/picture/): run it from this folder.

sheet.png (type 0), 600 x 500:
  (0, 0)    the banner, 600 x 150
  (0, 150)  four numbered cells in a row, 100 x 100 each: cell c shows the number c + 1
  (0, 250)  a dark backdrop tile, 100 x 100, and beside it (100, 250) a white one
tint.png (type 6, a pixel picture for colour maps), 4 x 1: red, green, blue, grey
Needs Pillow (python3-pil)."""
from PIL import Image, ImageDraw, ImageFont

FONT = ImageFont.load_default()


def big_text(draw_on, text, box, colour, scale):
    """Draws `text` in the bitmap font scaled up `scale` times, centred in `box`."""
    w, h = FONT.getbbox(text)[2:]
    small = Image.new("RGBA", (w + 2, h + 2), (0, 0, 0, 0))
    ImageDraw.Draw(small).text((1, 1), text, font=FONT, fill=colour)
    small = small.resize(((w + 2) * scale, (h + 2) * scale), Image.NEAREST)
    x0, y0, x1, y1 = box
    draw_on.alpha_composite(small, (x0 + (x1 - x0 - small.width) // 2, y0 + (y1 - y0 - small.height) // 2))


sheet = Image.new("RGBA", (600, 500), (0, 0, 0, 0))
d = ImageDraw.Draw(sheet)
d.rounded_rectangle((4, 4, 595, 145), radius=30, fill=(250, 196, 40, 255), outline=(120, 40, 0, 255), width=8)
d.rectangle((30, 60, 570, 90), fill=(200, 30, 40, 255))
big_text(sheet, "BIG BONUS", (0, 0, 600, 150), (255, 255, 255, 255), 7)
colours = [(220, 60, 60), (60, 170, 70), (60, 100, 220), (230, 200, 40)]
for c, rgb in enumerate(colours):
    x = 100 * c
    d.rectangle((x + 4, 154, x + 95, 245), fill=rgb + (255,), outline=(255, 255, 255, 255), width=4)
    big_text(sheet, str(c + 1), (x, 150, x + 100, 250), (255, 255, 255, 255), 6)
d.rectangle((0, 250, 99, 349), fill=(24, 28, 48, 255))
d.rectangle((100, 250, 199, 349), fill=(255, 255, 255, 255))
sheet.save("data/picture/sheet.png")

tint = Image.new("RGB", (4, 1))
for i, rgb in enumerate([(255, 60, 60), (60, 255, 60), (60, 60, 255), (110, 110, 110)]):
    tint.putpixel((i, 0), rgb)
tint.save("data/picture/tint.png")
