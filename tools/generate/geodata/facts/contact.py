"""Contact sheet of an edition's zoom pictures with their cities, drawn the
way the details view draws them: yellow 14 x 14 dots, a 15 x 15 star for
the capital, each name black in a white box with a black frame.

    /usr/bin/python3 -m facts.contact [EDITION [LANGUAGE]]
        -> build/geodata/zoom_contact.png (zoom_contact_2026.png; with a
           language's code, zoom_contact_<code>.png: its names and labels)
"""

import os
import sys

from PIL import Image, ImageDraw, ImageFont

import editions
from facts import records, textwidth
from facts.placement import label_box, measured, text_left, text_top

GEODATA = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REPO = os.path.dirname(os.path.dirname(os.path.dirname(GEODATA)))


def sheet_path(edition, language=None):
    return os.path.join(REPO, "build", "geodata", "zoom_contact%s%s.png" % (
        edition.suffix, "_" + language if language else ""))



COLOURS = {0: (0, 0, 0), 1: (192, 192, 192), 2: (0, 128, 0),
           -1: (255, 0, 255)}
TILE_W, TILE_H = 404, 410
COLS = 6


def _star(draw, x, y):
    cx, cy = x + 7, y + 7
    pts = []
    import math
    for i in range(10):
        r = 7.5 if i % 2 == 0 else 3.2
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    draw.rectangle((x, y, x + 14, y + 14), fill=(192, 192, 192))
    draw.polygon(pts, fill=(255, 0, 0), outline=(0, 0, 0))


def draw_country(rec, pic_path, font, names=None, placed=None):
    """One picture's tile; names: {English: shown} of a language, placed:
    {city: (x, y, side)} where its labels stand otherwise."""
    from facts.check import decode_picture
    with open(pic_path, "rb") as f:
        data = f.read()
    w, h, img, _, _ = decode_picture(data, rec["picture"])
    tile = Image.new("RGB", (TILE_W, TILE_H), (192, 192, 192))
    d = ImageDraw.Draw(tile)
    d.text((2, 2), "%s (%dx%d, %d bytes)" % (rec["name"], w, h,
                                            int(data[6:10])),
           fill=(0, 0, 255), font=font)
    top = 24                 # display row of picture coordinate row 0
    pic = Image.new("RGB", (w, h))
    pic.putdata([COLOURS[v] for row in img for v in row])
    tile.paste(pic, (0, top + 1))
    for city, x, y, side, flags in records.merged_cities(rec):
        name = (names or {}).get(city, city)
        x, y, side = (placed or {}).get(city, (x, y, side))
        size = measured(name)
        left, top_, right, bottom = label_box(x, y + top, side, size)
        d.rectangle((left, top_, right, bottom), fill=(255, 255, 255),
                    outline=(0, 0, 0))
        tx, ty = text_left(x, side, size), text_top(y + top, side, size)
        yy = y + top
        for px, py in textwidth.render(name):
            d.point((tx + px, ty + py), fill=(0, 0, 0))
        if flags & 1:
            _star(d, x, yy + 2)
        else:
            d.rectangle((x, yy + 2, x + 13, yy + 15), fill=(255, 255, 0),
                        outline=(0, 0, 0))
    return tile


def write_sheet(geo_dir, out=None, edition=editions.E1993, language=None):
    out = out or sheet_path(edition, language)
    names, placed = {}, {}
    if language:
        from facts import labels
        names = dict(labels.city_names([language]))[language]
        for (code, pic, city), spot in labels.read_lines(
                labels.labels_path(edition)).items():
            if code == language:
                placed.setdefault(pic, {})[city] = spot
    font = ImageFont.truetype(textwidth.FONT, 15)
    recs = []
    for res in ("FACTS1", "FACTS2"):
        with open(os.path.join(geo_dir, res + ".bin"), "rb") as f:
            recs += [r for r in records.parse(f.read())[0] if r["kind"] == "C"]
    rows = (len(recs) + COLS - 1) // COLS
    sheet = Image.new("RGB", (COLS * TILE_W, rows * TILE_H), (128, 128, 128))
    for i, rec in enumerate(recs):
        tile = draw_country(rec, os.path.join(geo_dir, "zoom",
                                              rec["picture"] + ".pic"), font,
                            names, placed.get(rec["picture"]))
        sheet.paste(tile, ((i % COLS) * TILE_W, (i // COLS) * TILE_H))
    os.makedirs(os.path.dirname(out), exist_ok=True)
    sheet.save(out, optimize=True)
    return out


if __name__ == "__main__":
    ed = editions.edition(sys.argv[1] if len(sys.argv) > 1 else "1993")
    print(write_sheet(os.path.join(REPO, ed.geo_dir), edition=ed,
                      language=sys.argv[2] if len(sys.argv) > 2 else None))
