"""The city labels of every language: each language's names of the cities
(the "city" entries of po/<code>.po, the English name where a catalogue has
none yet) placed in every zoom picture by the same placement and checks as
the English names, and where that differs from the facts records, written
to resources/labels/labels.txt (labels_2026.txt for 2026).

    /usr/bin/python3 -m facts.labels [--check] [EDITION...]
                                                      (from tools/generate/geodata)

A language keeps a picture's placement from the records wherever its names
pass the checks there. Where they do not, the picture's cities are placed
anew for it from their projected places (out/city_places.json), each kept
where the record has it unless the labels need it elsewhere, and the cities
that moved or changed side get a line. Where the records' two sides of a
dot leave no room for them, a language's labels may also stand above or
below their dots (the English ones never need to). A picture that has no
room for a language's names even so (no placement within reach of the
cities' places passes the checks) is named with the language and the
cities that find none; the run writes every other placement and fails.
--check writes nothing; it
fails where a committed file is not what a run writes, where a picture has
no room for a language's names, and where a label of any language as the
files place it fails a check.

Reads the committed pictures, records and lakes, so it needs neither the
npm sources nor a build: run it after a catalogue's city names change.
"""

import json
import os
import sys

import editions
from facts import check, records, textwidth
from facts import placement as P

GEODATA = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REPO = os.path.dirname(os.path.dirname(os.path.dirname(GEODATA)))
sys.path.insert(0, os.path.join(REPO, "tools", "generate", "po"))
import catalogue  # noqa: E402

LABELS_DIR = os.path.join(REPO, "resources", "labels")
HEADER = (
    "# City labels placed for a language otherwise than the facts records "
    "place them, one line a\n"
    "# label, fields separated by one tab: language code, picture, English "
    "city name, x, y (the\n"
    "# city's dot in picture coordinates) and the label's side: l or r, or "
    "a or b (above or below\n"
    "# the dot), shifted along where a signed number follows. See "
    "docs/translating.md.\n"
    "# Written by tools/generate/geodata (make labels) from the catalogues' city "
    "names: do not edit.\n")


class LabelError(Exception):
    pass


class NoRoom(LabelError):
    """A picture with no room for some of a language's names: cities, the
    names that find none."""

    def __init__(self, picture, cities):
        self.cities = cities
        if len(cities) == 1:
            what = "the label of %s within %d pixels of its place" % (
                cities[0], P.MAX_MOVE)
        else:
            what = "the labels of %s and %s together within %d pixels of " \
                "their places" % (", ".join(cities[:-1]), cities[-1],
                                  P.MAX_MOVE)
        LabelError.__init__(self, "%s (%s): no room for %s" % (
            picture.name, picture.picture, what))


def labels_path(edition):
    return os.path.join(LABELS_DIR, "labels%s.txt" % edition.suffix)


def city_names(codes=None):
    """[(code, {English name: the catalogue's name})] in po/LINGUAS order."""
    out = []
    for code in codes or catalogue.linguas():
        path = os.path.join(catalogue.PO_DIR, code + ".po")
        try:
            out.append((code, catalogue.translations(path, "city")))
        except (OSError, catalogue.CatalogueError) as e:
            raise LabelError("po/%s.po: %s" % (code, e))
    return out


def load_places(path):
    """{picture: {city: (x, y)}}: the projected dot centres the build wrote."""
    try:
        with open(path, encoding="ascii") as f:
            doc = json.load(f)
        return {pic: {c: (x, y) for c, x, y in cities}
                for pic, cities in doc["pictures"]}
    except (OSError, ValueError, KeyError, TypeError) as e:
        raise LabelError("%s: %s (run make facts)"
                         % (os.path.relpath(path, REPO), e))


class Picture:
    """One country's zoom picture with its lakes and its cities as the
    record places them: (name, x, y, letter, flags)."""

    def __init__(self, rec, geo_dir, lakes):
        self.name, self.picture = rec["name"], rec["picture"]
        self.cities = records.merged_cities(rec)
        path = os.path.join(geo_dir, "zoom", self.picture + ".pic")
        with open(path, "rb") as f:
            self.w, self.h, self.img, _, problems = check.decode_picture(
                f.read(), self.picture)
        if self.img is None:
            raise LabelError("; ".join(problems))
        self.lakes = [[False] * self.w for _ in range(self.h)]
        for spans in lakes.get(self.picture, {}).values():
            for x1, row, x2 in spans:
                for x in range(x1, x2):
                    self.lakes[row][x] = True

    def problems(self, cities):
        """What the label checks say of the cities (name shown, x, y,
        side, flags) in this picture, as a language's labels."""
        return check.check_labels(self.name, self.img, self.w, self.h,
                                  cities, P.SIDES)

    def shown(self, names, spots=None):
        """The cities with the language's names, at the given spots (x, y,
        letter) or the record's."""
        spots = spots or [c[1:4] for c in self.cities]
        return [(names.get(c[0], c[0]),) + tuple(s) + (c[4],)
                for c, s in zip(self.cities, spots)]

    def place(self, names, places):
        """The spots of the cities with the language's names: the record's
        where they pass the checks, else placed anew in the picture on the
        records' sides of the dots; where those leave no room, with labels
        above and below the dots too. Raises NoRoom where no placement
        passes, LabelError where one fails the checks."""
        cities = self.shown(names)
        record = [c[1:4] for c in self.cities]
        if not self.problems(cities):
            return record
        pts = []
        for c, (text, *_) in zip(self.cities, cities):
            if c[0] not in places:
                raise LabelError("%s: %s has no projected place (run make "
                                 "facts)" % (self.picture, c[0]))
            x, y = places[c[0]]
            # the middle of the pixel whose centre the dot is projected to
            pts.append((text, P.measured(text), x + 0.5, y - 0.5))
        for letters in (P.LETTERS, P.SIDES):
            try:
                spots = P.place(self.img, pts, self.lakes, keep=record,
                                letters=letters)
                break
            except P.PlacementError:
                continue
        else:
            raise NoRoom(self, [pts[i][0] for i in P.crowded(
                self.img, pts, self.lakes, record, P.SIDES)])
        spots = [s[:3] for s in spots]
        problems = self.problems(self.shown(names, spots))
        if problems:
            raise LabelError("; ".join(problems))
        return spots


def edition_pictures(edition, geo_dir=None):
    geo_dir = geo_dir or os.path.join(REPO, edition.geo_dir)
    lakes = check.load_picture_lakes(os.path.join(REPO, edition.picture_lakes))
    out = []
    for part in ("FACTS1", "FACTS2"):
        with open(os.path.join(geo_dir, part + ".bin"), "rb") as f:
            recs, _ = records.parse(f.read())
        out += [Picture(r, geo_dir, lakes) for r in recs if r["kind"] == "C"]
    return out


def lines_of(pictures, places, languages):
    """(the label lines of every language, problems, the (code, picture)
    of each picture that has no room for a language's names): a line for
    each city a language places otherwise than its record."""
    lines, problems, crowded = [], [], set()
    for code, names in languages:
        for pic in pictures:
            if not any(c[0] in names for c in pic.cities):
                continue
            try:
                spots = pic.place(names, places.get(pic.picture, {}))
            except NoRoom as e:
                problems.append("%s: %s; give the shorter form the "
                                "language's atlases use in po/%s.po"
                                % (code, e, code))
                crowded.add((code, pic.picture))
                continue
            except LabelError as e:
                problems.append("%s: %s" % (code, e))
                crowded.add((code, pic.picture))
                continue
            for c, (x, y, side) in zip(pic.cities, spots):
                if (x, y, side) != c[1:4]:
                    lines.append("\t".join([code, pic.picture, c[0], str(x),
                                            str(y), side]))
    return lines, problems, crowded


def text_of(lines):
    return HEADER + "".join(line + "\n" for line in lines)


def read_lines(path):
    """{(code, picture, city): (x, y, side)} of a labels file."""
    out = {}
    for number, fields in catalogue.tab_separated(path):
        if len(fields) != 6 or P.side_of(fields[5]) is None or \
                not fields[3].isdigit() or not fields[4].isdigit():
            raise LabelError("%s:%d: not a label line" % (path, number))
        out[tuple(fields[:3])] = (int(fields[3]), int(fields[4]), fields[5])
    return out


def check_file(path, pictures, places, languages, skip=()):
    """The labels of every language as a committed file places them: each
    line names a city of the edition, and every picture passes the label
    checks in every language, each dot within reach of its projected
    place; skip: the (code, picture) already named as having no room.
    Returns the problems."""
    try:
        placed = read_lines(path)
    except (OSError, LabelError) as e:
        return [str(e)]
    p = []
    known = {(pic.picture, c[0]) for pic in pictures for c in pic.cities}
    codes = {code for code, _ in languages}
    for code, picture, city in placed:
        if code not in codes or (picture, city) not in known:
            p.append("%s: a line for %s %s %s, which the edition does not "
                     "have" % (os.path.basename(path), code, picture, city))
    for code, names in languages:
        for pic in pictures:
            if (code, pic.picture) in skip:
                continue
            spots = [placed.get((code, pic.picture, c[0]), c[1:4])
                     for c in pic.cities]
            p += ["%s: %s" % (code, q)
                  for q in pic.problems(pic.shown(names, spots))]
            for c, (x, y, _) in zip(pic.cities, spots):
                at = places.get(pic.picture, {}).get(c[0])
                if at and (x + 7 - at[0]) ** 2 + (y + 9 - at[1]) ** 2 > \
                        P.MAX_MOVE ** 2:
                    p.append("%s: %s: %s stands more than %d pixels from "
                             "its place" % (code, pic.name, c[0], P.MAX_MOVE))
    return p


def run(edition, languages, write=True):
    """Places every language's labels of one edition, and writes them or
    (write False) checks the committed file. Returns the problems."""
    pictures = edition_pictures(edition)
    places = load_places(os.path.join(REPO, edition.city_places))
    lines, problems, crowded = lines_of(pictures, places, languages)
    path = labels_path(edition)
    text = text_of(lines)
    if write:
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    try:
        with open(path, encoding="utf-8") as f:
            fresh = f.read() == text
    except OSError:
        fresh = False
    if not fresh:
        problems.append("%s is not what the catalogues' names make: run "
                        "make labels" % os.path.relpath(path, REPO))
    return problems + check_file(path, pictures, places, languages, crowded)


def main(argv=None):
    argv = sys.argv[1:] if argv is None else argv
    write = "--check" not in argv
    chosen = editions.from_arguments([a for a in argv if a != "--check"],
                                     "labels")
    if chosen is None:
        return 2
    try:
        languages = city_names()
        problems = []
        for edition in chosen:
            problems += ["%s: %s" % (edition.name, p)
                         for p in run(edition, languages, write)]
    except (LabelError, OSError, textwidth.FontError) as e:
        print("labels: %s" % e, file=sys.stderr)
        return 1
    for p in problems:
        print("labels: %s" % p, file=sys.stderr)
    if write:
        for edition in chosen:
            with open(labels_path(edition), encoding="utf-8") as f:
                n = sum(1 for line in f if line.strip() and line[0] != "#")
            print("labels: wrote %s: %d lines" % (
                os.path.relpath(labels_path(edition), REPO), n))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
