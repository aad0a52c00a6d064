"""Writes the effect script of Lantern Tide.

The script is generated so that every position in it comes from the same layout as the
pictures. It is still meant to be read: each block carries a comment saying what the player
sees or hears, and the resource numbers are named once at the top with "#makeVar".
"""
from . import layout as L
from . import art_cabinet as A
from . import art_fx as F
from .art_symbols import CELL_H, CELL_W
from .schema import command_line

MS_PER_MEDAL = 115


class Script:
    def __init__(self):
        self.lines = []
        self.open_ifs = []

    def note(self, *text):
        for t in text:
            self.lines.append("// " + t if t else "//")

    def row(self, *cols):
        self.lines.append(",".join(str(c) for c in cols))

    def blank(self):
        self.lines.append("")

    # conditions -----------------------------------------------------------------------------
    @staticmethod
    def _item(it):
        var, lo, hi = it[0], it[1], it[2]
        inv = it[3] if len(it) > 3 else "F"
        return [var, "" if lo is None else lo, "" if hi is None else hi, inv]

    def IF(self, *items):
        """All items must hold: one "#IF" line per item. An item is (variable, low, high), or
        (variable, low, high, 'T') for a value outside the range; None leaves a bound open."""
        for it in items:
            self.row("#IF", 1, *self._item(it))
        self.open_ifs.append(len(items))

    def IF_ANY(self, *items):
        """Any one of the items holds: one "#IF" line with all of them."""
        cols = ["#IF", len(items)]
        for it in items:
            cols += self._item(it)
        self.row(*cols)
        self.open_ifs.append(1)

    def ENDIF(self, n=1):
        """Closes the last n IF or IF_ANY blocks."""
        for _ in range(n):
            for _ in range(self.open_ifs.pop()):
                self.row("#ENDIF")

    def TIMING(self, name, ms):
        self.row("#TIMING", name, ms)

    def TIMINGCLR(self):
        self.row("#TIMINGCLR")

    # commands -------------------------------------------------------------------------------
    def set(self, target, first, *steps):
        self.row("#setVal", target, first, *steps, "")

    def command(self, word, first=True, **columns):
        """One line of `word`, its columns placed by name as the game's schema orders them
        (effect_schema.json); a repeated or left-out column is given as a list or left out."""
        self.row(*command_line(word, first, columns))

    def ring(self, sound, timing, start=0, end=0, loop_start=None):
        if loop_start is None:
            self.command("#sndRing", sound=sound, timing=timing, start=start, end=end, loop="F")
        else:
            self.command("#sndRing", sound=sound, timing=timing, start=start, end=end, loop="T",
                         **{"loop start": loop_start})

    # images ---------------------------------------------------------------------------------
    def src(self, keys, timing="@general", loop=0, action="-", kind="#imgSrc", number=None):
        """keys: (time, picture, x, y, w, h, columns, rows). number: (value, align, fill, signed)."""
        sheet = ("time", "picture", "x", "y", "width", "height", "columns", "rows")
        for i, k in enumerate(keys):
            cols = dict(zip(sheet, k))
            cols["column first"] = "N"
            if i == 0:
                cols.update({"timing": timing, "loop time": loop, "action": action})
                if number:
                    cols.update(zip(("value", "align", "zero fill", "sign"), number))
            self.command(kind, i == 0, **cols)

    def dst(self, keys, timing="@general", loop=0, items=1, step_x=0, step_y=0, per_row="", base=None):
        """keys: (screen, time, x, y, w, h, blend parameter, filter, blend kind)."""
        key = ("screen", "time", "x", "y", "width", "height", "blend parameter", "filter", "blend kind")
        for i, k in enumerate(keys):
            cols = dict(zip(key, k))
            if i == 0:
                cols.update({"timing": timing, "loop time": loop, "items": items, "step x": step_x,
                             "step y": step_y, "items per row": per_row})
                if base:
                    cols["blend base"] = base
            self.command("#imgDst", i == 0, **cols)

    def picture(self, pic, rect, x, y, w=None, h=None, blend="Alpha", param=255, timing="@general", action="-",
                screen="*mainScr", filt="Nearest"):
        """A still picture: the rectangle `rect` of `pic` drawn at (x, y), stretched to w x h."""
        rx, ry, rw, rh = rect
        self.src([(0, pic, rx, ry, rw, rh, 1, 1)], timing, 0, action)
        self.dst([(screen, 0, x, y, rw if w is None else w, rh if h is None else h, param, filt, blend)], timing, 0)

    def number(self, value, row, x, y, w, h, step, digits, fill="T", signed="F", blend="Add", action="-",
               timing="@general"):
        cells = 24 if signed == "T" else 11
        self.src([(0, "$pDigits", 0, row * L.DIGIT_H, cells * L.DIGIT_W, L.DIGIT_H, cells, 1)], timing, 0, action,
                 "#numSrc", (value, "R", fill, signed))
        self.dst([("*mainScr", 0, x, y, w, h, 255, "Bilinear", blend)], timing, 0, digits, step, 0)


def build(res, loops, lamp_rects, glow_rects, banner_rects, cmaps):
    """res: IndexNo of every file by short name; loops: loop start (ms) of each music file."""
    s = Script()
    s.note("Lantern Tide: the effect script. Written by tools/make_machine_show.py; edit the generator, not this file.",
           "",
           "Everything the player sees and hears besides the bare reel motion: the cabinet, the reels with",
           "a motion trail, the lamps, the numbers, the bonus notice lamp, reach effects, the lines that",
           "pay, the bonus screens with their counters and music, and the sounds of every step of play.",
           "The screen is 1920 x 1080; the reels sit at x 296, 642 and 988 from y 330, 320 x 540 each.")
    s.blank()
    s.note("[1] Resources: IndexNos of the launch list (data/launchData/gameMain.act).")
    for name in sorted(res):
        s.row("#makeVar", name, res[name])
    s.blank()

    s.note("[2] Variables of the show.")
    for name, value, what in [
        ("noticeLit", 0, "1 while the bonus notice lamp is lit"),
        ("noticeWhen", 0, "when this game lights the lamp: 1 lever, 2 first stop, 3 last stop (drawn by #role)"),
        ("reachShown", 0, "the highest reach level this game has already announced"),
        ("lastBet", 0, "the bet of the game whose lines are shown"),
        ("betShown", 0, "medals of the bet already sounded"),
        ("betNext", 1, "betShown + 1"),
        ("paidShown", 0, "medals of the payout already sounded"),
        ("paidNext", 1, "paidShown + 1"),
        ("prevMode", 0, "the game mode of the previous frame"),
        ("bonusKind", 0, "1 BIG, 2 REG: which fanfare and music"),
        ("ln0", 0, "bits of payoutLine"), ("ln1", 0, ""), ("ln2", 0, ""), ("ln3", 0, ""), ("ln4", 0, ""),
        ("hitTop", 0, "the lines that paid, by their place on the reels"), ("hitMid", 0, ""), ("hitBot", 0, ""),
        ("hitDown", 0, ""), ("hitUp", 0, ""),
        ("bigRest", 0, "medals the BIG still pays"), ("regGames", 0, "games left in the REG or JAC game"),
        ("regWins", 0, "wins left in the REG or JAC game"), ("jacGames", 0, ""), ("jacWins", 0, ""),
        ("bonusGet", 0, "medals the last bonus gave"),
    ]:
        s.row("#makeVar", name, value)
    s.blank()

    s.note("[3] Timers of the show.",
           "@notice: the lamp lights; @reachFx: a reach; @fanfare: a bonus begins; @bgm: bonus music;",
           "@bonusEnd: a bonus is over; @jacIn: a JAC game begins.")
    for t in ("@notice", "@reachFx", "@fanfare", "@bgm", "@bonusEnd", "@jacIn"):
        s.row("#makeTimer", t)
    s.blank()

    s.note("[4] Screens: the reel work screen (five symbols: one above the window, three, one below);",
           "*fx, where firework bursts are composed before they are added onto the top panel; *panel and",
           "*light, the top panel and a sweeping light, combined with the Screen blend during a bonus.")
    s.row("#makeScr", "*reelWork", CELL_W, CELL_H * 5, "T")
    s.row("#makeScr", "*fx", 1888, 288, "T")
    s.row("#makeScr", "*panel", 1888, 288, "F")
    s.row("#makeScr", "*light", 1888, 288, "F")
    s.blank()

    s.note("[5] Colour maps (data/img/cmaps.png, 8 pixels per step, one pixel per item).")
    periods = {"flashBig": ("@fanfare", 480), "flashReg": ("@fanfare", 480), "pulse": ("@general", 1100),
               "blink": ("@payout", 500), "dim": ("@general", 0), "rainbow": ("@general", 2400),
               "chase": ("@general", 540), "burstRed": ("@general", 0), "burstBlue": ("@general", 0),
               "burstGold": ("@general", 0), "burstPink": ("@general", 0)}
    for name, (row, steps, interp) in cmaps.items():
        timing, period = periods[name]
        w = F.CMAP_CELL * steps
        s.row("#imgColorMap", 0, "$pCmaps", 0, row, w, 1, steps, 1, "N", "N", "T" if interp else "F", 1, timing, 0, name)
        if period:
            s.row("#imgColorMap", period, "$pCmaps", 0, row, w, 1, steps, 1, "N", "N", "T" if interp else "F", 1)
        s.row("#setColorMap")
    s.blank()

    # ------------------------------------------------------------------------------------
    s.note("[6] The show's logic: nothing is drawn here.")
    s.note("Once at start: the colour maps that always act.")
    s.TIMING("@general", 0)
    s.row("#applyCM", "lampPulse", "F", 1, "pulse")
    s.row("#applyCM", "betInvite", "F", 1, "pulse")
    s.row("#applyCM", "lineBlink", "F", 1, "blink")
    s.row("#applyCM", "bonusGlow", "F", 1, "rainbow")
    s.row("#applyCM", "bannerBig", "F", 1, "flashBig")
    s.row("#applyCM", "bannerReg", "F", 1, "flashReg")
    s.row("#applyCM", "burstRed", "F", 1, "burstRed")
    s.row("#applyCM", "burstBlue", "F", 1, "burstBlue")
    s.row("#applyCM", "burstGold", "F", 1, "burstGold")
    s.row("#applyCM", "burstPink", "F", 1, "burstPink")
    s.TIMINGCLR()
    s.blank()

    s.note("The lever: a new game. Remember its bet for the pay lines, forget the last reach, lift the",
           "pause of the bonus ending, and, with a bonus held and the lamp still dark, draw when the lamp",
           "lights: at the lever (40), at the first stop (30) or at the last stop (30).")
    s.TIMING("@waitEnd", 0)
    s.set("$lastBet", "$betNum")
    s.set("$reachShown", 0)
    s.set("$betFreeze", 50)
    s.IF(("$bonusID", 1, None), ("$noticeLit", 0, 0))
    s.IF(("$noticeWhen", 0, 0))
    s.row("#role", 100, "$noticeWhen")
    s.row("#role", 40, 1)
    s.row("#role", 30, 2)
    s.row("#role", 30, 3)
    s.row("#endRole")
    s.ENDIF(2)
    s.TIMINGCLR()
    s.blank()

    s.note("The lamp lights: a gong, a flash, and it stays lit until the bonus begins.")
    for when, timing in ((1, "@waitEnd"), (2, "@anyReelStop"), (3, "@allReelStop")):
        s.TIMING(timing, 0 if when != 1 else 120)
        s.IF(("$noticeWhen", when, when), ("$bonusID", 1, None))
        s.row("#actionTimer", "@notice", 0)
        s.set("$noticeLit", 1)
        s.set("$noticeWhen", 0)
        s.ENDIF()
        s.TIMINGCLR()
    s.TIMING("@notice", 0)
    s.ring("$sNotice", "@notice", 0, 0)
    s.TIMINGCLR()
    s.note("No bonus held (it began, or none was drawn): the lamp is dark.")
    s.IF(("$bonusID", 0, 0))
    s.set("$noticeLit", 0)
    s.set("$noticeWhen", 0)
    s.ENDIF()
    s.blank()

    s.note("Reaches, from the cast table's reach level: 2 a goldfish line waits (a small chime),",
           "3 a firework or JAC line waits, 4 a lantern line waits (drums, gong and the reach effects).")
    s.IF(("$reachSound", 3, 4), ("$reachShown", 0, 2))
    s.row("#actionTimer", "@reachFx", 0)
    s.ring("$sReach", "@allReelStart", 0, 0)
    s.set("$reachShown", "$reachSound")
    s.ENDIF()
    s.IF(("$reachSound", 2, 2), ("$reachShown", 0, 0))
    s.ring("$sChance", "@allReelStart", 0, 0)
    s.set("$reachShown", 2)
    s.ENDIF()
    s.note("The reach effects end a little after the last reel stops.")
    s.TIMING("@allReelStop", 900)
    s.row("#resetTimer", "@reachFx")
    s.TIMINGCLR()
    s.blank()

    s.note("Lines that paid: payoutLine has one bit per line of the bet, in the order of the bet's lines",
           "(1 bet: middle; 2 bets: top, middle, bottom; 3 bets: also the falling and the rising diagonal).")
    s.set("$ln0", "$payoutLine", "%", 2)
    s.set("$ln1", "$payoutLine", "/", 2, "%", 2)
    s.set("$ln2", "$payoutLine", "/", 4, "%", 2)
    s.set("$ln3", "$payoutLine", "/", 8, "%", 2)
    s.set("$ln4", "$payoutLine", "/", 16, "%", 2)
    s.IF(("$lastBet", 1, 1))
    s.set("$hitTop", 0)
    s.set("$hitMid", "$ln0")
    s.set("$hitBot", 0)
    s.set("$hitDown", 0)
    s.set("$hitUp", 0)
    s.ENDIF()
    s.IF(("$lastBet", 2, 3))
    s.set("$hitTop", "$ln0")
    s.set("$hitMid", "$ln1")
    s.set("$hitBot", "$ln2")
    s.set("$hitDown", "$ln3")
    s.set("$hitUp", "$ln4")
    s.ENDIF()
    s.blank()

    s.note("Medals: a clink for every medal bet, a coin for every medal paid.")
    s.IF(("$betNum", 0, 0))
    s.set("$betShown", 0)
    s.ENDIF()
    s.set("$betNext", "$betShown", "+", 1)
    s.IF(("$betNum", "$betNext", None))
    s.ring("$sBet", "@general", 0, 0)
    s.set("$betShown", "$betNum")
    s.ENDIF()
    s.IF(("$payout", 0, 0))
    s.set("$paidShown", 0)
    s.ENDIF()
    s.set("$paidNext", "$paidShown", "+", 1)
    s.IF(("$payout", "$paidNext", None))
    s.ring("$sCoin", "@general", 0, 0)
    s.set("$paidShown", "$payout")
    s.ENDIF()
    s.blank()

    s.note("The lever, the reels starting and each reel stopping (not the reels at rest at start-up,",
           "when nothing is bet).")
    s.TIMING("@waitEnd", 0)
    s.ring("$sLever", "@waitEnd", 0, 0)
    s.TIMING("@allReelStart", 0)
    s.ring("$sReelStart", "@allReelStart", 0, 0)
    s.IF(("$betNum", 1, None))
    for i in range(3):
        s.TIMING("@reelStop[%d]" % i, 0)
        s.ring("$sStop%d" % (i + 1), "@reelStop[%d]" % i, 0, 0)
    s.ENDIF()
    s.TIMINGCLR()
    s.blank()

    s.note("The payout. A replay rings its bells. With a bonus held, the payout is held back when the",
           "game ends, in case the bonus lines up; the hold is let go at once when it has not,",
           "and after the fanfare when it has ($payoutFreeze).")
    s.TIMING("@payout", 0)
    s.IF(("$isReplay", 1, 1))
    s.ring("$sReplay", "@payout", 0, 0)
    s.ENDIF()
    s.TIMINGCLR()
    s.IF(("$bonusID", 1, None))
    s.set("$payoutFreeze", 4200)
    s.ENDIF()
    s.TIMING("@payout", 0)
    s.IF(("$payoutEffect", 7, 8, "T"))
    s.set("$payoutFreeze", 0)
    s.ENDIF()
    s.note("A bonus has lined up (payout effect 8 BIG, 7 REG, the largest of the game's wins):",
           "fanfare, the reels flash, then the music starts.")
    s.IF(("$payoutEffect", 7, 8))
    s.row("#resetTimer", "@reachFx")
    s.row("#actionTimer", "@fanfare", 0)
    s.ENDIF()
    s.IF(("$payoutEffect", 8, 8))
    s.set("$bonusKind", 1)
    s.ENDIF()
    s.IF(("$payoutEffect", 7, 7))
    s.set("$bonusKind", 2)
    s.ENDIF()
    s.IF(("$payoutEffect", 6, 6))
    s.row("#actionTimer", "@jacIn", 0)
    s.ring("$sChance", "@jacIn", 0, 0)
    s.ENDIF()
    s.TIMINGCLR()
    s.TIMING("@fanfare", 0)
    s.IF(("$bonusKind", 1, 1))
    s.ring("$sFanfareBig", "@fanfare", 0, 0)
    for k in range(3):
        s.row("#applyCM", "reel%d" % k, "F", 1, "flashBig")
    s.ENDIF()
    s.IF(("$bonusKind", 2, 2))
    s.ring("$sFanfareReg", "@fanfare", 0, 0)
    for k in range(3):
        s.row("#applyCM", "reel%d" % k, "F", 1, "flashReg")
    s.ENDIF()
    s.TIMING("@fanfare", 4200)
    s.set("$payoutFreeze", 0)
    s.row("#actionTimer", "@bgm", 0)
    s.note("The fanfare's last cymbal rings out before its timer stops.")
    s.TIMING("@fanfare", 4700)
    s.row("#resetTimer", "@fanfare")
    s.TIMINGCLR()
    s.note("The bonus music loops from the end of its drum intro for as long as @bgm runs; it plays a",
           "little below full volume so that the medals and the reels stay in front.")
    s.IF_ANY(("$gameMode", 1, 1), ("$gameMode", 3, 3))
    s.TIMING("@bgm", 0)
    s.ring("$sMusicBig", "@bgm", 0, 0, loops["sMusicBig"])
    s.row("#sndVol", "$sMusicBig", "@bgm", 0, 8800, 0)
    s.TIMINGCLR()
    s.ENDIF()
    s.IF(("$gameMode", 2, 2))
    s.TIMING("@bgm", 0)
    s.ring("$sMusicReg", "@bgm", 0, 0, loops["sMusicReg"])
    s.row("#sndVol", "$sMusicReg", "@bgm", 0, 8800, 0)
    s.TIMINGCLR()
    s.ENDIF()
    s.blank()

    s.note("The bonus is over (back to normal play): the music stops, the ending plays, and the bet",
           "waits three seconds for it ($betFreeze, lifted again at the next lever).")
    s.IF(("$prevMode", 1, 3), ("$gameMode", 0, 0))
    s.row("#resetTimer", "@bgm")
    s.row("#actionTimer", "@bonusEnd", 0)
    s.set("$betFreeze", 3000)
    s.set("$bonusGet", "$dcHistGet[0]")
    s.set("$bonusKind", 0)
    s.ENDIF()
    s.TIMING("@bonusEnd", 0)
    s.ring("$sBonusEnd", "@bonusEnd", 0, 0)
    s.TIMING("@bonusEnd", 3400)
    s.row("#resetTimer", "@bonusEnd")
    s.TIMINGCLR()
    s.note("Play resumed from the save file inside a bonus: the music starts again.")
    s.IF(("$gameMode", 1, 3), ("$prevMode", 0, 0))
    s.TIMING("@general", 0)
    s.row("#actionTimer", "@bgm", 0)
    s.TIMINGCLR()
    s.ENDIF()
    s.blank()

    s.note("Bonus counters: the BIG counts medals (modeLim[0]); the REG and the JAC games count games",
           "and wins as games + 100 x wins.")
    s.set("$bigRest", "$modeLim[0]")
    s.set("$regGames", "$modeLim[0]", "%", 100)
    s.set("$regWins", "$modeLim[0]", "/", 100)
    s.set("$jacGames", "$modeLim[1]", "%", 100)
    s.set("$jacWins", "$modeLim[1]", "/", 100)
    s.blank()

    # ------------------------------------------------------------------------------------
    s.note("[7] Drawing, back to front.")
    s.note("The cabinet.")
    s.picture("$pBg", (0, 0, L.W, L.H), 0, 0, blend="None")
    s.note("The top panel of each bonus: drawn on the game screen and into *panel for the light sweep.")
    x0, y0, x1, y1 = L.TOP_PANEL
    tops = (("$pTopBig", 1, 1), ("$pTopReg", 2, 2), ("$pTopJac", 3, 3))
    for pic, lo, hi in tops:
        s.IF(("$gameMode", lo, hi))
        s.picture(pic, (0, 0, x1 - x0, y1 - y0), x0, y0, blend="None")
        s.picture(pic, (0, 0, x1 - x0, y1 - y0), 0, 0, blend="None", screen="*panel")
        s.ENDIF()
    s.note("The light sweep: a soft beam crosses *light every four seconds; *light is laid over the top",
           "panel with the Screen blend, *panel being the picture it lightens.")
    s.IF(("$gameMode", 1, 3))
    s.row("#clearScr", "*light")
    keys = []
    for k in range(0, 41):
        keys.append(("*light", k * 80, -360 + k * 60, 0, 360, 288, 255, "Nearest", "Add"))
    keys.append(("*light", 4000, -400, 0, 360, 288, 255, "Nearest", "Add"))
    s.src([(0, "$pLight", 0, 0, 360, 288, 1, 1)], "@general", 0)
    s.dst(keys, "@general", 0)
    s.src([(0, "*light", 0, 0, 1888, 288, 1, 1)], "@general", 0)
    s.dst([("*mainScr", 0, x0, y0, 1888, 288, 200, "Nearest", "Screen")], "@general", 0, base="*panel")
    s.ENDIF()
    s.blank()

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

    s.note("Firework bursts, composed in *fx and added onto the top panel: three for a reach (red for a",
           "lantern line, blue otherwise), and through a whole bonus one every 0.8 seconds.")
    bs = F.BURST_SIZE
    frames = F.BURST_FRAMES
    s.note("During a reach a dark veil falls over the top panel, so that its bursts and its word stand out.")
    s.IF(("$reachShown", 3, 4))
    s.src([(0, "$pBurst", frames * bs, 0, bs, bs, 1, 1)], "@reachFx", 0)
    s.dst([("*mainScr", 0, x0, y0, 1888, 288, 170, "Nearest", "Alpha")], "@reachFx", 0)
    s.ENDIF()
    s.row("#clearScr", "*fx")
    blank = (0, "$pBurst", frames * bs, 0, bs, bs, 1, 1)

    def burst(x, y, size, delay, timing, loop, action, period=None):
        keys = [(delay, "$pBurst", 0, 0, frames * bs, bs, frames, 1), (delay + 800,) + blank[1:]]
        if period:
            keys.append((period,) + blank[1:])
        s.src(keys, timing, 0 if period else -1, action)
        s.dst([("*fx", 0, x, y, size, size, 255, "Bilinear", "Add")], timing, 0)

    s.IF(("$reachShown", 4, 4))
    for x, y, d in ((120, 20, 0), (1500, 0, 260), (820, 30, 520)):
        burst(x, y, 260, d, "@reachFx", -1, "burstRed")
    s.ENDIF()
    s.IF(("$reachShown", 3, 3))
    for x, y, d in ((160, 20, 0), (1460, 10, 260), (800, 30, 520)):
        burst(x, y, 240, d, "@reachFx", -1, "burstBlue")
    s.ENDIF()
    s.IF(("$gameMode", 1, 3))
    for x, y, size, d, act in ((40, 10, 240, 0, "burstGold"), (1620, 0, 260, 800, "burstPink"),
                               (980, 40, 200, 1600, "burstBlue"), (260, 40, 180, 2000, "burstRed")):
        burst(x, y, size, d, "@general", 0, act, period=2400)
    s.ENDIF()
    s.note("*fx onto the game screen, added as premultiplied light.")
    s.picture("*fx", (0, 0, 1888, 288), x0, y0, blend="PMAAdd")
    s.blank()

    s.note("The reels: symbol k is cell k of the symbol sheet; five symbols composed, the window starts",
           "one symbol down; three trail copies 4 ms of travel apart. Each reel has its own colour action",
           "(reel0, reel1, reel2) for the flashes of the fanfare.")
    for k in range(3):
        s.row("#reelSrc", 0, "$pSymbols", 0, 0, CELL_W, CELL_H * 7, 1, 7, "N", "@general", 0, "reel%d" % k)
        s.row("#reelDst", "*mainScr", 0, L.REEL_X[k], L.REEL_Y, CELL_W, CELL_H * 3, 255, "Nearest", "PMAAlpha",
              "@general", 0, "*reelWork", 3, 4, 0, CELL_H, CELL_W, CELL_H * 3, k, 5, 1, -1, 4)
    s.note("The drum shading (multiplied) and a faint reflection on the glass (added).")
    for k in range(3):
        s.picture("$pShade", (0, 0, 64, CELL_H * 3), L.REEL_X[k], L.REEL_Y, CELL_W, CELL_H * 3, blend="Mula",
                  filt="Bilinear")
    s.picture("$pGlass", (0, 0, 1040, 560), L.REEL_WINDOW[0], L.REEL_WINDOW[1], blend="Add", param=255)
    s.blank()

    s.note("Reach: the reels still turning glow in a pulsing frame, \"REACH!\" flares over the top panel.")
    fr = glow_rects["frame"]
    s.IF(("$reachShown", 3, 4))
    for k in range(3):
        x = L.REEL_X[k] + CELL_W // 2 - fr[2] // 2
        y = L.REEL_Y + CELL_H * 3 // 2 - fr[3] // 2
        s.src([(0, "$pGlows", fr[0], fr[1], fr[2], fr[3], 1, 1)], "@reelStart[%d]" % k, 0, "lampPulse")
        s.dst([("*mainScr", 0, x, y, fr[2], fr[3], 255, "Nearest", "Add")], "@reelStart[%d]" % k, 0)
    br = banner_rects["reach"]
    keys = []
    for k, scale in enumerate((1.6, 1.35, 1.18, 1.08, 1.0)):
        w, h = int(br[2] * scale * 0.8), int(br[3] * scale * 0.8)
        keys.append(("*mainScr", k * 40, 800 - w // 2, 150 - h // 2, w, h, 255, "Bilinear", "Add"))
    s.src([(0, "$pBanners", br[0], br[1], br[2], br[3], 1, 1)], "@reachFx", 0)
    s.dst(keys, "@reachFx", keys[-1][1])
    s.ENDIF()
    s.blank()

    s.note("Lines that paid: a beam through the symbols and blinking markers, from the payout until",
           "the next lever (@payout).")
    beam = {"top": ("beam_h", L.ROW_Y[0] - 32), "middle": ("beam_h", L.ROW_Y[1] - 32),
            "bottom": ("beam_h", L.ROW_Y[2] - 32), "down": ("beam_down", L.REEL_Y - 10),
            "up": ("beam_up", L.REEL_Y - 10)}
    hitvar = {"top": "$hitTop", "middle": "$hitMid", "bottom": "$hitBot", "down": "$hitDown", "up": "$hitUp"}
    for name, rl, rr, bet in L.LINE_MARKERS:
        rect_name, y = beam[name]
        r = glow_rects[rect_name]
        s.IF((hitvar[name], 1, 1))
        s.src([(0, "$pGlows", r[0], r[1], r[2], r[3], 1, 1)], "@payout", 0, "lineBlink")
        s.dst([("*mainScr", 0, L.REEL_X[0] - 10, y, r[2], r[3], 220, "Nearest", "Add")], "@payout", 0)
        for side in (0, 1):
            m = lamp_rects["marker_%d_%d" % (bet, side)]
            mx = (L.MARKER_LEFT_X - 2 if side == 0 else L.MARKER_RIGHT_X + 2) - 10
            s.src([(0, "$pLamps", m[0], m[1], m[2], m[3], 1, 1)], "@payout", 0, "lineBlink")
            s.dst([("*mainScr", 0, mx, L.marker_y(name, side) - 10, m[2], m[3], 255, "Nearest", "Alpha")], "@payout", 0)
        s.ENDIF()
    s.note("Lines open for the bet: their markers glow steadily.")
    for name, rl, rr, bet in L.LINE_MARKERS:
        s.IF(("$betNum", bet, None))
        for side in (0, 1):
            m = lamp_rects["marker_%d_%d" % (bet, side)]
            mx = (L.MARKER_LEFT_X - 2 if side == 0 else L.MARKER_RIGHT_X + 2) - 10
            s.picture("$pLamps", m, mx, L.marker_y(name, side) - 10, param=170)
        s.ENDIF()
    s.blank()

    s.note("Lamps: bet lamps 1, 2, 3; START while the lever can be pulled; REPLAY during a replay game.")
    for text, cx in L.INFO_LAMPS:
        r = lamp_rects["lamp_" + text]
        x, y = cx - r[2] // 2, L.INFO_LAMP_Y[0] - 2
        if text in ("1", "2", "3"):
            s.IF(("$betNum", int(text), None))
            s.picture("$pLamps", r, x, y)
            s.ENDIF()
        elif text == "START":
            s.picture("$pLamps", r, x, y, timing="@leverAvailable")
        else:
            s.IF(("$isReplay", 1, 1))
            s.picture("$pLamps", r, x, y)
            s.ENDIF()
    s.note("The lever's knob glows while it can be pulled.")
    kr = lamp_rects["knob"]
    s.picture("$pLamps", kr, L.LEVER_KNOB[0] - 70, L.LEVER_KNOB[1] - 70, timing="@leverAvailable", action="lampPulse")
    s.note("Stop buttons light while their reel may be stopped.")
    sr = lamp_rects["stop"]
    for k in range(3):
        cx = L.REEL_X[k] + CELL_W // 2
        s.picture("$pLamps", sr, cx - sr[2] // 2, L.STOP_Y[0] - 2, timing="@reelStopAvailable[%d]" % k)
    s.note("Bet buttons invite a bet while none is placed (in the REG and JAC games only one medal).")
    s.IF(("$betNum", 0, 0), ("$isReplay", 0, 0), ("$betFreeze", 0, 100))
    for key in ("max", "2", "1"):
        r = lamp_rects["bet_" + key]
        bx1, by1, bx2, by2 = L.BET_BUTTONS[key]
        if key == "2":
            s.IF(("$gameMode", 0, 1))
        s.picture("$pLamps", r, bx1, by1, timing="@betWait", action="betInvite")
        if key == "2":
            s.ENDIF()
    s.ENDIF()
    s.blank()

    s.note("The bonus notice lamp: lit with a breathing halo; when it lights, a flash that shrinks onto it.")
    nr = lamp_rects["notice"]
    hr = glow_rects["halo"]
    nx1, ny1 = L.NOTICE_LAMP[0], L.NOTICE_LAMP[1]
    lcx, lcy = nx1 + 104, ny1 + 124
    s.IF(("$noticeLit", 1, 1))
    s.picture("$pGlows", hr, lcx - 200, lcy - 200, blend="Add", action="lampPulse")
    s.picture("$pLamps", nr, nx1, ny1)
    rr = glow_rects["round"]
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

    s.note("Banners over the reels: the fanfare's title zooms in over a dark band, JAC IN, and the",
           "ending with the medals the bonus gave.")

    def banner(name, timing, until, y=520, zoom=True, band_alpha=190, band_h=None, action="bonusGlow"):
        r = banner_rects[name]
        band_h = band_h or r[3]
        keys_band = [("*mainScr", 0, 296, y - r[3] // 2, 1012, band_h, band_alpha, "Nearest", "Alpha"),
                     ("*mainScr", until, 0, 0, 0, 0, 0, "Nearest", "Alpha")]
        black = (frames * bs, 0, bs, bs)
        s.src([(0, "$pBurst") + black + (1, 1), (until, "$pBurst") + black + (1, 1)], timing, -1)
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

    s.IF(("$bonusKind", 1, 1))
    banner("big", "@fanfare", 4200, action="bannerBig")
    s.ENDIF()
    s.IF(("$bonusKind", 2, 2))
    banner("reg", "@fanfare", 4200, action="bannerReg")
    s.ENDIF()
    banner("jac", "@jacIn", 1600)
    banner("end", "@bonusEnd", 3400, y=470, band_h=320)
    gr = banner_rects["get"]
    s.picture("$pBanners", (gr[0], gr[1], 420, gr[3]), 520, 560, 420, gr[3], blend="Add", timing="@bonusEnd")
    s.number("$bonusGet", 1, 840, 590, 64, 110, 66, 4, fill="F", timing="@bonusEnd")
    s.blank()

    s.note("[8] Remember this frame's game mode for the next frame.")
    s.set("$prevMode", "$gameMode")
    assert not s.open_ifs, "an IF block is not closed"
    return "\n".join(s.lines) + "\n"
