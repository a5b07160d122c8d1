"""Makes the Linux launcher's font from a DejaVu Sans Condensed face: the characters Windows-1254
can show, hinting kept, renamed so that it never matches a font of the system.

Usage: launcher_font.py SOURCE.ttf OUTPUT.ttf FAMILY STYLE
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

source, output, family, style = sys.argv[1:5]
characters = bytes(range(0x20, 0x100)).decode("cp1254", errors="ignore")

options = subset.Options()
options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]  # no typographic family: it would say DejaVu
options.notdef_outline = True
font = TTFont(source)
subsetter = subset.Subsetter(options)
subsetter.populate(unicodes=[ord(c) for c in characters])
subsetter.subset(font)

full = family if style == "Regular" else f"{family} {style}"
names = {1: family, 2: style, 3: f"{full.replace(' ', '')};subset", 4: full,
         6: full.replace(" ", "-")}
for record in font["name"].names:
    if record.nameID in names:
        record.string = names[record.nameID]
font.save(output)
