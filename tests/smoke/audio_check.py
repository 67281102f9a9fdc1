#!/usr/bin/env python3
"""The real audio path once: audio_smoke plays the right-answer sound synchronously on the SDL
backend with SDL's disk audio driver, which writes whatever the device plays to a file. The
check: the play blocked for the sound's length, the file holds at least that many samples, and
the samples the program meant to play are in it, in order and not silent. Then, with no usable
driver, the version word is 0 and nothing plays or beeps. Last, with SDL's dummy driver, a program
that played a sound and then rests has one thread: the audio device has been closed.

Usage: audio_check.py PATH/TO/audio_smoke
TARNWICK_EMULATOR, when set, is the command that runs the program (Wine for a Windows build).
Exit 0 when it holds, 1 with a message when not, 77 (skipped) when SDL has no disk driver."""
import array
import os
import subprocess
import sys
import tempfile

SKIP = 77


def fail(message):
    print("audio check: " + message, file=sys.stderr)
    sys.exit(1)


def fields(line):
    return dict(item.split("=", 1) for item in line.split())


def run(program, args, env):
    try:
        runner = os.environ.get("TARNWICK_EMULATOR", "").split()
        done = subprocess.run(runner + [program] + args, env=env, capture_output=True, text=True, timeout=30)
    except subprocess.TimeoutExpired:
        fail(f"{' '.join(args)} did not end within 30 s")
    if done.stderr:
        sys.stderr.write(done.stderr)
    return done


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as tmp:
        written = os.path.join(tmp, "device.raw")
        expected_path = os.path.join(tmp, "expected.raw")
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="disk",
                   SDL_DISKAUDIOFILE=written)
        done = run(program, ["play", "SOUND_CORRECT", expected_path], env)
        if done.returncode != 0:
            if "did not open" in done.stderr:
                print("audio check skipped: SDL's disk audio driver is not available")
                return SKIP
            fail(f"audio_smoke play exited with status {done.returncode}")
        seen = fields(done.stdout.strip())
        rate, count = int(seen["rate"]), int(seen["samples"])
        duration, blocked = int(seen["duration_ms"]), int(seen["blocked_ms"])
        if seen["played"] != "1":
            fail("sndPlaySound did not play the sound")
        if not 1250 <= duration <= 1270:
            fail(f"the right-answer sound lasts {duration} ms, not about 1260")
        if abs(count - duration * rate / 1000) > rate / 1000 + 1:
            fail(f"{count} samples at {rate} Hz do not last {duration} ms")
        # The synchronous play waits on the real clock; a loaded machine may add a little.
        if not duration <= blocked <= duration + 250:
            fail(f"the synchronous play blocked {blocked} ms for a sound of {duration} ms")

        expected = open(expected_path, "rb").read()
        device = open(written, "rb").read() if os.path.exists(written) else b""
        got = array.array("h", device)
        if len(got) < count:
            fail(f"the device wrote {len(got)} samples, fewer than the sound's {count}")
        at = device.find(expected)
        if at < 0 or at % 2:
            fail("the samples the device wrote do not contain the sound as converted")
        loud = sum(1 for v in array.array("h", expected) if abs(v) > 1024)
        if loud < count // 2:
            fail(f"only {loud} of {count} samples are audible")
        peak = max(abs(v) for v in got)
        print(f"audio check: {count} samples at {rate} Hz ({duration} ms) found at sample "
              f"{at // 2} of {len(got)} written, peak {peak}, the play blocked {blocked} ms")

        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="no-such-driver")
        done = run(program, ["silent"], env)
        if done.returncode != 0:
            fail(f"audio_smoke silent exited with status {done.returncode}")
        seen = fields(done.stdout.strip())
        if seen != {"version": "0", "played": "0", "beeped": "0"}:
            fail(f"without a device: {done.stdout.strip()} (want version=0 played=0 beeped=0)")
        print("audio check: without a device the version word is 0 and nothing sounds")

        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        done = run(program, ["rest"], env)
        if done.returncode != 0:
            fail(f"audio_smoke rest exited with status {done.returncode}")
        seen = fields(done.stdout.strip())
        if seen.get("threads") == "0":
            print("audio check: the threads at rest cannot be counted here")
        elif seen != {"played": "1", "threads": "1"}:
            fail(f"at rest after a sound: {done.stdout.strip()} (want played=1 threads=1)")
        else:
            print("audio check: at rest after a sound the program has one thread")
    return 0


if __name__ == "__main__":
    sys.exit(main())
