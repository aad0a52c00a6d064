"""The drawing of the effect script, back to front: the cabinet, the top panel, the reels, the
effects, the lamps, the numbers and the banners. Each part writes onto a Script (script.py) from
the Show it is given, in the order of PARTS."""
from . import layout as L
from . import art_cabinet as A
from . import art_fx as F
from .art_symbols import CELL_H, CELL_W

BURST_BLANK = (F.BURST_FRAMES * F.BURST_SIZE, 0, F.BURST_SIZE, F.BURST_SIZE)  # an empty cell of the burst sheet


def cabinet(s, show):
    s.note("[7] Drawing, back to front.")
    s.note("The cabinet.")
    s.picture("$pBg", (0, 0, L.W, L.H), 0, 0, blend="None")


def top_panels(s, show):
    s.note("The top panel of each bonus: drawn on the game screen and into *panel for the light sweep.")
    x0, y0, x1, y1 = L.TOP_PANEL
    for pic, lo, hi in (("$pTopBig", 1, 1), ("$pTopReg", 2, 2), ("$pTopJac", 3, 3)):
        s.IF(("$gameMode", lo, hi))
        s.picture(pic, (0, 0, x1 - x0, y1 - y0), x0, y0, blend="None")
        s.picture(pic, (0, 0, x1 - x0, y1 - y0), 0, 0, blend="None", screen="*panel")
        s.ENDIF()


def light_sweep(s, show):
    s.note("The light sweep: a soft beam crosses *light every four seconds; *light is laid over the top",
           "panel with the Screen blend, *panel being the picture it lightens.")
    x0, y0 = L.TOP_PANEL[:2]
    s.IF(("$gameMode", 1, 3))
    s.clear("*light")
    keys = [("*light", k * 80, -360 + k * 60, 0, 360, 288, 255, "Nearest", "Add") for k in range(0, 41)]
    keys.append(("*light", 4000, -400, 0, 360, 288, 255, "Nearest", "Add"))
    s.src([(0, "$pLight", 0, 0, 360, 288, 1, 1)], "@general", 0)
    s.dst(keys, "@general", 0)
    s.src([(0, "*light", 0, 0, 1888, 288, 1, 1)], "@general", 0)
    s.dst([("*mainScr", 0, x0, y0, 1888, 288, 200, "Nearest", "Screen")], "@general", 0, base="*panel")
    s.ENDIF()
    s.blank()


def top_counters(s, show):
    s.note("Bonus counters on the top panel, green seven-segment digits.")
    green = 2
    for theme, mode, values in (("big", (1, 1), ["$bigRest"]), ("reg", (2, 2), ["$regGames", "$regWins"]),
                                ("jac", (3, 3), ["$jacGames", "$jacWins", "$bigRest"])):
        s.IF(("$gameMode", mode[0], mode[1]))
        for i, v in enumerate(values):
            lab, unit, x, n = A.TOP_COUNTERS[theme][i]
            s.number(v, green, x, A.TOP_COUNTER_Y, 48, 72, 50, n)
        s.ENDIF()
    s.blank()


def _burst(s, x, y, size, delay, timing, action, period=None):
    """One firework burst into *fx: its frames from `delay`, then an empty cell (until `period`,
    which repeats it; without one it plays once)."""
    frames, bs = F.BURST_FRAMES, F.BURST_SIZE
    blank = ("$pBurst",) + BURST_BLANK + (1, 1)
    keys = [(delay, "$pBurst", 0, 0, frames * bs, bs, frames, 1), (delay + 800,) + blank]
    if period:
        keys.append((period,) + blank)
    s.src(keys, timing, 0 if period else -1, action)
    s.dst([("*fx", 0, x, y, size, size, 255, "Bilinear", "Add")], timing, 0)


def bursts(s, show):
    s.note("Firework bursts, composed in *fx and added onto the top panel: three for a reach (red for a",
           "lantern line, blue otherwise), and through a whole bonus one every 0.8 seconds.")
    x0, y0 = L.TOP_PANEL[:2]
    s.note("During a reach a dark veil falls over the top panel, so that its bursts and its word stand out.")
    s.IF(("$reachShown", 3, 4))
    s.src([(0, "$pBurst") + BURST_BLANK + (1, 1)], "@reachFx", 0)
    s.dst([("*mainScr", 0, x0, y0, 1888, 288, 170, "Nearest", "Alpha")], "@reachFx", 0)
    s.ENDIF()
    s.clear("*fx")
    s.IF(("$reachShown", 4, 4))
    for x, y, d in ((120, 20, 0), (1500, 0, 260), (820, 30, 520)):
        _burst(s, x, y, 260, d, "@reachFx", "burstRed")
    s.ENDIF()
    s.IF(("$reachShown", 3, 3))
    for x, y, d in ((160, 20, 0), (1460, 10, 260), (800, 30, 520)):
        _burst(s, x, y, 240, d, "@reachFx", "burstBlue")
    s.ENDIF()
    s.IF(("$gameMode", 1, 3))
    for x, y, size, d, act in ((40, 10, 240, 0, "burstGold"), (1620, 0, 260, 800, "burstPink"),
                               (980, 40, 200, 1600, "burstBlue"), (260, 40, 180, 2000, "burstRed")):
        _burst(s, x, y, size, d, "@general", act, period=2400)
    s.ENDIF()
    s.note("*fx onto the game screen, added as premultiplied light.")
    s.picture("*fx", (0, 0, 1888, 288), x0, y0, blend="PMAAdd")
    s.blank()


def _reel(s, k):
    """Reel k: its strip of symbols composed on *reelWork, drawn with a trail into its window."""
    s.command("#reelSrc", time=0, picture="$pSymbols", x=0, y=0, width=CELL_W, height=CELL_H * 7, columns=1, rows=7,
              column_first="N", timing="@general", loop_time=0, action="reel%d" % k)
    s.command("#reelDst", screen="*mainScr", time=0, x=L.REEL_X[k], y=L.REEL_Y, width=CELL_W, height=CELL_H * 3,
              blend_parameter=255, filter="Nearest", blend_kind="PMAAlpha", timing="@general", loop_time=0,
              work_screen="*reelWork", trail_copies=3, trail_step=4, window_x=0, window_y=CELL_H,
              window_width=CELL_W, window_height=CELL_H * 3, reel_number=k, symbols_composed=5, symbols_above=1,
              fixed_top=-1, colour_item_limit=4)


def reels(s, show):
    s.note("The reels: symbol k is cell k of the symbol sheet; five symbols composed, the window starts",
           "one symbol down; three trail copies 4 ms of travel apart. Each reel has its own colour action",
           "(reel0, reel1, reel2) for the flashes of the fanfare.")
    for k in range(3):
        _reel(s, k)
    s.note("The drum shading (multiplied) and a faint reflection on the glass (added).")
    for k in range(3):
        s.picture("$pShade", (0, 0, 64, CELL_H * 3), L.REEL_X[k], L.REEL_Y, CELL_W, CELL_H * 3, blend="Mula",
                  filt="Bilinear")
    s.picture("$pGlass", (0, 0, 1040, 560), L.REEL_WINDOW[0], L.REEL_WINDOW[1], blend="Add", param=255)
    s.blank()


def reach(s, show):
    s.note("Reach: the reels still turning glow in a pulsing frame, \"REACH!\" flares over the top panel.")
    fr = show.glow_rects["frame"]
    s.IF(("$reachShown", 3, 4))
    for k in range(3):
        x = L.REEL_X[k] + CELL_W // 2 - fr[2] // 2
        y = L.REEL_Y + CELL_H * 3 // 2 - fr[3] // 2
        s.src([(0, "$pGlows", fr[0], fr[1], fr[2], fr[3], 1, 1)], "@reelStart[%d]" % k, 0, "lampPulse")
        s.dst([("*mainScr", 0, x, y, fr[2], fr[3], 255, "Nearest", "Add")], "@reelStart[%d]" % k, 0)
    br = show.banner_rects["reach"]
    keys = []
    for k, scale in enumerate((1.6, 1.35, 1.18, 1.08, 1.0)):
        w, h = int(br[2] * scale * 0.8), int(br[3] * scale * 0.8)
        keys.append(("*mainScr", k * 40, 800 - w // 2, 150 - h // 2, w, h, 255, "Bilinear", "Add"))
    s.src([(0, "$pBanners", br[0], br[1], br[2], br[3], 1, 1)], "@reachFx", 0)
    s.dst(keys, "@reachFx", keys[-1][1])
    s.ENDIF()
    s.blank()


def _marker_x(side):
    return (L.MARKER_LEFT_X - 2 if side == 0 else L.MARKER_RIGHT_X + 2) - 10


LINE_BEAMS = {"top": ("beam_h", L.ROW_Y[0] - 32), "middle": ("beam_h", L.ROW_Y[1] - 32),
              "bottom": ("beam_h", L.ROW_Y[2] - 32), "down": ("beam_down", L.REEL_Y - 10),
              "up": ("beam_up", L.REEL_Y - 10)}
LINE_HITS = {"top": "$hitTop", "middle": "$hitMid", "bottom": "$hitBot", "down": "$hitDown", "up": "$hitUp"}


def _line_paid(s, show, name, bet):
    rect_name, y = LINE_BEAMS[name]
    r = show.glow_rects[rect_name]
    s.IF((LINE_HITS[name], 1, 1))
    s.src([(0, "$pGlows", r[0], r[1], r[2], r[3], 1, 1)], "@payout", 0, "lineBlink")
    s.dst([("*mainScr", 0, L.REEL_X[0] - 10, y, r[2], r[3], 220, "Nearest", "Add")], "@payout", 0)
    for side in (0, 1):
        m = show.lamp_rects["marker_%d_%d" % (bet, side)]
        s.src([(0, "$pLamps", m[0], m[1], m[2], m[3], 1, 1)], "@payout", 0, "lineBlink")
        s.dst([("*mainScr", 0, _marker_x(side), L.marker_y(name, side) - 10, m[2], m[3], 255, "Nearest", "Alpha")],
              "@payout", 0)
    s.ENDIF()


def pay_lines(s, show):
    s.note("Lines that paid: a beam through the symbols and blinking markers, from the payout until",
           "the next lever (@payout).")
    for name, rl, rr, bet in L.LINE_MARKERS:
        _line_paid(s, show, name, bet)
    s.note("Lines open for the bet: their markers glow steadily.")
    for name, rl, rr, bet in L.LINE_MARKERS:
        s.IF(("$betNum", bet, None))
        for side in (0, 1):
            m = show.lamp_rects["marker_%d_%d" % (bet, side)]
            s.picture("$pLamps", m, _marker_x(side), L.marker_y(name, side) - 10, param=170)
        s.ENDIF()
    s.blank()


def info_lamps(s, show):
    s.note("Lamps: bet lamps 1, 2, 3; START while the lever can be pulled; REPLAY during a replay game.")
    for text, cx in L.INFO_LAMPS:
        r = show.lamp_rects["lamp_" + text]
        x, y = cx - r[2] // 2, L.INFO_LAMP_Y[0] - 2
        if text == "START":
            s.picture("$pLamps", r, x, y, timing="@leverAvailable")
            continue
        s.IF(("$betNum", int(text), None) if text in ("1", "2", "3") else ("$isReplay", 1, 1))
        s.picture("$pLamps", r, x, y)
        s.ENDIF()


def buttons(s, show):
    s.note("The lever's knob glows while it can be pulled.")
    kr = show.lamp_rects["knob"]
    s.picture("$pLamps", kr, L.LEVER_KNOB[0] - 70, L.LEVER_KNOB[1] - 70, timing="@leverAvailable", action="lampPulse")
    s.note("Stop buttons light while their reel may be stopped.")
    sr = show.lamp_rects["stop"]
    for k in range(3):
        cx = L.REEL_X[k] + CELL_W // 2
        s.picture("$pLamps", sr, cx - sr[2] // 2, L.STOP_Y[0] - 2, timing="@reelStopAvailable[%d]" % k)
    s.note("Bet buttons invite a bet while none is placed (in the REG and JAC games only one medal).")
    s.IF(("$betNum", 0, 0), ("$isReplay", 0, 0), ("$betFreeze", 0, 100))
    for key in ("max", "2", "1"):
        r = show.lamp_rects["bet_" + key]
        bx1, by1, bx2, by2 = L.BET_BUTTONS[key]
        if key == "2":
            s.IF(("$gameMode", 0, 1))
        s.picture("$pLamps", r, bx1, by1, timing="@betWait", action="betInvite")
        if key == "2":
            s.ENDIF()
    s.ENDIF()
    s.blank()


def notice(s, show):
    s.note("The bonus notice lamp: lit with a breathing halo; when it lights, a flash that shrinks onto it.")
    nx1, ny1 = L.NOTICE_LAMP[0], L.NOTICE_LAMP[1]
    lcx, lcy = nx1 + 104, ny1 + 124
    s.IF(("$noticeLit", 1, 1))
    s.picture("$pGlows", show.glow_rects["halo"], lcx - 200, lcy - 200, blend="Add", action="lampPulse")
    s.picture("$pLamps", show.lamp_rects["notice"], nx1, ny1)
    rr = show.glow_rects["round"]
    keys = []
    for k in range(10):
        size = int(1400 - k * 120)
        keys.append(("*mainScr", k * 40, lcx - size // 2, lcy - size // 2, size, size, 255 - k * 18, "Bilinear", "Add"))
    keys.append(("*mainScr", 400, lcx, lcy, 0, 0, 0, "Bilinear", "Add"))
    s.src([(0, "$pGlows", rr[0], rr[1], rr[2], rr[3], 1, 1), (400, "$pGlows", rr[0], rr[1], rr[2], rr[3], 1, 1)],
          "@notice", -1)
    s.dst(keys, "@notice", -1)
    s.ENDIF()
    s.blank()


def numbers(s, show):
    s.note("Numbers: credit and payout in red; the data counter in amber (the balance with its sign,",
           "the payout rate with a fixed decimal point).")
    cx, cy = L.num_digits_pos(L.CREDIT_WINDOW)
    s.number("$credit", 0, cx, cy, L.NUM_DIGIT_W, L.NUM_DIGIT_H, L.NUM_STEP, 2)
    px, py = L.num_digits_pos(L.PAYOUT_WINDOW)
    s.number("$payout", 0, px, py, L.NUM_DIGIT_W, L.NUM_DIGIT_H, L.NUM_STEP, 2)
    for name, var, n, dec, wy in A.DATA_ROWS:
        x = A.data_window_x((name, var, n, dec, wy))
        if var == "nowMedalCount":
            s.number("$" + var, 4, x, wy, A.DATA_DIGIT_W, A.DATA_DIGIT_H, A.DATA_DIGIT_W, n, fill="T", signed="T")
        else:
            s.number("$" + var, 1, x, wy, A.DATA_DIGIT_W, A.DATA_DIGIT_H, A.DATA_DIGIT_W, n)
    s.blank()


def _banner(s, show, name, timing, until, y=520, zoom=True, band_alpha=190, band_h=None, action="bonusGlow"):
    """Banner `name` over a dark band from `timing` until `until` ms, zooming in unless `zoom` is off."""
    r = show.banner_rects[name]
    band_h = band_h or r[3]
    keys_band = [("*mainScr", 0, 296, y - r[3] // 2, 1012, band_h, band_alpha, "Nearest", "Alpha"),
                 ("*mainScr", until, 0, 0, 0, 0, 0, "Nearest", "Alpha")]
    s.src([(0, "$pBurst") + BURST_BLANK + (1, 1), (until, "$pBurst") + BURST_BLANK + (1, 1)], timing, -1)
    s.dst(keys_band, timing, -1)
    keys = []
    steps = (1.5, 1.25, 1.1, 1.03, 1.0) if zoom else (1.0,)
    for k, sc in enumerate(steps):
        w, h = int(r[2] * sc), int(r[3] * sc)
        keys.append(("*mainScr", k * 50, 802 - w // 2, y - h // 2, w, h, 255, "Bilinear", "Add"))
    keys.append(("*mainScr", until, 0, 0, 0, 0, 0, "Nearest", "Add"))
    s.src([(0, "$pBanners", r[0], r[1], r[2], r[3], 1, 1), (until, "$pBanners", r[0], r[1], r[2], r[3], 1, 1)],
          timing, -1, action)
    s.dst(keys, timing, -1)


def banners(s, show):
    s.note("Banners over the reels: the fanfare's title zooms in over a dark band, JAC IN, and the",
           "ending with the medals the bonus gave.")
    s.IF(("$bonusKind", 1, 1))
    _banner(s, show, "big", "@fanfare", 4200, action="bannerBig")
    s.ENDIF()
    s.IF(("$bonusKind", 2, 2))
    _banner(s, show, "reg", "@fanfare", 4200, action="bannerReg")
    s.ENDIF()
    _banner(s, show, "jac", "@jacIn", 1600)
    _banner(s, show, "end", "@bonusEnd", 3400, y=470, band_h=320)
    gr = show.banner_rects["get"]
    s.picture("$pBanners", (gr[0], gr[1], 420, gr[3]), 520, 560, 420, gr[3], blend="Add", timing="@bonusEnd")
    s.number("$bonusGet", 1, 840, 590, 64, 110, 66, 4, fill="F", timing="@bonusEnd")
    s.blank()


def previous_mode(s, show):
    s.note("[8] Remember this frame's game mode for the next frame.")
    s.set("$prevMode", "$gameMode")


PARTS = [cabinet, top_panels, light_sweep, top_counters, bursts, reels, reach, pay_lines, info_lamps, buttons,
         notice, numbers, banners, previous_mode]
