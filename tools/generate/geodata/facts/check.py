"""Checks of the committed geography resources of every edition
(resources/geo for 1993, resources/geo2026 for 2026).

    /usr/bin/python3 -m facts.check [EDITION...]     (from tools/generate/geodata)

Needs only the committed files, the facts tables and, for the text widths,
python3-freetype with Liberation Sans. Prints every problem found and exits
non-zero when there is one.
"""

import json
import os
import re
import sys

import editions
from editions import E1993
from facts import records, table, textwidth
from facts import placement as P
from zoom import packed

GEODATA = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REPO = os.path.dirname(os.path.dirname(os.path.dirname(GEODATA)))


def paths(edition):
    """(resources folder, map outlines, lakes of the pictures) of an
    edition's committed files."""
    return (os.path.join(REPO, edition.geo_dir),
            os.path.join(REPO, edition.outlines),
            os.path.join(REPO, edition.picture_lakes))


GEO_DIR, OUTLINES, PICTURE_LAKES = paths(E1993)
# Lakes each of these pictures must show as not-country (in 2026 the
# pictures of the same names with the edition after them).
REQUIRED_LAKES = {
    "BITMAP_FINLND": ["Saimaa"], "BITMAP_ESTONIA": ["Peipus"],
    "BITMAP_RUSSIA": ["Ladoga", "Onega", "Peipus"],
    "BITMAP_SWEDEN": ["Vanern", "Vattern"],
}
LAKE_MIN_PIXELS = 4        # light-grey pixels of a lake in a picture

ANDORRA = ("C7Andorra24Catalan, French, Spanish28Spanish peseta, French "
           "franc3 1754 19997 0 128 014BITMAP_ANDORRA2 145320149146321148"
           ".17.Andorra la Vella171 161 l.17.Andorra la Vella171 161 l")

SOVIET = ["Belarus", "Estonia", "Latvia", "Lithuania", "Moldova", "Russia",
          "Ukraine"]
FIXED = {
    # country: {field: text}
    "Monaco": {"area": "0.7"},
    "Russia": {"area": "6,592,849"},
    "Malta": {"capital": "Valletta", "largest": "Sliema"},
    "Switzerland": {"capital": "Bern", "largest": "Zurich"},
}
ALBANIA_CITIES = ["Tirane", "Vlore", "Shkoder", "Korce", "Elbasan"]

# 2026: where the largest city is not the capital, and who shares a
# monetary unit (the euro area's 20 members on the map, Cyprus being off it,
# and the five that use the euro without being members).
LARGEST_2026 = {"Belgium": "Antwerp", "Liechtenstein": "Schaan",
                "Malta": "St. Paul's Bay", "San Marino": "Serravalle",
                "Switzerland": "Zurich"}
SHARED_UNITS_2026 = {
    "Euro": ["Andorra", "Austria", "Belgium", "Bulgaria", "Croatia",
             "Estonia", "Finland", "France", "Germany", "Greece", "Ireland",
             "Italy", "Kosovo", "Latvia", "Lithuania", "Luxembourg", "Malta",
             "Monaco", "Montenegro", "Netherlands", "Portugal", "San Marino",
             "Slovakia", "Slovenia", "Spain"],
    "Franc": ["Liechtenstein", "Switzerland"],
    "Krone": ["Denmark", "Norway"],
    "Krona": ["Iceland", "Sweden"],
    "Leu": ["Moldova", "Romania"],
    "Ruble": ["Belarus", "Russia"],
}
# Languages of one standing, co-official each in its own regions: a
# country's text names all of them or none.
REGIONAL_LANGUAGES = {"Spain": ["Catalan", "Galician", "Basque"]}
KM2_PER_SQ_MI = 2.589988
PANEL_WIDTH = 194          # info panel texts at 11 points, x 20 to 214
PANEL_LINES = {"languages": 2, "money": 1, "capital": 1}
# A choice box is the text's width plus 4 from x 16; the widest picture
# starts at x 240, so a box's text may be 220 pixels wide.
CHOICE_WIDTH = 240 - 16 - 4
TITLE_WIDTH = 185          # the country's name at 14 points
# names given by the load order that are wider than the title panel
WIDE_NAMES = {"Bosnia & Herzegovina"}
MIN_WRONG_CHOICES = 5
# Words that name a country of the list: a monetary unit that holds one
# gives the answer of its question away. Andorra's record is fixed.
NATION_WORDS = [
    "Albania", "Austria", "Belarus", "Belgi", "Bosnia", "Bulgaria", "Croat",
    "Czech", "Danish", "Denmark", "Eston", "Finn", "Finland", "France",
    "French", "German", "Gree", "Hungar", "Iceland", "Irish", "Ireland",
    "Ital", "Latvia", "Liechtenstein", "Lithuania", "Luxembourg", "Macedonia",
    "Malta", "Maltese", "Moldov", "Monaco", "Monegasque", "Norw", "Polish",
    "Poland", "Portug", "Romania", "Dutch", "Netherland", "Russia",
    "San Marin", "Sammarinese", "Slovak", "Sloven", "Spain", "Spanish",
    "Swed", "Swiss", "Switzerland", "Ukrain", "British", "United Kingdom",
    "English", "Yugoslav", "Kosov", "Montenegr", "Serb"]
PICTURE_W = (164, 400)
PICTURE_H = (185, 383)


def check_table(rows, edition=E1993):
    """Problems of the facts table itself."""
    p = []
    tsv = os.path.basename(edition.countries_tsv)
    names = [r["name"] for r in rows]
    if names != edition.countries:
        p.append("%s is not in load order" % tsv)
        return p
    pics = [r["picture"] for r in rows]
    if sorted(pics) != sorted(edition.pictures):
        p.append("%s does not name each picture once" % tsv)
    # the program's own first record is Andorra's of 1993, taken as given
    fixed_andorra = edition is E1993
    by = {r["name"]: r for r in rows}
    for r in rows:
        n = r["name"]
        for field, limit in (("name", 20), ("languages", 30), ("money", 28)):
            if len(r[field]) > limit:
                p.append("%s: %s %r longer than %d" % (n, field, r[field],
                                                       limit))
        for c in table.city_list(r):
            if len(c) > table.LIMITS["city"]:
                p.append("%s: city %r longer than 49" % (n, c))
        texts = [r[f] for f in ("name", "languages", "money", "area")] + \
            table.city_list(r)
        for t in texts:
            if not t or any(not (32 <= ord(ch) < 127) for ch in t):
                p.append("%s: %r is empty or not plain ASCII" % (n, t))
        if not (1 <= len(table.distinct_cities(r)) <= 6):
            p.append("%s: %d cities" % (n, len(table.distinct_cities(r))))
        if edition is E1993:
            want_largest = FIXED.get(n, {}).get("largest", r["capital"])
        else:
            want_largest = LARGEST_2026.get(n, r["capital"])
        if r["largest"] != want_largest:
            p.append("%s: largest city %r, expected %r"
                     % (n, r["largest"], want_largest))
        regional = REGIONAL_LANGUAGES.get(n, [])
        named = [l for l in regional if l in r["languages"].split(", ")]
        if named and named != regional:
            p.append("%s: languages name %s but not %s, of the same standing"
                     % (n, ", ".join(named), ", ".join(
                         l for l in regional if l not in named)))
        if len(set(table.distinct_cities(r))) != len(table.distinct_cities(r)):
            p.append("%s: a city is listed twice" % n)
        # widths in the info panel, the choice boxes and the title panel
        if n != "Andorra" or not fixed_andorra:
            for field, most in PANEL_LINES.items():
                if not fits_panel(r[field], most):
                    p.append("%s: %s %r is %d px wide, more than %d line%s of "
                             "%d px" % (n, field, r[field],
                                        textwidth.width(r[field]), most,
                                        "s" if most > 1 else "", PANEL_WIDTH))
            for field in ("languages", "money"):
                w = textwidth.width(r[field])
                if w > CHOICE_WIDTH:
                    p.append("%s: %s %r is %d px wide, its choice box reaches "
                             "the picture" % (n, field, r[field], w))
            word = nation_word(r["money"])
            if word:
                p.append("%s: monetary unit %r names a nation (%s)"
                         % (n, r["money"], word))
        w = textwidth.width(n, textwidth.TITLE_POINTS)
        if w > TITLE_WIDTH and n not in WIDE_NAMES:
            p.append("%s: name is %d px wide at 14 points, more than %d"
                     % (n, w, TITLE_WIDTH))
    p += (check_1993(by) if edition is E1993 else
          check_2026(rows, by, edition))
    for field in ("languages", "money"):
        for r in rows:
            others = wrong_choices(rows, r, field)
            if len(others) < MIN_WRONG_CHOICES:
                p.append("%s: only %d wrong %s choices"
                         % (r["name"], len(others), field))
    return p


def check_1993(by):
    """What the program's own data fixes of 1993."""
    p = []
    for n in SOVIET:
        if by[n]["money"] != "Ruble":
            p.append("%s: monetary unit %r, expected 'Ruble'"
                     % (n, by[n]["money"]))
    for n, fields in FIXED.items():
        for f, v in fields.items():
            if by[n][f] != v:
                p.append("%s: %s %r, expected %r" % (n, f, by[n][f], v))
    alb = by["Albania"]
    if table.distinct_cities(alb) != ALBANIA_CITIES:
        p.append("Albania: cities %r" % table.distinct_cities(alb))
    return p


def check_2026(rows, by, edition):
    """Today's facts: the shared monetary units, the capitals the map
    checks, and every area from the square kilometres of its source."""
    p = []
    units = texts_per_unit(rows)
    for text, countries in SHARED_UNITS_2026.items():
        if sorted(units.get(text, [])) != countries:
            p.append("%r is the monetary unit of %s, expected of %s"
                     % (text, ", ".join(units.get(text, [])) or "none",
                        ", ".join(countries)))
    for text, countries in units.items():
        if len(countries) > 1 and text not in SHARED_UNITS_2026:
            p.append("%r is shared by %s" % (text, ", ".join(countries)))
    for n, capital in edition.capitals.items():
        if by[n]["capital"] != capital:
            p.append("%s: capital %r, the map places %r" % (
                n, by[n]["capital"], capital))
    for r in rows:
        km2 = source_km2(r["source"])
        if km2 is None:
            p.append("%s: the source names no area in km2" % r["name"])
        elif square_miles(km2) != r["area"]:
            p.append("%s: area %r, but %s km2 are %s square miles"
                     % (r["name"], r["area"], km2, square_miles(km2)))
    return p


def source_km2(source):
    """The area the source column gives ("area 28,748 km2"), as a number."""
    m = re.search(r"\barea ([0-9][0-9,]*(?:\.[0-9]+)?) km2", source)
    return float(m.group(1).replace(",", "")) if m else None


def square_miles(km2):
    """The area text of km2 square kilometres: whole square miles with
    thousands separated by commas, a tenth below ten."""
    mi = km2 / KM2_PER_SQ_MI
    return "%.1f" % mi if mi < 10 else "{:,}".format(int(round(mi)))


def true_of(own, text):
    """Whether a fact text is true of a country whose fact is own, as the
    fact questions judge it: the same text, or one naming only some of its
    parts ("Russian" is true of "Belarusian, Russian")."""
    parts = [t.strip() for t in own.split(",")]
    return all(t.strip() in parts for t in text.split(","))


def wrong_choices(rows, row, field):
    """The distinct texts a question on row's field can show as wrong."""
    return {o[field] for o in rows if not true_of(row[field], o[field])}


def panel_lines(text):
    """The lines the info panel writes text in: as many parts separated by
    ", " as fit PANEL_WIDTH on each line; a part wider than a line is a
    line of its own."""
    lines = []
    for part in text.split(", "):
        if lines and textwidth.width(lines[-1] + ", " + part) <= PANEL_WIDTH:
            lines[-1] += ", " + part
        else:
            lines.append(part)
    return lines


def fits_panel(text, most):
    lines = panel_lines(text)
    return len(lines) <= most and \
        all(textwidth.width(l) <= PANEL_WIDTH for l in lines)


def nation_word(text):
    low = text.lower()
    for w in NATION_WORDS:
        if w.lower() in low:
            return w
    return None


def texts_per_unit(rows):
    """{monetary unit text: [countries]} in load order."""
    out = {}
    for r in rows:
        out.setdefault(r["money"], []).append(r["name"])
    return out


def wrong_choice_counts(rows):
    """Fewest distinct wrong texts any question can draw from, per fact."""
    return {field: min(len(wrong_choices(rows, r, field)) for r in rows)
            for field in ("languages", "money")}


def decode_picture(data, name):
    """(width, height, image rows or None, stats, problems)"""
    p = []
    try:
        w, h, total = packed.parse_header(data)
    except packed.FormatError as e:
        return None, None, None, None, ["%s: %s" % (name, e)]
    if total > len(data) - 1:
        p.append("%s: header length %d leaves no zero byte in a file of %d"
                 % (name, total, len(data)))
    if any(data[total:]):
        p.append("%s: bytes after the packed data are not zero" % name)
    if len(data) % 16:
        p.append("%s: stored size %d is not a multiple of 16"
                 % (name, len(data)))
    if data[total - 1:total] == b"\0" and total > 10:
        # a last byte of zero codes would be four black pixels: the
        # encoder never ends that way, so the length must have grown
        p.append("%s: the packed data ends in a zero byte" % name)
    try:
        w, h, px, stats = packed.decode(data)
    except packed.FormatError as e:
        return None, None, None, None, p + ["%s: %s" % (name, e)]
    if stats["drawn"] > w * h:
        p.append("%s: draws %d pixels, more than %d x %d"
                 % (name, stats["drawn"], w, h))
    if any(v not in (0, 1, 2) for v in px.values()):
        p.append("%s: colour outside black, grey, green" % name)
    if stats["colour3"]:
        p.append("%s: run of colour 3" % name)
    img = [[px.get((c, r), -1) for c in range(w)] for r in range(h)]
    return w, h, img, stats, p


def check_vectors():
    """The decoder against known streams."""
    p = []
    if packed.parse_header(b"2103501439") != (210, 350, 1439):
        p.append("vector: header 2103501439")
    res = b"3503300013" + bytes([0xDF, 0xFD, 0xFF]) + b"\0"
    w, h, px, st = packed.decode(res)
    grey = [(c, r) for (c, r), v in px.items() if v == packed.GREY]
    want = {(c, 329) for c in range(350)} | {(c, 328) for c in range(160)}
    if set(grey) != want:
        p.append("vector: DF FD FF is not two runs of 255 light grey")
    return p


def load_picture_lakes(path):
    """{picture: {lake: spans}} as the facts build wrote them."""
    with open(path, encoding="ascii") as f:
        doc = json.load(f)
    out = {}
    for pic, lakes in doc["pictures"]:
        out[pic] = {name: [tuple(s) for s in spans] for name, spans in lakes}
    return out


def check_all(geo_dir=GEO_DIR, outlines=OUTLINES, picture_lakes=PICTURE_LAKES,
              edition=E1993):
    p = []
    try:
        rows = table.load_countries(edition.countries_tsv)
        table.load_cities(edition.cities_tsv)
    except table.TableError as e:
        return [str(e)]
    p += check_table(rows, edition)
    p += check_vectors()
    tsv = os.path.basename(edition.countries_tsv)
    by = {r["name"]: r for r in rows}
    # manifest
    try:
        with open(os.path.join(geo_dir, "manifest.txt")) as f:
            lines = [l.split() for l in f.read().splitlines()
                     if l.strip() and not l.startswith("#")]
        want = [["RCDATA", n, "FACTS%d.bin" % (k + 1)]
                for k, n in enumerate(edition.facts_names)] + \
            [["RCDATA", n, "zoom/%s.pic" % n] for n in edition.pictures]
        if lines != want:
            p.append("manifest.txt does not list the %d resources"
                     % len(want))
    except OSError as e:
        p.append("manifest.txt: %s" % e.strerror)
    try:
        pics = sorted(os.listdir(os.path.join(geo_dir, "zoom")))
        if pics != sorted(n + ".pic" for n in edition.pictures):
            p.append("zoom/ does not hold exactly the %d pictures"
                     % len(edition.pictures))
    except OSError as e:
        p.append("zoom/: %s" % e.strerror)
    # facts
    recs = []
    first = edition.facts1_count
    for res, want_c, want_w in (
            ("FACTS1", first, 0),
            ("FACTS2", len(edition.countries) - first, len(edition.waters))):
        try:
            with open(os.path.join(geo_dir, res + ".bin"), "rb") as f:
                data = f.read()
        except OSError as e:
            p.append("%s.bin: %s" % (res, e.strerror))
            continue
        try:
            rr, n = records.parse(data)
        except records.RecordError as e:
            p.append("%s: %s" % (res, e))
            continue
        if len(data) % 512 or any(data[n:]):
            p.append("%s: not zero padded to a multiple of 512" % res)
        if n > 0xFFFF:
            p.append("%s: count too large" % res)
        kinds = "".join(r["kind"] for r in rr)
        if kinds != "C" * want_c + "W" * want_w:
            p.append("%s: records %s, expected %d countries then %d waters"
                     % (res, kinds, want_c, want_w))
        if res == "FACTS1" and edition is E1993 and not \
                data[2:n].decode("latin-1").startswith(ANDORRA + "C"):
            p.append("FACTS1: Andorra's record differs from the program's "
                     "first record")
        recs += rr
    if len(recs) != len(edition.load_order):
        return p
    names = [r["name"] for r in recs]
    if names != edition.countries + edition.waters:
        p.append("records are not in load order")
        return p
    spans = None
    if outlines:
        try:
            spans = table.load_outlines(outlines, edition)
        except table.TableError as e:
            p.append(str(e))
    lakes = {}
    try:
        lakes = load_picture_lakes(picture_lakes)
        if sorted(lakes) != sorted(edition.pictures):
            p.append("%s does not list the %d pictures"
                     % (os.path.basename(picture_lakes),
                        len(edition.pictures)))
    except (OSError, ValueError, KeyError, TypeError) as e:
        p.append("%s: %s" % (os.path.basename(picture_lakes), e))
    for pic, names in REQUIRED_LAKES.items():
        pic += edition.suffix
        for name in names:
            if name not in lakes.get(pic, {}):
                p.append("%s shows no lake %s" % (pic, name))
    entries = merged = 0
    for r in recs:
        n = r["name"]
        for x1, y, x2 in r["spans"]:
            if not (1 <= x1 <= x2 <= 639 and 1 <= y <= 438):
                p.append("%s: span %d-%d on row %d off the map"
                         % (n, x1, x2, y))
                break
        if not r["spans"]:
            p.append("%s: no spans" % n)
        if spans is not None and r["spans"] != spans[n]:
            p.append("%s: spans differ from the map outlines" % n)
        if r["kind"] == "W":
            if r["colour"] != records.WATER_COLOUR:
                p.append("%s: colour %r" % (n, r["colour"]))
            continue
        row = by[n]
        if (r["languages"], r["money"], r["area"], r["picture"]) != \
                (row["languages"], row["money"], row["area"], row["picture"]):
            p.append("%s: record facts differ from %s" % (n, tsv))
        if r["extra"] != records.EXTRA or r["colour"] != \
                records.COUNTRY_COLOUR:
            p.append("%s: extra or colour field wrong" % n)
        if [c[0] for c in r["cities"]] != table.city_list(row):
            p.append("%s: cities differ from %s" % (n, tsv))
        entries += len(r["cities"])
        cities = records.merged_cities(r)
        merged += len(cities)
        p += check_cities(geo_dir, r, cities, lakes.get(r["picture"], {}))
    if merged < 150 or merged > 240:
        p.append("%d cities after merging" % merged)
    return p


def check_cities(geo_dir, rec, cities, lakes=None):
    p = []
    n = rec["name"]
    path = os.path.join(geo_dir, "zoom", rec["picture"] + ".pic")
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        return ["%s: picture %s: %s" % (n, rec["picture"], e.strerror)]
    w, h, img, stats, pp = decode_picture(data, rec["picture"])
    p += pp
    if img is None:
        return p
    fixed = table.FIXED_SIZES.get(n)
    if fixed and (w, h) != fixed:
        p.append("%s: picture is %dx%d, expected %dx%d" % ((n, w, h) + fixed))
    if not (PICTURE_W[0] <= w <= PICTURE_W[1]
            and PICTURE_H[0] <= h <= PICTURE_H[1]):
        p.append("%s: picture size %dx%d out of range" % (n, w, h))
    total = int(data[6:10])
    if total > table.MAX_PICTURE_BYTES:
        p.append("%s: picture of %d bytes, more than %d"
                 % (n, total, table.MAX_PICTURE_BYTES))
    for lake, spans in sorted((lakes or {}).items()):
        count = 0
        for x1, row, x2 in spans:
            if not (0 <= x1 < x2 <= w and 0 <= row < h):
                p.append("%s: lake %s's span %r leaves the picture"
                         % (rec["name"], lake, (x1, row, x2)))
                break
            if any(img[row][x] != packed.GREY for x in range(x1, x2)):
                p.append("%s: lake %s is not light grey on row %d"
                         % (rec["name"], lake, row))
                break
            count += x2 - x1
        if count < LAKE_MIN_PIXELS:
            p.append("%s: lake %s has %d pixels, fewer than %d"
                     % (n, lake, count, LAKE_MIN_PIXELS))
    p += check_labels(n, img, w, h, cities)
    return p


def check_labels(n, img, w, h, cities, sides=P.LETTERS):
    """The cities' marks and labels as the details view draws them: on
    green, inside the picture and clear of the frame, a pixel of white round
    every name, every dot plainly its own label's, and no outline running
    along a label. cities: (name, x, y, side, flags); sides: the letters a
    side may have (a language's labels: P.SIDES)."""
    p = []
    placed = []
    for name, x, y, side, flags in cities:
        if (P.side_of(side) or "?")[0] not in sides:
            p.append("%s: %s has side %r" % (n, name, side))
            continue
        size = P.measured(name)
        lb, mb = P.label_box(x, y, side, size), P.mark_box(x, y)
        placed.append((name, side, lb, mb))
        if not P.inside(mb, w, h):
            p.append("%s: %s's mark leaves the picture" % (n, name))
        if not P.label_fits(lb, w, h):
            if lb[2] > P.frame_limit(w) and P.inside(lb, w, h):
                p.append("%s: %s's label runs into the frame" % (n, name))
            else:
                p.append("%s: %s's label leaves the picture" % (n, name))
        if not P.is_green(img, x + 7, y + 9):
            p.append("%s: %s's dot centre (%d, %d) is not on green"
                     % (n, name, x + 7, y + 9))
        # a pixel of white between the name's ink and the frame
        left, top = P.text_left(x, side, size), P.text_top(y, side, size)
        room = P.grow(lb, -2)
        if any(not (room[0] <= left + cx <= room[2]
                    and room[1] <= top + cy <= room[3])
               for cx, cy in textwidth.render(name)):
            p.append("%s: the name %s touches its box" % (n, name))
        # Andorra's capital stands where the program's own first record
        # puts it
        if n != "Andorra" and P.ink_near(img, lb, mb):
            x0, y0 = P.ink_near(img, lb, mb)[0]
            p.append("%s: an outline runs along the label of %s at (%d, %d)"
                     % (n, name, x0, y0))
    for i, (name, side, lb, mb) in enumerate(placed):
        for other, oside, ob, om in placed[i + 1:]:
            if P.gap(lb, ob) < 1:
                p.append("%s: the labels of %s and %s touch"
                         % (n, name, other))
            if P.overlaps(mb, om):
                p.append("%s: the marks of %s and %s overlap"
                         % (n, name, other))
            for label, lside, mark, a, b in ((lb, side, om, name, other),
                                             (ob, oside, mb, other, name)):
                if not P.foreign_gap_ok(label, mark, lside):
                    p.append("%s: the mark of %s stands by the label of %s"
                             % (n, b, a))
    return p


def report(edition):
    """Problems of one edition, or its summary printed; True when it
    passes."""
    problems = check_all(*paths(edition), edition=edition)
    tag = "check-facts %s: " % edition.name
    for q in problems:
        print(tag + q)
    if problems:
        print(tag + "%d problems" % len(problems))
        return False
    rows = table.load_countries(edition.countries_tsv)
    units = texts_per_unit(rows)
    print(tag + "%d texts of monetary units:" % len(units))
    for text, names in sorted(units.items(),
                              key=lambda kv: (-len(kv[1]), kv[0])):
        print("  %-29s %2d  %s" % (text, len(names), ", ".join(names)))
    print(tag + "lakes cut out of the pictures (light-grey pixels):")
    for pic, lakes in sorted(load_picture_lakes(paths(edition)[2]).items()):
        if lakes:
            named = ["%s %d" % (n, sum(x2 - x1 for x1, _, x2 in sp))
                     for n, sp in sorted(lakes.items())
                     if not n.startswith("lake at")]
            print("  %-20s %2d lakes%s" % (pic, len(lakes), ": " +
                                           ", ".join(named) if named else ""))
    counts = wrong_choice_counts(rows)
    for field, label in (("languages", "languages"),
                         ("money", "monetary units")):
        print(tag + "%d different %s; every question can draw at least %d "
              "other texts (5 needed)"
              % (len({r[field] for r in rows}), label, counts[field]))
    print(tag + "%s is consistent" % edition.geo_dir)
    return True


def main(argv=None):
    chosen = editions.from_arguments(sys.argv[1:] if argv is None else argv,
                                     "check-facts")
    if chosen is None:
        return 2
    ok = [report(ed) for ed in chosen]
    return 0 if all(ok) else 1


if __name__ == "__main__":
    sys.exit(main())
