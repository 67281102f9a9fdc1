"""The two editions of the map and its facts, built by the same generators
from the same sources:

- "1993", the program's own: the 42 countries of that year, Yugoslavia
  among them, and its facts;
- "2026", today's Europe (facts as of 1 January 2026): Yugoslavia's land
  as Serbia, Montenegro and Kosovo, today's names ("Czechia", "North
  Macedonia") and today's facts.

Both draw the same 15 seas from the same seeds and cuts, the Crimea in
Ukraine and the six small states as stamps.  An edition says which
countries it has and in which order the program loads them, which source
features make each of them, which places must fall in which country, which
countries border each other, which lakes no longer hold water, and where
its files go.  The 1993 edition writes the files it always wrote, under
the names the program has always used; the 2026 edition writes beside them.
"""

import os

from area_names import COUNTRIES, WATERS

HERE = os.path.dirname(os.path.abspath(__file__))

# The 1993 countries that 2026 knows by another name, and Yugoslavia's
# successors; every other country keeps its name.
RENAMED_2026 = {"Czech Republic": "Czechia", "Macedonia": "North Macedonia"}
SPLIT_2026 = {"Yugoslavia": ["Serbia", "Montenegro", "Kosovo"]}

# Load order of 2026: the 1993 order with the new names in their old
# places and Kosovo, Montenegro and Serbia where the alphabet puts them
# among their neighbours in that order.
COUNTRIES_2026 = [
    "Andorra", "Albania", "Austria", "Belarus", "Belgium",
    "Bosnia & Herzegovina", "Bulgaria", "Croatia", "Czechia", "Denmark",
    "Estonia", "Finland", "France", "Germany", "Greece", "Hungary",
    "Iceland", "Ireland", "Italy", "Kosovo", "Latvia", "Liechtenstein",
    "Lithuania", "Luxembourg", "North Macedonia", "Malta", "Moldova",
    "Monaco", "Montenegro", "Norway", "Poland", "Portugal", "Romania",
    "Netherlands", "Russia", "San Marino", "Serbia", "Slovakia", "Slovenia",
    "Spain", "Sweden", "Switzerland", "Ukraine", "United Kingdom",
]

# Land borders between the countries of 2026, each once, from the
# countries' own descriptions of their borders; the map shows each of them
# and no other (Monaco touches France only, Denmark and Sweden meet at sea).
BORDERS_2026 = """
Andorra: France, Spain
Albania: Greece, Kosovo, Montenegro, North Macedonia
Austria: Czechia, Germany, Hungary, Italy, Liechtenstein, Slovakia,
  Slovenia, Switzerland
Belarus: Latvia, Lithuania, Poland, Russia, Ukraine
Belgium: France, Germany, Luxembourg, Netherlands
Bosnia & Herzegovina: Croatia, Montenegro, Serbia
Bulgaria: Greece, North Macedonia, Romania, Serbia
Croatia: Hungary, Montenegro, Serbia, Slovenia
Czechia: Germany, Poland, Slovakia
Denmark: Germany
Estonia: Latvia, Russia
Finland: Norway, Russia, Sweden
France: Germany, Italy, Luxembourg, Monaco, Spain, Switzerland
Germany: Luxembourg, Netherlands, Poland, Switzerland
Greece: North Macedonia
Hungary: Romania, Serbia, Slovakia, Slovenia, Ukraine
Ireland: United Kingdom
Italy: San Marino, Slovenia, Switzerland
Kosovo: Montenegro, North Macedonia, Serbia
Latvia: Lithuania, Russia
Liechtenstein: Switzerland
Lithuania: Poland, Russia
North Macedonia: Serbia
Moldova: Romania, Ukraine
Montenegro: Serbia
Norway: Russia, Sweden
Poland: Russia, Slovakia, Ukraine
Portugal: Spain
Romania: Serbia, Ukraine
Russia: Ukraine
Slovakia: Ukraine
"""


def parse_borders(text):
    """{frozenset of two countries} from lines "A: B, C" (a line that
    starts with blanks carries on the one before)."""
    lines = []
    for line in text.strip("\n").split("\n"):
        if line[:1].isspace() and lines:
            lines[-1] += " " + line.strip()
        elif line.strip():
            lines.append(line.strip())
    pairs = set()
    for line in lines:
        country, _, others = line.partition(":")
        for other in others.split(","):
            pairs.add(frozenset((country.strip(), other.strip())))
    return pairs


def _to_1993(name):
    for old, new in RENAMED_2026.items():
        if name == new:
            return old
    for old, parts in SPLIT_2026.items():
        if name in parts:
            return old
    return name


# 1993's borders follow from today's: Yugoslavia's successors are one
# country again, and the borders between them are gone.
BORDERS_1993 = {frozenset(_to_1993(c) for c in pair)
                for pair in parse_borders(BORDERS_2026)}
BORDERS_1993 = {p for p in BORDERS_1993 if len(p) == 2}

# Source features of each country on the map: Natural Earth's admin-0
# countries of world-atlas.  Natural Earth draws the Crimea inside Russia;
# the map gives it to Ukraine in both editions (sources.CRIMEA_BOX).
MAP_SOURCES_1993 = {c: [c] for c in COUNTRIES}
MAP_SOURCES_1993.update({
    "Bosnia & Herzegovina": ["Bosnia and Herz."],
    "Czech Republic": ["Czechia"],
    "Denmark": ["Denmark", "Faeroe Is."],
    "Finland": ["Finland", "\u00c5land"],
    "Italy": ["Italy", "Vatican"],
    "United Kingdom": ["United Kingdom", "Guernsey", "Jersey", "Isle of Man"],
    "Yugoslavia": ["Serbia", "Montenegro", "Kosovo"],
})

# The features of each zoom picture: a country alone, without far-off
# islands (the Faroe Islands stay out of Denmark's picture).
ZOOM_PARTS_1993 = dict(MAP_SOURCES_1993, Denmark=["Denmark"])


def _today(sources_1993):
    """The 1993 table of sources with 2026's countries: a renamed country
    keeps its features, Yugoslavia's successors take their own."""
    out = {}
    for country in COUNTRIES_2026:
        old = _to_1993(country)
        out[country] = [country] if old in SPLIT_2026 \
            else list(sources_1993[old])
    return out


# Places (name, lon, lat) that must fall in a given country of the map.
PLACES_1993 = [
    ("Murmansk", 33.08, 68.97, "Russia"),
    ("Simferopol", 34.10, 44.95, "Ukraine"),
    ("Pristina", 21.17, 42.67, "Yugoslavia"),
    ("Podgorica", 19.26, 42.44, "Yugoslavia"),
    ("Mariehamn", 19.94, 60.10, "Finland"),
]
# In 2026 every capital lies in its own country: GeoNames' positions of the
# facts' capitals, which the facts check holds against its table (the small
# states' stamps sit on their centroids, so their capitals are left to the
# stamps' own rule).  So do Murmansk, the Crimea's Simferopol and Aaland's
# Mariehamn.
CAPITALS_2026 = [
    ("Tirana", 19.82, 41.33, "Albania"),
    ("Vienna", 16.37, 48.21, "Austria"),
    ("Minsk", 27.57, 53.90, "Belarus"),
    ("Brussels", 4.35, 50.85, "Belgium"),
    ("Sarajevo", 18.36, 43.85, "Bosnia & Herzegovina"),
    ("Sofia", 23.32, 42.70, "Bulgaria"),
    ("Zagreb", 15.98, 45.81, "Croatia"),
    ("Prague", 14.42, 50.09, "Czechia"),
    ("Copenhagen", 12.57, 55.68, "Denmark"),
    ("Tallinn", 24.75, 59.44, "Estonia"),
    ("Helsinki", 24.94, 60.17, "Finland"),
    ("Paris", 2.35, 48.85, "France"),
    ("Berlin", 13.41, 52.52, "Germany"),
    ("Athens", 23.73, 37.98, "Greece"),
    ("Budapest", 19.04, 47.50, "Hungary"),
    ("Reykjavik", -21.90, 64.14, "Iceland"),
    ("Dublin", -6.25, 53.33, "Ireland"),
    ("Rome", 12.51, 41.89, "Italy"),
    ("Pristina", 21.17, 42.67, "Kosovo"),
    ("Riga", 24.11, 56.95, "Latvia"),
    ("Vilnius", 25.28, 54.69, "Lithuania"),
    ("Luxembourg", 6.13, 49.61, "Luxembourg"),
    ("Skopje", 21.43, 42.00, "North Macedonia"),
    ("Chisinau", 28.86, 47.01, "Moldova"),
    ("Podgorica", 19.26, 42.44, "Montenegro"),
    ("Oslo", 10.75, 59.91, "Norway"),
    ("Warsaw", 21.01, 52.23, "Poland"),
    ("Lisbon", -9.13, 38.72, "Portugal"),
    ("Bucharest", 26.11, 44.43, "Romania"),
    ("Amsterdam", 4.89, 52.37, "Netherlands"),
    ("Moscow", 37.62, 55.75, "Russia"),
    ("Belgrade", 20.47, 44.80, "Serbia"),
    ("Bratislava", 17.11, 48.15, "Slovakia"),
    ("Ljubljana", 14.51, 46.05, "Slovenia"),
    ("Madrid", -3.70, 40.42, "Spain"),
    ("Stockholm", 18.07, 59.33, "Sweden"),
    ("Bern", 7.45, 46.95, "Switzerland"),
    ("Kyiv", 30.52, 50.45, "Ukraine"),
    ("London", -0.13, 51.51, "United Kingdom"),
]
PLACES_2026 = [
    ("Murmansk", 33.08, 68.97, "Russia"),
    ("Simferopol", 34.10, 44.95, "Ukraine"),
    ("Mariehamn", 19.94, 60.10, "Finland"),
] + CAPITALS_2026

# Lakes of lakes.NAMED that held water in 1993 and no longer do, each by
# points of the polygons the source draws it in: the Kakhovka Reservoir
# ran dry when its dam was destroyed in June 2023.
DRAINED_2026 = {"Kakhovka Reservoir": [(34.00, 47.38), (33.65, 46.93)]}


# Parts of a country (country, source feature, lon/lat box or None) that
# the map draws with all their pixels and the coast round them: Mariehamn's
# island would otherwise keep one pixel, and Croatia's coast south of
# Dubrovnik, narrower than a pixel, would lose its border with Montenegro.
WHOLE_1993 = [("Finland", "\u00c5land", None)]
WHOLE_2026 = WHOLE_1993 + [("Croatia", "Croatia", (18.2, 42.35, 18.6, 42.7))]


# The zoom pictures, by their resource names.  1993's are the program's
# own; 2026's carry the edition after them, and Yugoslavia's successors
# have their own.
PICTURES_1993 = [
    "BITMAP_ALBANIA", "BITMAP_ANDORRA", "BITMAP_AUSTRIA", "BITMAP_BELARUS",
    "BITMAP_BELGIUM", "BITMAP_BOSNIA", "BITMAP_BULGARIA", "BITMAP_CROATIA",
    "BITMAP_CZECH", "BITMAP_DENMARK", "BITMAP_ESTONIA", "BITMAP_FINLND",
    "BITMAP_FRANCE", "BITMAP_GERMANY", "BITMAP_GREECE", "BITMAP_HUNGRY",
    "BITMAP_ICELAND", "BITMAP_IRELAND", "BITMAP_ITALY", "BITMAP_LATVIA",
    "BITMAP_LIECHTEN", "BITMAP_LITHUANA", "BITMAP_LUXEMB", "BITMAP_MACEDON",
    "BITMAP_MALTA", "BITMAP_MOLDOVA", "BITMAP_MONACO", "BITMAP_NEDERLAN",
    "BITMAP_NORWAY", "BITMAP_POLAND", "BITMAP_PORTUGAL", "BITMAP_ROMANIA",
    "BITMAP_RUSSIA", "BITMAP_SANMAR", "BITMAP_SLOVAKIA", "BITMAP_SLOVNIA",
    "BITMAP_SPAIN", "BITMAP_SWEDEN", "BITMAP_SWITZL", "BITMAP_UK",
    "BITMAP_UKRAIN", "BITMAP_YUGOSLAV",
]
PICTURES_2026 = sorted(
    [p + "_2026" for p in PICTURES_1993 if p != "BITMAP_YUGOSLAV"]
    + ["BITMAP_KOSOVO_2026", "BITMAP_MONTENEG_2026", "BITMAP_SERBIA_2026"])


class Edition:
    def __init__(self, name, countries, map_sources, zoom_parts, places,
                 capitals, borders, drained, whole_parts, pictures, suffix,
                 facts1_count):
        self.name = name
        self.countries = list(countries)
        self.waters = list(WATERS)
        self.load_order = [(n, "C") for n in self.countries] + \
            [(n, "W") for n in self.waters]
        self.index = {n: i for i, (n, _) in enumerate(self.load_order)}
        self.map_sources = map_sources
        self.zoom_parts = zoom_parts
        self.places = places
        self.capitals = capitals
        self.borders = borders
        self.drained = drained
        self.whole_parts = whole_parts
        self.pictures = pictures
        self.facts1_count = facts1_count
        # files: out/outlines<suffix>.json, resources/map<dir>, ...
        self.suffix = suffix
        folder = suffix.lstrip("_")
        self.map_dir = os.path.join("resources", "map" + folder)
        self.geo_dir = os.path.join("resources", "geo" + folder)
        self.outlines = os.path.join("tools", "generate", "geodata", "out",
                                     "outlines%s.json" % suffix)
        self.lakes = os.path.join("tools", "generate", "geodata", "out",
                                  "lakes%s.json" % suffix)
        self.picture_lakes = os.path.join("tools", "generate", "geodata", "out",
                                          "picture_lakes%s.json" % suffix)
        self.city_places = os.path.join("tools", "generate", "geodata", "out",
                                        "city_places%s.json" % suffix)
        self.countries_tsv = os.path.join(HERE, "facts",
                                          "countries%s.tsv" % suffix)
        self.cities_tsv = os.path.join(HERE, "facts", "cities%s.tsv" % suffix)
        # resource names: the program's own for 1993, "_2026" after them
        # Its resources carry the same suffix as its files.
        self.background = "BITMAP_BACKGROUND" + suffix
        self.facts_names = ("FACTS1" + suffix, "FACTS2" + suffix)

    def __repr__(self):
        return "Edition(%s)" % self.name


E1993 = Edition(
    "1993", countries=COUNTRIES, map_sources=MAP_SOURCES_1993,
    zoom_parts=ZOOM_PARTS_1993, places=PLACES_1993, capitals={},
    borders=BORDERS_1993, drained={}, whole_parts=WHOLE_1993,
    pictures=PICTURES_1993, suffix="", facts1_count=33)
E2026 = Edition(
    "2026", countries=COUNTRIES_2026, map_sources=_today(MAP_SOURCES_1993),
    zoom_parts=_today(ZOOM_PARTS_1993), places=PLACES_2026,
    capitals={c: name for name, _, _, c in CAPITALS_2026},
    borders=parse_borders(BORDERS_2026), drained=DRAINED_2026,
    whole_parts=WHOLE_2026, pictures=PICTURES_2026, suffix="_2026",
    facts1_count=35)
EDITIONS = {"1993": E1993, "2026": E2026}


def edition(name):
    """The edition of that name; KeyError names the known ones."""
    try:
        return EDITIONS[name]
    except KeyError:
        raise KeyError("no edition %r (known: %s)"
                       % (name, ", ".join(sorted(EDITIONS))))


def from_arguments(names, tool):
    """The editions a tool's arguments name, every edition for none; None,
    with the reason on stderr, for a name that is no edition."""
    import sys
    try:
        return [edition(n) for n in names or sorted(EDITIONS)]
    except KeyError as e:
        print("%s: %s" % (tool, e.args[0]), file=sys.stderr)
        return None
