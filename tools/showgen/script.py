"""Writes the effect script of Lantern Tide.

The script is generated so that every position in it comes from the same layout as the
pictures. It is still meant to be read: each block carries a comment saying what the player
sees or hears, and the resource numbers are named once at the top with "#makeVar".

Script writes the lines: every command through `command`, its columns placed by name from the
game's column schema (schema.py), so no column number of the game is repeated here (src and dst
take their keys as short tuples and name each value). build() writes the parts of
the show in turn: the declarations (show_setup.py), the logic (show_logic.py) and the drawing,
back to front (show_drawing.py).
"""
import collections

from . import layout as L
from . import show_drawing, show_logic, show_setup
from .schema import command_line


class Script:
    def __init__(self):
        self.lines = []
        self.open_ifs = []

    def note(self, *text):
        for t in text:
            self.lines.append("// " + t if t else "//")

    def _row(self, *cols):
        self.lines.append(",".join(str(c) for c in cols))

    def blank(self):
        self.lines.append("")

    # conditions -----------------------------------------------------------------------------
    @staticmethod
    def _item(it):
        var, lo, hi = it[0], it[1], it[2]
        inv = it[3] if len(it) > 3 else "F"
        return [var, "" if lo is None else lo, "" if hi is None else hi, inv]

    def _if_line(self, items):
        var, lo, hi, inv = zip(*(self._item(it) for it in items))
        self.command("#IF", item_count=len(items), variable=var, lower_bound=lo, upper_bound=hi, invert=inv)

    def IF(self, *items):
        """All items must hold: one "#IF" line per item. An item is (variable, low, high), or
        (variable, low, high, 'T') for a value outside the range; None leaves a bound open."""
        for it in items:
            self._if_line([it])
        self.open_ifs.append(len(items))

    def IF_ANY(self, *items):
        """Any one of the items holds: one "#IF" line with all of them."""
        self._if_line(items)
        self.open_ifs.append(1)

    def ENDIF(self, n=1):
        """Closes the last n IF or IF_ANY blocks."""
        for _ in range(n):
            for _ in range(self.open_ifs.pop()):
                self.command("#ENDIF")

    def TIMING(self, name, ms):
        self.command("#TIMING", timing=name, time=ms)

    def TIMINGCLR(self):
        self.command("#TIMINGCLR")

    # commands -------------------------------------------------------------------------------
    def command(self, word, first=True, **columns):
        """One line of `word`, its columns placed by name as the game's schema orders them
        (effect_schema.json, see schema.py); a repeated column is given as a list."""
        self._row(*command_line(word, first, columns))

    def set(self, target, first, *steps):
        """target = first, then each (operator, operand) of `steps` in turn; the line ends with an
        empty operator."""
        self.command("#setVal", target=target, first_operand=first, operator=list(steps[0::2]) + [""],
                     operand=list(steps[1::2]))

    def var(self, name, value):
        self.command("#makeVar", name=name, initial_value=value)

    def timer(self, name):
        self.command("#makeTimer", name=name)

    def start_timer(self, timer, offset=0):
        self.command("#actionTimer", timer=timer, offset=offset)

    def stop_timer(self, timer):
        self.command("#resetTimer", timer=timer)

    def screen(self, name, width, height, alpha):
        self.command("#makeScr", name=name, width=width, height=height, alpha=alpha)

    def clear(self, screen):
        self.command("#clearScr", screen=screen)

    def apply_cm(self, action, *maps, keep="F"):
        """The colour action `action` runs through the colour maps `maps`."""
        self.command("#applyCM", action=action, keep=keep, map_count=len(maps), colour_map=maps)

    def role(self, random_range, targets, rows):
        """A draw: each row (weight, value per target) is picked with weight / random_range."""
        self.command("#role", random_range=random_range, target=targets)
        for weight, *values in rows:
            self.command("#role", False, weight=weight, value=values)
        self.command("#endRole")

    def ring(self, sound, timing, start=0, end=0, loop_start=None):
        if loop_start is None:
            self.command("#sndRing", sound=sound, timing=timing, start=start, end=end, loop="F")
        else:
            self.command("#sndRing", sound=sound, timing=timing, start=start, end=end, loop="T",
                         loop_start=loop_start)

    def volume(self, sound, timing, start, volume, pan=0):
        self.command("#sndVol", sound=sound, timing=timing, start=start, volume=volume, pan=pan)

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


# What the parts of the script are written from: res, the IndexNo of every file by short name;
# loops, the loop start (ms) of each music file; the rectangles of the lamp, glow and banner
# sheets by name; cmaps, (row, steps, cross-fade) of each colour map by name.
Show = collections.namedtuple("Show", "res loops lamp_rects glow_rects banner_rects cmaps")

PARTS = show_setup.PARTS + show_logic.PARTS + show_drawing.PARTS


def build(res, loops, lamp_rects, glow_rects, banner_rects, cmaps):
    """The effect script's text: every part of the show in turn."""
    s = Script()
    show = Show(res, loops, lamp_rects, glow_rects, banner_rects, cmaps)
    for part in PARTS:
        part(s, show)
    assert not s.open_ifs, "an IF block is not closed"
    return "\n".join(s.lines) + "\n"
