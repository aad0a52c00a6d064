"""The columns of the effect script's commands, as the game reads them.

effect_schema.json beside this file is what `pachislot-headless --print-schema` prints (a test
keeps the two equal); the script writer places each command's columns by name from it instead of
repeating the game's column orders.

A line is given as its columns by name. A column name may also be written as a Python keyword,
spaces and hyphens as underscores ("loop start" as loop_start, "cross-fade" as cross_fade).
 - A required column must be given; an optional one that is left out ends the line there.
 - The columns of the repeated group (the "#IF" items, the "#setVal" steps, ...) each take a list,
   one value per repetition. The lists are equally long, except that the last repetition may stop
   early: a later column of the group may have one value less ("#setVal" ends its steps with an
   empty operator and no operand). When the command counts its group (the "#IF" item count), the
   count must be the number of repetitions.
Any other name, a missing required column, a list for a single column or a single value for a
repeated one raises.
"""
import json
import os
import re

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "effect_schema.json"), encoding="utf-8") as f:
    COMMANDS = {c["word"]: c for c in json.load(f)["commands"]}


def keyword(name):
    """A column's name as a Python keyword: "loop start" -> "loop_start"."""
    return re.sub(r"[ -]", "_", name)


def line_columns(schema, first):
    """The columns of one line shape: the first line of a block, or a later one."""
    shape = "first" if first else "later"
    return [c for c in schema["columns"] if c["lines"] in ("every", shape)]


def _by_name(word, columns, values):
    """`values` keyed by the schema's column names (keywords translated)."""
    names = {keyword(c["name"]): c["name"] for c in columns}
    names.update({c["name"]: c["name"] for c in columns})
    out = {}
    for key, value in values.items():
        if key not in names:
            raise KeyError("%s has no column %s" % (word, key))
        name = names[key]
        if name in out:
            raise KeyError("%s: column %s is given twice" % (word, name))
        out[name] = value
    return out


def _repetitions(word, group, values):
    """The values of the repeated group, one list per repetition (the last one maybe short)."""
    lists = []
    for c in group:
        v = values.get(c["name"], [])
        if not isinstance(v, (list, tuple)):
            raise TypeError("%s: the repeated column %s takes a list" % (word, c["name"]))
        lists.append(list(v))
    lengths = [len(v) for v in lists]
    n = lengths[0]
    if any(b not in (a, a - 1) or b < n - 1 for a, b in zip(lengths, lengths[1:])):
        raise ValueError("%s: the repeated columns %s have %s values"
                         % (word, ", ".join(c["name"] for c in group), lengths))
    return n, [[v[i] for v in lists if i < len(v)] for i in range(n)]


def _check_count(word, schema, values, n):
    count = schema["countColumn"]
    if not count:
        return
    c = next(c for c in schema["columns"] if c["column"] == count)
    if str(values.get(c["name"])) != str(n):
        raise ValueError("%s: column %d (%s) is %s but the group repeats %d times"
                         % (word, count, c["name"], values.get(c["name"]), n))


def command_line(word, first, values, commands=None):
    """The columns of one line of `word` (command column first): `values` by column name. On a
    later line of a block (first False) the first-line columns are not written."""
    schema = (COMMANDS if commands is None else commands)[word]
    columns = line_columns(schema, first)
    values = _by_name(word, columns, values)
    single = [c for c in columns if c["presence"] != "repeated"]
    group = [c for c in columns if c["presence"] == "repeated"]
    line = [word]
    for c in single:
        if group and c["column"] > group[0]["column"]:
            raise ValueError("%s: column %d (%s) follows the repeated group" % (word, c["column"], c["name"]))
        if c["name"] not in values:
            if c["presence"] == "required":
                raise KeyError("%s needs its column %d (%s)" % (word, c["column"], c["name"]))
            if any(d["name"] in values for d in columns if d["column"] > c["column"]):
                raise KeyError("%s: column %d (%s) is left out before a later column" % (word, c["column"], c["name"]))
            return line
        if isinstance(values[c["name"]], (list, tuple)):
            raise TypeError("%s: column %s takes one value" % (word, c["name"]))
        if len(line) != c["column"]:
            raise ValueError("%s: column %d (%s) would be written at %d" % (word, c["column"], c["name"], len(line)))
        line.append(values[c["name"]])
    if group:
        if len(line) != group[0]["column"]:
            raise ValueError("%s: the repeated group would start at %d" % (word, len(line)))
        n, reps = _repetitions(word, group, values)
        _check_count(word, schema, values, n)
        for rep in reps:
            line += rep
    return line
