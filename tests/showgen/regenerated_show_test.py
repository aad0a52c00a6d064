"""Regenerating the bundled machine's show (tools/make_machine_show.py) into a scratch folder gives
exactly the committed bytes of machine/.

By default the generator writes the effect script with every table, font and licence it writes,
every sound, and the pictures that take a few seconds at most (about 30 s in all). The cabinet
background, the top panels, the menu panel, the how-to-play pages and the collection sheet take
about a minute more; run them too with

    python3 tests/showgen/regenerated_show_test.py --all
"""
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
INPUTS = ["data/launchData/gameMain.act", "data/slot/strips.csv"]
SLOW_PICTURES = {"data/img/bg_normal.png", "data/img/top_big.png", "data/img/top_reg.png", "data/img/top_jac.png",
                 "data/menu/menuBase.png", "data/menu/howto1.png", "data/menu/howto2.png", "data/menu/howto3.png",
                 "data/menu/howto4.png", "data/menu/collection.png"}
EVERY_FILE = ([rel for _, rel, _, _ in show.PICTURES] + ["data/snd/" + name for name in show.SOUND_FILES]
              + [rel for rel, _ in show.TEXTS])
ALL = "--all" in sys.argv


def written_files(folder):
    out = []
    for here, _, names in os.walk(folder):
        out += [os.path.relpath(os.path.join(here, n), folder).replace(os.sep, "/") for n in names]
    return sorted(set(out) - set(INPUTS))


def read(path):
    with open(path, "rb") as f:
        return f.read()


class RegeneratedShow(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="showgen-")
        self.addCleanup(shutil.rmtree, self.scratch)
        for rel in INPUTS:
            os.makedirs(os.path.dirname(os.path.join(self.scratch, rel)), exist_ok=True)
            shutil.copyfile(os.path.join(MACHINE, rel), os.path.join(self.scratch, rel))

    def test_the_generator_writes_the_committed_bytes(self):
        wanted = EVERY_FILE if ALL else [rel for rel in EVERY_FILE if rel not in SLOW_PICTURES]
        only = [] if ALL else ["--only"] + wanted
        run = subprocess.run([sys.executable, "-B", GENERATOR, self.scratch] + only, capture_output=True, text=True,
                             env=dict(os.environ, PYTHONDONTWRITEBYTECODE="1"))
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stderr, "", "the generator warned")
        self.assertEqual(written_files(self.scratch), sorted(wanted))
        differ = [rel for rel in wanted if read(os.path.join(self.scratch, rel)) != read(os.path.join(MACHINE, rel))]
        self.assertEqual(differ, [], "regenerated files differ from machine/ (regenerate them with "
                                     "python3 tools/make_machine_show.py and commit, or fix the generator)")


if __name__ == "__main__":
    unittest.main(argv=[a for a in sys.argv if a != "--all"])
