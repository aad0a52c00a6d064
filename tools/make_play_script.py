#!/usr/bin/env python3
"""Writes an input script for pachislot-headless that plays many games with random timing.

    python3 tools/make_play_script.py --frames 372000 --seed 11 > play.txt
    build/apps/pachislot-headless --machine DIR --input play.txt --frames 372000 --seed 21

Each round presses the maximum bet, the lever and the three stop buttons in a random order,
with 3 to 9 frames between presses. Presses that come while the machine is busy (paying out,
holding the bet for the show) are ignored by the game, so the rounds drift across the games'
phases and the stops land on random positions. About one game in 120 frames on Lantern Tide.
"""
import argparse
import random


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--frames", type=int, default=60000, help="last frame of the script (default 60000)")
    ap.add_argument("--seed", type=int, default=11, help="seed of the press timing (default 11)")
    ap.add_argument("--start", type=int, default=30, help="frame of the first press (default 30)")
    args = ap.parse_args()
    rng = random.Random(args.seed)
    frame = args.start
    lines = ["# %d frames of scripted play, seed %d (tools/make_play_script.py)" % (args.frames, args.seed)]
    while frame < args.frames:
        for key in ["3", "UP"] + rng.sample(["LEFT", "DOWN", "RIGHT"], 3):
            lines.append("%d press %s" % (frame, key))
            frame += rng.randint(3, 9)
    print("\n".join(lines))


if __name__ == "__main__":
    main()
