"""The logic of the effect script: variables, timers and sounds, nothing drawn. Each part writes
onto a Script (script.py) from the Show it is given, in the order of PARTS."""

# Colour action -> the colour map it runs through from the start.
STANDING_COLOUR_ACTIONS = [
    ("lampPulse", "pulse"), ("betInvite", "pulse"), ("lineBlink", "blink"), ("bonusGlow", "rainbow"),
    ("bannerBig", "flashBig"), ("bannerReg", "flashReg"), ("burstRed", "burstRed"), ("burstBlue", "burstBlue"),
    ("burstGold", "burstGold"), ("burstPink", "burstPink")]


def standing_colour_actions(s, show):
    s.note("[6] The show's logic: nothing is drawn here.")
    s.note("Once at start: the colour maps that always act.")
    s.TIMING("@general", 0)
    for action, colour_map in STANDING_COLOUR_ACTIONS:
        s.apply_cm(action, colour_map)
    s.TIMINGCLR()
    s.blank()


def lever(s, show):
    s.note("The lever: a new game. Remember its bet for the pay lines, forget the last reach, lift the",
           "pause of the bonus ending, and, with a bonus held and the lamp still dark, draw when the lamp",
           "lights: at the lever (40), at the first stop (30) or at the last stop (30).")
    s.TIMING("@waitEnd", 0)
    s.set("$lastBet", "$betNum")
    s.set("$reachShown", 0)
    s.set("$betFreeze", 50)
    s.IF(("$bonusID", 1, None), ("$noticeLit", 0, 0))
    s.IF(("$noticeWhen", 0, 0))
    s.role(100, ["$noticeWhen"], [(40, 1), (30, 2), (30, 3)])
    s.ENDIF(2)
    s.TIMINGCLR()
    s.blank()


def notice_lamp(s, show):
    s.note("The lamp lights: a gong, a flash, and it stays lit until the bonus begins.")
    for when, timing in ((1, "@waitEnd"), (2, "@anyReelStop"), (3, "@allReelStop")):
        s.TIMING(timing, 0 if when != 1 else 120)
        s.IF(("$noticeWhen", when, when), ("$bonusID", 1, None))
        s.start_timer("@notice")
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


def reaches(s, show):
    s.note("Reaches, from the cast table's reach level: 2 a goldfish line waits (a small chime),",
           "3 a firework or JAC line waits, 4 a lantern line waits (drums, gong and the reach effects).")
    s.IF(("$reachSound", 3, 4), ("$reachShown", 0, 2))
    s.start_timer("@reachFx")
    s.ring("$sReach", "@allReelStart", 0, 0)
    s.set("$reachShown", "$reachSound")
    s.ENDIF()
    s.IF(("$reachSound", 2, 2), ("$reachShown", 0, 0))
    s.ring("$sChance", "@allReelStart", 0, 0)
    s.set("$reachShown", 2)
    s.ENDIF()
    s.note("The reach effects end a little after the last reel stops.")
    s.TIMING("@allReelStop", 900)
    s.stop_timer("@reachFx")
    s.TIMINGCLR()
    s.blank()


def lines_paid(s, show):
    s.note("Lines that paid: payoutLine has one bit per line of the bet, in the order of the bet's lines",
           "(1 bet: middle; 2 bets: top, middle, bottom; 3 bets: also the falling and the rising diagonal).")
    s.set("$ln0", "$payoutLine", "%", 2)
    for k in range(1, 5):
        s.set("$ln%d" % k, "$payoutLine", "/", 2 ** k, "%", 2)
    hits = ("$hitTop", "$hitMid", "$hitBot", "$hitDown", "$hitUp")
    s.IF(("$lastBet", 1, 1))
    for hit, bit in zip(hits, (0, "$ln0", 0, 0, 0)):
        s.set(hit, bit)
    s.ENDIF()
    s.IF(("$lastBet", 2, 3))
    for k, hit in enumerate(hits):
        s.set(hit, "$ln%d" % k)
    s.ENDIF()
    s.blank()


def _medal_sound(s, count, shown, following, sound):
    """A sound for each medal `count` grows by; `shown` follows it, back to 0 with it."""
    s.IF((count, 0, 0))
    s.set(shown, 0)
    s.ENDIF()
    s.set(following, shown, "+", 1)
    s.IF((count, following, None))
    s.ring(sound, "@general", 0, 0)
    s.set(shown, count)
    s.ENDIF()


def medals(s, show):
    s.note("Medals: a clink for every medal bet, a coin for every medal paid.")
    _medal_sound(s, "$betNum", "$betShown", "$betNext", "$sBet")
    _medal_sound(s, "$payout", "$paidShown", "$paidNext", "$sCoin")
    s.blank()


def reel_sounds(s, show):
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


def payout(s, show):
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
    bonus_lined_up(s, show)
    s.TIMINGCLR()


def bonus_lined_up(s, show):
    s.note("A bonus has lined up (payout effect 8 BIG, 7 REG, the largest of the game's wins):",
           "fanfare, the reels flash, then the music starts.")
    s.IF(("$payoutEffect", 7, 8))
    s.stop_timer("@reachFx")
    s.start_timer("@fanfare")
    s.ENDIF()
    s.IF(("$payoutEffect", 8, 8))
    s.set("$bonusKind", 1)
    s.ENDIF()
    s.IF(("$payoutEffect", 7, 7))
    s.set("$bonusKind", 2)
    s.ENDIF()
    s.IF(("$payoutEffect", 6, 6))
    s.start_timer("@jacIn")
    s.ring("$sChance", "@jacIn", 0, 0)
    s.ENDIF()


def fanfare(s, show):
    s.TIMING("@fanfare", 0)
    for kind, sound, flash in ((1, "$sFanfareBig", "flashBig"), (2, "$sFanfareReg", "flashReg")):
        s.IF(("$bonusKind", kind, kind))
        s.ring(sound, "@fanfare", 0, 0)
        for k in range(3):
            s.apply_cm("reel%d" % k, flash)
        s.ENDIF()
    s.TIMING("@fanfare", 4200)
    s.set("$payoutFreeze", 0)
    s.start_timer("@bgm")
    s.note("The fanfare's last cymbal rings out before its timer stops.")
    s.TIMING("@fanfare", 4700)
    s.stop_timer("@fanfare")
    s.TIMINGCLR()


def _music(s, sound, loop_start):
    s.TIMING("@bgm", 0)
    s.ring(sound, "@bgm", 0, 0, loop_start)
    s.volume(sound, "@bgm", 0, 8800, 0)
    s.TIMINGCLR()


def bonus_music(s, show):
    s.note("The bonus music loops from the end of its drum intro for as long as @bgm runs; it plays a",
           "little below full volume so that the medals and the reels stay in front.")
    s.IF_ANY(("$gameMode", 1, 1), ("$gameMode", 3, 3))
    _music(s, "$sMusicBig", show.loops["sMusicBig"])
    s.ENDIF()
    s.IF(("$gameMode", 2, 2))
    _music(s, "$sMusicReg", show.loops["sMusicReg"])
    s.ENDIF()
    s.blank()


def bonus_end(s, show):
    s.note("The bonus is over (back to normal play): the music stops, the ending plays, and the bet",
           "waits three seconds for it ($betFreeze, lifted again at the next lever).")
    s.IF(("$prevMode", 1, 3), ("$gameMode", 0, 0))
    s.stop_timer("@bgm")
    s.start_timer("@bonusEnd")
    s.set("$betFreeze", 3000)
    s.set("$bonusGet", "$dcHistGet[0]")
    s.set("$bonusKind", 0)
    s.ENDIF()
    s.TIMING("@bonusEnd", 0)
    s.ring("$sBonusEnd", "@bonusEnd", 0, 0)
    s.TIMING("@bonusEnd", 3400)
    s.stop_timer("@bonusEnd")
    s.TIMINGCLR()
    s.note("Play resumed from the save file inside a bonus: the music starts again.")
    s.IF(("$gameMode", 1, 3), ("$prevMode", 0, 0))
    s.TIMING("@general", 0)
    s.start_timer("@bgm")
    s.TIMINGCLR()
    s.ENDIF()
    s.blank()


def bonus_counters(s, show):
    s.note("Bonus counters: the BIG counts medals (modeLim[0]); the REG and the JAC games count games",
           "and wins as games + 100 x wins.")
    s.set("$bigRest", "$modeLim[0]")
    s.set("$regGames", "$modeLim[0]", "%", 100)
    s.set("$regWins", "$modeLim[0]", "/", 100)
    s.set("$jacGames", "$modeLim[1]", "%", 100)
    s.set("$jacWins", "$modeLim[1]", "/", 100)
    s.blank()


PARTS = [standing_colour_actions, lever, notice_lamp, reaches, lines_paid, medals, reel_sounds, payout, fanfare,
         bonus_music, bonus_end, bonus_counters]
