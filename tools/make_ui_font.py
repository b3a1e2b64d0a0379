#!/usr/bin/env python3
"""Writes the window's own Japanese font: the installed Noto Sans CJK JP cut
down to the characters the program's texts use.

The full font file is 19 MB and holds 65,535 glyphs. Reading the glyphs of a
window's worth of names from it maps several megabytes of the file (the kernel
maps 64 KiB around every page read) and FreeType keeps a megabyte of tables
for it. A copy with only the program's own characters is under half a
megabyte. Every glyph keeps its outline, hints, advance and layout rules, and
the font keeps its vertical metrics, so a text draws the same pixels; a
character the copy lacks comes from the full font behind it.

The copy is renamed (Noto Sans CJK is under the SIL Open Font Licence 1.1,
which asks modified versions to take another name) and keeps the font's
copyright and licence records.

Run by the build:
    make_ui_font.py --font NotoSansCJK-Regular.ttc --family "Noto Sans CJK JP"
                    --name "Lumivex UI JP" --output ui-jp-regular.otf SOURCE_DIR...
"""

import argparse
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

FAMILY_NAME_IDS = (1, 16)  # family, typographic family
STYLE_NAME_IDS = (2, 17)  # subfamily, typographic subfamily
REPLACED_NAME_IDS = (1, 2, 3, 4, 6, 16, 17, 18, 20, 21, 22)
SOURCE_SUFFIXES = (".cpp", ".h")


def program_characters(source_dirs):
    """Printable ASCII and every other character in the program's sources."""
    characters = {chr(code) for code in range(0x20, 0x7F)}
    for folder in source_dirs:
        for path in sorted(pathlib.Path(folder).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                characters.update(ch for ch in path.read_text(encoding="utf-8") if ord(ch) > 0x7E)
    return "".join(sorted(characters))


def face_of_family(collection_path, family):
    """The face of a font collection (or the single font) whose family is `family`."""
    if collection_path.suffix.lower() in (".ttc", ".otc"):
        faces = TTCollection(str(collection_path), lazy=True).fonts
    else:
        faces = [TTFont(str(collection_path), lazy=True)]
    for index, face in enumerate(faces):
        if face["name"].getDebugName(1) == family:
            return index
    sys.exit(f"make_ui_font.py: {collection_path} has no face of the family {family}")


def rename(font, name):
    """Gives the font its own family name on every platform, keeping its style."""
    table = font["name"]
    style = table.getDebugName(17) or table.getDebugName(2) or "Regular"
    postscript = (name + "-" + style).replace(" ", "")
    table.names = [record for record in table.names if record.nameID not in REPLACED_NAME_IDS]
    for platform, encoding, language in ((3, 1, 0x409), (1, 0, 0)):
        table.setName(name, 1, platform, encoding, language)
        table.setName(style, 2, platform, encoding, language)
        table.setName(f"{name} {style}", 3, platform, encoding, language)
        table.setName(f"{name} {style}", 4, platform, encoding, language)
        table.setName(postscript, 6, platform, encoding, language)
    if "CFF " in font:
        cff = font["CFF "].cff
        top = cff.topDictIndex[0]
        cff.fontNames = [postscript]
        top.FullName = f"{name} {style}"
        top.FamilyName = name


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--font", required=True, type=pathlib.Path, help="the installed font file")
    parser.add_argument("--family", required=True, help="the family to take from it")
    parser.add_argument("--name", required=True, help="the family name of the copy")
    parser.add_argument("--output", required=True, type=pathlib.Path)
    parser.add_argument("sources", nargs="+", help="folders whose .cpp and .h files hold the texts")
    args = parser.parse_args()

    options = subset.Options()
    options.font_number = face_of_family(args.font, args.family)
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    # The Unicode ranges stay as the full font declares them: the copy stands
    # for it in the window, and the full font fills in what the copy lacks.
    options.prune_unicode_ranges = False
    font = subset.load_font(str(args.font), options, lazy=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=program_characters(args.sources))
    subsetter.subset(font)
    rename(font, args.name)
    args.output.parent.mkdir(parents=True, exist_ok=True)
    partial = args.output.with_name(args.output.name + ".partial")
    subset.save_font(font, str(partial), options)
    partial.replace(args.output)


if __name__ == "__main__":
    main()
