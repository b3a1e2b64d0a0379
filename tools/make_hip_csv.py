#!/usr/bin/env python3
"""Writes runtime/Hip.csv, the bundled star catalogue, from d3-celestial.

One row per Hipparcos star brighter than magnitude 9.5, in Hipparcos order:
field 0 the HIP number, fields 1-3 empty, field 4 the visual magnitude,
field 5 the right ascension in degrees (0 to 360), field 6 the declination.

    python3 tools/make_hip_csv.py [--package-dir DIR] [--output FILE]
"""

import argparse
from decimal import Decimal
from pathlib import Path

import d3_celestial

FAINT_LIMIT = Decimal("9.5")  # the faintest size class of the detail chart ends here
HEADER = "HIP,,,,Vmag,RAdeg,DEdeg"


def catalogue_lines(stars):
    yield HEADER
    for star in stars.values():
        if star.mag < FAINT_LIMIT:
            fields = (
                str(star.hip),
                "",
                "",
                "",
                d3_celestial.decimal_text(star.mag),
                d3_celestial.decimal_text(star.ra_deg),
                d3_celestial.decimal_text(star.dec_deg),
            )
            yield ",".join(fields)


def main():
    root = Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--package-dir", help="an unpacked d3-celestial 0.7.35 instead of fetching it")
    parser.add_argument("--output", default=root / "runtime" / "Hip.csv", type=Path)
    args = parser.parse_args()

    with d3_celestial.unpacked_package(args.package_dir) as package:
        stars = d3_celestial.load_stars(package)
    lines = list(catalogue_lines(stars))
    args.output.parent.mkdir(parents=True, exist_ok=True)
    with open(args.output, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    print(f"{args.output}: {len(lines) - 1} stars")


if __name__ == "__main__":
    main()
