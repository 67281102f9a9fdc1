#!/usr/bin/python3
"""Make the map picture and the outlines of its areas, for each edition.

    generate.py [--root REPO] [--atlas countries-10m.json] [--edition E]

Writes, for the 1993 edition, resources/map/background.bmp,
resources/map/manifest.txt, tools/generate/geodata/out/outlines.json and
tools/generate/geodata/out/lakes.json, and for the 2026 edition the same beside them
(resources/map2026/, out/outlines_2026.json, out/lakes_2026.json).
Everything is checked before anything is written; the files are made in a
temporary folder and moved into place together, so a failed run leaves the
old files as they were.
"""

import argparse
import json
import os
import shutil
import sys
import tempfile

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
GEODATA = os.path.dirname(HERE)
sys.path[:0] = [HERE, GEODATA, os.path.join(os.path.dirname(GEODATA), "common")]

import areas as A  # noqa: E402
import bmp4  # noqa: E402
import editions  # noqa: E402
import lakes as L  # noqa: E402
import projection as P  # noqa: E402
import seas as S  # noqa: E402
import sources  # noqa: E402

DEFAULT_ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "..", ".."))
ATLAS = os.path.join("tools", "generate", "geodata", "node_modules", "world-atlas",
                     "countries-10m.json")


def out_bmp(edition):
    return os.path.join(edition.map_dir, "background.bmp")


def out_manifest(edition):
    return os.path.join(edition.map_dir, "manifest.txt")


def manifest(edition):
    return "BITMAP %s background.bmp\n" % edition.background


def outputs(edition):
    """The files one edition's run writes, relative to the root."""
    return [out_bmp(edition), out_manifest(edition), edition.outlines,
            edition.lakes]


# The picture's header says 72 dots an inch and no colour important.
BMP_HEADER = {"pixels_per_metre": 2835, "important": 0}

# Stamps of the small states, as pixel offsets (dx, dy) from a corner.
# Luxembourg is large enough to be drawn from its outline.
ANDORRA_CORNER = (145, 320)
ANDORRA_STAMP = [(0, 0), (1, 0), (2, 0), (3, 0), (1, 1), (2, 1)]
DISC_STAMP = [(1, 0), (2, 0), (0, 1), (1, 1), (2, 1), (3, 1), (1, 2), (2, 2)]
STAMPED = ["Andorra", "Liechtenstein", "Malta", "Monaco", "San Marino"]

# Labels of the lakes: LAKE_LABEL, LAKE_LABEL - 1, ... (below the codes of
# no area).
LAKE_LABEL = -10

# Scattered places the projection is compared with pyproj on.
PROJECTION_SAMPLES = [(lon, lat) for lon in range(-30, 71, 10)
                      for lat in range(30, 81, 10)]


class GenerateError(Exception):
    pass


def project_polygons(feature):
    """The feature's polygons with their rings as (n, 2) arrays of map
    coordinates."""
    out = []
    for poly in feature:
        rings = []
        for ring in poly:
            px, py = P.to_pixels(np.array([p[0] for p in ring]),
                                 np.array([p[1] for p in ring]))
            rings.append(np.column_stack((px, py)))
        out.append(rings)
    return out


def project_feature(feature):
    """All rings of the feature in map coordinates, for filling."""
    return [ring for poly in project_polygons(feature) for ring in poly]


def draw_land(countries, other, edition):
    """Raster of labels: country index, NO_AREA_LAND, or NO_AREA_WATER."""
    labels = np.full((P.HEIGHT, P.WIDTH), A.NO_AREA_WATER, dtype=np.int16)
    for feature in other:
        labels[P.fill_rings(project_feature(feature))] = A.NO_AREA_LAND
    for name in edition.countries:
        for feature in countries[name]:
            labels[P.fill_rings(project_feature(feature))] = \
                edition.index[name]
    return labels


def absorb(labels, code):
    """Give the pixels of one label to their neighbours (most common
    neighbouring label, lowest code on a tie), until none is left."""
    h, w = labels.shape
    while True:
        ys, xs = np.nonzero(labels == code)
        if len(xs) == 0:
            return
        changes = []
        for y, x in zip(ys.tolist(), xs.tolist()):
            votes = {}
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if 0 <= nx < w and 0 <= ny < h and labels[ny, nx] != code:
                    v = int(labels[ny, nx])
                    votes[v] = votes.get(v, 0) + 1
            if votes:
                best = sorted(votes.items(), key=lambda kv: (-kv[1], kv[0]))
                changes.append((y, x, best[0][0]))
        if not changes:
            raise GenerateError("cannot place the pixels of label %d" % code)
        for y, x, v in changes:
            labels[y, x] = v


def lake_masks(named):
    """{name: mask} of each named lake's pixels, in NAMED order."""
    out = {}
    for name, polys in named.items():
        rings = [np.column_stack(P.to_pixels(np.array([p[0] for p in ring]),
                                             np.array([p[1] for p in ring])))
                 for poly in polys for ring in poly]
        out[name] = P.fill_rings(rings)
    return out


def open_water(mask):
    """Pixels of a lake that stay its colour once its coast is drawn: their
    right and lower neighbours are the lake's too."""
    keep = mask.copy()
    keep[:, :-1] &= mask[:, 1:]
    keep[:-1, :] &= mask[1:, :]
    keep[:, -1] = keep[-1, :] = False
    return keep


def draw_lakes(labels, masks, log, countries):
    """Give the lakes their own labels where they lie on one of the first
    `countries` labels; a lake that would keep fewer than LAKE_MIN_PIXELS of
    open water stays land.  Returns the names drawn, in order; lake k is
    labelled LAKE_LABEL - k."""
    drawn = []
    country = (labels >= 0) & (labels < countries)
    for name, mask in masks.items():
        mask = mask & country
        n = int(np.count_nonzero(open_water(mask)))
        if n < A.LAKE_MIN_PIXELS:
            log("  %s: %d pixels of open water, left as land" % (name, n))
            continue
        labels[mask] = LAKE_LABEL - len(drawn)
        drawn.append(name)
    return drawn


def draw_borders(labels):
    """Blacken every pixel whose right or lower neighbour has another
    label, and the frame: one-pixel borders and coasts."""
    owner = labels.copy()
    diff = np.zeros(labels.shape, dtype=bool)
    diff[:, :-1] |= labels[:, :-1] != labels[:, 1:]
    diff[:-1, :] |= labels[:-1, :] != labels[1:, :]
    owner[diff] = A.NO_AREA_BLACK
    owner[0, :] = owner[-1, :] = A.NO_AREA_BLACK
    owner[:, 0] = owner[:, -1] = A.NO_AREA_BLACK
    return owner


def box_mask(box):
    """Pixels whose centres lie in the map rectangle round the corners of a
    (lon min, lat min, lon max, lat max) box."""
    lo_x, lo_y, hi_x, hi_y = box
    px, py = P.to_pixels(np.array([lo_x, lo_x, hi_x, hi_x]),
                         np.array([lo_y, hi_y, lo_y, hi_y]))
    cols = np.arange(P.WIDTH) + 0.5
    rows = np.arange(P.HEIGHT) + 0.5
    in_x = (cols >= px.min()) & (cols <= px.max())
    in_y = (rows >= py.min()) & (rows <= py.max())
    return in_y[:, None] & in_x[None, :]


def stamp(owner, index, corner, shape):
    """Draw a small state: its pixels, and black all round them."""
    cx, cy = corner
    cells = {(cx + dx, cy + dy) for dx, dy in shape}
    for x, y in sorted(cells):
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if (x + dx, y + dy) not in cells:
                    owner[y + dy, x + dx] = A.NO_AREA_BLACK
    for x, y in sorted(cells):
        owner[y, x] = index


def stamp_corner(centre, shape):
    """Top-left corner that puts the middle of the stamp at centre."""
    xs = [d[0] for d in shape]
    ys = [d[1] for d in shape]
    mx = (min(xs) + max(xs) + 1) / 2.0
    my = (min(ys) + max(ys) + 1) / 2.0
    return (int(np.floor(centre[0] - mx + 0.5)),
            int(np.floor(centre[1] - my + 0.5)))


def build(atlas_path, log, lakes_path=None, edition=editions.E1993,
          topo=None, named=None):
    err = P.compare_with_pyproj(PROJECTION_SAMPLES)
    if err > 0.01:
        raise GenerateError("the projection formulas differ from pyproj by "
                            "%.3f m" % err)
    if topo is None:
        topo = sources.load_topology(atlas_path)
    countries, other, by_source = sources.europe(topo, edition)
    drawn = sources.source_borders(topo, edition)
    if drawn != edition.borders:
        raise GenerateError(
            "the outline file's borders of %s differ from the edition's: "
            "%s" % (edition.name, "; ".join(
                "%s %s" % (" and ".join(sorted(p)), what)
                for what, ps in (("in the file only", drawn - edition.borders),
                                 ("in the edition only",
                                  edition.borders - drawn))
                for p in sorted(ps, key=sorted))))
    log("outline file: %d features near Europe besides the %d countries"
        % (len(other), len(edition.countries)))
    index = edition.index

    labels = draw_land(countries, other, edition)

    water = labels == A.NO_AREA_WATER
    sea_index = {name: index[name] for name in edition.waters}
    sea_raster, report = S.split_water(water, sea_index, A.NO_AREA_WATER)
    for line in report:
        log("  " + line)
    labels[water] = sea_raster[water]
    absorb(labels, S.TO_LAND)

    centres = {}
    for name in STAMPED:
        polys = [poly for f in countries[name] for poly in project_polygons(f)]
        centres[name] = sources.centroid(polys)
        absorb(labels, index[name])

    # {name: polygons} of the named lakes, read once for every edition
    named = dict(named if named is not None
                 else L.name_lakes(L.near_europe(lakes_path)))
    for name in edition.drained:
        log("  %s: no water left, drawn as land" % name)
        del named[name]
    lake_names = draw_lakes(labels, lake_masks(named), log,
                            len(edition.countries))

    owner = draw_borders(labels)

    # islands and strips of coast that the coasts would eat keep all their
    # pixels and get their coast drawn round them instead
    for country, source, box in edition.whole_parts:
        mask = P.fill_rings(project_feature(by_source[source]))
        if box is not None:
            mask &= box_mask(box)
        ys, xs = np.nonzero(mask)
        if len(xs) == 0:
            raise GenerateError("%s has no pixels" % source)
        stamp(owner, index[country], (0, 0), list(zip(xs.tolist(),
                                                         ys.tolist())))

    for name in STAMPED:
        if name == "Andorra":
            c = centres[name]
            ax, ay = ANDORRA_CORNER
            if abs(c[0] - (ax + 2)) > 1.5 or abs(c[1] - (ay + 1)) > 1.5:
                raise GenerateError("Andorra's outline lies at (%.1f, %.1f), "
                                    "far from its stamp" % c)
            stamp(owner, index[name], ANDORRA_CORNER, ANDORRA_STAMP)
        else:
            stamp(owner, index[name], stamp_corner(centres[name],
                                                     DISC_STAMP), DISC_STAMP)

    pixels = np.full(owner.shape, A.BLACK, dtype=np.uint8)
    pixels[owner == A.NO_AREA_LAND] = A.OTHER_LAND
    pixels[owner == A.NO_AREA_WATER] = A.UNNAMED_WATER
    for i, (_, kind) in enumerate(edition.load_order):
        pixels[owner == i] = A.KIND_COLOUR[kind]
    # the lakes are water of the seas' colour, owned by no area
    n_areas = len(edition.load_order)
    for k in range(len(lake_names)):
        lake = owner == LAKE_LABEL - k
        pixels[lake] = A.BLUE
        owner[lake] = n_areas + k

    spans = A.spans_from_owner(owner, n_areas + len(lake_names))
    area_list = [(name, kind, spans[i])
                 for i, (name, kind) in enumerate(edition.load_order)]
    lake_list = [(name, spans[n_areas + k])
                 for k, name in enumerate(lake_names)]
    faults, counts = A.check_map(pixels, A.PALETTE, area_list, S.SEEDS,
                                 lake_list, L.ON_MAP_REQUIRED, edition)
    return pixels, area_list, lake_list, counts, faults


def outlines_json(area_list):
    lines = []
    for name, kind, spans in area_list:
        lines.append(json.dumps({"name": name, "kind": kind,
                                 "spans": spans}, separators=(",", ":"),
                                ensure_ascii=True))
    return '{"areas":[\n' + ",\n".join(lines) + "\n]}\n"


def lakes_json(lake_list):
    lines = [json.dumps({"name": name, "spans": spans}, separators=(",", ":"),
                        ensure_ascii=True) for name, spans in lake_list]
    return '{"lakes":[\n' + ",\n".join(lines) + "\n]}\n"


def write_all(root, built):
    """built: {edition: (pixels, area_list, lake_list)}; every edition's
    files move into place together."""
    files = {}
    for edition, (pixels, area_list, lake_list) in built.items():
        files.update({
            out_bmp(edition): bmp4.encode(pixels, A.PALETTE, **BMP_HEADER),
            out_manifest(edition): manifest(edition).encode("ascii"),
            edition.outlines: outlines_json(area_list).encode("ascii"),
            edition.lakes: lakes_json(lake_list).encode("ascii"),
        })
    build_dir = os.path.join(root, "build", "geodata")
    os.makedirs(build_dir, exist_ok=True)
    tmp = tempfile.mkdtemp(prefix="map-", dir=build_dir)
    try:
        staged = []
        for k, (rel, blob) in enumerate(files.items()):
            os.makedirs(os.path.join(root, os.path.dirname(rel)),
                        exist_ok=True)
            path = os.path.join(tmp, "%d-%s" % (k, os.path.basename(rel)))
            with open(path, "wb") as f:
                f.write(blob)
            staged.append((path, os.path.join(root, rel)))
        for src, dst in staged:
            os.replace(src, dst)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    return sorted(files)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[1])
    ap.add_argument("--root", default=DEFAULT_ROOT,
                    help="repository root (default: found from this file)")
    ap.add_argument("--atlas", default=None,
                    help="countries-10m.json of world-atlas")
    ap.add_argument("--edition", choices=sorted(editions.EDITIONS),
                    action="append",
                    help="make this edition only (may be repeated; "
                         "default: every edition)")
    ap.add_argument("--quiet", action="store_true")
    ap.add_argument("--debug-png", metavar="PNG",
                    help="also draw the labelled map there, even when the "
                         "checks fail (nothing else is written then); the "
                         "2026 edition's gets _2026 before the extension")
    args = ap.parse_args(argv)
    atlas = args.atlas or os.path.join(args.root, ATLAS)
    chosen = [editions.EDITIONS[n] for n in sorted(args.edition or
                                                   editions.EDITIONS)]

    def log(msg):
        if not args.quiet:
            print(msg)

    built = {}
    failed = False
    try:
        topo = sources.load_topology(atlas)
        named = L.name_lakes(L.near_europe())
        for edition in chosen:
            log("edition %s:" % edition.name)
            pixels, area_list, lake_list, counts, faults = build(
                atlas, log, edition=edition, topo=topo, named=named)
            if args.debug_png:
                import preview
                base, ext = os.path.splitext(args.debug_png)
                preview.render(pixels, A.PALETTE, area_list).save(
                    base + edition.suffix + ext)
            if faults:
                print("map: the %s map breaks its rules:\n  " % edition.name +
                      "\n  ".join("%s: %s" % (r.split(":")[0], m)
                                  for r, m in faults), file=sys.stderr)
                failed = True
                continue
            log("pixels per area:")
            for name, _, spans in area_list:
                log("  %-22s %6d pixels %4d spans" % (name, counts[name],
                                                      len(spans)))
            log("pixels of open water per lake:")
            for name, spans in lake_list:
                log("  %-22s %6d pixels %4d spans" % (name, counts[name],
                                                      len(spans)))
            built[edition] = (pixels, area_list, lake_list)
    except (GenerateError, sources.SourceError, S.SeaFault, L.LakeError,
            ValueError) as e:
        print("map: %s" % e, file=sys.stderr)
        print("map: nothing written", file=sys.stderr)
        return 1
    except ImportError as e:
        print("map: %s (run 'make deps' in tools/generate/geodata)" % e,
              file=sys.stderr)
        return 1
    if failed:
        print("map: nothing written", file=sys.stderr)
        return 1
    written = write_all(args.root, built)
    for rel in written:
        log("wrote %s" % rel)
    return 0


if __name__ == "__main__":
    sys.exit(main())
