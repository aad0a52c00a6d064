"""The columns of the effect script's commands, as the game reads them.

effect_schema.json beside this file is what `pachislot-headless --print-schema` prints (a test
keeps the two equal); the script writer places each command's columns by name from it instead of
repeating the game's column orders.
"""
import json
import os

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "effect_schema.json"), encoding="utf-8") as f:
    COMMANDS = {c["word"]: c for c in json.load(f)["commands"]}


def command_line(word, first, values):
    """The columns of one line of `word` (command column first): `values` by column name. On a
    later line of a block (first False) the first-line columns are not written. A repeated column
    takes a list; an optional column that is not given ends the line there."""
    schema = COMMANDS[word]
    shape = "first" if first else "later"
    columns = [c for c in schema["columns"] if c["lines"] in ("every", shape)
               and not (c["lines"] == "first" and not first)]
    unknown = set(values) - {c["name"] for c in columns}
    if unknown:
        raise KeyError("%s has no column %s" % (word, ", ".join(sorted(unknown))))
    line = [word]
    for c in columns:
        if c["name"] not in values:
            if c["presence"] == "required":
                raise KeyError("%s needs its column %d (%s)" % (word, c["column"], c["name"]))
            break
        if len(line) != c["column"]:
            raise ValueError("%s: column %d (%s) would be written at %d" % (word, c["column"], c["name"], len(line)))
        line.append(values[c["name"]])
    return line
