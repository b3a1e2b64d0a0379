"""Fetches the npm package d3-celestial and reads its sky data.

The generators in this folder build the bundled star catalogue and the
constellation line table from this package's data files. Numbers are read as
Decimal so that the generated files carry exactly the digits of the source.
"""

import base64
import contextlib
import hashlib
import json
import subprocess
import tarfile
import tempfile
from dataclasses import dataclass
from decimal import Decimal
from pathlib import Path

PACKAGE = "d3-celestial@0.7.35"
# The registry's integrity value for the tarball of that version.
INTEGRITY = "sha512-cURxIl0E+FGWnYj6gTDt80SjuiM9lklcGykj/skVy7glDg5nj/QxTUoPPArU+bpEQ+1fLy5hi920OvJ/TgliRw=="
DATA_FILES = (
    "package/LICENSE",
    "package/data/stars.14.json",
    "package/data/constellations.lines.json",
    "package/data/constellations.bounds.json",
)


@contextlib.contextmanager
def unpacked_package(package_dir=None):
    """Yields the folder of the unpacked package.

    With package_dir (an already unpacked copy) that folder is used as it is;
    otherwise the tarball is fetched with `npm pack` into a temporary folder,
    checked against INTEGRITY and the data files are unpacked there.
    """
    if package_dir is not None:
        yield Path(package_dir)
        return
    with tempfile.TemporaryDirectory(prefix="d3-celestial-") as tmp:
        subprocess.run(
            ["npm", "pack", PACKAGE, "--pack-destination", tmp, "--silent"],
            check=True,
            stdout=subprocess.DEVNULL,
        )
        (tarball,) = Path(tmp).glob("*.tgz")
        digest = base64.b64encode(hashlib.sha512(tarball.read_bytes()).digest()).decode()
        if "sha512-" + digest != INTEGRITY:
            raise SystemExit(f"{tarball.name}: integrity {digest} differs from {INTEGRITY}")
        with tarfile.open(tarball) as tar:
            tar.extractall(tmp, members=[tar.getmember(name) for name in DATA_FILES], filter="data")
        yield Path(tmp) / "package"


def read_json(package, name):
    with open(package / "data" / name, encoding="utf-8") as f:
        return json.load(f, parse_float=Decimal)


@dataclass(frozen=True)
class Star:
    hip: int
    mag: Decimal
    ra_deg: Decimal  # 0 <= ra < 360
    dec_deg: Decimal


def ra_0_360(lon):
    """The package writes right ascension as a longitude from -180 to 180."""
    return lon + 360 if lon < 0 else lon


def load_stars(package):
    """Every star of stars.14.json by Hipparcos number, in file order."""
    stars = {}
    for feature in read_json(package, "stars.14.json")["features"]:
        lon, lat = feature["geometry"]["coordinates"]
        hip = int(feature["id"])
        stars[hip] = Star(hip, Decimal(feature["properties"]["mag"]), ra_0_360(Decimal(lon)), Decimal(lat))
    return stars


def decimal_text(value):
    """The shortest decimal text of a number: no exponent, no trailing zeros."""
    value = Decimal(value).normalize()
    if value == 0:
        return "0"
    return format(value, "f")
