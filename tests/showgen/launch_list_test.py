"""The show generator names the slot game's launch list as the game does (src/data/LaunchLists.h)."""
import os
import re
import sys
import unittest

sys.dont_write_bytecode = True
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))

import showgen  # noqa: E402


class LaunchList(unittest.TestCase):
    def test_the_generator_and_the_game_name_one_file(self):
        with open(os.path.join(ROOT, "src", "data", "LaunchLists.h"), encoding="utf-8") as f:
            found = re.search(r'#define PACHISLOT_GAME_MAIN_LIST "([^"]+)"', f.read())
        self.assertIsNotNone(found)
        self.assertEqual(showgen.LAUNCH_LIST, found.group(1))


if __name__ == "__main__":
    unittest.main()
