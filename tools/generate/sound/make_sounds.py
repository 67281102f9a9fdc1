#!/usr/bin/python3
"""Synthesises the program's six sounds as 8-bit mono PCM WAVE files.

    /usr/bin/python3 tools/generate/sound/make_sounds.py [--check]

Writes resources/sound/*.wav and resources/sound/manifest.txt.  Every sound
starts and ends on the silent level 128 and fades in and out, so starting or
cutting it never clicks.  Noise comes from a fixed-seed generator of our own,
so two runs give the same bytes.  --check compares with the committed files
instead of writing.
"""

import argparse
import math
import os
import struct
import sys

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "common"))
import outputs  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
OUT = os.path.join(ROOT, "resources", "sound")


class Noise:
    """White noise in -1..1 from a 32-bit linear congruential generator.

    Our own generator rather than numpy's, so the samples never change with
    the library's version."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def take(self, n):
        out = np.empty(n)
        s = self.state
        for i in range(n):
            s = (s * 1664525 + 1013904223) & 0xFFFFFFFF
            out[i] = (s >> 8) / float(1 << 23) - 1.0
        self.state = s
        return out


def fade(n, rate, fade_in, fade_out):
    """Raised-cosine fade-in and fade-out; exactly 0 on the first and last sample."""
    env = np.ones(n)
    a = max(2, int(round(fade_in * rate)))
    b = max(2, int(round(fade_out * rate)))
    env[:a] = 0.5 - 0.5 * np.cos(np.pi * np.arange(a) / a)
    env[n - b:] = 0.5 + 0.5 * np.cos(np.pi * (np.arange(b) + 1) / b)
    env[0] = env[-1] = 0.0
    return env


def sweep_phase(f0, f1, n, rate):
    """Phase of a tone gliding exponentially from f0 to f1 over n samples."""
    t = np.arange(n) / rate
    T = n / rate
    k = math.log(f1 / f0) / T
    return 2 * np.pi * f0 * (np.exp(k * t) - 1) / k, f0 * np.exp(k * t)


def normalise(x, peak):
    m = np.max(np.abs(x))
    return x * (peak / m) if m > 0 else x


def click(rate=8000):
    # 24 samples: a tiny high tick that dies away at once.
    n = 24
    t = np.arange(n) / rate
    tone = np.sin(2 * np.pi * 2000 * t) + 0.4 * np.sin(2 * np.pi * 3100 * t)
    env = np.exp(-t / 0.0009) * np.minimum(1.0, np.arange(n) / 2.0)
    env[-4:] *= np.linspace(1.0, 0.0, 4)
    return normalise(tone * env, 0.55)


def zoom(rate=8000):
    # A rising glide: the map zooms in on a country.
    n = int(round(1.27 * rate))
    phase, freq = sweep_phase(180.0, 1500.0, n, rate)
    vib = 0.06 * np.sin(2 * np.pi * 5.5 * np.arange(n) / rate)
    # The harmonics fade as the glide climbs, so nothing reaches half the rate.
    x = np.sin(phase + vib) + (0.35 * np.sin(2 * phase) + 0.12 * np.sin(3 * phase)) \
        * np.clip((1300.0 - freq) / 800.0, 0.0, 1.0)
    swell = 0.55 + 0.45 * np.sin(np.pi * np.arange(n) / n) ** 0.7
    return normalise(x * swell * fade(n, rate, 0.03, 0.25), 0.70)


def bell(freq, t, decay):
    """A soft bell: a sine with a quieter octave and a faint bright partial."""
    env = np.where(t >= 0, np.exp(-np.maximum(t, 0) / decay), 0.0)
    attack = np.clip(t / 0.006, 0.0, 1.0)
    ph = 2 * np.pi * freq * np.maximum(t, 0)
    tone = (np.sin(ph) + 0.35 * np.sin(2 * ph) * np.exp(-np.maximum(t, 0) / (decay * 0.4))
            + 0.12 * np.sin(2.76 * ph) * np.exp(-np.maximum(t, 0) / (decay * 0.2)))
    return tone * env * attack


def correct(rate=22050):
    # A rising C major arpeggio in bell tones, ending on the octave.
    n = int(round(1.26 * rate))
    t = np.arange(n) / rate
    notes = [(523.25, 0.00), (659.26, 0.11), (783.99, 0.22), (1046.50, 0.33)]
    x = np.zeros(n)
    for i, (f, start) in enumerate(notes):
        last = i == len(notes) - 1
        x += (1.0 if last else 0.8) * bell(f, t - start, 0.45 if last else 0.28)
    return normalise(x * fade(n, rate, 0.004, 0.12), 0.80)


def wrong(rate=8000):
    # A soft low buzz that sinks: two slightly detuned buzzing tones, muffled.
    n = int(round(1.00 * rate))
    x = np.zeros(n)
    for detune in (1.0, 1.012):
        phase, _ = sweep_phase(200.0 * detune, 105.0 * detune, n, rate)
        for k in range(1, 9):
            x += np.sin(k * phase) / k ** 1.6
    # A one-pole low-pass takes the edge off the buzz.
    y = np.zeros(n)
    acc = 0.0
    for i in range(n):
        acc += 0.35 * (x[i] - acc)
        y[i] = acc
    shape = 0.8 + 0.2 * np.exp(-np.arange(n) / (0.25 * rate))
    return normalise(y * shape * fade(n, rate, 0.02, 0.30), 0.70)


def arrow(rate=11025):
    # The logo flies in: a swish of band-passed noise whose pitch falls as it
    # passes, then a soft thud and the quiver of the shaft.
    n = int(round(1.32 * rate))
    t = np.arange(n) / rate
    noise = Noise(1905).take(n)
    centre = 2600.0 * np.exp(-t / 0.22) + 350.0
    q = 2.2
    y = np.zeros(n)
    low = band = 0.0
    for i in range(n):
        # State-variable filter, tuned sample by sample.
        f = 2 * math.sin(math.pi * min(centre[i], rate / 6) / rate)
        high = noise[i] - low - band / q
        band += f * high
        low += f * band
        y[i] = band
    swish = np.exp(-((t - 0.26) / 0.13) ** 2) + 0.25 * np.exp(-np.maximum(t - 0.26, 0) / 0.35) \
        * (t > 0.26)
    hit = 0.34
    after = np.maximum(t - hit, 0)
    thud = np.sin(2 * np.pi * 95 * after) * np.exp(-after / 0.06) * (t >= hit)
    quiver = (np.sin(2 * np.pi * 190 * after) * (0.5 + 0.5 * np.cos(2 * np.pi * 14 * after))
              * np.exp(-after / 0.30) * (t >= hit))
    x = normalise(y * swish, 1.0) + 0.45 * thud + 0.22 * quiver
    return normalise(x * fade(n, rate, 0.02, 0.20), 0.75)


def quantise(x):
    """8-bit unsigned PCM: 128 is silence."""
    q = np.clip(np.round(128.0 + 127.0 * x), 1, 255).astype(np.uint8)
    return q


def wave(samples, rate):
    data = bytes(samples)
    pad = b"\0" if len(data) % 2 else b""
    fmt = struct.pack("<4sIHHIIHH", b"fmt ", 16, 1, 1, rate, rate, 1, 8)
    body = b"WAVE" + fmt + struct.pack("<4sI", b"data", len(data)) + data + pad
    return struct.pack("<4sI", b"RIFF", len(body)) + body


SOUNDS = [
    # resource name, file, rate, samples
    ("SOUND_CLICK", "click.wav", 8000, lambda: quantise(click())),
    ("SOUND_ZOOM", "zoom.wav", 8000, lambda: quantise(zoom())),
    ("SOUND_CORRECT", "correct.wav", 22050, lambda: quantise(correct())),
    ("SOUND_WRONG", "wrong.wav", 8000, lambda: quantise(wrong())),
    ("SOUND_ARROW", "arrow.wav", 11025, lambda: quantise(arrow())),
    ("SOUND_NOSOUND", "nosound.wav", 8000, lambda: np.full(3, 128, np.uint8)),
]

LENGTHS = {"SOUND_CLICK": 24, "SOUND_ZOOM": 10160, "SOUND_CORRECT": 27783,
           "SOUND_WRONG": 8000, "SOUND_ARROW": 14553, "SOUND_NOSOUND": 3}


def build():
    files = {}
    lines = ["# Sounds of the program: TYPE NAME FILE, files relative to this folder.",
             "# Generated by tools/generate/sound/make_sounds.py."]
    for name, fname, rate, make in SOUNDS:
        s = make()
        if len(s) != LENGTHS[name]:
            sys.exit("make_sounds: %s has %d samples, expected %d" % (name, len(s), LENGTHS[name]))
        if s[0] != 128 or s[-1] != 128:
            sys.exit("make_sounds: %s does not start and end on silence" % name)
        if s.min() <= 1 or s.max() >= 255:
            sys.exit("make_sounds: %s clips" % name)
        files[fname] = wave(s, rate)
        lines.append("WAVE %s %s" % (name, fname))
    files["manifest.txt"] = ("\n".join(lines) + "\n").encode("ascii")
    return files


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true",
                    help="compare with the committed files instead of writing")
    args = ap.parse_args()
    files = build()
    if args.check:
        outputs.check_files("make_sounds", OUT, files)
        return
    outputs.write_files(OUT, files)
    print("make_sounds: wrote %d files to %s" % (len(files), os.path.relpath(OUT, ROOT)))


if __name__ == "__main__":
    main()
