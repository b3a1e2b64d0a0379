#!/usr/bin/env python3
"""Writes src/data/constellation_line_table.cpp from the stick figures of d3-celestial.

Each vertex of the open figures is snapped to its Hipparcos star; the figures are then
curated as tools/constellation_figures.json says (segments dropped, added or fixed in
order) and every endpoint is written at its star's position.

    python3 tools/make_constellation_lines.py [--package-dir DIR] [--output FILE]
"""

import argparse
import json
from collections import Counter
from decimal import Decimal
from pathlib import Path

import d3_celestial

TOOLS = Path(__file__).resolve().parent
CURATION = TOOLS / "constellation_figures.json"
TABLE_ROWS = 673
# A position given in the curation file may differ this much from the catalogue's, in degrees.
POSITION_TOLERANCE_DEG = Decimal("0.002")


def fail(message):
    raise SystemExit(f"make_constellation_lines: {message}")


def undirected(a, b):
    return (a, b) if a < b else (b, a)


def open_figures(package, stars):
    """The figures of constellations.lines.json as (abbreviation, [(hip, hip), ...]) in file order."""
    by_position = {}
    for star in stars.values():
        by_position.setdefault((star.ra_deg, star.dec_deg), []).append(star.hip)
    figures = []
    for feature in d3_celestial.read_json(package, "constellations.lines.json")["features"]:
        segments = []
        for polyline in feature["geometry"]["coordinates"]:
            hips = []
            for lon, lat in polyline:
                found = by_position.get((d3_celestial.ra_0_360(Decimal(lon)), Decimal(lat)), [])
                if len(found) != 1:
                    fail(f"{feature['id']}: {len(found)} stars at {lon}, {lat}")
                hips.append(found[0])
            segments += zip(hips, hips[1:])
        figures.append((feature["id"], segments))
    return figures


def boundaries(package):
    """Boundary rings by abbreviation; Serpens has two."""
    rings = {}
    for feature in d3_celestial.read_json(package, "constellations.bounds.json")["features"]:
        for ring in feature["geometry"]["coordinates"]:
            rings.setdefault(feature["id"], []).append([(float(lon) % 360, float(lat)) for lon, lat in ring])
    return rings


def inside(ring, ra_deg, dec_deg):
    """Whether a sky position lies inside a boundary ring drawn in RA/Dec.

    Counts the crossings of the meridian north of the point; a ring that winds
    around the north pole contains the pole, so the count's meaning flips.
    """
    crossings = 0
    winding = 0.0
    for (ra1, dec1), (ra2, dec2) in zip(ring, ring[1:] + ring[:1]):
        span = (ra2 - ra1 + 180) % 360 - 180
        winding += span
        offset = (ra_deg - ra1 + 180) % 360 - 180
        if span > 0 and 0 <= offset < span or span < 0 and span < offset <= 0:
            if dec1 + offset / span * (dec2 - dec1) > dec_deg:
                crossings += 1
    around_north_pole = abs(winding) > 180 and sum(dec for _, dec in ring) > 0
    return (crossings % 2 == 1) != around_north_pole


def star_inside(ring, star):
    return inside(ring, float(star.ra_deg), float(star.dec_deg))


def own_boundary(rings, stars, hips):
    """The ring holding most of the figure's stars (Serpens has one for its head, one for its tail)."""
    return max(rings, key=lambda ring: sum(star_inside(ring, stars[hip]) for hip in hips))


def walk(segments, start):
    """Orders segments as polylines: from the start segment on, always continue from the
    last star; when it has no segment left, go back to the latest star that has one."""
    left = list(segments)
    ordered = []
    trail = []

    def take(index, first):
        a, b = left.pop(index)
        ordered.append((a, b) if a == first else (b, a))
        trail.append(ordered[-1][1])

    if start:
        index = next((i for i, s in enumerate(left) if undirected(*s) == undirected(*start)), None)
        if index is None:
            fail(f"start segment {start} is not in the figure")
        trail.append(start[0])
        take(index, start[0])
    while left:
        for star in reversed(trail):
            index = next((i for i, s in enumerate(left) if star in s), None)
            if index is not None:
                take(index, star)
                break
        else:
            trail.append(left[0][0])
            take(0, left[0][0])
    return ordered


def curate(entry, segments, stars, boundary):
    """The figure's segments, in table order, after the curation entry's changes."""
    name = entry["abbr"]
    replace = {int(old): new for old, new in entry.get("replace", {}).items()}
    for old in replace:
        if not any(old in segment for segment in segments):
            fail(f"{name}: replaced star HIP {old} is not in the open figure")
    segments = [(replace.get(a, a), replace.get(b, b)) for a, b in segments]
    open_stars = {hip for segment in segments for hip in segment}
    for drop in entry.get("drop", []):
        index = next((i for i, s in enumerate(segments) if undirected(*s) == undirected(*drop)), None)
        if index is None:
            fail(f"{name}: dropped segment {drop} is not in the open figure")
        segments.pop(index)
    for a, b in entry.get("add", []):
        segments.append((a, b))
    new_stars = {hip for segment in entry.get("add", []) for hip in segment} - open_stars
    for hip in sorted(new_stars | set(replace.values())):
        if hip not in stars:
            fail(f"{name}: HIP {hip} is not in the catalogue")
        if not star_inside(boundary, stars[hip]):
            fail(f"{name}: added star HIP {hip} lies outside the constellation")

    if "paths" in entry:
        ordered = [(a, b) for path in entry["paths"] for a, b in zip(path, path[1:])]
        if Counter(undirected(*s) for s in ordered) != Counter(undirected(*s) for s in segments):
            fail(f"{name}: the paths do not hold the curated segments")
    else:
        ordered = walk(segments, entry.get("start"))
    if len(ordered) != entry["segments"]:
        fail(f"{name}: {len(ordered)} segments, the table needs {entry['segments']}")
    return ordered


def components(segments):
    parent = {}

    def root(x):
        while parent.setdefault(x, x) != x:
            x = parent[x]
        return x

    for a, b in segments:
        parent[root(a)] = root(b)
    return len({root(x) for x in parent})


def positions(rows, stars, fixed):
    """Each endpoint's (RA, Dec) text: the curation file's numbers where it gives them,
    otherwise the catalogue's."""
    texts = {}
    for _, a, b in rows:
        for hip in (a, b):
            star = stars[hip]
            if str(hip) in fixed:
                ra, dec = fixed[str(hip)]
                offset = max(abs(Decimal(ra) - star.ra_deg), abs(Decimal(dec) - star.dec_deg))
                if offset > POSITION_TOLERANCE_DEG:
                    fail(f"fixed position of HIP {hip} is far from the catalogue's")
                texts[hip] = (ra, dec)
            else:
                texts[hip] = (d3_celestial.decimal_text(star.ra_deg), d3_celestial.decimal_text(star.dec_deg))
    return texts


def check_table(rows, texts, curation):
    for number, (a, b) in curation["rows"].items():
        _, first, second = rows[int(number) - 1]
        if (first, second) != (a, b):
            fail(f"row {number} joins HIP {first}-{second}, expected {a}-{b}")
    used = {hip for _, a, b in rows for hip in (a, b)}
    missing = [hip for hip in curation["named_stars"] if hip not in used]
    if missing:
        fail(f"named stars missing from the table: {missing}")
    for number, (_, a, b) in enumerate(rows, start=1):
        if a == b:
            fail(f"row {number} has zero length")
    # Distinct stars must lie apart, so that no segment has zero length and equal numbers
    # always mean the same star.
    points = sorted((Decimal(dec), Decimal(ra), hip) for hip, (ra, dec) in texts.items())
    for i, (dec1, ra1, hip1) in enumerate(points):
        for dec2, ra2, hip2 in points[i + 1 :]:
            if dec2 - dec1 > POSITION_TOLERANCE_DEG:
                break
            if abs(ra2 - ra1) <= POSITION_TOLERANCE_DEG:
                fail(f"HIP {hip1} and HIP {hip2} lie too close together to tell apart")


def cpp_source(rows, texts, names):
    out = [
        "// Generated from d3-celestial 0.7.35 (BSD-3-Clause) by: python3 tools/make_constellation_lines.py",
        '#include "data/sky_tables.h"',
        "",
        "#include <array>",
        "",
        "namespace lumivex {",
        "namespace {",
        "",
        "// figure, first RA (deg), first Dec (deg), second RA (deg), second Dec (deg); row 0 is empty.",
        "// The comment names the figure and the two stars by Hipparcos number.",
        f"constexpr std::array<ConstellationLine, {len(rows) + 1}> kConstellationLines{{{{",
        "    {0, 0, 0, 0, 0},",
    ]
    cells = [f"    {{{', '.join((str(figure),) + texts[a] + texts[b])}}}," for figure, a, b in rows]
    width = max(len(cell) for cell in cells)  # trailing comments aligned, as clang-format leaves them
    for cell, (figure, a, b) in zip(cells, rows):
        out.append(f"{cell.ljust(width)}  // {names[figure - 1]} {a}-{b}")
    out += [
        "}};",
        "",
        "}  // namespace",
        "",
        "std::span<const ConstellationLine> constellationLineTable()",
        "{",
        "    return kConstellationLines;",
        "}",
        "",
        "}  // namespace lumivex",
    ]
    return "\n".join(out) + "\n"


def main():
    root = TOOLS.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--package-dir", help="an unpacked d3-celestial 0.7.35 instead of fetching it")
    parser.add_argument("--output", default=root / "src" / "data" / "constellation_line_table.cpp", type=Path)
    args = parser.parse_args()

    with open(CURATION, encoding="utf-8") as f:
        curation = json.load(f)
    entries = curation["figures"]
    names = [entry["abbr"] for entry in entries]
    if names != sorted(names, key=str.lower):
        fail("figures are not in the order of their abbreviations")
    if sum(entry["segments"] for entry in entries) != TABLE_ROWS:
        fail(f"the segment counts do not add up to {TABLE_ROWS}")

    with d3_celestial.unpacked_package(args.package_dir) as package:
        stars = d3_celestial.load_stars(package)
        figures = open_figures(package, stars)
        rings = boundaries(package)

    rows = []
    for number, entry in enumerate(entries, start=1):
        name = entry["abbr"]
        # Serpens is two figures (head, then tail) under one abbreviation, in that order in both files.
        index = next((i for i, (abbr, _) in enumerate(figures) if abbr == name), None)
        if index is None:
            fail(f"{name}: no open figure")
        _, segments = figures.pop(index)
        boundary = own_boundary(rings[name], stars, {hip for segment in segments for hip in segment})
        ordered = curate(entry, segments, stars, boundary)
        if components(ordered) > 1:
            print(f"  note: {name} (figure {number}) has {components(ordered)} separate parts")
        rows += [(number, a, b) for a, b in ordered]
    if figures:
        fail(f"open figures without an entry: {[abbr for abbr, _ in figures]}")

    texts = positions(rows, stars, curation["positions"])
    check_table(rows, texts, curation)
    source = cpp_source(rows, texts, names)
    with open(args.output, "w", encoding="ascii", newline="\n") as f:
        f.write(source)

    shared = sum(1 for (f1, a1, b1), (f2, a2, b2) in zip(rows, rows[1:]) if f1 == f2 and {a1, b1} & {a2, b2})
    pairs = sum(1 for (f1, _, _), (f2, _, _) in zip(rows, rows[1:]) if f1 == f2)
    crossing = [
        number
        for number, (_, a, b) in enumerate(rows, start=1)
        if abs(Decimal(texts[a][0]) - Decimal(texts[b][0])) > 180
    ]
    print(f"{args.output}: {len(rows)} segments, {len(texts)} stars")
    print(f"  neighbouring segments sharing a star: {shared} of {pairs}")
    print(f"  rows across RA 0: {crossing}")


if __name__ == "__main__":
    main()
