#!/usr/bin/python3
"""Check the committed map pictures and outlines without regenerating them.

    check.py [--root REPO] [--edition E]

Needs only Python 3 and numpy.  Prints, for each edition, the pixel count of
every area, one line per rule, and a closing "N passed, N failed" line;
exits 1 when a rule is broken.
"""

import argparse
import json
import os
import sys

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
GEODATA = os.path.dirname(HERE)
sys.path[:0] = [HERE, GEODATA, os.path.join(os.path.dirname(GEODATA), "common")]

import areas as A  # noqa: E402
import bmp4  # noqa: E402
import editions  # noqa: E402
from generate import DEFAULT_ROOT, manifest, out_bmp, out_manifest  # noqa
from lakes import ON_MAP_REQUIRED  # noqa: E402
from seas import SEEDS  # noqa: E402

FILES = ("files: background.bmp a 640x440 4-bit BMP, manifest, outlines, "
         "lakes")


def read_entries(path, key, fields):
    """The list under key in a JSON file, each entry a dict of those
    fields and a list of spans."""
    with open(path, encoding="ascii") as f:
        data = json.load(f)
    if not isinstance(data, dict) or not isinstance(data.get(key), list):
        raise ValueError("no list %r" % key)
    for a in data[key]:
        if not isinstance(a, dict) or set(a) != fields \
                or not isinstance(a["spans"], list):
            raise ValueError("an entry is not {%s}: %.60r"
                             % (", ".join(sorted(fields)), a))
    return data[key]


def read_outlines(path):
    out = []
    for a in read_entries(path, "areas", {"name", "kind", "spans"}):
        if a["kind"] not in ("C", "W"):
            raise ValueError("area %r has a bad kind" % a["name"])
        out.append((a["name"], a["kind"], a["spans"]))
    return out


def read_lakes(path):
    return [(a["name"], a["spans"])
            for a in read_entries(path, "lakes", {"name", "spans"})]


def read_manifest(path):
    lines = []
    with open(path, encoding="ascii") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                lines.append(line)
    return lines


def load(root, edition=editions.E1993):
    """(pixels, palette, areas, lakes, problems) from the committed files of
    an edition."""
    problems = []
    pixels = palette = area_list = lake_list = None
    try:
        pixels, palette = bmp4.read(os.path.join(root, out_bmp(edition)))
        h, w = pixels.shape
        if (w, h) != (640, 440) or len(palette) != 16:
            problems.append("background.bmp is %dx%d with %d colours, not "
                            "640x440 with 16" % (w, h, len(palette)))
            pixels = None
    except (OSError, bmp4.BmpError) as e:
        problems.append("background.bmp: %s" % e)
    try:
        lines = read_manifest(os.path.join(root, out_manifest(edition)))
        if lines != [manifest(edition).strip()]:
            problems.append("manifest.txt holds %r, not %r" %
                            (lines, manifest(edition).strip()))
    except (OSError, UnicodeDecodeError) as e:
        problems.append("manifest.txt: %s" % e)
    try:
        area_list = read_outlines(os.path.join(root, edition.outlines))
    except (OSError, ValueError) as e:
        problems.append("%s: %s" % (os.path.basename(edition.outlines), e))
    try:
        lake_list = read_lakes(os.path.join(root, edition.lakes))
    except (OSError, ValueError) as e:
        problems.append("%s: %s" % (os.path.basename(edition.lakes), e))
    return pixels, palette, area_list, lake_list, problems


def check_edition(root, edition):
    """Prints the edition's report; returns (passed, failed)."""
    print("edition %s:" % edition.name)
    pixels, palette, area_list, lake_list, problems = load(root, edition)
    results = [(FILES, problems)]
    if not problems:
        faults, counts = A.check_map(pixels, palette, area_list, SEEDS,
                                     lake_list, ON_MAP_REQUIRED, edition)
        print("pixels per area:")
        for name, _, spans in area_list:
            print("  %-22s %6d pixels %4d spans" % (name, counts.get(name, 0),
                                                    len(spans)))
        print("pixels of open water per lake (no area's spans hold them):")
        for name, spans in lake_list:
            print("  %-22s %6d pixels %4d spans" % (name, counts.get(name, 0),
                                                    len(spans)))
        print("  %-22s %6d pixels" % ("other land", int(np.count_nonzero(
            pixels == A.OTHER_LAND))))
        print("  %-22s %6d pixels" % ("unnamed water", int(np.count_nonzero(
            pixels == A.UNNAMED_WATER))))
        for rule in A.RULES:
            results.append((rule, [m for r, m in faults if r == rule]))
    else:
        for rule in A.RULES:
            results.append((rule, ["not checked: the files cannot be read"]))
    passed = failed = 0
    for rule, msgs in results:
        if msgs:
            failed += 1
            print("FAIL %s" % rule)
            for m in msgs[:20]:
                print("     %s" % m)
            if len(msgs) > 20:
                print("     ... and %d more" % (len(msgs) - 20))
        else:
            passed += 1
            print("ok   %s" % rule)
    print("map check %s: %d passed, %d failed" % (edition.name, passed,
                                                  failed))
    return passed, failed


def main(argv=None):
    ap = argparse.ArgumentParser(description="check the committed map")
    ap.add_argument("--root", default=DEFAULT_ROOT)
    ap.add_argument("--edition", choices=sorted(editions.EDITIONS),
                    action="append",
                    help="check this edition only (default: every edition)")
    args = ap.parse_args(argv)
    failed = 0
    for name in sorted(args.edition or editions.EDITIONS):
        failed += check_edition(args.root, editions.EDITIONS[name])[1]
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
