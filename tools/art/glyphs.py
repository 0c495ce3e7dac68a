"""Text as SVG path outlines, from the DejaVu Sans fonts the plug-in embeds.

The images carry their texts as outlines so that they look the same whatever
fonts the system has; this module turns a line of text into path data.
"""

import os

from fontTools.pens.basePen import BasePen
from fontTools.ttLib import TTFont

FONT_DIR = os.path.join(os.path.dirname(__file__), "..", "..", "resources")
FONT_FILES = {"regular": "DejaVuSans.ttf", "bold": "DejaVuSans-Bold.ttf"}
CAP_HEIGHT = 1493 / 2048  # DejaVu Sans, both weights

_fonts = {}


def num(v):
    """A coordinate with at most two decimals and no trailing zeros."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _tenths(v):
    """A length in tenths of a pixel as compact text: 5 -> ".5", -12 -> "-1.2"."""
    sign = "-" if v < 0 else ""
    v = abs(v)
    whole, frac = divmod(v, 10)
    out = (str(whole) if whole else "") + (f".{frac}" if frac else "")
    return sign + (out or "0")


class _PathPen(BasePen):
    """Collects glyph outlines as relative path commands in tenths of a pixel.

    Relative steps between rounded points keep long texts small without the
    rounding errors adding up along a line.
    """

    def __init__(self, glyph_set, scale):
        super().__init__(glyph_set)
        self.parts = []
        self.scale, self.dx, self.dy = scale, 0.0, 0.0
        self.cur = (0, 0)
        self.start = (0, 0)
        self.first = True
        self.last_cmd = ""

    def _grid(self, pt):
        return (round((self.dx + pt[0] * self.scale) * 10), round((self.dy - pt[1] * self.scale) * 10))

    def _emit(self, cmd, pts):
        # All points of one command are relative to the point before it.
        ref = self.cur
        deltas = []
        for pt in pts:
            g = self._grid(pt)
            deltas += [g[0] - ref[0], g[1] - ref[1]]
        self.cur = g
        if cmd == "l" and deltas[1] == 0:
            cmd, deltas = "h", deltas[:1]
        elif cmd == "l" and deltas[0] == 0:
            cmd, deltas = "v", deltas[1:]
        # A command repeating the previous one needs no letter of its own.
        repeat = cmd in "lqch" and self.last_cmd == cmd
        self.last_cmd = cmd
        text = self.parts.pop() if repeat else cmd
        for v in deltas:
            n = _tenths(v)
            # A separator is needed unless the sign or a second decimal point
            # ends the previous number.
            last_number = text[len(text.rstrip("-.0123456789")):].split("-")[-1]
            prev_has_dot = "." in last_number
            if not (text[-1].isalpha() or n.startswith("-") or (n.startswith(".") and prev_has_dot)):
                text += " "
            text += n
        self.parts.append(text)

    def _moveTo(self, pt):
        if self.first:
            g = self._grid(pt)
            self.parts.append(f"M{_tenths(g[0])} {_tenths(g[1])}")
            self.last_cmd = "M"
            self.cur = g
            self.first = False
        else:
            self._emit("m", [pt])
        self.start = self.cur

    def _lineTo(self, pt):
        self._emit("l", [pt])

    def _curveToOne(self, p1, p2, p3):
        self._emit("c", [p1, p2, p3])

    def _qCurveToOne(self, p1, p2):
        self._emit("q", [p1, p2])

    def _closePath(self):
        self.parts.append("z")
        self.last_cmd = "z"
        self.cur = self.start


def _font(weight):
    if weight not in _fonts:
        font = TTFont(os.path.join(FONT_DIR, FONT_FILES[weight]))
        _fonts[weight] = (font, font.getGlyphSet(), font.getBestCmap(),
                          font["hmtx"], font["head"].unitsPerEm)
    return _fonts[weight]


def width(text, size, weight="regular", tracking=0.0):
    """The advance width of a line in pixels; tracking is added between letters."""
    _, _, cmap, hmtx, upm = _font(weight)
    total = sum(hmtx[cmap.get(ord(c), ".notdef")][0] for c in text) * size / upm
    return total + tracking * max(0, len(text) - 1)


def path(text, size, x, baseline, weight="regular", anchor="start", tracking=0.0):
    """Path data of one line of text; anchor is "start", "middle" or "end"."""
    _, glyph_set, cmap, hmtx, upm = _font(weight)
    w = width(text, size, weight, tracking)
    pen = _PathPen(glyph_set, size / upm)
    pen.dx = x - {"start": 0.0, "middle": w / 2, "end": w}[anchor]
    pen.dy = baseline
    for c in text:
        name = cmap.get(ord(c), ".notdef")
        glyph_set[name].draw(pen)
        pen.dx += hmtx[name][0] * pen.scale + tracking
    return "".join(pen.parts)


def wrap(text, size, max_width, weight="regular"):
    """Splits a text into lines no wider than max_width, at spaces."""
    lines, line = [], ""
    for word in text.split():
        candidate = word if not line else line + " " + word
        if line and width(candidate, size, weight) > max_width:
            lines.append(line)
            line = word
        else:
            line = candidate
    if line:
        lines.append(line)
    return lines


class GlyphSheet:
    """Texts as references to glyph outlines defined once.

    A long text repeats few letters; defining each outline once and placing
    it with <use> keeps a text-heavy image small.
    """

    REFERENCE_SIZE = 10.0

    def __init__(self):
        self.ids = {}
        self.paths = []

    def _id(self, weight, name):
        key = (weight, name)
        if key not in self.ids:
            _, glyph_set, _, _, upm = _font(weight)
            pen = _PathPen(glyph_set, self.REFERENCE_SIZE / upm)
            glyph_set[name].draw(pen)
            gid = "g" + _short_id(len(self.ids))
            self.ids[key] = gid
            if pen.parts:
                self.paths.append(f'<path id="{gid}" d="{"".join(pen.parts)}"/>\n')
            else:
                self.ids[key] = None  # a space: nothing to draw
        return self.ids[key]

    def text(self, text, size, x, baseline, weight="regular", anchor="start", tracking=0.0):
        """<use> elements placing the line's glyphs; the caller gives them a fill."""
        _, _, cmap, hmtx, upm = _font(weight)
        w = width(text, size, weight, tracking)
        pen_x = x - {"start": 0.0, "middle": w / 2, "end": w}[anchor]
        s = size / self.REFERENCE_SIZE
        out = []
        for c in text:
            name = cmap.get(ord(c), ".notdef")
            gid = self._id(weight, name)
            if gid:
                place = (f"translate({num(pen_x)} {num(baseline)})" if abs(s - 1) < 1e-6
                         else f"matrix({num(s)} 0 0 {num(s)} {num(pen_x)} {num(baseline)})")
                out.append(f'<use xlink:href="#{gid}" transform="{place}"/>')
            pen_x += hmtx[name][0] * size / upm + tracking
        return "".join(out) + "\n"

    def defs(self):
        return "".join(self.paths)


def _short_id(n):
    letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
    out = ""
    while True:
        out = letters[n % len(letters)] + out
        n //= len(letters)
        if n == 0:
            return out
        n -= 1
