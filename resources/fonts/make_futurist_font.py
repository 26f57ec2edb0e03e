#!/usr/bin/python3
"""Writes the program's sample face, "KVN Futurist", that the animation previews set
their "KV" in: DejaVu Sans Bold with its names changed, as the Bitstream Vera licence
asks of a modified copy (the licence text is shipped beside it as
KVNFuturist-LICENSE.txt).

    make_futurist_font.py SOURCE.ttf OUTPUT.ttf

The face is renamed to a regular face of its own family, so that its full name is the
family name the previews look for. The file is the same on every run.
"""
import sys

from fontTools.ttLib import TTFont

FAMILY = "KVN Futurist"
POSTSCRIPT = "KVNFuturist"
# 2020-01-01, in seconds since 1904-01-01 as the font header counts.
TIME_STAMP = 3660681600


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_futurist_font.py SOURCE.ttf OUTPUT.ttf")
    font = TTFont(sys.argv[1])
    names = font["name"]
    # Typographic family and subfamily would name the source's family again.
    names.names = [n for n in names.names if n.nameID not in (16, 17, 18, 21, 22)]
    for name_id, text in ((1, FAMILY), (2, "Regular"), (3, FAMILY + " Regular"),
                          (4, FAMILY), (6, POSTSCRIPT)):
        names.removeNames(nameID=name_id)
        names.setName(text, name_id, 3, 1, 0x409)
        names.setName(text, name_id, 1, 0, 0)
    os2 = font["OS/2"]
    os2.usWeightClass = 400
    os2.fsSelection = (os2.fsSelection & ~0x21) | 0x40  # regular, not bold
    head = font["head"]
    head.macStyle = 0
    head.created = TIME_STAMP
    head.modified = TIME_STAMP
    font.recalcTimestamp = False
    font.save(sys.argv[2])


if __name__ == "__main__":
    main()
