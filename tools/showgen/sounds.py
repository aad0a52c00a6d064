"""The sounds of Lantern Tide. Each function returns (file name, Track, loop start in ms or None).

Short sounds are written at 48 kHz, the longer effects at 24 kHz and the music at 16 kHz, to keep
the files small (the game resamples on load). The bonus music is an intro followed by a loop: the
effect script plays it looping from the loop start given here, which the generator writes into the
script.
"""
import math

from .audio import (Track, bell, brass, cymbal, flute, kane, lowpass, midi, noise_burst, pluck, rim, taiko,
                    tone)

FAST = 48000
MID = 24000
MUSIC = 16000


def bet_insert():
    """A medal dropping into the machine: a metal clink and a small thud."""
    t = Track(0.22, FAST)
    t.add(0.0, tone(3150, 0.2, FAST, ((1, 1.0), (2.41, 0.5), (3.9, 0.25)), attack=0.001, decay=0.035), 0.5)
    t.add(0.018, tone(2300, 0.15, FAST, ((1, 1.0), (2.7, 0.4)), attack=0.001, decay=0.03), 0.35)
    t.add(0.04, taiko(t, 0.12, 160, 0.6))
    return "bet.wav", t, None


def lever():
    """The start lever: a spring click and a hollow knock."""
    t = Track(0.35, FAST)
    t.add(0.0, noise_burst(t, 0.05, 6000, 0.008, 1.0))
    t.add(0.008, tone(1250, 0.1, FAST, ((1, 1.0), (2.2, 0.4)), attack=0.001, decay=0.02), 0.7)
    t.add(0.03, taiko(t, 0.3, 120, 1.0))
    return "lever.wav", t, None


def reel_start():
    """The reels spinning up: a short rising whirr."""
    t = Track(0.6, FAST)
    rate = t.rate
    out = []
    ph = 0.0
    for i in range(int(0.55 * rate)):
        x = i / rate
        f = 70 + 160 * min(1.0, x / 0.3)
        ph += 2 * math.pi * f / rate
        e = min(1.0, x / 0.05) * math.exp(-max(0.0, x - 0.25) * 9)
        out.append((math.sin(ph) * 0.6 + 0.35 * math.sin(3 * ph) + 0.25 * t.noise()) * e)
    t.add(0.0, lowpass(out, 1800, rate), 0.8)
    return "reelstart.wav", t, None


def reel_stop(k):
    """One reel stopping: a wooden knock, a little higher for each reel."""
    t = Track(0.25, FAST)
    f = (880, 990, 1110)[k]
    t.add(0.0, tone(f, 0.2, FAST, ((1, 1.0), (2.1, 0.35), (3.3, 0.15)), attack=0.0008, decay=0.028), 0.9)
    t.add(0.0, taiko(t, 0.16, 140 + 10 * k, 0.7))
    t.add(0.0, rim(t, 0.5))
    return "stop%d.wav" % (k + 1), t, None


def reach():
    """A reach: a drum roll rising into a bright gong and a climbing flute."""
    t = Track(1.9, MID)
    for i in range(10):
        t.add(i * 0.055, taiko(t, 0.25, 100 + i * 6, 0.35 + i * 0.05))
    t.add(0.55, taiko(t, 0.6, 80, 1.3))
    t.add(0.55, cymbal(t, 1.2, 0.35))
    for i, n in enumerate((74, 76, 79, 81, 86, 88, 93)):
        t.add(0.55 + i * 0.07, flute(t, midi(n), 0.12 if i < 6 else 0.7, 0.35))
    t.add(0.55, bell(t, midi(93), 1.2, 0.3))
    return "reach.wav", t, None


def chance():
    """A small chance (a goldfish line waiting): two light bell strokes."""
    t = Track(0.8, FAST)
    t.add(0.0, bell(t, midi(88), 0.6, 0.6, 0.3))
    t.add(0.09, bell(t, midi(93), 0.7, 0.6, 0.35))
    return "chance.wav", t, None


def coin():
    """One medal paid out: a short bright clink, shorter than the 115 ms between medals."""
    t = Track(0.11, FAST)
    t.add(0.0, tone(2637, 0.11, FAST, ((1, 1.0), (2.0, 0.3), (3.1, 0.2)), attack=0.001, decay=0.03), 0.8)
    t.add(0.0, tone(3951, 0.08, FAST, ((1, 1.0),), attack=0.001, decay=0.02), 0.4)
    return "coin.wav", t, None


def replay():
    """A replay: a cheerful three-note rise on the bells."""
    t = Track(0.8, FAST)
    for i, n in enumerate((79, 83, 86)):
        t.add(i * 0.075, bell(t, midi(n), 0.55, 0.7, 0.25))
    return "replay.wav", t, None


def notice():
    """The bonus notice lamp lighting up: a deep gong stroke under a ringing bell chord."""
    t = Track(2.2, MID)
    t.add(0.0, taiko(t, 0.8, 70, 1.4))
    t.add(0.0, cymbal(t, 1.6, 0.25))
    for n, g in ((86, 0.6), (90, 0.45), (93, 0.5), (98, 0.35)):
        t.add(0.0, bell(t, midi(n), 2.0, g, 0.9))
    return "notice.wav", t, None


def _fanfare(notes, bpm, seconds, name, drum=True):
    t = Track(seconds, MID)
    beat = 60.0 / bpm
    for start, dur, chord in notes:
        for n in chord:
            t.add(start * beat, brass(t, midi(n), dur * beat * 0.92, 0.5))
        if drum:
            t.add(start * beat, taiko(t, 0.4, 85, 0.9))
    t.add(notes[-1][0] * beat, cymbal(t, 1.6, 0.45))
    t.add(notes[-1][0] * beat, kane(t, 0.6, 2400, 0.2))
    return name, t, None


def fanfare_big():
    d = [62, 66, 69, 74]
    notes = [(0, 0.5, [69, 74]), (0.5, 0.5, [69, 74]), (1, 0.5, [69, 74]), (1.5, 1.5, [71, 76]),
             (3, 0.5, [69, 74]), (3.5, 0.5, [71, 76]), (4, 4, d + [78])]
    return _fanfare(notes, 150, 4.4, "fanfare_big.wav")


def fanfare_reg():
    notes = [(0, 0.5, [67, 71]), (0.5, 0.5, [69, 72]), (1, 0.5, [71, 74]), (1.5, 3, [67, 71, 74, 79])]
    return _fanfare(notes, 140, 3.0, "fanfare_reg.wav")


def bonus_end():
    """The bonus is over: a falling run of bells settling on the home note."""
    t = Track(2.6, MID)
    for i, n in enumerate((93, 91, 88, 86, 83, 81, 79, 74)):
        t.add(i * 0.11, bell(t, midi(n), 0.9, 0.5, 0.4))
    t.add(0.9, brass(t, midi(62), 1.2, 0.4))
    t.add(0.9, brass(t, midi(69), 1.2, 0.35))
    t.add(0.9, brass(t, midi(74), 1.2, 0.35))
    t.add(0.9, taiko(t, 0.6, 80, 1.0))
    return "bonus_end.wav", t, None


# ------------------------------------------------------------------------------------------
# Bonus music
# ------------------------------------------------------------------------------------------
def _drums(t, start, bars, beat, busy=True):
    for b in range(bars):
        bar = start + b * 4 * beat
        t.add(bar, taiko(t, 0.5, 90, 1.0))
        t.add(bar + 2 * beat, taiko(t, 0.5, 90, 0.9))
        if busy:
            t.add(bar + 3.5 * beat, taiko(t, 0.3, 110, 0.5))
        for k in range(8):
            if k % 2 == 1:
                t.add(bar + k * 0.5 * beat, rim(t, 0.45))
        for k in range(4):
            t.add(bar + k * beat, kane(t, 0.18, 2600, 0.16))
            t.add(bar + (k + 0.5) * beat, kane(t, 0.1, 2600, 0.08))


def _melody(t, start, beat, notes, gain=0.5, octave=0):
    pos = 0.0
    for length, n in notes:
        if n is not None:
            t.add(start + pos * beat, flute(t, midi(n + 12 * octave), length * beat * 0.95, gain))
        pos += length


def _plucks(t, start, beat, roots, gain=0.32):
    for b, root in enumerate(roots):
        bar = start + b * 4 * beat
        pattern = (0, 7, 12, 7, 0, 7, 12, 14)
        for k, iv in enumerate(pattern):
            t.add(bar + k * 0.5 * beat, pluck(t, midi(root + iv), 0.45, 0.5, 0.994), gain)


def music_big():
    """The BIG bonus: a lively festival tune in D, 160 beats a minute; one bar of drums, then
    an eight-bar loop."""
    bpm = 160
    beat = 60.0 / bpm
    bar = 4 * beat
    intro = bar
    t = Track(intro + 8 * bar + 0.01, MUSIC)
    # intro: a drum call
    for k, (pos, g) in enumerate(((0, 1.0), (1, 0.8), (2, 1.0), (2.5, 0.7), (3, 1.0), (3.5, 1.0))):
        t.add(pos * beat, taiko(t, 0.5, 90, g))
    t.add(0, kane(t, 0.3, 2600, 0.3))
    melody = [
        (1, 81), (0.5, 81), (0.5, 83), (1, 81), (1, 79),
        (1, 76), (1, 79), (2, 81),
        (1, 86), (0.5, 83), (0.5, 81), (1, 79), (1, 81),
        (1, 83), (1, 81), (2, 79),
        (1, 76), (0.5, 79), (0.5, 81), (1, 83), (1, 86),
        (1, 88), (1, 86), (2, 83),
        (1, 81), (0.5, 83), (0.5, 81), (1, 79), (1, 76),
        (2, 74), (1, 76), (1, 79),
    ]
    _melody(t, intro, beat, melody, 0.55)
    _plucks(t, intro, beat, [50, 52, 50, 43, 52, 45, 43, 50])
    _drums(t, intro, 8, beat)
    return "music_big.wav", t, int(round(intro * 1000))


def music_reg():
    """The regular bonus: a steadier tune on the old five-note scale, 138 beats a minute; one
    bar of drums, then an eight-bar loop."""
    bpm = 138
    beat = 60.0 / bpm
    bar = 4 * beat
    intro = bar
    t = Track(intro + 8 * bar + 0.01, MUSIC)
    for pos in (0, 1.5, 2, 3):
        t.add(pos * beat, taiko(t, 0.5, 80, 1.0))
    # E F A B C scale
    melody = [
        (1.5, 76), (0.5, 77), (1, 81), (1, 83),
        (2, 84), (1, 83), (1, 81),
        (1, 77), (1, 81), (1, 76), (1, 77),
        (3, 76), (1, None),
        (1.5, 81), (0.5, 83), (1, 84), (1, 88),
        (2, 89), (1, 88), (1, 84),
        (1, 83), (1, 81), (1, 77), (1, 81),
        (3, 76), (1, None),
    ]
    _melody(t, intro, beat, melody, 0.5)
    _plucks(t, intro, beat, [40, 41, 45, 40, 45, 41, 47, 40], 0.3)
    _drums(t, intro, 8, beat, busy=False)
    return "music_reg.wav", t, int(round(intro * 1000))


# The peak of every sound in dBFS. The game adds up whatever plays at once and its mixer only
# limits a sum beyond full scale, so the levels leave room for what stacks in play: the three
# medals of a maximum bet overlap, the lever and the reel start come together, the reel stops,
# the win sounds and the payout's medals land on the bonus music, and under fast-forward a whole
# game's sounds fall within a quarter of a second. The fanfares and the end of a bonus play over
# little else and may be louder.
PEAK_DB = {
    "bet.wav": -13.0,
    "lever.wav": -10.0,
    "reelstart.wav": -12.0,
    "stop1.wav": -10.0,
    "stop2.wav": -10.0,
    "stop3.wav": -10.0,
    "reach.wav": -9.0,
    "chance.wav": -10.0,
    "coin.wav": -11.0,
    "replay.wav": -9.0,
    "notice.wav": -9.0,
    "fanfare_big.wav": -6.0,
    "fanfare_reg.wav": -6.0,
    "bonus_end.wav": -6.0,
    "music_big.wav": -10.0,
    "music_reg.wav": -10.0,
}

ALL = [bet_insert, lever, reel_start, lambda: reel_stop(0), lambda: reel_stop(1), lambda: reel_stop(2), reach, chance,
       coin, replay, notice, fanfare_big, fanfare_reg, bonus_end, music_big, music_reg]
