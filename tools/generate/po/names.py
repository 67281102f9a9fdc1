"""The names the reference data holds, written into the catalogues: the countries, languages,
monetary units and capitals of the facts records from the Unicode CLDR (the npm packages pinned
in package.json), the historical names from Debian's iso-codes, and the way each language writes
numbers from CLDR's number symbols.

    names.py [--check] [--stats] [CODE...]

writes into po/<code>.po (every language of po/LINGUAS unless codes are given) the msgstr of
each entry the reference data holds a name for, with a translator comment "# names: <source>"
above it. It writes only entries that have no msgstr yet or that carry such a line (a
translator who corrects a name removes the line, and the entry is theirs from then on), so a
second run changes nothing. A name too wide for its place in the program (ROOMS) is left to
the translator. --check writes nothing and fails where a run would change a catalogue or where
codes.tsv and the template disagree; --stats prints each language's share of names taken from
the reference data, and the names left out for their width. make -C tools/generate/po names runs it.

codes.tsv maps each English name to its code and says how its name is found.
"""

import gettext
import json
import os
import sys
import unicodedata

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "geodata"))

from catalogue import (PO_DIR, CatalogueError, Entry, join_entries, linguas, quote,
                       split_entries, tab_separated, template_keys)
from facts import textwidth  # the program's own measure of a text, from the geodata tools

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "codes.tsv")
NODE_MODULES = os.path.join(HERE, "node_modules")
ISO_CODES = "/usr/share/iso-codes/json"
LOCALE_DIR = "/usr/share/locale"

# The CLDR locale of a catalogue where the two codes differ: CLDR's "pt" is Brazil's.
CLDR_LOCALE = {"pt": "pt-PT"}

# The contexts whose entries are names of the facts records (counted by --stats).
NAME_CONTEXTS = ("country", "water", "city", "language")
MONEY_CONTEXT = "monetary unit of "
# The number entries, keyed as the program looks them up, and CLDR's symbol for each.
NUMBER_ENTRIES = {
    ("decimal separator", "."): "decimal",
    ("group separator", ","): "group",
    ("minimum grouping digits", "1"): "minimumGroupingDigits",
}
HOWS = ("cldr", "variant", "3166-3", "judged", "none")
# The room a name has where the program shows it alone (docs/translating.md, "Where each text
# must fit"), as (points, pixels): a country's name titles its details view, stepped down to 10
# points at the smallest; a capital, a language and a monetary unit each stand on a line of the
# details panel at 11 points. A name wider than that is left to the translator, who gives the
# shorter form the language's atlases use.
ROOMS = {"country": (10, 194), "city": (11, 194), "language": (11, 194), "money": (11, 194)}
SOFT_HYPHEN = "\u00ad"
NAMES_PREFIX = "# names:"


class NamesError(Exception):
    pass


def fold(text):
    """The text without its accents, as the facts write names ("Chisinau", "Reykjavik")."""
    return "".join(c for c in unicodedata.normalize("NFD", text) if not unicodedata.combining(c))


def is_name_context(context):
    return context in NAME_CONTEXTS or context.startswith(MONEY_CONTEXT)


# --- the table ----------------------------------------------------------------------------


class Row:
    def __init__(self, context, english, codes, how, note, line):
        self.context, self.english, self.codes = context, english, codes
        self.how, self.note, self.line = how, note, line

    @property
    def code(self):
        return self.codes[0]


def read_table(path=TABLE):
    rows = {}
    for number, fields in tab_separated(path):
        where = "%s:%d" % (os.path.basename(path), number)
        if len(fields) not in (4, 5):
            raise NamesError("%s: 4 or 5 fields expected, %d found" % (where, len(fields)))
        context, english, codes, how = fields[:4]
        note = fields[4] if len(fields) == 5 else ""
        if how not in HOWS:
            raise NamesError("%s: how %r is none of %s" % (where, how, ", ".join(HOWS)))
        if how in ("judged", "none") and not note:
            raise NamesError("%s: a %s row says why in its note" % (where, how))
        if (context, english) in rows:
            raise NamesError("%s: %s %r has a row already" % (where, context, english))
        rows[(context, english)] = Row(context, english, codes.split(" "), how, note, where)
    return rows


# --- the reference data -------------------------------------------------------------------


class Cldr:
    """The CLDR data of the pinned npm packages, read one locale's file at a time."""

    def __init__(self, folder=NODE_MODULES):
        self.folder = folder
        self.files = {}
        package = os.path.join(folder, "cldr-localenames-full", "package.json")
        if not os.path.exists(package):
            raise NamesError("the CLDR packages are not installed: run make -C tools/generate/po deps")
        self.version = self.json(package)["version"]
        for other in ("cldr-dates-full", "cldr-numbers-full", "cldr-core"):
            version = self.json(os.path.join(folder, other, "package.json"))["version"]
            if version != self.version:
                raise NamesError("%s is %s, cldr-localenames-full %s: run npm ci in tools/generate/po"
                                 % (other, version, self.version))
        coverage = self.json(os.path.join(folder, "cldr-core", "coverageLevels.json"))
        self.coverage = coverage["effectiveCoverageLevels"]

    def json(self, path):
        data = self.files.get(path)
        if data is None:
            with open(path, encoding="utf-8") as f:
                data = self.files[path] = json.load(f)
        return data

    def main(self, package, locale, name):
        path = os.path.join(self.folder, package, "main", locale, name + ".json")
        if not os.path.exists(path):
            raise NamesError("CLDR has no %s for %s (%s)" % (name, locale, path))
        return self.json(path)["main"][locale]

    def territories(self, locale):
        return self.main("cldr-localenames-full", locale, "territories")["localeDisplayNames"][
            "territories"]

    def languages(self, locale):
        return self.main("cldr-localenames-full", locale, "languages")["localeDisplayNames"][
            "languages"]

    def currencies(self, locale):
        return self.main("cldr-numbers-full", locale, "currencies")["numbers"]["currencies"]

    def numbers(self, locale):
        return self.main("cldr-numbers-full", locale, "numbers")["numbers"]

    def exemplar_city(self, locale, zone):
        """(name, inherited): the locale's own exemplar city of the zone, else the name CLDR's
        inheritance gives it (the zone's city as its identifier writes it) where the locale is
        covered at CLDR's modern level, else nothing."""
        data = self.main("cldr-dates-full", locale, "timeZoneNames")["dates"]["timeZoneNames"]
        node = data["zone"]
        for part in zone.split("/"):
            node = node.get(part, {}) if isinstance(node, dict) else {}
        if isinstance(node, dict) and "exemplarCity" in node:
            return node["exemplarCity"], False
        if locale == "en" or self.coverage.get(locale) == "modern":
            return zone.split("/")[-1].replace("_", " "), True
        return None, False

    def source(self, package, locale, part, key):
        return "CLDR %s, %s %s %s %s" % (self.version, package, locale, part, key)


class IsoCodes:
    """Debian's iso-codes: the ISO 3166 lists and their translations."""

    def __init__(self, json_dir=ISO_CODES, locale_dir=LOCALE_DIR):
        self.json_dir, self.locale_dir = json_dir, locale_dir
        self.lists, self.catalogues = {}, {}
        self._version = None

    @property
    def version(self):
        if self._version is None:
            pc = "/usr/share/pkgconfig/iso-codes.pc"
            found = None
            if os.path.exists(pc):
                with open(pc, encoding="utf-8") as f:
                    for line in f:
                        if line.startswith("Version:"):
                            found = line.split(":", 1)[1].strip()
            if not found:
                raise NamesError("iso-codes is not installed: run scripts/deps.sh data")
            self._version = found
        return self._version

    def entries(self, standard):
        if standard not in self.lists:
            path = os.path.join(self.json_dir, "iso_%s.json" % standard)
            if not os.path.exists(path):
                raise NamesError("%s is missing: run scripts/deps.sh data" % path)
            with open(path, encoding="utf-8") as f:
                self.lists[standard] = json.load(f)[standard]
        return self.lists[standard]

    def entry(self, standard, key, code):
        for e in self.entries(standard):
            if e.get(key) == code:
                return e
        raise NamesError("ISO %s has no %s %s" % (standard, key, code))

    def translate(self, domain, language, text):
        key = (domain, language)
        if key not in self.catalogues:
            path = os.path.join(self.locale_dir, language, "LC_MESSAGES", domain + ".mo")
            catalogue = {}
            if os.path.exists(path):
                with open(path, "rb") as f:
                    catalogue = gettext.GNUTranslations(f)._catalog
            self.catalogues[key] = catalogue
        found = self.catalogues[key].get(text)
        return found if found and found != text else None

    def source(self, domain, language, what):
        return "iso-codes %s, %s %s %s" % (self.version, domain, language, what)


# --- one language's names ------------------------------------------------------------------


def short_name(iso_name):
    """ISO 3166-3 writes a withdrawn country as "Short, qualifier": the short name, or nothing
    where a name is not of that shape."""
    head, comma, _ = iso_name.partition(",")
    return head.strip() if comma and head.strip() else None


def territory_name(row, language, cldr, iso):
    """(name, source) of a country in `language` = (CLDR locale, catalogue code), or None."""
    locale, po_code = language
    if row.how == "3166-3":
        entry = iso.entry("3166-3", "alpha_4", row.code)
        found = iso.translate("iso_3166-3", po_code, entry["name"])
        name = short_name(found) if found else None
        if not name:
            return None
        return name, iso.source("iso_3166-3", po_code,
                                row.code + ", its short name before the comma")
    if row.how == "variant":
        found = cldr.territories(locale).get(row.code + "-alt-variant")
        if found:
            return found, cldr.source("cldr-localenames-full", locale, "territories",
                                      row.code + "-alt-variant")
        entry = iso.entry("3166-1", "alpha_2", row.code)
        found = iso.translate("iso_3166-1", po_code, entry["official_name"])
        if not found:
            return None
        return found, iso.source("iso_3166-1", po_code, row.code + " official name")
    found = cldr.territories(locale).get(row.code)
    if not found or found == row.code:
        return None
    return found, cldr.source("cldr-localenames-full", locale, "territories", row.code)


def reference_name(row, language, cldr, iso):
    """(name, source) of the table's row in one language, or None where the data has none."""
    locale, _ = language
    if row.how == "none":
        return None
    if row.context == "country":
        found = territory_name(row, language, cldr, iso)
    elif row.context == "language":
        name = cldr.languages(locale).get(row.code)
        found = (name, cldr.source("cldr-localenames-full", locale, "languages", row.code)) \
            if name and name != row.code else None
    elif row.context.startswith(MONEY_CONTEXT):
        name = cldr.currencies(locale).get(row.code, {}).get("displayName")
        found = (name, cldr.source("cldr-numbers-full", locale, "currencies", row.code)) \
            if name and name != row.code else None
    elif row.context == "city":
        name, inherited = cldr.exemplar_city(locale, row.code)
        source = cldr.source("cldr-dates-full", locale, "timeZoneNames", row.code)
        if inherited:
            source += " (the zone's own city, which %s inherits)" % locale
        found = (name, source) if name else None
    else:
        raise NamesError("%s: no reference data for context %r" % (row.line, row.context))
    if not found:
        return None
    name, source = found
    if SOFT_HYPHEN in name:
        # Hyphenation hints: the program never breaks a name, so they would only show.
        name = name.replace(SOFT_HYPHEN, "")
        source += ", soft hyphens dropped"
    if row.how == "judged":
        source += "; " + row.note
    return name, source


def english_name(row, cldr, iso):
    """The English name the reference data gives the row's code, for checking the table."""
    if row.how == "3166-3":
        return short_name(iso.entry("3166-3", "alpha_4", row.code)["name"])
    if row.how == "variant":
        return cldr.territories("en").get(row.code + "-alt-variant")
    found = reference_name(row, ("en", "en"), cldr, iso)
    return found[0] if found else None


def check_table(rows, template_keys, cldr, iso):
    """The problems of the table: a name of the template without a row, a row the template
    does not have, a row whose code's English name is not the English text."""
    problems = []
    for key in template_keys:
        context, english = key
        if context and (context in ("country", "language") or context.startswith(MONEY_CONTEXT)):
            if key not in rows:
                problems.append("codes.tsv has no row for %s %r: give its code" % key)
    for key, row in rows.items():
        if key not in template_keys:
            problems.append("%s: %s %r is not in po/tarnwick.pot" % ((row.line,) + key))
            continue
        if row.how in ("cldr", "variant", "3166-3"):
            found = english_name(row, cldr, iso)
            zone_city = row.code.split("/")[-1].replace("_", " ")
            if found is None or (fold(found).lower() != row.english.lower() and not (
                    row.context == "city" and zone_city == row.english)):
                problems.append("%s: the English name of %s is %r, not %r (say judged and why, "
                                "or correct the code)" % (row.line, row.code, found, row.english))
    return problems


def too_wide(context, name):
    """Whether a name is wider than the room the program gives it, as the program measures it."""
    points, room = ROOMS["money" if context.startswith(MONEY_CONTEXT) else context]
    return textwidth.width(name, points) > room


def language_names(po_code, rows, cldr, iso, wide=None):
    """{(context, msgid): (msgstr, source)} of every name the reference data holds in one
    language, the number entries included; the names too wide for their room are left out (and
    added to the list `wide`, where one is given)."""
    locale = CLDR_LOCALE.get(po_code, po_code)
    language = (locale, po_code)
    names = {}
    for key, row in rows.items():
        found = reference_name(row, language, cldr, iso)
        if found and too_wide(key[0], found[0]):
            if wide is not None:
                wide.append((key, found[0]))
        elif found:
            names[key] = found
    numbers = cldr.numbers(locale)
    system = numbers.get("defaultNumberingSystem", "latn")
    if system != "latn":
        raise NamesError("%s writes numbers in %s digits, which the program does not" % (
            locale, system))
    symbols = numbers["symbols-numberSystem-latn"]
    for key, symbol in NUMBER_ENTRIES.items():
        if symbol == "minimumGroupingDigits":
            value, part = numbers["minimumGroupingDigits"], "numbers"
        else:
            value, part = symbols[symbol], "numbers symbols-numberSystem-latn"
        names[key] = (value, cldr.source("cldr-numbers-full", locale, part, symbol))
    return names


# --- the catalogues ------------------------------------------------------------------------


def names_line(entry):
    for i, line in enumerate(entry.lines):
        if line.startswith(NAMES_PREFIX):
            return i
    return None


def rewritten(entry, found):
    """The entry's lines with `found` = (msgstr, source) written in, or with its generated
    name taken out where `found` is None."""
    start, end = entry.fields["msgstr"]
    lines = list(entry.lines)
    lines[start:end] = ['msgstr ' + quote(found[0] if found else "")]
    out = []
    for line in lines[:start]:
        if line.startswith(NAMES_PREFIX) or line.startswith("#|"):
            continue  # the old source, and a previous msgid of a name now made afresh
        if line.startswith("#,"):
            flags = [f.strip() for f in line[2:].split(",") if f.strip() != "fuzzy"]
            if not flags:
                continue
            line = "#, " + ", ".join(flags)
        out.append(line)
    if found:
        # After the translator comments a translator may have left, before the notes.
        at = 0
        while at < len(out) and (out[at] == "#" or out[at].startswith("# ")):
            at += 1
        out.insert(at, "%s %s" % (NAMES_PREFIX, found[1]))
    return out + lines[start:]


def apply_names(text, names):
    """The catalogue's text with the names written in: an entry with no msgstr, or with a
    "# names:" line, gets its name from `names`; an entry of the latter kind whose name the data
    no longer holds is emptied. Returns (text, the keys written or emptied)."""
    blocks, trailing = split_entries(text)
    changed = []
    for i, block in enumerate(blocks):
        if not isinstance(block, Entry) or "msgstr" not in block.fields:
            continue
        key = block.key
        if key[1] == "":
            continue  # the header
        ours = names_line(block) is not None
        if not ours and (block.text("msgstr") or block.fuzzy()):
            continue  # a translator's
        found = names.get(key)
        if not ours and not found:
            continue
        lines = rewritten(block, found)
        if lines != block.lines:
            blocks[i] = Entry(lines)
            changed.append(key)
    return join_entries(blocks, trailing), changed


def stats_line(po_code, text, names):
    """One language's share of names taken from the reference data."""
    blocks, _ = split_entries(text)
    total = taken = 0
    for b in blocks:
        if isinstance(b, Entry) and b.key[0] and is_name_context(b.key[0]):
            total += 1
            if names_line(b) is not None:
                taken += 1
    return "%-4s %4d of %4d names from reference data (%3d%%)" % (
        po_code, taken, total, round(100 * taken / total) if total else 0)


def main(argv):
    args = argv[1:]
    check = "--check" in args
    stats = "--stats" in args
    codes = [a for a in args if not a.startswith("--")]
    unknown = [a for a in args if a.startswith("--") and a not in ("--check", "--stats")]
    if unknown:
        sys.stderr.write(__doc__)
        return 2
    try:
        rows = read_table()
        cldr, iso = Cldr(), IsoCodes()
        problems = check_table(rows, set(template_keys()), cldr, iso)
        if problems:
            for p in problems:
                print("names: " + p)
            return 1
        stale = []
        for po_code in codes or linguas():
            path = os.path.join(PO_DIR, po_code + ".po")
            if not os.path.exists(path):
                raise NamesError("%s is missing" % path)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            wide = []
            names = language_names(po_code, rows, cldr, iso, wide)
            fresh, changed = apply_names(text, names)
            if check and changed:
                stale.append(po_code)
                for context, msgid in changed[:5]:
                    print("names: po/%s.po: %s %r is not what the reference data gives" % (
                        po_code, context, msgid))
            elif changed:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(fresh)
            if stats:
                print(stats_line(po_code, fresh, names))
                for (context, msgid), name in wide:
                    print("     %s %r: %r is too wide for its place" % (context, msgid, name))
        if stale:
            print("names: run make -C tools/generate/po names and commit po/ (%s)" % " ".join(stale))
            return 1
    except (NamesError, CatalogueError, textwidth.FontError) as e:
        print("names: %s" % e)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
