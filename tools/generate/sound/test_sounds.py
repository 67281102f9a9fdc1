"""Tests of the sound generator: /usr/bin/python3 -m unittest discover -s tools/generate/sound"""

import io
import os
import sys
import unittest
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_sounds  # noqa: E402

RATES = {"SOUND_CLICK": 8000, "SOUND_ZOOM": 8000, "SOUND_CORRECT": 22050,
         "SOUND_WRONG": 8000, "SOUND_ARROW": 11025, "SOUND_NOSOUND": 8000}


class SoundsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.files = make_sounds.build()

    def test_two_runs_give_the_same_bytes_as_the_committed_files(self):
        self.assertEqual(make_sounds.build(), self.files)
        for fname, data in self.files.items():
            with open(os.path.join(make_sounds.OUT, fname), "rb") as f:
                self.assertEqual(f.read(), data, fname)

    def test_format_rate_and_length(self):
        for name, fname, _, _ in make_sounds.SOUNDS:
            with wave.open(io.BytesIO(self.files[fname])) as w:
                self.assertEqual((w.getnchannels(), w.getsampwidth()), (1, 1), name)
                self.assertEqual(w.getframerate(), RATES[name], name)
                self.assertEqual(w.getnframes(), make_sounds.LENGTHS[name], name)
                s = w.readframes(w.getnframes())
            self.assertEqual((s[0], s[-1]), (128, 128), name)
            self.assertTrue(all(1 < v < 255 for v in s), name + " clips")

    def test_riff_size_counts_the_pad_byte_of_odd_data(self):
        data = self.files["correct.wav"]
        self.assertEqual(len(data) % 2, 0)
        self.assertEqual(int.from_bytes(data[4:8], "little"), len(data) - 8)

    def test_nosound_is_three_silent_samples(self):
        with wave.open(io.BytesIO(self.files["nosound.wav"])) as w:
            self.assertEqual(w.readframes(10), bytes([128, 128, 128]))

    def test_manifest_names_every_sound(self):
        lines = [l.split() for l in self.files["manifest.txt"].decode().splitlines()
                 if l and not l.startswith("#")]
        self.assertEqual(lines, [["WAVE", n, f] for n, f, _, _ in make_sounds.SOUNDS])


if __name__ == "__main__":
    unittest.main()
