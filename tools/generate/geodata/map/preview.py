#!/usr/bin/python3
"""Draw the map with the name of every area, for a person to look at.

    preview.py [--root REPO] [--edition 2026] [--out PNG]

Reads an edition's committed picture and outlines and writes a PNG (by
default build/geodata/map_labelled.png, map_labelled_2026.png for 2026) at
twice the
size, each name at its area's centre (the area's pixel nearest to the
centroid of its pixels, so that a curved sea is labelled on water).
"""

import argparse
import json
import os
import sys

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
GEODATA = os.path.dirname(HERE)
sys.path[:0] = [HERE, GEODATA, os.path.join(os.path.dirname(GEODATA), "common")]

import bmp4  # noqa: E402
import editions  # noqa: E402
from generate import DEFAULT_ROOT, out_bmp  # noqa: E402

ZOOM = 2
SMALL_AREA = 40     # pixels: labelled beside the area, not on it


def label_points(area_list):
    points = []
    for name, kind, spans in area_list:
        xs, ys = [], []
        for x1, y, x2 in spans:
            xs.extend(range(x1, x2))
            ys.extend([y] * (x2 - x1))
        if not xs:
            continue
        xs = np.array(xs, dtype=float) + 0.5
        ys = np.array(ys, dtype=float) + 0.5
        cx, cy = xs.mean(), ys.mean()
        k = int(np.argmin((xs - cx) ** 2 + (ys - cy) ** 2))
        points.append((name, kind, xs[k], ys[k]))
    return points


def render(pixels, palette, area_list):
    from PIL import Image, ImageDraw, ImageFont
    rgb = np.array(palette, dtype=np.uint8)[pixels]
    img = Image.fromarray(rgb, "RGB").resize(
        (pixels.shape[1] * ZOOM, pixels.shape[0] * ZOOM), Image.NEAREST)
    draw = ImageDraw.Draw(img)
    font = ImageFont.load_default()
    sizes = {name: sum(x2 - x1 for x1, _, x2 in spans)
             for name, _, spans in area_list}
    for name, kind, x, y in label_points(area_list):
        w, h = draw.textbbox((0, 0), name, font=font)[2:]
        tx, ty = int(x * ZOOM - w / 2), int(y * ZOOM - h / 2)
        if sizes[name] < SMALL_AREA:
            # a small state: the name beside it, with a leader line, so
            # that its pixels stay visible
            tx, ty = int(x * ZOOM + 14), int(y * ZOOM + 10)
            draw.line((x * ZOOM + 3, y * ZOOM + 3, tx, ty + h // 2),
                      fill=(255, 255, 0))
        fg = (255, 255, 255) if kind == "W" else (255, 255, 0)
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                draw.text((tx + dx, ty + dy), name, font=font, fill=(0, 0, 0))
        draw.text((tx, ty), name, font=font, fill=fg)
    return img


def main(argv=None):
    ap = argparse.ArgumentParser(description="labelled preview of the map")
    ap.add_argument("--root", default=DEFAULT_ROOT)
    ap.add_argument("--edition", choices=sorted(editions.EDITIONS),
                    default="1993")
    ap.add_argument("--out", default=None)
    args = ap.parse_args(argv)
    edition = editions.EDITIONS[args.edition]
    out = args.out or os.path.join(args.root, "build", "geodata",
                                   "map_labelled%s.png" % edition.suffix)
    try:
        pixels, palette = bmp4.read(os.path.join(args.root, out_bmp(edition)))
        with open(os.path.join(args.root, edition.outlines)) as f:
            data = json.load(f)
        area_list = [(a["name"], a["kind"], a["spans"]) for a in data["areas"]]
    except (OSError, ValueError, KeyError, TypeError) as e:
        print("preview: cannot read the map: %s (run 'make map')" % e,
              file=sys.stderr)
        return 1
    img = render(pixels, palette, area_list)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    img.save(out)
    print("wrote %s" % os.path.relpath(out, args.root))
    return 0


if __name__ == "__main__":
    sys.exit(main())
