"""Sound synthesis for the machine: a few instruments of a summer festival band (bamboo flute,
plucked three-string lute, taiko drums, hand gong), brass for the fanfares, and the machine's
own clicks and chimes. Everything is computed sample by sample; the random noise comes from a
seeded generator, so every run writes the same files. Output: 16-bit mono WAV.
"""
import math
import os
import struct
from array import array

from .raster import Rng

TAU = 2.0 * math.pi


def midi(n):
    return 440.0 * 2.0 ** ((n - 69) / 12.0)


class Track:
    """A mono buffer of float samples at `rate`."""

    def __init__(self, seconds, rate=48000):
        self.rate = rate
        self.buf = array("f", [0.0]) * int(seconds * rate)
        self.rng = Rng(0x5EED + int(seconds * 1000))

    def __len__(self):
        return len(self.buf)

    def add(self, start_s, samples, gain=1.0):
        i0 = int(start_s * self.rate)
        buf = self.buf
        n = len(buf)
        for k, v in enumerate(samples):
            i = i0 + k
            if i >= n:
                break
            if i >= 0:
                buf[i] += v * gain

    def noise(self):
        return self.rng.uniform(-1.0, 1.0)

    def save(self, path, peak_db):
        """Writes the track with its largest sample at `peak_db` dBFS. The shape is the same at
        every level: the track is scaled to 0.85 and rounded off by a gentle tanh curve (which
        takes the edge off the loudest attacks), then scaled to the level asked for."""
        m = max(1e-9, max(abs(v) for v in self.buf))
        k = 0.85 / m
        curve_peak = math.tanh(0.85 * 1.2) / math.tanh(1.2)
        out = 10.0 ** (peak_db / 20.0) / curve_peak
        data = array("h")
        for v in self.buf:
            x = math.tanh(v * k * 1.2) / math.tanh(1.2) * out
            data.append(int(max(-32767, min(32767, round(x * 32767)))))
        write_wav(path, self.rate, data)


def write_wav(path, rate, data, channels=1):
    """16-bit PCM WAV; data: the samples (int16 values, interleaved when channels > 1)."""
    d = os.path.dirname(path)
    if d:
        os.makedirs(d, exist_ok=True)
    raw = data.tobytes() if data.itemsize == 2 else array("h", data).tobytes()
    if struct.pack("=h", 1) != struct.pack("<h", 1):
        a = array("h", raw)
        a.byteswap()
        raw = a.tobytes()
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 36 + len(raw)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<IHHIIHH", 16, 1, channels, rate, rate * 2 * channels, 2 * channels, 16))
        f.write(b"data" + struct.pack("<I", len(raw)) + raw)


# ------------------------------------------------------------------------------------------
# Envelopes and filters
# ------------------------------------------------------------------------------------------
def env_ad(t, attack, decay):
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def lowpass(samples, cutoff, rate):
    a = 1.0 - math.exp(-TAU * cutoff / rate)
    out = []
    y = 0.0
    for v in samples:
        y += a * (v - y)
        out.append(y)
    return out


def highpass(samples, cutoff, rate):
    lp = lowpass(samples, cutoff, rate)
    return [v - l for v, l in zip(samples, lp)]


# ------------------------------------------------------------------------------------------
# Instruments: each returns a list of samples
# ------------------------------------------------------------------------------------------
def tone(freq, seconds, rate, partials=((1, 1.0),), attack=0.005, decay=0.3, vibrato=0.0, vib_rate=5.5,
         glide=0.0):
    n = int(seconds * rate)
    out = []
    phase = [0.0] * len(partials)
    for i in range(n):
        t = i / rate
        f = freq * (1.0 + glide * t) * (1.0 + vibrato * math.sin(TAU * vib_rate * t) * min(1.0, t * 4))
        e = env_ad(t, attack, decay)
        v = 0.0
        for j, (mul, amp) in enumerate(partials):
            phase[j] += TAU * f * mul / rate
            v += amp * math.sin(phase[j])
        out.append(v * e)
    return out


def flute(track, freq, seconds, gain=1.0):
    """Bamboo flute: a breathy, slightly vibrating sine with a soft attack and release."""
    rate = track.rate
    n = int((seconds + 0.08) * rate)
    out = []
    ph = 0.0
    noise_lp = 0.0
    for i in range(n):
        t = i / rate
        a = min(1.0, t / 0.035)
        r = 1.0 if t < seconds else max(0.0, 1.0 - (t - seconds) / 0.08)
        f = freq * (1.0 + 0.006 * math.sin(TAU * 5.6 * t) * min(1.0, t * 3))
        ph += TAU * f / rate
        noise_lp += 0.25 * (track.noise() - noise_lp)
        v = math.sin(ph) + 0.18 * math.sin(2 * ph) + 0.06 * math.sin(3 * ph)
        out.append((v + 0.22 * noise_lp) * a * r * (0.85 + 0.15 * math.exp(-t * 6)))
    return [v * gain for v in out]


def pluck(track, freq, seconds, bright=0.5, decay=0.996):
    """Plucked string (Karplus-Strong): the three-string lute of the festival band."""
    rate = track.rate
    p = max(2, int(rate / freq))
    buf = [track.noise() for _ in range(p)]
    # a brighter pluck keeps more of the first noise burst
    n = int(seconds * rate)
    out = []
    idx = 0
    prev = 0.0
    for i in range(n):
        v = buf[idx]
        nv = decay * (bright * v + (1 - bright) * (v + prev) * 0.5)
        prev = v
        buf[idx] = nv
        idx = (idx + 1) % p
        out.append(v)
    return out


def taiko(track, seconds=0.5, pitch=90.0, gain=1.0):
    rate = track.rate
    n = int(seconds * rate)
    out = []
    ph = 0.0
    lp = 0.0
    for i in range(n):
        t = i / rate
        f = pitch * (0.55 + 0.45 * math.exp(-t * 18))
        ph += TAU * f / rate
        lp += 0.08 * (track.noise() - lp)
        out.append((math.sin(ph) * math.exp(-t * 7) + 1.6 * lp * math.exp(-t * 40)) * gain)
    return out


def rim(track, gain=1.0):
    """The wooden rim of the drum: a short dry click."""
    rate = track.rate
    n = int(0.05 * rate)
    out = []
    for i in range(n):
        t = i / rate
        out.append((math.sin(TAU * 1800 * t) * 0.6 + track.noise() * 0.5) * math.exp(-t * 120) * gain)
    return out


def kane(track, seconds=0.25, base=2600.0, gain=1.0):
    """The small hand gong of festival music: inharmonic metal partials, quickly damped."""
    rate = track.rate
    partials = ((1.0, 1.0), (1.52, 0.6), (2.31, 0.45), (3.17, 0.3))
    n = int(seconds * rate)
    out = []
    for i in range(n):
        t = i / rate
        v = sum(a * math.sin(TAU * base * m * t) for m, a in partials if base * m < rate * 0.45)
        out.append(v * math.exp(-t * 22) * gain)
    return out


def bell(track, freq, seconds=1.2, gain=1.0, decay=0.45):
    rate = track.rate
    partials = ((1.0, 1.0), (2.0, 0.5), (2.76, 0.35), (5.4, 0.18), (8.93, 0.08))
    n = int(seconds * rate)
    out = []
    for i in range(n):
        t = i / rate
        v = 0.0
        for m, a in partials:
            if freq * m < rate * 0.45:
                v += a * math.sin(TAU * freq * m * t) * math.exp(-t / (decay / m ** 0.5))
        out.append(v * min(1.0, t / 0.002) * gain)
    return out


def brass(track, freq, seconds, gain=1.0, cutoff=2400.0):
    """A bright brass note: a band-limited sawtooth through a swelling low-pass."""
    rate = track.rate
    n = int((seconds + 0.06) * rate)
    out = []
    ph = 0.0
    y = 0.0
    harmonics = max(1, min(14, int(rate / 2 / freq)))
    for i in range(n):
        t = i / rate
        a = min(1.0, t / 0.03)
        r = 1.0 if t < seconds else max(0.0, 1.0 - (t - seconds) / 0.06)
        f = freq * (1.0 + 0.004 * math.sin(TAU * 5 * t) * min(1.0, t * 2))
        ph += TAU * f / rate
        v = 0.0
        for h in range(1, harmonics + 1):
            v += math.sin(h * ph) / h
        c = cutoff * (0.45 + 0.55 * min(1.0, t / 0.08))
        k = 1.0 - math.exp(-TAU * c / rate)
        y += k * (v - y)
        out.append(y * a * r * 0.5 * gain)
    return out


def noise_burst(track, seconds, cutoff, decay, gain=1.0):
    rate = track.rate
    n = int(seconds * rate)
    raw = [track.noise() * math.exp(-(i / rate) / decay) for i in range(n)]
    return [v * gain for v in lowpass(raw, cutoff, rate)]


def cymbal(track, seconds=1.2, gain=1.0):
    rate = track.rate
    n = int(seconds * rate)
    raw = [track.noise() * math.exp(-(i / rate) * 3.2) for i in range(n)]
    return [v * gain for v in highpass(raw, 5000, rate)]
