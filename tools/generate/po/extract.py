"""The entries of the template that come from the program's data rather than its sources: the
names of the facts records of both editions and the help text. Writes two template fragments
that xgettext then reads beside the C++ sources (scripts/update-po):

    extract.py facts OUT.pot    the names of resources/geo*/FACTS*.bin
    extract.py help OUT.pot     the help text of resources/help/Tarnwick.hlp

The facts records are read by their own grammar (tools/generate/geodata/facts/records.py writes them);
the help text by the rules of docs/help-format.md, one entry for each topic title, heading,
bullet item and paragraph, with its links written as in the file. Preformatted lines are
settings-file lines, typed as they stand, and are not translated.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "geodata"))

from catalogue import quote  # noqa: E402
from facts import records  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
EDITIONS = [("resources/geo", "1993"), ("resources/geo2026", "2026")]

# The English prompts each form fills, as the sources write them.
LOCATE_COUNTRY = "Locate the country of %s"
LOCATE_CAPITAL = "Locate the capital of %s"
LANGUAGES_IN = "Which language(s) is spoken in %s"
MONEY_IN = "What Monetary Unit is used in %s"
LOCATE_WATER = "Locate the %s"


def read_facts(path):
    """The country and water records of one resource, in load order: each country's name,
    languages, money and the names of the cities the program keeps."""
    with open(path, "rb") as f:
        recs, _ = records.parse(f.read())

    # The records are Windows-1252; records.parse reads them byte for byte.
    def text(s):
        return s.encode("latin-1").decode("cp1252")

    countries = [{"name": text(r["name"]), "languages": text(r["languages"]),
                  "money": text(r["money"]),
                  "cities": [text(c[0]) for c in records.merged_cities(r)]}
                 for r in recs if r["kind"] == "C"]
    waters = [text(r["name"]) for r in recs if r["kind"] == "W"]
    return countries, waters


def items(text):
    """The items of a fact list ("Catalan, French, Spanish")."""
    return [part.strip() for part in text.split(",") if part.strip()]


class Pot:
    def __init__(self):
        self.entries = []
        self.index = {}

    def add(self, context, msgid, comment, where):
        key = (context, msgid)
        if key in self.index:
            entry = self.index[key]
            if where not in entry["where"]:
                entry["where"].append(where)
            return
        entry = {"context": context, "msgid": msgid, "comment": comment, "where": [where]}
        self.index[key] = entry
        self.entries.append(entry)

    def write(self, path):
        out = []
        for e in self.entries:
            for line in e["comment"].split("\n"):
                out.append("#. " + line)
            out.append("#: " + " ".join(e["where"]))
            if "%" in e["msgid"]:
                out.append("#, no-c-format")
            out.append("msgctxt " + quote(e["context"]))
            out.append("msgid " + quote(e["msgid"]))
            out.append('msgstr ""')
            out.append("")
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(out))


def facts(out):
    pot = Pot()
    languages = []
    for folder, year in EDITIONS:
        for part in ("FACTS1.bin", "FACTS2.bin"):
            rel = folder + "/" + part
            countries, waters = read_facts(os.path.join(ROOT, rel))
            for c in countries:
                name = c["name"]
                pot.add("country", name,
                        "A country's name alone: the title of its details view, the status bar "
                        "under the pointer.", rel)
                pot.add("country: locate", name,
                        "The country's name as it stands in your sentence for \"%s\" "
                        "(with its article, in its case)." % LOCATE_COUNTRY, rel)
                pot.add("country: capital of", name,
                        "The country's name as it stands in your sentence for \"%s\" "
                        "(for example a genitive, or \"de\" with its article)." % LOCATE_CAPITAL,
                        rel)
                pot.add("country: in", name,
                        "The country's name as it stands in your sentences for \"%s\" and "
                        "\"%s\" (for example a locative, with its preposition)."
                        % (LANGUAGES_IN, MONEY_IN), rel)
                for unit in items(c["money"]):
                    pot.add("monetary unit of " + name, unit,
                            "The money of %s as a pupil learns it, in the shape the English "
                            "has: the unit alone where the English names it alone, so that "
                            "it does not give the country away." % name, rel)
                for language in items(c["languages"]):
                    if language not in languages:
                        languages.append(language)
                for city in c["cities"]:
                    pot.add("city", city,
                            "A city of %s: its label in the country's picture; the capital "
                            "also in the details panel." % name, rel)
            for w in waters:
                pot.add("water", w, "A sea, gulf or ocean: its name alone, in the status bar "
                        "under the pointer.", rel)
                pot.add("water: locate", w,
                        "The name as it stands in your sentence for \"%s\" "
                        "(with its article, in its case)." % LOCATE_WATER, rel)
    for language in languages:
        pot.add("language", language,
                "A language, as an item of a country's list of languages (details panel, "
                "language questions).", "resources/geo/FACTS1.bin")
    pot.write(out)


def help_units(path):
    """(unit, line) for each topic title, heading, bullet item and paragraph of the help file."""
    units = []
    current = None  # [text, line] of the paragraph or bullet item in progress

    def close():
        nonlocal current
        if current:
            units.append((current[0], current[1]))
        current = None

    with open(path, encoding="ascii") as f:
        lines = f.read().split("\n")
    for number, raw in enumerate(lines, start=1):
        line = raw[:-1] if raw.endswith("\r") else raw
        if number == 1:
            continue
        heading = line.startswith("## ")
        if not heading and line.startswith("#"):
            continue
        if line == "@topic" or line.startswith("@topic "):
            close()
            rest = line[len("@topic "):]
            space = rest.find(" ")
            units.append((rest[space:].strip(" "), number))
            continue
        if line.strip(" ") == "":
            close()
            continue
        if line.startswith("|"):
            close()
            continue
        if heading:
            close()
            units.append((line[3:].strip(" "), number))
            continue
        if line.startswith("- "):
            close()
            current = [line[2:].strip(" "), number]
            continue
        if current:
            current[0] += " " + line.strip(" ")
        else:
            current = [line.strip(" "), number]
    close()
    return units


def help_pot(out):
    pot = Pot()
    rel = "resources/help/Tarnwick.hlp"
    for text, line in help_units(os.path.join(ROOT, rel)):
        pot.add("help", text,
                "Help text. Keep every link [[topic]] and [[topic|shown text]] with its topic "
                "as it stands; translate the shown text.", rel)
    pot.write(out)


def main(argv):
    if len(argv) != 3 or argv[1] not in ("facts", "help"):
        sys.stderr.write(__doc__)
        return 2
    (facts if argv[1] == "facts" else help_pot)(argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
