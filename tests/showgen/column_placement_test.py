"""The show generator places every column of an effect-script line by name, in the order of the
game's column schema (tools/showgen/effect_schema.json)."""
import copy
import os
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

from showgen import schema  # noqa: E402
from showgen.schema import COMMANDS, command_line  # noqa: E402
from showgen.script import Script  # noqa: E402


def lines_of(write):
    s = Script()
    write(s)
    return s.lines


class PlacementFollowsTheSchema(unittest.TestCase):
    def test_columns_land_where_the_schema_numbers_them_whatever_the_order_given(self):
        given = {"loop start": 1200, "end": 0, "loop": "T", "timing": "@bgm", "start": 0, "sound": "$sMusic"}
        self.assertEqual(command_line("#sndRing", True, given), ["#sndRing", "$sMusic", "@bgm", 0, 0, "T", 1200])

    def test_a_reordered_schema_reorders_the_line(self):
        commands = copy.deepcopy(COMMANDS)
        columns = commands["#sndVol"]["columns"]
        columns[0]["column"], columns[1]["column"] = 2, 1
        columns[0], columns[1] = columns[1], columns[0]
        given = {"sound": "$s", "timing": "@t", "start": 0, "volume": 8800, "pan": 0}
        self.assertEqual(command_line("#sndVol", True, given), ["#sndVol", "$s", "@t", 0, 8800, 0])
        self.assertEqual(command_line("#sndVol", True, given, commands), ["#sndVol", "@t", "$s", 0, 8800, 0])

    def test_every_column_of_every_command_lands_on_its_number(self):
        """Each column given a value naming it; a repeated group given twice. This fails when the
        schema gains a shape the writer cannot place (a column after the repeated group, ...)."""
        for word, command in COMMANDS.items():
            for first in (True, False):
                columns = schema.line_columns(command, first)
                group = [c for c in columns if c["presence"] == "repeated"]
                values = {c["name"]: ("v%d" % c["column"] if c["presence"] != "repeated"
                                      else ["v%d.0" % c["column"], "v%d.1" % c["column"]]) for c in columns}
                count = [c for c in columns if c["column"] == command["countColumn"]]
                if count:
                    values[count[0]["name"]] = 2
                with self.subTest(word=word, first=first):
                    line = command_line(word, first, values)
                    for c in columns:
                        if c["presence"] != "repeated" and c["column"] != command["countColumn"]:
                            self.assertEqual(line[c["column"]], "v%d" % c["column"])
                    for k, c in enumerate(group):
                        self.assertEqual(line[c["column"]], "v%d.0" % c["column"])
                        self.assertEqual(line[c["column"] + len(group)], "v%d.1" % c["column"])
                    self.assertEqual(len(line), 1 + len(columns) + len(group))


class WrongLinesRaise(unittest.TestCase):
    def test_a_mistaken_line_raises(self):
        ring = {"sound": "$s", "timing": "@t", "start": 0, "end": 0, "loop": "F"}
        cases = [
            ("a column the command does not have", KeyError, "#sndRing", True, dict(ring, volume=100)),
            ("a misspelt column", KeyError, "#sndRing", True, dict(ring, loopstart=100)),
            ("a column given by name and as a keyword", KeyError, "#sndRing", True,
             dict(ring, **{"loop start": 1, "loop_start": 1})),
            ("a required column left out", KeyError, "#sndRing", True, {k: ring[k] for k in ring if k != "start"}),
            ("a first-line column on a later line", KeyError, "#imgSrc", False,
             {"time": 0, "picture": "$p", "x": 0, "y": 0, "width": 1, "height": 1, "columns": 1, "rows": 1,
              "column first": "N", "timing": "@general"}),
            ("an optional column left out before a later one", KeyError, "#imgDst", True,
             {"screen": "*mainScr", "time": 0, "x": 0, "y": 0, "width": 1, "height": 1, "blend parameter": 255,
              "filter": "Nearest", "blend kind": "Alpha", "timing": "@general", "loop time": 0, "items": 1,
              "step x": 0, "step y": 0, "blend base": "*panel"}),
            ("a list for a single column", TypeError, "#sndRing", True, dict(ring, sound=["$s", "$t"])),
            ("a single value for a repeated column", TypeError, "#applyCM", True,
             {"action": "a", "keep": "F", "map count": 1, "colour map": "pulse"}),
            ("a count that is not the number of repetitions", ValueError, "#IF", True,
             {"item count": 2, "variable": ["$a"], "lower bound": [0], "upper bound": [1], "invert": ["F"]}),
            ("a repeated group whose lists disagree", ValueError, "#IF", True,
             {"item count": 1, "variable": ["$a"], "lower bound": [0, 1], "upper bound": [1], "invert": ["F"]}),
            ("a later column of a group longer than an earlier one", ValueError, "#setVal", True,
             {"target": "$a", "first operand": 1, "operator": ["+"], "operand": [1, 2]}),
        ]
        for what, error, word, first, values in cases:
            with self.subTest(what), self.assertRaises(error):
                command_line(word, first, values)

    def test_the_writer_refuses_a_wrong_name(self):
        with self.assertRaises(KeyError):
            Script().command("#makeScr", name="*s", width=1, height=1, alpah="T")


class Lines(unittest.TestCase):
    def test_lines_of_the_writer(self):
        cases = [
            ("an optional column left out ends the line", lambda s: s.ring("$s", "@t"), ["#sndRing,$s,@t,0,0,F"]),
            ("keywords for names with spaces", lambda s: s.ring("$s", "@t", loop_start=900),
             ["#sndRing,$s,@t,0,0,T,900"]),
            ("one #IF line per item, open bounds empty", lambda s: s.IF(("$a", 1, None), ("$b", 7, 8, "T")),
             ["#IF,1,$a,1,,F", "#IF,1,$b,7,8,T"]),
            ("any of the items: one line, items in turn", lambda s: s.IF_ANY(("$a", 1, 1), ("$b", None, 3)),
             ["#IF,2,$a,1,1,F,$b,,3,F"]),
            ("a value with no steps still ends with an empty operator", lambda s: s.set("$x", 5), ["#setVal,$x,5,"]),
            ("steps in turn, then the empty operator", lambda s: s.set("$x", "$y", "/", 4, "%", 2),
             ["#setVal,$x,$y,/,4,%,2,"]),
            ("a colour action over its maps, counted", lambda s: s.apply_cm("glow", "pulse", "dim"),
             ["#applyCM,glow,F,2,pulse,dim"]),
            ("a draw: header, rows by weight, end", lambda s: s.role(100, ["$a", "$b"], [(40, 1, 2), (60, 3, 4)]),
             ["#role,100,$a,$b", "#role,40,1,2", "#role,60,3,4", "#endRole"]),
            ("the first line of a block has its timing, the later ones not",
             lambda s: s.src([(0, "$p", 0, 0, 8, 8, 1, 1), (100, "$p", 8, 0, 8, 8, 1, 1)], "@t", 200, "act"),
             ["#imgSrc,0,$p,0,0,8,8,1,1,N,@t,200,act", "#imgSrc,100,$p,8,0,8,8,1,1,N"]),
        ]
        for what, write, expected in cases:
            with self.subTest(what):
                self.assertEqual(lines_of(write), expected)


if __name__ == "__main__":
    unittest.main()
