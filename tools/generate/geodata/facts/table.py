"""The reviewed facts tables of an edition: countries.tsv and cities.tsv
for 1993, countries_2026.tsv and cities_2026.tsv for 2026."""

import json
import os

from editions import E1993

HERE = os.path.dirname(os.path.abspath(__file__))
GEODATA = os.path.dirname(HERE)
REPO = os.path.dirname(os.path.dirname(os.path.dirname(GEODATA)))
COUNTRIES_TSV = E1993.countries_tsv
CITIES_TSV = E1993.cities_tsv
OUTLINES = os.path.join(REPO, E1993.outlines)
PICTURES = E1993.pictures


def outlines(edition):
    """The map outlines of an edition (the map generator's output)."""
    return os.path.join(REPO, edition.outlines)
# Picture sizes that are part of the program's data conventions.
FIXED_SIZES = {
    "Albania": (210, 350), "Andorra": (350, 330), "Iceland": (366, 310),
    "Monaco": (270, 300), "United Kingdom": (180, 380),
}

# A picture's total length L, header included, is at most this.
MAX_PICTURE_BYTES = 3300

LIMITS = {"name": 20, "languages": 30, "money": 28, "city": 49}

COLUMNS = ["name", "picture", "languages", "money", "area", "capital",
           "largest", "others", "source"]


class TableError(Exception):
    pass


def _rows(path, ncols):
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
    except OSError as e:
        raise TableError("cannot read %s: %s" % (path, e.strerror))
    rows = []
    header = None
    for no, line in enumerate(lines, 1):
        if not line.strip() or line.startswith("#"):
            continue
        cells = line.split("\t")
        if header is None:
            header = cells
            if len(cells) != ncols:
                raise TableError("%s: the header has %d columns, not %d"
                                 % (os.path.basename(path), len(cells), ncols))
            continue
        if len(cells) != ncols:
            raise TableError("%s line %d: %d columns, expected %d"
                             % (os.path.basename(path), no, len(cells), ncols))
        rows.append((no, cells))
    return rows


def load_outlines(path=OUTLINES, edition=E1993):
    try:
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
    except OSError as e:
        raise TableError("cannot read the map outlines %s: %s (make map "
                         "writes them)" % (os.path.basename(path), e.strerror))
    except ValueError as e:
        raise TableError("%s is not valid JSON: %s" % (path, e))
    try:
        areas = doc["areas"]
        names = [a["name"] for a in areas]
        kinds = [a["kind"] for a in areas]
        spans = {a["name"]: [tuple(s) for s in a["spans"]] for a in areas}
    except (KeyError, TypeError):
        raise TableError("%s lacks areas with name, kind and spans" % path)
    if names != edition.countries + edition.waters:
        raise TableError("outlines list %s..., not the load order of %s"
                         % (", ".join(names[:5]), edition.name))
    if kinds != ["C"] * len(edition.countries) + ["W"] * len(edition.waters):
        raise TableError("outlines mark countries and waters wrongly")
    for n, ss in spans.items():
        for s in ss:
            if len(s) != 3 or not all(isinstance(v, int) for v in s):
                raise TableError("outline of %s has a bad span %r" % (n, s))
    return spans


def load_countries(path=COUNTRIES_TSV):
    out = []
    for no, cells in _rows(path, len(COLUMNS)):
        row = dict(zip(COLUMNS, cells))
        row["largest"] = row["capital"] if row["largest"] == "=" \
            else row["largest"]
        row["others"] = [c for c in row["others"].split(";") if c]
        row["line"] = no
        out.append(row)
    return out


def load_cities(path=CITIES_TSV):
    """{(country, shown name): (GeoNames name, [country codes])}"""
    out = {}
    for no, (country, shown, geo, codes) in _rows(path, 4):
        key = (country, shown)
        if key in out:
            raise TableError("cities.tsv line %d: %s of %s is listed twice"
                             % (no, shown, country))
        out[key] = (shown if geo == "=" else geo, codes.split(","))
    return out


def city_list(row):
    """The city entries of a country's record: capital, largest city (the
    capital again when it is the largest), other cities."""
    return [row["capital"], row["largest"]] + row["others"]


def distinct_cities(row):
    names = city_list(row)
    if names[1] == names[0]:
        del names[1]
    return names
