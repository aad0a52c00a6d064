"""The declarations at the top of the effect script: resources, variables, timers, screens and
colour maps. Each part writes onto a Script (script.py) from the Show it is given."""
from . import LAUNCH_LIST
from . import art_fx as F
from .art_symbols import CELL_H, CELL_W

VARIABLES = [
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
]

TIMERS = ("@notice", "@reachFx", "@fanfare", "@bgm", "@bonusEnd", "@jacIn")

# Colour map -> (timing it follows, ms of one pass through its steps; 0: it stays on its first step).
COLOUR_MAP_PERIODS = {
    "flashBig": ("@fanfare", 480), "flashReg": ("@fanfare", 480), "pulse": ("@general", 1100),
    "blink": ("@payout", 500), "dim": ("@general", 0), "rainbow": ("@general", 2400),
    "chase": ("@general", 540), "burstRed": ("@general", 0), "burstBlue": ("@general", 0),
    "burstGold": ("@general", 0), "burstPink": ("@general", 0)}


def header(s, show):
    s.note("Lantern Tide: the effect script. Written by tools/make_machine_show.py; edit the generator, not this file.",
           "",
           "Everything the player sees and hears besides the bare reel motion: the cabinet, the reels with",
           "a motion trail, the lamps, the numbers, the bonus notice lamp, reach effects, the lines that",
           "pay, the bonus screens with their counters and music, and the sounds of every step of play.",
           "The screen is 1920 x 1080; the reels sit at x 296, 642 and 988 from y 330, 320 x 540 each.")
    s.blank()


def resources(s, show):
    s.note("[1] Resources: IndexNos of the launch list (%s)." % LAUNCH_LIST)
    for name in sorted(show.res):
        s.var(name, show.res[name])
    s.blank()


def variables(s, show):
    s.note("[2] Variables of the show.")
    for name, value, what in VARIABLES:
        s.var(name, value)
    s.blank()


def timers(s, show):
    s.note("[3] Timers of the show.",
           "@notice: the lamp lights; @reachFx: a reach; @fanfare: a bonus begins; @bgm: bonus music;",
           "@bonusEnd: a bonus is over; @jacIn: a JAC game begins.")
    for t in TIMERS:
        s.timer(t)
    s.blank()


def screens(s, show):
    s.note("[4] Screens: the reel work screen (five symbols: one above the window, three, one below);",
           "*fx, where firework bursts are composed before they are added onto the top panel; *panel and",
           "*light, the top panel and a sweeping light, combined with the Screen blend during a bonus.")
    s.screen("*reelWork", CELL_W, CELL_H * 5, "T")
    s.screen("*fx", 1888, 288, "T")
    s.screen("*panel", 1888, 288, "F")
    s.screen("*light", 1888, 288, "F")
    s.blank()


def colour_maps(s, show):
    s.note("[5] Colour maps (data/img/cmaps.png, 8 pixels per step, one pixel per item).")
    for name, (row, steps, interp) in show.cmaps.items():
        timing, period = COLOUR_MAP_PERIODS[name]
        cells = {"picture": "$pCmaps", "x": 0, "y": row, "width": F.CMAP_CELL * steps, "height": 1,
                 "columns": steps, "rows": 1, "cells column first": "N", "pixels column first": "N",
                 "cross-fade": "T" if interp else "F", "repeat": 1}
        s.command("#imgColorMap", time=0, timing=timing, loop_time=0, name=name, **cells)
        if period:
            s.command("#imgColorMap", False, time=period, **cells)
        s.command("#setColorMap")
    s.blank()


PARTS = [header, resources, variables, timers, screens, colour_maps]
