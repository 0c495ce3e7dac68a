#!/usr/bin/python3
"""Draws the plug-in's SVG images into resources/.

Run from anywhere with Debian's Python and python3-fonttools:
    /usr/bin/python3 tools/art/make_art.py

Rules every image follows, since the editor recolours most of them by palette:
- the root's width and height equal its viewBox, which is the size on screen;
- images named *.8.svg / *.8a.svg mark their parts with the corners of the
  colour cube only (each channel 0x00 or 0xff; black is slot 0, blue 1,
  green 2, cyan 3, red 4, ...); *.1 / *.1a images are drawn in one colour;
- texts are outlines (no <text>); no filters, masks, CSS or external files:
  soft edges come from gradients and stacked translucent shapes.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import glyphs  # noqa: E402
from glyphs import num  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "resources")

# Corner colours of the eight-colour images, by slot.
SLOT = {0: "#000000", 1: "#0000ff", 2: "#00ff00", 3: "#00ffff",
        4: "#ff0000", 5: "#ff00ff", 6: "#ffff00", 7: "#ffffff"}

ACCENT = "#7fcb4b"


def write(name, w, h, body, title=None, opaque=False, defs=""):
    attrs = [f'xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}"']
    if "xlink:href" in body:
        attrs.append('xmlns:xlink="http://www.w3.org/1999/xlink"')
    if title:
        attrs.append(f'title="{title}"')
    if opaque:
        attrs.append('bwMarkAsOpaque="1"')
    text = "<svg " + " ".join(attrs) + ">\n"
    if defs:
        text += "<defs>\n" + defs + "</defs>\n"
    text += body + "</svg>\n"
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        f.write(text)


def rrect(x, y, w, h, r, fill, extra=""):
    return (f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}" '
            f'rx="{num(r)}" fill="{fill}"{extra}/>\n')


def rrect_path(x, y, w, h, r):
    """A rounded rectangle as path data (clockwise), for rings cut from rectangles."""
    return (f"M{num(x + r)} {num(y)}H{num(x + w - r)}A{num(r)} {num(r)} 0 0 1 {num(x + w)} {num(y + r)}"
            f"V{num(y + h - r)}A{num(r)} {num(r)} 0 0 1 {num(x + w - r)} {num(y + h)}"
            f"H{num(x + r)}A{num(r)} {num(r)} 0 0 1 {num(x)} {num(y + h - r)}"
            f"V{num(y + r)}A{num(r)} {num(r)} 0 0 1 {num(x + r)} {num(y)}Z")


def ring(cx, cy, r, w, fill):
    """A ring of width w centred on radius r, as a filled shape.

    Images in the single and eight-colour spaces without joined alpha give
    every fill the palette colour, a transparent one too: an outline drawn as
    a stroke over fill="none" would become a filled disc there.
    """
    def circle(rr):
        return (f"M{num(cx - rr)} {num(cy)}A{num(rr)} {num(rr)} 0 1 1 {num(cx + rr)} {num(cy)}"
                f"A{num(rr)} {num(rr)} 0 1 1 {num(cx - rr)} {num(cy)}Z")
    return f'<path fill="{fill}" fill-rule="evenodd" d="{circle(r + w / 2)}{circle(r - w / 2)}"/>\n'


def linear(gid, stops, x1=0, y1=0, x2=0, y2=1):
    """A gradient over the shape's bounding box; stops are (offset, colour, opacity)."""
    s = "".join(f'<stop offset="{num(o)}" stop-color="{c}" stop-opacity="{num(a)}"/>'
                for o, c, a in stops)
    return (f'<linearGradient id="{gid}" x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" '
            f'y2="{num(y2)}">{s}</linearGradient>\n')


def radial(gid, stops):
    s = "".join(f'<stop offset="{num(o)}" stop-color="{c}" stop-opacity="{num(a)}"/>'
                for o, c, a in stops)
    return f'<radialGradient id="{gid}">{s}</radialGradient>\n'


# While set, texts are placed from this sheet's shared glyph outlines.
SHEET = None


def text(s, size, x, baseline, fill, weight="regular", anchor="start", tracking=0.0, extra=""):
    if SHEET is not None:
        return f'<g fill="{fill}"{extra}>' + SHEET.text(s, size, x, baseline, weight, anchor, tracking) + "</g>\n"
    d = glyphs.path(s, size, x, baseline, weight, anchor, tracking)
    return f'<path fill="{fill}"{extra} d="{d}"/>\n'


def power_symbol(cx, cy, r, stroke, colour):
    """The power sign: an open circle with a bar through its gap, as strokes."""
    gap = math.radians(40)
    x0, y0 = cx - r * math.sin(gap), cy - r * math.cos(gap)
    x1 = cx + r * math.sin(gap)
    return (f'<path fill="none" stroke="{colour}" stroke-width="{num(stroke)}" stroke-linecap="round" '
            f'd="M{num(x0)} {num(y0)}A{num(r)} {num(r)} 0 1 0 {num(x1)} {num(y0)}'
            f'M{num(cx)} {num(cy - r - 1)}V{num(cy - r * 0.25)}"/>\n')


# --- Small icons ----------------------------------------------------------

def icons():
    grey = "#9a9a9e"
    write("button_main_menu.svg", 24, 20,
          "".join(rrect(6, y, 12, 2, 1, grey) for y in (5, 9, 13)),
          title="Main menu")

    write("help.svg", 24, 20,
          f'<circle cx="12" cy="10" r="7.5" fill="none" stroke="{grey}" stroke-width="1.2"/>\n'
          + text("?", 11, 12, 14, grey, "bold", "middle"),
          title="Help")

    write("main_menu_update_marker.svg", 6, 6,
          f'<circle cx="3" cy="3" r="3" fill="{ACCENT}"/>\n',
          title="Update available")

    write("menu_tick.svg", 12, 12,
          '<path fill="none" stroke="#ffffff" stroke-width="1.7" stroke-linecap="round" '
          'stroke-linejoin="round" d="M2.5 6.5L5 9L9.5 3"/>\n',
          title="Tick")

    write("sub_menu_caret.svg", 6, 10,
          '<path fill="none" stroke="#ffffff" stroke-width="1.4" stroke-linecap="round" '
          'stroke-linejoin="round" d="M1.5 1.5L4.5 5L1.5 8.5"/>\n',
          title="Submenu")

    # An open folder with an arrow into it.
    write("load_file.1a.svg", 16, 16,
          '<path fill="none" stroke="#ffffff" stroke-width="1.2" stroke-linejoin="round" '
          'd="M1.6 13.4V3.6H6L7.6 5.2H14.4V13.4Z"/>\n'
          '<path fill="none" stroke="#ffffff" stroke-width="1.2" stroke-linecap="round" '
          'stroke-linejoin="round" d="M8 7.2V11.6M6 9.8L8 11.8L10 9.8"/>\n',
          title="Load file")

    # Headphones: listen to the band alone.
    write("button_solo.1.svg", 14, 14,
          '<path fill="#ffffff" d="M1.5 9.5V7.4A5.5 5.5 0 0 1 12.5 7.4V9.5H11.2V7.4A4.2 4.2 0 0 0 2.8 7.4V9.5Z"/>\n'
          + rrect(1.2, 8, 3, 5, 1, "#ffffff") + rrect(9.8, 8, 3, 5, 1, "#ffffff"),
          title="Solo band")


# --- Selector item, slider handles -----------------------------------------

# A selector row lies 9 pixels below its title's 16-pixel box, so the box
# covers the items' top 7 pixels; the item's label is centred on the item
# above a 2-pixel border.
SELECTOR_ITEM = (50, 35)
SELECTOR_BODY = (8, 25)  # top and bottom of the body, clear of the title
SELECTOR_BAR = 2


def selector_item():
    # Body (slot 0) over a bar (slot 1). The body starts below the title's
    # box; the free strip under the bar makes the item tall enough that its
    # centred label sits in the middle of the body.
    w, h = SELECTOR_ITEM
    top, bottom = SELECTOR_BODY
    r = 2.5
    write("button_back.8.svg", w, h,
          f'<path fill="{SLOT[0]}" d="M0 {num(bottom)}V{num(top + r)}A{num(r)} {num(r)} 0 0 1 {num(r)} {num(top)}'
          f'H{num(w - r)}A{num(r)} {num(r)} 0 0 1 {num(w)} {num(top + r)}V{num(bottom)}Z"/>\n'
          + f'<rect x="0" y="{num(bottom)}" width="{w}" height="{SELECTOR_BAR}" fill="{SLOT[1]}"/>\n',
          title="Selector item")


def slider_handles():
    # Slot 0: shadow, slot 1: dark centre, slot 7: the white disc and its halo.
    defs = radial("s", [(0, SLOT[0], 0.9), (0.6, SLOT[0], 0.45), (1, SLOT[0], 0)])

    def handle(name, title, disc, dot, halo):
        body = f'<circle cx="9" cy="9.8" r="8" fill="url(#s)"/>\n'
        if halo:
            body += f'<circle cx="9" cy="9" r="8.5" fill="{SLOT[7]}" fill-opacity="{num(halo)}"/>\n'
        body += f'<circle cx="9" cy="9" r="{num(disc)}" fill="{SLOT[7]}"/>\n'
        body += f'<circle cx="9" cy="9" r="{num(dot)}" fill="{SLOT[1]}"/>\n'
        write(name, 18, 18, body, title=title, defs=defs)

    handle("slider_button.8a.svg", "Slider handle", 6, 1.8, 0)
    handle("slider_button_hover.8a.svg", "Slider handle, hovered", 6.3, 1.8, 0.22)
    handle("slider_button_active.8a.svg", "Slider handle, pressed", 5.6, 2.3, 0.34)


# --- Power switch ------------------------------------------------------------

def power_switch():
    cx, cy = 69, 51
    write("power_circles.1.svg", 138, 102,
          ring(cx, cy, 49.5, 1, "#ffffff") + ring(cx, cy, 45, 2, "#ffffff"),
          title="Power rings")

    # Stacked translucent rounded rectangles: a soft shadow a little below the face.
    layers = ""
    steps = 9
    for i in range(steps):
        inset = i * 1.1
        layers += rrect(inset, 1 + inset, 120 - 2 * inset, 82 - 2 * inset, 24 - i, "#000000",
                        f' fill-opacity="{num(0.03 + 0.03 * i)}"')
    write("knob_shadow.1a.svg", 120, 84, layers, title="Shadow")

    defs = linear("f", [(0, "#0b0c0d", 1), (1, "#17181a", 1)])
    face = rrect(0, 0, 100, 64, 14, "url(#f)")
    face += f'<rect x="8" y="31.5" width="84" height="1" fill="#ffffff" fill-opacity="0.05"/>\n'
    face += "".join(f'<rect x="{x}" y="8" width="1" height="48" fill="#ffffff" fill-opacity="0.025"/>\n'
                    for x in (25, 50, 75))
    face += f'<path fill="#000000" fill-opacity="0.6" d="{rrect_path(0, 0, 100, 64, 14)}{rrect_path(1, 1, 98, 62, 13)}" fill-rule="evenodd"/>\n'
    write("knob_backgroung.svg", 100, 64, face, title="Display", defs=defs)

    # Glass (slot 2) over the display, rim (slot 3) around it, symbol (slot 1).
    defs = (linear("g", [(0, SLOT[2], 1), (0.5, SLOT[2], 0.55), (1, SLOT[2], 0.3)])
            + linear("r", [(0, SLOT[3], 1), (0.5, SLOT[3], 0.45), (1, SLOT[3], 0.7)]))
    body = rrect(19, 19, 100, 64, 14, "url(#g)")
    body += (f'<path fill="url(#r)" fill-rule="evenodd" d="{rrect_path(18, 18, 102, 66, 15)}'
             f'{rrect_path(19, 19, 100, 64, 14)}"/>\n')
    body += power_symbol(cx, cy, 7, 2, SLOT[1])
    write("power_button.8a.svg", 138, 102, body, title="Power", defs=defs)


# --- Logos -----------------------------------------------------------------

def logos():
    size, tracking = 15, 4.2
    write("product_name.1a.svg", 160, 16,
          text("LULLSPAN", size, 80, 1 + size * glyphs.CAP_HEIGHT, "#ffffff", "bold", "middle", tracking),
          title="Lullspan")

    # A small wave mark and the maker's name, baseline level with the product name.
    baseline = 27
    mark = ('<path fill="none" stroke="#ffffff" stroke-width="1.5" stroke-linecap="round" '
            'd="M12 17.5Q14.5 15 17 17.5T22 17.5T27 17.5M12 22.5Q14.5 20 17 22.5T22 22.5T27 22.5"/>\n'
            '<path fill="none" stroke="#ffffff" stroke-opacity="0.55" stroke-width="1.5" stroke-linecap="round" '
            'd="M12 27.5Q14.5 25 17 27.5T22 27.5T27 27.5"/>\n')
    label = text("BRACKWATER", 10, 34, baseline - 2, "#ffffff", "bold", "start", 1.6)
    assert 34 + glyphs.width("BRACKWATER", 10, "bold", 1.6) + 12 <= 140
    write("logo_mouse_over.1a.svg", 140, 34, mark + label, title="Brackwater")


# --- Main screen -------------------------------------------------------------

# Where the controls sit on the 500 x 335 screen, so wells and notes line up.
LOOP_WELL = (16, 55, 468, 40)
MODE_WELL = (169, 208, 162, 40)
FADE_IN_LANE = (5, 145, 191, 21)
FADE_OUT_LANE = (304, 145, 191, 21)
BAND_LANE = (143, 288, 214, 21)
POWER = (250, 155, 51)
KNOBS = ((104, 300), (395, 300))
# The knob rings: radius 24.25 about (28.25, 28.25) of each 56 x 60 knob.
KNOB_WELLS = ((104.25, 300.25, 30), (395.25, 300.25, 30))


def wells():
    """The recessed areas under the selectors, lanes, knobs and power switch."""
    out = ""
    for x, y, w, h in (LOOP_WELL, MODE_WELL):
        out += rrect(x, y, w, h, 5, "url(#w)")
        out += rrect(x + 0.5, y + h - 0.5, w - 1, 1, 0.5, "#ffffff", ' fill-opacity="0.045"')
    for x, y, w, h in (FADE_IN_LANE, FADE_OUT_LANE, BAND_LANE):
        out += rrect(x, y, w, h, h / 2, "url(#w)")
        out += rrect(x + h / 2, y + h - 0.5, w - h, 1, 0.5, "#ffffff", ' fill-opacity="0.045"')
    # The rims catch light from below, fading out towards the top.
    for cx, cy, r in (POWER,) + KNOB_WELLS:
        out += f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" fill="url(#p)"/>\n'
        out += ring(cx, cy, r - 0.5, 1, "url(#e)")
    return out


WELL_DEFS = (linear("w", [(0, "#141416", 1), (0.35, "#1b1b1e", 1), (1, "#1d1d20", 1)])
             + linear("p", [(0, "#141416", 1), (0.5, "#1a1a1d", 1), (1, "#1e1e21", 1)])
             + linear("e", [(0, "#ffffff", 0), (0.5, "#ffffff", 0), (1, "#ffffff", 0.06)]))


def background():
    defs = (linear("bg", [(0, "#2b2b2e", 1), (1, "#222225", 1)])
            + linear("hd", [(0, "#1c1c1f", 1), (1, "#18181b", 1)]) + WELL_DEFS)
    # The base reaches a pixel past every edge: a shape ending exactly at the
    # image's edge leaves its last column slightly translucent, and the image
    # must be fully opaque.
    body = '<rect x="-1" y="-1" width="502" height="337" fill="#262629"/>\n'
    body += '<rect width="500" height="335" fill="url(#bg)"/>\n'
    body += '<rect width="500" height="34" fill="url(#hd)"/>\n'
    body += '<rect y="34" width="500" height="1" fill="#0e0e10"/>\n'
    body += '<rect y="35" width="500" height="1" fill="#ffffff" fill-opacity="0.035"/>\n'
    body += wells()
    write("background.svg", 500, 335, body, title="Lullspan", opaque=True, defs=defs)


TEXT = "#c9c9cc"
DIM = "#8d8d91"


def note(x, y, title, lines, anchor="start", leading=12.5):
    """A help note: a green title at baseline y and grey lines below it."""
    out = text(title, 10.5, x, y, ACCENT, "bold", anchor, 0.8)
    for i, line in enumerate(lines):
        colour = DIM if line.startswith("~") else TEXT
        out += text(line.lstrip("~"), 10, x, y + 13 + i * leading, colour, "regular", anchor)
    return out


def splash():
    """The help screen: a note in place of every control, on a plain panel."""
    global SHEET
    SHEET = glyphs.GlyphSheet()
    defs = (linear("bg", [(0, "#1d1d20", 1), (1, "#161618", 1)])
            + linear("hd", [(0, "#121214", 1), (1, "#0f0f11", 1)]))
    body = '<rect x="-1" y="-1" width="502" height="337" fill="#18181a"/>\n'
    body += '<rect width="500" height="335" fill="url(#bg)"/>\n'
    body += '<rect width="500" height="34" fill="url(#hd)"/>\n'
    body += '<rect y="34" width="500" height="1" fill="#ffffff" fill-opacity="0.05"/>\n'

    # Header: what this is, and the two buttons at the right drawn where they are.
    body += text("LULLSPAN", 13, 14, 22, ACCENT, "bold", "start", 2.5)
    body += text("Help", 13, 14 + glyphs.width("LULLSPAN", 13, "bold", 2.5) + 10, 22, TEXT)
    body += text("Main menu: presets, zoom, links", 10, 440, 15, TEXT, "regular", "end")
    body += text("Help: shows or hides this page", 10, 440, 28, DIM, "regular", "end")
    body += "".join(rrect(454, y, 12, 2, 1, DIM) for y in (12, 16, 20))
    body += f'<circle cx="484" cy="17" r="7.5" fill="none" stroke="{DIM}" stroke-width="1.2"/>\n'
    body += text("?", 11, 484, 21, DIM, "bold", "middle")

    x, y, w, h = LOOP_WELL
    body += note(250, y + 13, "LOOP", ["The length of one cycle: the slowed-down replay starts over",
                                       "at the start of every cycle, in time with the host\u2019s tempo."],
                 "middle", 11.5)

    wrap = glyphs.wrap
    body += note(14, 136, "FADE IN", wrap("How long the effect takes to come in when it is "
                                          "switched on or when playback starts.", 10, 168))
    body += note(486, 136, "FADE OUT", wrap("How long the effect takes to fade away when it is "
                                            "switched off or when playback stops.", 10, 168), "end")
    body += note(250, 140, "POWER", ["Switches the effect", "on and off and shows", "the processed signal."],
                 "middle")

    x, y, w, h = MODE_WELL
    body += note(250, y + 13, "MODE", ["How much slower the", "audio plays back."], "middle", 11.5)

    body += "".join(text(line, 10, 14, 226 + i * 12.5, DIM)
                    for i, line in enumerate(wrap("While the host is stopped, the audio "
                                                  "passes through unchanged.", 10, 148)))
    body += text("Click anywhere to close", 12, 486, 231, "#ffffff", "bold", "end")

    body += note(KNOBS[0][0], 290, "SMOOTH", ["Softens the seams", "between cycles."], "middle")
    body += note(KNOBS[1][0], 290, "MIX", ["The balance of the", "dry and slowed sound."], "middle")
    body += note(250, 276, "BAND", ["Drag the two handles to pick", "the band that slows down;",
                                    "the rest plays unchanged.", "~Headphones: hear it alone."], "middle")
    defs += SHEET.defs()
    SHEET = None
    write("splash.svg", 500, 335, body, title="Help", opaque=True, defs=defs)


def main():
    icons()
    selector_item()
    slider_handles()
    power_switch()
    logos()
    background()
    splash()


if __name__ == "__main__":
    main()
