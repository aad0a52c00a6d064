"""Regenerating the bundled machine's show (tools/make_machine_show.py) into a scratch folder gives
exactly the committed bytes of machine/.

    python3 tests/showgen/regenerated_show_test.py [script | pictures | --all]

script: the effect script, every table, font and licence, every sound, and the pictures the
script measures (about 20 s). pictures: the other pictures that take a few seconds at most (about
20 s). No argument: both. --all: everything the generator writes, in one run (about a minute and
a half: the cabinet background, the top panels, the menu panel, the how-to-play pages and the
collection sheet take the most).
"""
import difflib
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
MACHINE = os.path.join(ROOT, "machine")
GENERATOR = os.path.join(ROOT, "tools", "make_machine_show.py")
sys.path.insert(0, os.path.join(ROOT, "tools"))

import make_machine_show as show  # noqa: E402

# What the generator reads from the machine folder besides its own code.
INPUTS = [show.LAUNCH_LIST, "data/slot/strips.csv"]
SLOW_PICTURES = {"data/img/bg_normal.png", "data/img/top_big.png", "data/img/top_reg.png", "data/img/top_jac.png",
                 "data/menu/menuBase.png", "data/menu/howto1.png", "data/menu/howto2.png", "data/menu/howto3.png",
                 "data/menu/howto4.png", "data/menu/collection.png"}
# The pictures the effect script takes its rectangles from: made for the script anyway.
MEASURED_PICTURES = ["data/img/lamps.png", "data/img/glows.png", "data/img/banners.png", "data/img/cmaps.png"]
PICTURES = [rel for _, rel, _, _ in show.PICTURES]
SCRIPT = ["data/snd/" + name for name in show.SOUND_FILES] + [rel for rel, _ in show.TEXTS] + MEASURED_PICTURES
SELECTIONS = {"script": SCRIPT,
              "pictures": [rel for rel in PICTURES if rel not in SLOW_PICTURES and rel not in MEASURED_PICTURES],
              "--all": PICTURES + [rel for rel in SCRIPT if rel not in PICTURES]}
SELECTION = next((a for a in sys.argv[1:] if a in SELECTIONS), None)


def written_files(folder):
    out = []
    for here, _, names in os.walk(folder):
        out += [os.path.relpath(os.path.join(here, n), folder).replace(os.sep, "/") for n in names]
    return sorted(set(out) - set(INPUTS))


def read(path):
    with open(path, "rb") as f:
        return f.read()


def text_diff(scratch, rel, lines=20):
    """The first lines of the difference of a text file (committed -> regenerated); "" for others."""
    if not rel.endswith((".csv", ".txt", ".font")):
        return ""
    ours, theirs = (read(os.path.join(d, rel)).decode("utf-8").splitlines(True) for d in (MACHINE, scratch))
    diff = list(difflib.unified_diff(ours, theirs, "machine/" + rel, "regenerated/" + rel))
    return "".join(diff[:lines])


class RegeneratedShow(unittest.TestCase):
    def regenerate(self, wanted, only):
        """Runs the generator into a scratch folder holding only its inputs; the folder is removed
        afterwards."""
        with tempfile.TemporaryDirectory(prefix="showgen-") as scratch:
            for rel in INPUTS:
                os.makedirs(os.path.dirname(os.path.join(scratch, rel)), exist_ok=True)
                shutil.copyfile(os.path.join(MACHINE, rel), os.path.join(scratch, rel))
            run = subprocess.run([sys.executable, "-B", GENERATOR, scratch] + only, capture_output=True, text=True,
                                 env=dict(os.environ, PYTHONDONTWRITEBYTECODE="1"))
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertEqual(run.stderr, "", "the generator warned")
            self.assertEqual(written_files(scratch), sorted(wanted))
            differ = [rel for rel in wanted if read(os.path.join(scratch, rel)) != read(os.path.join(MACHINE, rel))]
            shown = "".join(text_diff(scratch, rel) for rel in differ)
        self.assertEqual(differ, [], "regenerated files differ from machine/ (regenerate them with "
                                     "python3 tools/make_machine_show.py and commit, or fix the generator)\n" + shown)

    def test_the_generator_writes_the_committed_bytes(self):
        if SELECTION == "--all":
            self.regenerate(SELECTIONS["--all"], [])
            return
        for name in [SELECTION] if SELECTION else ["script", "pictures"]:
            with self.subTest(name):
                self.regenerate(SELECTIONS[name], ["--only"] + SELECTIONS[name])


if __name__ == "__main__":
    unittest.main(argv=[a for a in sys.argv if a not in SELECTIONS])
