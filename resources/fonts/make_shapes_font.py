#!/usr/bin/python3
"""Writes the program's shapes font, "KVN Shapes": a few plain geometric glyphs that
the program extrudes where it needs a shape rather than a letter (the material
previews show the star).

    make_shapes_font.py OUTPUT.ttf

Glyphs (1000 units to the em, every shape 700 units high on the baseline):
    "*"  five-pointed star
    "+"  cross
    "#"  square
    "^"  triangle
    "o"  ring (an octagon with an octagonal hole)
The file is the same on every run: the time stamps are fixed.
"""
import math
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

UNITS_PER_EM = 1000
ADVANCE = 800
SIZE = 700  # height of every shape
LEFT = (ADVANCE - SIZE) // 2
CENTRE_X = ADVANCE / 2
CENTRE_Y = SIZE / 2
# 2020-01-01, in seconds since 1904-01-01 as the font header counts.
TIME_STAMP = 3660681600


def polygon(pen, points):
    """One closed contour; TrueType wants outer contours clockwise and holes
    counter-clockwise, which the callers' point orders give."""
    pen.moveTo(points[0])
    for p in points[1:]:
        pen.lineTo(p)
    pen.closePath()


def regular(count, radius, start_degrees, clockwise=True):
    step = -1 if clockwise else 1
    points = []
    for i in range(count):
        a = math.radians(start_degrees + step * 360.0 * i / count)
        points.append((round(CENTRE_X + radius * math.cos(a)), round(CENTRE_Y + radius * math.sin(a))))
    return points


def star(pen):
    outer, inner = SIZE / 2, SIZE / 2 * 0.4
    points = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = math.radians(90 - 36 * i)  # clockwise from the top point
        points.append((round(CENTRE_X + r * math.cos(a)), round(CENTRE_Y + r * math.sin(a))))
    polygon(pen, points)


def cross(pen):
    a, b = LEFT, LEFT + SIZE
    t1, t2 = LEFT + SIZE * 0.35, LEFT + SIZE * 0.65
    y = lambda x: x - LEFT  # horizontal position to height
    polygon(pen, [(t1, 0), (t1, y(t1)), (a, y(t1)), (a, y(t2)), (t1, y(t2)), (t1, SIZE),
                  (t2, SIZE), (t2, y(t2)), (b, y(t2)), (b, y(t1)), (t2, y(t1)), (t2, 0)])


def square(pen):
    polygon(pen, [(LEFT, 0), (LEFT, SIZE), (LEFT + SIZE, SIZE), (LEFT + SIZE, 0)])


def triangle(pen):
    polygon(pen, [(LEFT, 0), (round(CENTRE_X), SIZE), (LEFT + SIZE, 0)])


def ring(pen):
    polygon(pen, regular(8, SIZE / 2, 112.5, clockwise=True))
    polygon(pen, regular(8, SIZE / 4, 112.5, clockwise=False))


SHAPES = {"asterisk": ("*", star), "plus": ("+", cross), "numbersign": ("#", square),
          "asciicircum": ("^", triangle), "o": ("o", ring)}


def build(path):
    order = [".notdef", "space"] + list(SHAPES)
    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({ord(" "): "space", **{ord(c): name for name, (c, _) in SHAPES.items()}})
    glyphs = {}
    pen = TTGlyphPen(None)
    square(pen)  # .notdef: a plain block
    glyphs[".notdef"] = pen.glyph()
    glyphs["space"] = TTGlyphPen(None).glyph()
    for name, (_, draw) in SHAPES.items():
        pen = TTGlyphPen(None)
        draw(pen)
        glyphs[name] = pen.glyph()
    fb.setupGlyf(glyphs)
    metrics = {}
    glyf = fb.font["glyf"]
    for name in order:
        glyphs[name].recalcBounds(glyf)
        metrics[name] = (ADVANCE, getattr(glyphs[name], "xMin", 0))
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({
        "familyName": "KVN Shapes",
        "styleName": "Regular",
        "uniqueFontIdentifier": "Korvane: KVN Shapes Regular",
        "fullName": "KVN Shapes",
        "psName": "KVNShapes-Regular",
        "version": "Version 1.000",
    })
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, sTypoLineGap=0, usWinAscent=800, usWinDescent=200,
                achVendID="KVN ")
    fb.setupPost()
    fb.setupHead(unitsPerEm=UNITS_PER_EM, created=TIME_STAMP, modified=TIME_STAMP)
    fb.font["head"].created = TIME_STAMP
    fb.font["head"].modified = TIME_STAMP
    fb.font.recalcTimestamp = False
    fb.save(path)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_shapes_font.py OUTPUT.ttf")
    build(sys.argv[1])
