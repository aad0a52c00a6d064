"""Pictures of the in-game menu: the panel, the history pages' backings, the reels for the menu,
the bonus-type icons, the how-to-play pages and the pictures of the reach-pattern collection.

The menu panel is drawn at (161, 180); its buttons sit exactly on the menu's touch regions:
left 171-250 x 190-269, right 1051-1130 x 190-269, up 1251-1330 x 290-369, down 1251-1330 x
810-889, close 1351-1430 x 190-269. Page pictures are drawn at (231, 320).
"""
import math

from . import layout as L
from .art_cabinet import GOLD, bevel_box, info_lamp, led_window
from .raster import Canvas, Mask, hexrgb, linear, radial, scale_rgb, sd_polygon, sd_round_rect, vertical
from .strokefont import draw_text, text_width, wrap
from . import art_symbols as S

PANEL_X, PANEL_Y = 161, 180
PANEL_W, PANEL_H = 1280, 720
PAGE_X, PAGE_Y = 231, 320
NAVY = hexrgb("141a3c")
INK = (0.95, 0.94, 1.0)
DIM = (0.62, 0.62, 0.75)

BUTTONS = {  # absolute screen rectangles, inclusive bounds of the touch regions
    "left": (171, 190, 250, 269), "right": (1051, 190, 1130, 269), "up": (1251, 290, 1330, 369),
    "down": (1251, 810, 1330, 889), "close": (1351, 190, 1430, 269),
}


def _rel(r):
    x1, y1, x2, y2 = r
    return x1 - PANEL_X, y1 - PANEL_Y, x2 + 1 - PANEL_X, y2 + 1 - PANEL_Y


def _button(c, rect, kind):
    x1, y1, x2, y2 = rect
    cx, cy = (x1 + x2) / 2, (y1 + y2) / 2
    bevel_box(c, x1, y1, x2, y2, 16, radial(cx, y1 + 18, 70, [(0, hexrgb("5a6ab8")), (1, hexrgb("1c2250"))]), rim=GOLD, rim_w=4)
    ink = (1, 0.96, 0.85)
    s = 18
    if kind == "left":
        c.polygon([(cx + s * 0.6, cy - s), (cx - s, cy), (cx + s * 0.6, cy + s)], ink)
    elif kind == "right":
        c.polygon([(cx - s * 0.6, cy - s), (cx + s, cy), (cx - s * 0.6, cy + s)], ink)
    elif kind == "up":
        c.polygon([(cx - s, cy + s * 0.6), (cx, cy - s), (cx + s, cy + s * 0.6)], ink)
    elif kind == "down":
        c.polygon([(cx - s, cy - s * 0.6), (cx, cy + s), (cx + s, cy - s * 0.6)], ink)
    else:
        c.line(cx - 14, cy - 14, cx + 14, cy + 14, 7, ink)
        c.line(cx + 14, cy - 14, cx - 14, cy + 14, 7, ink)


def menu_base():
    c = Canvas(PANEL_W, PANEL_H, (0, 0, 0), 0.0)
    c.round_rect(0, 0, PANEL_W, PANEL_H, 22, GOLD)
    c.round_rect(4, 4, PANEL_W - 4, PANEL_H - 4, 18, vertical(0, PANEL_H, [(0, hexrgb("1e2552")), (1, hexrgb("0a0d22"))]), 0.96)
    # title banner between the page arrows
    c.round_rect(100, 12, 880, 88, 14, linear(0, 12, 0, 88, [(0, hexrgb("7a1a2a")), (1, hexrgb("3a0812"))]))
    c.strokes([[(112, 82), (868, 82)]], 2, GOLD, 0.8)
    c.strokes([[(112, 18), (868, 18)]], 2, GOLD, 0.5)
    # content well
    c.round_rect(6, 102, 1084, 714, 12, (0.02, 0.03, 0.08), 0.75)
    # the scroll column between up and down
    ux1, uy1, ux2, uy2 = _rel(BUTTONS["up"])
    dx1, dy1, dx2, dy2 = _rel(BUTTONS["down"])
    c.round_rect(ux1 + 30, uy2 + 12, ux2 - 30, dy1 - 12, 9, (0.0, 0.0, 0.0), 0.6)
    draw_text(c, "PAGE", (ux1 + ux2) / 2, (uy2 + dy1) / 2 - 60, 16, 2.6, DIM, align="center")
    # little lanterns in the right column
    for k, y in enumerate((150, 330, 510)):
        x = 1228
        c.line(x, y - 24, x, y - 14, 2, GOLD)
        c.ellipse(x, y, 22, 26, radial(x - 6, y - 6, 30, [(0, hexrgb("ffe0a0")), (0.5, hexrgb("ff5a2a")), (1, hexrgb("8a1006"))]))
        c.rect(x - 12, y - 28, x + 12, y - 22, (0.15, 0.1, 0.08))
        c.rect(x - 12, y + 22, x + 12, y + 28, (0.15, 0.1, 0.08))
    for name, rect in BUTTONS.items():
        _button(c, _rel(rect), name)
    return c


# ------------------------------------------------------------------------------------------
# Reels for the menu
# ------------------------------------------------------------------------------------------
MENU_SYM_W, MENU_SYM_H = 154, 70


def menu_symbol_cells(cells):
    """Each 320 x 180 symbol shrunk into a 154 x 70 cell on the reel tape."""
    out = []
    for cell in cells:
        m = Canvas(MENU_SYM_W, MENU_SYM_H, S.TAPE)
        w = int(round(320 * MENU_SYM_H / 180.0))
        m.blit_scaled(cell, (MENU_SYM_W - w) // 2, 0, w, MENU_SYM_H)
        m.rect(0, 0, 2, MENU_SYM_H, (0.8, 0.77, 0.68))
        m.rect(MENU_SYM_W - 2, 0, MENU_SYM_W, MENU_SYM_H, (0.8, 0.77, 0.68))
        out.append(m)
    return out


def reel_for_menu(menu_cells, strips):
    """One 154-pixel column per reel, its strip from index 0 down at 70 pixels per symbol, then
    the first two symbols again, so that three symbols from any stop position are whole."""
    n = max(len(s) for s in strips)
    c = Canvas(MENU_SYM_W * len(strips), MENU_SYM_H * (n + 2), S.TAPE)
    for r, strip in enumerate(strips):
        seq = list(strip) + list(strip[:2])
        for i, sym in enumerate(seq):
            c.blit(menu_cells[sym], r * MENU_SYM_W, i * MENU_SYM_H)
    return c


# ------------------------------------------------------------------------------------------
# History pages
# ------------------------------------------------------------------------------------------
def _reel_frame(c, x, y, pad=8, rim=5):
    """A frame round three menu reels of 154 x 210 placed 156 apart from (x, y), with the
    middle row marked as the main line. pad: the frame's distance from the reels; rim: its
    gold edge."""
    x1, y1, x2, y2 = x - pad, y - pad, x + 2 * 156 + 154 + pad, y + 210 + pad
    bevel_box(c, x1, y1, x2, y2, pad + 2, (0, 0, 0), rim=GOLD, rim_w=rim, shadow=False)
    for k in range(3):
        c.rect(x + 156 * k, y, x + 156 * k + 154, y + 210, S.TAPE)
    for yy in (y + 70, y + 140):
        c.polygon([(x1 - 2, yy - 9), (x1 + 8, yy), (x1 - 2, yy + 9)], hexrgb("ff4a3a"))
        c.polygon([(x2 + 2, yy - 9), (x2 - 8, yy), (x2 + 2, yy + 9)], hexrgb("ff4a3a"))


def reel_history_base():
    c = Canvas(780, 560, (0, 0, 0), 0.0)
    c.round_rect(0, 0, 780, 560, 14, (0.06, 0.07, 0.16), 0.85)
    _reel_frame(c, 26, 30)
    _reel_frame(c, 282, 304)
    c.line(12, 270, 768, 270, 2, GOLD, 0.4)
    # The page opens on the newest pair of games; Up goes back towards it, Down further into the past.
    draw_text(c, "UP: newer games / DOWN: older games", 770, 538, 14, 2.2, DIM, align="right")
    return c


# Column headings of the bonus list over the page's number, games, icon and medals columns
# (centred on page x 57, 177, 284 and 374); "MEDALS" sits a little left so that it stays on the
# panel.
HISTORY_COLUMNS = [("No.", 57), ("GAMES", 177), ("TYPE", 284), ("MEDALS", 364)]
# The icons of the bonus types: ICON_W x ICON_H each, side by side. The page centres an icon 16
# pixels below the top of its row and underlines the chosen row 32 to 36 pixels below it, so an
# icon 30 high stays clear of the underline.
ICON_W, ICON_H = 88, 30


def bonus_history_base():
    """The bonus-history page's backing, drawn at (231, 320). Page x = screen x - 231, page y =
    screen y - 320: list rows every 50 from y 50, the reels of the chosen bonus at (463, 55)
    with "<1st>" below them at y 267, the graph's columns 542-961 with zero at y 458 and 80
    pixels per scale step, its labels right-aligned to x 536 from y 287."""
    c = Canvas(980, 560, (0, 0, 0), 0.0)
    # list panel
    c.round_rect(0, 0, 410, 560, 14, (0.06, 0.07, 0.16), 0.85)
    for k in range(10):
        y = 50 + 50 * k
        if k % 2 == 0:
            c.rect(4, y - 4, 406, y + 46, (1, 1, 1), 0.05)
    for name, x in HISTORY_COLUMNS:
        draw_text(c, name, x, 15, 14, 2.3, GOLD, align="center")
    c.line(8, 40, 402, 40, 2, GOLD, 0.6)
    # detail panel: the reels of the game of the flag, with room for "<1st>" under the frame
    c.round_rect(426, 0, 980, 287, 14, (0.06, 0.07, 0.16), 0.85)
    _reel_frame(c, 463, 55, pad=4, rim=3)
    # graph panel
    c.round_rect(426, 290, 980, 560, 14, (0.06, 0.07, 0.16), 0.85)
    gx1, gx2 = 542, 962
    for k, y in ((2, 298), (1, 378), (0, 458), (-1, 538)):
        c.line(gx1, y, gx2, y, 2 if k == 0 else 1, (1, 1, 1), 0.55 if k == 0 else 0.18)
    for i in range(0, 420, 42):
        c.line(gx1 + i, 294, gx1 + i, 542, 1, (1, 1, 1), 0.08)
    # "MEDALS" stands letter by letter left of the scale labels, which take up to x 470.
    for k, ch in enumerate("MEDALS"):
        draw_text(c, ch, 446, 340 + 22 * k, 13, 2.2, DIM, align="center")
    draw_text(c, "GAMES", gx2, 546, 12, 2.0, DIM, align="right")
    return c


def bonus_icons():
    """Icons of the bonus types, ICON_W x ICON_H each side by side: 1 BIG, 2 REG, 3 JAC-in, 4 JAC."""
    c = Canvas(4 * ICON_W, ICON_H, (0, 0, 0), 0.0)
    labels = [("BIG", "ff3a2a", "fff0c0"), ("REG", "3a7aff", "e8f4ff"),
              ("JAC", "18b890", "eafff8"), ("JAC", "18b890", "eafff8")]
    for k, (text, col, ink) in enumerate(labels):
        x = k * ICON_W
        mid = x + ICON_W / 2
        colour = hexrgb(col)
        c.round_rect(x + 2, 1, x + ICON_W - 2, ICON_H - 1, 9,
                     radial(mid, 7, 56, [(0, scale_rgb(colour, 1.4)), (1, scale_rgb(colour, 0.6))]))
        c.strokes([[(x + 12, 2), (x + ICON_W - 12, 2)]], 1.5, (1, 1, 1), 0.5)
        draw_text(c, text, mid, 7, 16, 3.3, hexrgb(ink), align="center", outline=(1.5, scale_rgb(colour, 0.4)))
    return c


# ------------------------------------------------------------------------------------------
# How to play
# ------------------------------------------------------------------------------------------
HOWTO_W, HOWTO_H = 1000, 560


def _page(title):
    c = Canvas(HOWTO_W, HOWTO_H, (0, 0, 0), 0.0)
    c.round_rect(0, 0, HOWTO_W, HOWTO_H, 16, vertical(0, HOWTO_H, [(0, hexrgb("16204a")), (1, hexrgb("0a0e24"))]), 0.95)
    draw_text(c, title, 30, 22, 30, 4.4, GOLD, shadow=(2, 2, (0, 0, 0), 0.7))
    c.line(30, 66, HOWTO_W - 30, 66, 2, GOLD, 0.5)
    return c


def _key(c, x, y, text, w=56, h=50):
    bevel_box(c, x, y, x + w, y + h, 9, linear(0, y, 0, y + h, [(0, hexrgb("f4f4f8")), (1, hexrgb("b8bcc8"))]),
              rim=(0.35, 0.36, 0.42), rim_w=3, shadow=True)
    arrows = {"UP": [(0, 10), (0, -12)], "DOWN": [(0, -12), (0, 10)], "LEFT": [(10, 0), (-12, 0)], "RIGHT": [(-12, 0), (10, 0)]}
    cx, cy = x + w / 2, y + h / 2
    if text in arrows:
        (ax, ay), (bx, by) = arrows[text]
        c.line(cx + ax, cy + ay, cx + bx, cy + by, 4, (0.1, 0.1, 0.15))
        dx, dy = bx - ax, by - ay
        ll = math.hypot(dx, dy)
        ux, uy = dx / ll, dy / ll
        tip = (cx + bx + ux * 4, cy + by + uy * 4)
        c.polygon([tip, (tip[0] - ux * 13 - uy * 9, tip[1] - uy * 13 + ux * 9), (tip[0] - ux * 13 + uy * 9, tip[1] - uy * 13 - ux * 9)],
                  (0.1, 0.1, 0.15))
    else:
        size = 22 if len(text) == 1 else 15
        draw_text(c, text, cx, cy - size / 2, size, 3.2 if len(text) == 1 else 2.4, (0.1, 0.1, 0.15), align="center")


def _text(c, lines, x, y, size=20, gap=31, colour=INK, width=None):
    """Lines of text; with a width, each entry is a paragraph wrapped to it."""
    if width:
        lines = [l for p in lines for l in wrap(p, width, size, size * 0.13)]
    for i, line in enumerate(lines):
        if line:
            draw_text(c, line, x, y + i * gap, size, size * 0.13, colour)


def _mini_machine(c, x, y, scale, bg):
    """The game screen shrunk, with its touch regions outlined."""
    w, h = int(L.W * scale), int(L.H * scale)
    c.blit_scaled(bg, x, y, w, h)

    def box(r, col):
        x1, y1, x2, y2 = r
        c.strokes([[(x + x1 * scale, y + y1 * scale), (x + x2 * scale, y + y1 * scale), (x + x2 * scale, y + y2 * scale),
                    (x + x1 * scale, y + y2 * scale), (x + x1 * scale, y + y1 * scale)]], 2.5, col)

    box((283, 318, 628, 1080), hexrgb("4ad8ff"))
    box((629, 318, 974, 1080), hexrgb("4ad8ff"))
    box((975, 318, 1320, 1080), hexrgb("4ad8ff"))
    for r in L.BET_BUTTONS.values():
        box(r, hexrgb("ffd23a"))
    box(L.MENU_BUTTON, hexrgb("ff7ab0"))
    box((1330, 318, 1602, 1080), hexrgb("5aff7a"))


def howto_pages(bg, cells, menu_cells):
    """The four how-to-play pages: the keys and touch, bets and lines, what pays, the bonus lamp
    and the menu."""
    return [_howto_playing(bg), _howto_lines(), _howto_pays(cells), _howto_lamp_and_menu()]


def _howto_playing(bg):
    c = _page("1. PLAYING A GAME")
    _text(c, ["Bet medals, pull the lever, then stop the three reels.",
              "Wins are paid into the CREDIT (up to 50 medals)."], 30, 86, 20)
    rows = [(["1", "2", "3"], "Bet 1, 2 or 3 (3 = MAX)"),
            (["UP"], "Lever: start the reels"),
            (["LEFT", "DOWN", "RIGHT"], "Stop left, centre, right"),
            (["M"], "Open the menu"),
            (["ESC"], "Quit (play is saved)")]
    y = 170
    for keys, text in rows:
        x = 30
        for k in keys:
            _key(c, x, y, k, 56 if len(k) > 1 and k not in ("ESC",) else 56)
            x += 64
        draw_text(c, text, 230, y + 14, 18, 2.5, INK)
        y += 68
    _mini_machine(c, 606, 184, 0.195, bg)
    draw_text(c, "TOUCH", 793, 150, 18, 3.0, GOLD, align="center")
    legend = [("4ad8ff", "a reel: stop it"), ("ffd23a", "BET buttons"), ("5aff7a", "below the reels: lever"),
              ("ff7ab0", "MENU")]
    for k, (col, text) in enumerate(legend):
        yy = 420 + k * 32
        c.round_rect(610, yy + 2, 632, yy + 20, 4, hexrgb(col))
        draw_text(c, text, 644, yy + 2, 17, 2.4, INK)
    return c


def _howto_lines():
    c = _page("2. BETS AND PAY LINES")
    _text(c, ["The more medals you bet, the more lines pay:"], 30, 86, 20)
    for k, (bet, lines) in enumerate(((1, ["middle"]), (2, ["top", "middle", "bottom"]), (3, list(L.LINES)))):
        gx, gy = 40 + k * 320, 140
        c.round_rect(gx, gy, gx + 270, gy + 170, 10, (0, 0, 0), 0.6)
        for col in range(3):
            for row in range(3):
                c.round_rect(gx + 18 + col * 82, gy + 14 + row * 50, gx + 92 + col * 82, gy + 58 + row * 50, 5, S.TAPE, 0.9)
        for name in lines:
            pts = [(gx + 55 + col * 82, gy + 36 + L.LINES[name][col] * 50) for col in range(3)]
            pts = [(gx + 8, pts[0][1] + (pts[0][1] - pts[1][1]) * 0.6)] + pts + [(gx + 262, pts[2][1] + (pts[2][1] - pts[1][1]) * 0.6)]
            c.strokes([pts], 5, hexrgb("ff4a3a"), 0.85)
        draw_text(c, "%d BET: %d LINE%s" % (bet, len(lines), "S" if len(lines) > 1 else ""), gx + 135, gy + 186, 20, 3.2, GOLD, align="center")
    # One line each: four lines end at y 508, inside the picture.
    _text(c, ["Lamps beside the reels show the open lines and light up on a win.",
              "REPLAY (three waves): the next game is free and bets by itself.",
              "After a bonus, replays come often until chime, chime, wave lines up.",
              "In the REG and the JAC games only 1 medal is bet."], 30, 392, 18, 32, width=940)
    return c


def _howto_pays(cells):
    c = _page("3. WHAT PAYS")
    draw_text(c, "PAYS FOR 1 / 2 / 3 BET", 960, 32, 16, 2.6, DIM, align="right")
    table = [([0, 0, 0], "BIG BONUS", "up to 360 medals"),
             ([1, 1, 1], "REGULAR BONUS", "12 games or 8 wins"),
             ([3, 3, 3], "GOLDFISH", "15 / 12 / 10"),
             ([2, 2, 2], "WIND CHIME", "15 / 10 / 8"),
             ([4, None, None], "CANDY APPLE", "4 / 4 / 2  (left reel)"),
             ([5, 5, 5], "REPLAY", "next game free")]
    mini = [_shrink(cells[k], 86, 48) for k in range(7)]
    for i, (syms, name, pays) in enumerate(table):
        y = 84 + i * 76
        for j, s in enumerate(syms):
            x = 30 + j * 92
            c.round_rect(x - 2, y - 2, x + 88, y + 50, 6, (0, 0, 0), 0.6)
            if s is None:
                c.rect(x, y, x + 86, y + 48, S.TAPE)
                draw_text(c, "ANY", x + 43, y + 17, 14, 2.4, (0.5, 0.45, 0.4), align="center")
            else:
                c.blit(mini[s], x, y)
        draw_text(c, name, 320, y + 6, 22, 3.4, GOLD)
        draw_text(c, pays, 320, y + 34, 16, 2.4, INK)
    # bonus-only combinations on the right
    c.round_rect(640, 84, 970, 530, 12, (0, 0, 0), 0.45)
    draw_text(c, "IN THE BONUS", 805, 98, 20, 3.2, GOLD, align="center")
    for i, (syms, name, pays) in enumerate((([5, 5, 5], "BIG: JAC IN", "starts a JAC game"),
                                            ([5, 2, 2], "REG / JAC", "15 medals"))):
        y = 140 + i * 116
        for j, s in enumerate(syms):
            c.blit(mini[s], 660 + j * 94, y)
        draw_text(c, name, 660, y + 56, 18, 2.8, INK)
        draw_text(c, pays, 660, y + 82, 15, 2.2, DIM)
    _text(c, ["A JAC game lasts 12 games or 8 wins. The BIG ends when 360 medals are paid.",
              "Chime, chime, wave ends the replay time."], 660, 372, 16, 26, width=295)
    return c


def _howto_lamp_and_menu():
    c = _page("4. THE BONUS LAMP AND THE MENU")
    lamp = Canvas(208, 240, (0, 0, 0), 0.0)
    from .art_cabinet import notice_lamp
    notice_lamp(lamp, 0, 0, True)
    c.blit_scaled(lamp, 40, 96, 130, 150)
    _text(c, ["When the BONUS lantern lights up, a bonus is waiting: line up three red lanterns (BIG) "
              "or three fireworks (REG). It may light at the lever, at the first stop or at the last stop, "
              "and it stays lit until the bonus is won."], 200, 104, 18, 31, width=760)
    c.line(30, 270, 970, 270, 2, GOLD, 0.4)
    draw_text(c, "THE MENU", 30, 290, 24, 3.6, GOLD)
    rows = [(["M"], "open or close (also the MENU button, or ESC to close)"),
            (["LEFT", "RIGHT"], "previous / next page"),
            (["UP", "DOWN"], "scroll or choose inside a page")]
    y = 330
    for keys, text in rows:
        x = 30
        for k in keys:
            _key(c, x, y, k)
            x += 64
        draw_text(c, text, 170, y + 15, 18, 2.5, INK)
        y += 58
    _text(c, ["Pages: How to play, Stop History (the last 30 games), Bonus History with the medal graph, "
              "the Reach-pattern Collection, Credits and Licenses."], 30, 506, 16, 24, DIM, width=940)
    return c


def _shrink(cell, w, h):
    m = Canvas(w, h, S.TAPE)
    sw = int(round(320 * h / 180.0))
    m.blit_scaled(cell, (w - sw) // 2, 0, sw, h)
    return m


# ------------------------------------------------------------------------------------------
# Reach-pattern collection
# ------------------------------------------------------------------------------------------
COLLE_W, COLLE_H = 220, 104


def collection_picture(entry, minis):
    """One entry: three small reels showing the pattern, with its name underneath.
    entry: dict with 'name', 'reels' (per reel: 'spin', 'any', a symbol list of 3, or a set of
    allowed symbols per row as lists)."""
    c = Canvas(COLLE_W, COLLE_H, (0, 0, 0), 0.0)
    c.round_rect(0, 0, COLLE_W, COLLE_H, 10, vertical(0, COLLE_H, [(0, hexrgb("2a2250")), (1, hexrgb("120e26"))]))
    cw, ch = 64, 24
    for r, reel in enumerate(entry["reels"]):
        x = 10 + r * 68
        for row in range(3):
            y = 6 + row * 26
            c.rect(x, y, x + cw, y + ch, S.TAPE)
            cell = reel[row] if isinstance(reel, list) else reel
            if cell == "spin":
                for k in range(4):
                    c.rect(x + 4, y + 3 + k * 5, x + cw - 4, y + 5 + k * 5, (0.55, 0.55, 0.65))
            elif cell == "any" or cell is None:
                draw_text(c, "?", x + cw / 2, y + 6, 12, 2.2, (0.6, 0.55, 0.5), align="center")
            else:
                c.blit(minis[cell], x, y)
    if entry.get("line") is not None:
        rows = entry["line"]
        pts = [(10 + r * 68 + cw / 2, 6 + rows[r] * 26 + ch / 2) for r in range(3)]
        c.strokes([pts], 2.5, hexrgb("ff4a3a"), 0.8)
    size = 12.0  # long names shrink to stay inside the picture
    while size > 8 and text_width(entry["name"], size, 2.0) > COLLE_W - 16:
        size -= 0.5
    draw_text(c, entry["name"], COLLE_W / 2, 86 + (12 - size) / 2, size, 2.0, GOLD, align="center")
    return c


def secret_picture():
    c = Canvas(COLLE_W, COLLE_H, (0, 0, 0), 0.0)
    c.round_rect(0, 0, COLLE_W, COLLE_H, 10, vertical(0, COLLE_H, [(0, hexrgb("1a1a2a")), (1, hexrgb("0a0a12"))]))
    for r in range(3):
        x = 10 + r * 68
        c.round_rect(x, 6, x + 64, 80, 4, (0.18, 0.18, 0.26))
    draw_text(c, "?", COLLE_W / 2, 22, 40, 6, (0.55, 0.55, 0.7), align="center")
    draw_text(c, "NOT YET SEEN", COLLE_W / 2, 86, 12, 2.0, (0.5, 0.5, 0.62), align="center")
    return c


def mini_cells(cells):
    return [_shrink(cells[k], 64, 24) for k in range(len(cells))]
