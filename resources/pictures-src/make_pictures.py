#!/usr/bin/python3
"""Draws every interface picture of Vetra, and a preview of the assembled panel.

All artwork is described here as vector drawing (Cairo), with the lettering set in Inter (see
FONT-LICENCE.md beside this file). Running the script again gives the same pixels: no randomness,
no time stamps, fixed font files, and glyph outlines filled as paths so that no hinting setting of
the machine can move them.

    make_pictures.py OUTPUT_FOLDER PREVIEW_FILE
    make_pictures.py --compare FOLDER_A FOLDER_B

The folder receives the 31 pictures the program embeds; the preview shows the panel with every
button, switch, lamp and knob in place (upper half: everything off, lower half: everything on).
"""

import math
import os
import subprocess
import sys

import cairo

# ---------------------------------------------------------------------------------------------
# Palette. The first five are the colours the program itself draws with, so the pictures agree
# with the value texts, marks, menus and the export window's bank colours.

VALUE_CYAN = 0x39C3E5
MARK_ORANGE = 0xFF9933
MENU_NAVY = 0x002233
BANK_BLUE = 0x1A76B9
BANK_RED = 0xEA212D
BANK_PURPLE = 0x912D8E

TEAL = 0x0B7898            # knob pointer and small knob body: the value boxes' highlight colour
TEAL_DEEP = 0x044859
PANEL_TOP = 0x27333B
PANEL_BOTTOM = 0x1A2329
CAPTION = 0xD5DEE3
CAPTION_DIM = 0x8696A0
FIELD = MENU_NAVY          # dark fields, and the faces of the buttons that sit in them
FIELD_EDGE = 0x2C5366

FONT_FILES = {
    "Inter": "Inter-Regular.otf",
    "Inter Medium": "Inter-Medium.otf",
    "Inter Semi Bold": "Inter-SemiBold.otf",
    "Inter:bold": "Inter-Bold.otf",
    "Inter Extra Bold": "Inter-ExtraBold.otf",
}
CAP_HEIGHT = 0.727         # Inter's capital height per em: sizes below are chosen for whole-pixel capitals
# Every caption and lettering: 9-pixel capitals, a font of 12.4 pixels, which the smallest window
# (469 / 704 of the design) still shows 8.2 pixels high.
CAPTION_CAP = 9
CAPTION_TRACKING = 0.4

# ---------------------------------------------------------------------------------------------
# Layout of the plug-in window at its design size (x, y, w, h), as the editor places its controls.

LARGE_KNOBS = {"dk": (164, 84), "mix": (420, 84), "freq": (36, 300), "depth": (292, 300), "stereo": (548, 300)}
SMALL_KNOBS = {"rvlpf": (46, 94), "detune": (302, 94), "vol": (558, 94), "reso": (174, 310), "time": (430, 310)}
KNOB_CAPTIONS = {"dk": "RV-DECAY", "mix": "X-MIX", "freq": "FREQ", "depth": "DEPTH", "stereo": "STEREO",
                 "rvlpf": "RV-FILTER", "detune": "DETUNE VALUE", "vol": "BOOST", "reso": "RESO", "time": "TIME"}
SELECTORS = {  # rectangle, the room the selector keeps for its arrow at the right, caption lines beside it
    "algo": ((112, 256, 164, 24), 25, ("ALGORITHM", "NAME")),
    "clock": ((470, 256, 76, 24), 30, ("CLOCK", "SOURCE")),
    "beat": ((588, 256, 70, 24), 30, ("BEAT",)),
    "scale": ((480, 464, 96, 24), 30, ("TIME", "SCALE")),
}
ARROW_INK = 17             # the arrow's stroke ends this far into its room
SELECTOR_TEXT_ROOM = 30    # the framework's room at the right of a selector's text, arrow included
# BEAT has only the 42 pixels between the clock-source and the beat selectors: it is centred there,
# and the two fields end short of it where their selectors draw nothing (behind the clock source's
# arrow, before the beat's text).
BEAT_CAPTION_CENTRE = (546 + 588) / 2.0
BEAT_FIELD_LEFT = 588 + 3
PRESET_FIELD = (189, 14, 358, 36)
PRESET_COMBO = (256, 20, 256, 24)

PLACED = [  # picture name stem, off picture, on picture, rectangle
    ("previous", "PreOff", "PreOn", (192, 16, 32, 32)),
    ("next", "NextOff", "NextOn", (224, 16, 32, 32)),
    ("save", "Save_OFF", "Save_ON", (512, 16, 32, 32)),
    ("logo", "Logo_OFF", "Logo_ON", (576, 16, 96, 32)),
    ("mono", "Mono_OFF", "Mono_ON", (480, 53, 64, 16)),
    ("detuneLed", "LED_OFF", "LED_ON", (344, 75, 16, 16)),
    ("mixLock", "Lock_OFF", "Lock_ON", (430, 212, 16, 16)),
    ("detune", "Detune_OFF", "Detune_ON", (320, 252, 64, 32)),
    ("lfoLed1", "LED_OFF", "LED_ON", (560, 420, 16, 16)),
    ("lfoLed2", "LED_OFF", "LED_ON", (640, 420, 16, 16)),
    ("bypass", "Bypass_OFF", "Bypass_ON", (64, 460, 64, 32)),
    ("random", "Random_OFF", "Random_ON", (144, 460, 32, 32)),
    ("config", "Config_OFF", "Config_ON", (192, 460, 64, 32)),
    ("reset", "Reset_OFF", "Reset_ON", (320, 460, 64, 32)),
    ("tap", "Tap_OFF", "Tap_ON", (576, 460, 64, 32)),
]

KNOB_SWEEP = math.radians(150.0)   # either side of straight up
LARGE = {"frame": 120, "skirt": 44.0, "cap": 35.5, "ring": 54.0}
SMALL = {"frame": 100, "skirt": 36.0, "cap": 29.0, "ring": 44.5}

# ---------------------------------------------------------------------------------------------
# Small drawing helpers


def rgb(value, alpha=1.0):
    return ((value >> 16) & 255) / 255.0, ((value >> 8) & 255) / 255.0, (value & 255) / 255.0, alpha


def mix(a, b, t):
    ca, cb = rgb(a), rgb(b)
    return tuple(ca[i] * (1.0 - t) + cb[i] * t for i in range(3)) + (1.0,)


def set_colour(ctx, value, alpha=1.0):
    ctx.set_source_rgba(*rgb(value, alpha))


def linear(x0, y0, x1, y1, stops):
    gradient = cairo.LinearGradient(x0, y0, x1, y1)
    for offset, colour in stops:
        gradient.add_color_stop_rgba(offset, *colour)
    return gradient


def radial(cx, cy, r0, r1, stops, fx=None, fy=None):
    gradient = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, r0, cx, cy, r1)
    for offset, colour in stops:
        gradient.add_color_stop_rgba(offset, *colour)
    return gradient


def rounded_rect(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def new_picture(w, h, alpha=True):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32 if alpha else cairo.FORMAT_RGB24, w, h)
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_GRAY)
    return surface, ctx


def font_size_for_cap(cap_pixels):
    return cap_pixels / CAP_HEIGHT


def select_font(ctx, family):
    """'Inter:bold' is the bold face of the family; the other weights have family names of their own."""
    name, _, weight = family.partition(":")
    ctx.select_font_face(name, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if weight == "bold" else cairo.FONT_WEIGHT_NORMAL)


def text_width(ctx, text, family, size, tracking):
    select_font(ctx, family)
    ctx.set_font_size(size)
    width = 0.0
    for index, char in enumerate(text):
        width += ctx.text_extents(char).x_advance
        if index + 1 < len(text):
            width += tracking
    # the visible ink ends before the last glyph's advance: measure ink for exact centring
    first = ctx.text_extents(text[0])
    last = ctx.text_extents(text[-1])
    return width - first.x_bearing - (last.x_advance - last.x_bearing - last.width), first.x_bearing


def draw_text(ctx, text, x, baseline, cap, family="Inter Semi Bold", colour=CAPTION, alpha=1.0,
              align="centre", tracking=None, source=None):
    """Sets one line of capitals; x is the left edge, the centre or the right edge of the ink."""
    size = font_size_for_cap(cap)
    if tracking is None:
        tracking = size * 0.06
    ink_width, left_bearing = text_width(ctx, text, family, size, tracking)
    if align == "centre":
        start = x - ink_width / 2.0
    elif align == "right":
        start = x - ink_width
    else:
        start = x
    pen = start - left_bearing
    ctx.new_path()
    for char in text:
        ctx.move_to(pen, baseline)
        ctx.text_path(char)
        pen += ctx.text_extents(char).x_advance + tracking
    if source is not None:
        ctx.set_source(source)
    else:
        set_colour(ctx, colour, alpha)
    ctx.fill()
    return start, ink_width


def soft_shadow_circle(ctx, cx, cy, r, spread, strength):
    ctx.set_source(radial(cx, cy, r - 2.0, r + spread,
                          [(0.0, (0, 0, 0, strength)), (0.45, (0, 0, 0, strength * 0.45)), (1.0, (0, 0, 0, 0))]))
    ctx.arc(cx, cy, r + spread, 0, 2 * math.pi)
    ctx.fill()


def soft_shadow_rect(ctx, x, y, w, h, r, spread, strength):
    for step in range(spread, 0, -1):
        t = step / float(spread)
        ctx.set_source_rgba(0, 0, 0, strength * (1.0 - t) * (1.0 - t) / spread * 2.2)
        rounded_rect(ctx, x - step * 0.6, y - step * 0.3 + step * 0.5, w + step * 1.2, h + step * 1.1, r + step * 0.6)
        ctx.fill()

# ---------------------------------------------------------------------------------------------
# Knobs


def draw_knob_shadow(ctx, cx, cy, spec):
    soft_shadow_circle(ctx, cx, cy + 2.5, spec["skirt"], spec["frame"] / 2.0 - spec["skirt"] - 2.5, 0.55)


def selector_field(name):
    """The dark field behind a selector: from 2 pixels left of it to 8 pixels past its arrow."""
    (x, y, w, h), arrow_room, _ = SELECTORS[name]
    left = BEAT_FIELD_LEFT if name == "beat" else x - 2
    right = x + w - arrow_room + ARROW_INK + 8
    return left, y - 2, right - left, h + 4


def draw_knob_body(ctx, c, spec, white, sheen=False):
    """The parts that never move. The shadow belongs to the panel, which keeps the strips small."""
    skirt, cap = spec["skirt"], spec["cap"]
    if white:
        skirt_fill = linear(0, c - skirt, 0, c + skirt, [(0.0, mix(0xFFFFFF, 0xE9EEF0, 0.3)), (1.0, rgb(0x9AA6AD))])
        cap_fill = linear(0, c - cap, 0, c + cap, [(0.0, rgb(0xFFFFFF)), (1.0, rgb(0xD9E0E4))])
        edge = rgb(0x5E6B72, 0.9)
        lip = rgb(0xFFFFFF, 0.85)
    else:
        skirt_fill = linear(0, c - skirt, 0, c + skirt, [(0.0, rgb(0x2BA5BD)), (1.0, rgb(0x053A48))])
        cap_fill = linear(0, c - cap, 0, c + cap, [(0.0, rgb(0x1C93AB)), (1.0, rgb(0x0A6378))])
        edge = rgb(0x021E26, 0.95)
        lip = rgb(0x7FD6E8, 0.55)
    ctx.arc(c, c, skirt, 0, 2 * math.pi)
    ctx.set_source(skirt_fill)
    ctx.fill_preserve()
    ctx.set_source_rgba(*edge)
    ctx.set_line_width(1.0)
    ctx.stroke()
    # the cap sits on the skirt with a thin shadow below and a lit lip above
    ctx.arc(c, c + 1.2, cap + 0.6, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.28)
    ctx.fill()
    ctx.arc(c, c, cap, 0, 2 * math.pi)
    ctx.set_source(cap_fill)
    ctx.fill()
    ctx.arc(c, c, cap - 0.5, math.radians(200), math.radians(340))
    ctx.set_source_rgba(*lip)
    ctx.set_line_width(1.0)
    ctx.stroke()
    if not sheen:
        return
    # a soft sheen, fixed in place: light does not turn with the knob
    ctx.arc(c, c, cap, 0, 2 * math.pi)
    ctx.set_source(radial(c, c, 0, cap, [(0.0, (1, 1, 1, 0.22 if white else 0.16)), (1.0, (1, 1, 1, 0))],
                          fx=c - cap * 0.35, fy=c - cap * 0.45))
    ctx.fill()


def draw_knob_pointer(ctx, c, spec, white, angle):
    dx, dy = math.sin(angle), -math.cos(angle)
    cap = spec["cap"]
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    if white:
        ctx.set_source_rgba(*rgb(TEAL))
        ctx.set_line_width(4.2)
        ctx.move_to(c + dx * cap * 0.30, c + dy * cap * 0.30)
        ctx.line_to(c + dx * (cap - 5.0), c + dy * (cap - 5.0))
        ctx.stroke()
        dot = (spec["skirt"] + cap) / 2.0
        ctx.arc(c + dx * dot, c + dy * dot, 2.4, 0, 2 * math.pi)
        ctx.fill()
    else:
        ctx.set_source_rgba(*rgb(0xFFFFFF))
        ctx.set_line_width(3.8)
        ctx.move_to(c + dx * cap * 0.28, c + dy * cap * 0.28)
        ctx.line_to(c + dx * (spec["skirt"] - 3.0), c + dy * (spec["skirt"] - 3.0))
        ctx.stroke()


def knob_angle(frame):
    return -KNOB_SWEEP + 2.0 * KNOB_SWEEP * frame / 100.0


def make_filmstrip(spec, white):
    size = spec["frame"]
    c = size / 2.0
    body, body_ctx = new_picture(size, size)
    draw_knob_body(body_ctx, c, spec, white)
    strip, ctx = new_picture(size, size * 101)
    for frame in range(101):
        ctx.save()
        ctx.rectangle(0, frame * size, size, size)
        ctx.clip()
        ctx.set_source_surface(body, 0, frame * size)
        ctx.paint()
        ctx.translate(0, frame * size)
        draw_knob_pointer(ctx, c, spec, white, knob_angle(frame))
        ctx.restore()
    return strip


def draw_ring(ctx, cx, cy, spec):
    r = spec["ring"]
    start, end = -math.pi / 2 - KNOB_SWEEP, -math.pi / 2 + KNOB_SWEEP
    ctx.set_line_cap(cairo.LINE_CAP_BUTT)
    draw_knob_shadow(ctx, cx, cy, spec)
    # the groove the knob sits in, then the scale around it
    ctx.arc(cx, cy, spec["skirt"] + 3.5, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.22)
    ctx.set_line_width(3.0)
    ctx.stroke()
    ctx.arc(cx, cy, r, start, end)
    set_colour(ctx, 0x4A5A64)
    ctx.set_line_width(2.0)
    ctx.stroke()
    for tick in range(11):
        a = knob_angle(tick * 10)
        dx, dy = math.sin(a), -math.cos(a)
        outer = r + (5.0 if tick in (0, 5, 10) else 3.5)
        ctx.move_to(cx + dx * (r - 1.0), cy + dy * (r - 1.0))
        ctx.line_to(cx + dx * outer, cy + dy * outer)
        if tick in (0, 10):
            set_colour(ctx, MARK_ORANGE)
        else:
            set_colour(ctx, 0x9AAAB3 if tick == 5 else 0x63737C)
        ctx.set_line_width(1.6 if tick in (0, 5, 10) else 1.2)
        ctx.stroke()

# ---------------------------------------------------------------------------------------------
# Lamps, switches, buttons


def draw_lamp(ctx, cx, cy, r, lit):
    ctx.arc(cx, cy, r + 1.4, 0, 2 * math.pi)
    ctx.set_source(linear(0, cy - r, 0, cy + r, [(0.0, (0, 0, 0, 0.75)), (1.0, rgb(0x5A6870, 0.9))]))
    ctx.fill()
    if lit:
        ctx.arc(cx, cy, r + 1.4, 0, 2 * math.pi)
        ctx.set_source(radial(cx, cy, r * 0.6, r + 1.4, [(0.0, rgb(VALUE_CYAN, 0.8)), (1.0, rgb(VALUE_CYAN, 0.0))]))
        ctx.fill()
        fill = radial(cx, cy, 0, r, [(0.0, rgb(0xE6FAFF)), (0.45, rgb(0x6FDCF5)), (1.0, rgb(0x1689B0))],
                      fx=cx - r * 0.25, fy=cy - r * 0.3)
    else:
        fill = radial(cx, cy, 0, r, [(0.0, rgb(0x8C979D)), (0.6, rgb(0x5B666C)), (1.0, rgb(0x3A4348))],
                      fx=cx - r * 0.25, fy=cy - r * 0.3)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(fill)
    ctx.fill()
    ctx.arc(cx - r * 0.3, cy - r * 0.35, r * 0.32, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.55 if lit else 0.3)
    ctx.fill()


def make_led(lit):
    surface, ctx = new_picture(16, 16)
    draw_lamp(ctx, 8.0, 8.0, 5.6, lit)
    return surface


FACE_STYLES = {
    # face top, face bottom, lettering, rim, glow
    "dim": (0x343F46, 0x222B30, 0x93A3AC, 0x0C1114, None),
    "dark": (0x2C363C, 0x1B2227, 0x8797A0, 0x0A0E10, None),
    "grey": (0x4A555C, 0x343D43, 0xC3CDD2, 0x0C1114, None),
    "bright": (0x3A4C55, 0x26343B, 0xE9FBFF, 0x0C1114, VALUE_CYAN),
    "orange": (0xFFAE55, 0xE9801C, 0x2A1600, 0x5A2E00, None),
}


def draw_face(ctx, x, y, w, h, style, radius=5.0):
    top, bottom, _, rim, glow = FACE_STYLES[style]
    rounded_rect(ctx, x + 0.5, y + 0.5, w - 1.0, h - 1.0, radius)
    set_colour(ctx, rim)
    ctx.fill()
    rounded_rect(ctx, x + 1.5, y + 1.5, w - 3.0, h - 3.0, radius - 1.0)
    ctx.set_source(linear(0, y + 1.5, 0, y + h - 1.5, [(0.0, rgb(top)), (1.0, rgb(bottom))]))
    ctx.fill()
    # bevel: light top edge, dark bottom edge
    rounded_rect(ctx, x + 2.0, y + 2.0, w - 4.0, h - 4.0, radius - 1.5)
    ctx.set_source(linear(0, y + 2, 0, y + h - 2, [(0.0, (1, 1, 1, 0.28)), (0.5, (1, 1, 1, 0.0)),
                                                     (1.0, (0, 0, 0, 0.25))]))
    ctx.set_line_width(1.0)
    ctx.stroke()
    if glow is not None:
        rounded_rect(ctx, x + 1.5, y + 1.5, w - 3.0, h - 3.0, radius - 1.0)
        ctx.set_source(radial(x + w / 2.0, y + h / 2.0, 0, w * 0.55, [(0.0, rgb(glow, 0.30)), (1.0, rgb(glow, 0.0))]))
        ctx.fill()
        rounded_rect(ctx, x + 1.5, y + 1.5, w - 3.0, h - 3.0, radius - 1.0)
        set_colour(ctx, glow, 0.85)
        ctx.set_line_width(1.0)
        ctx.stroke()


def make_lettered_button(word, style):
    surface, ctx = new_picture(64, 32)
    draw_face(ctx, 2, 3, 60, 26, style)
    lettering = FACE_STYLES[style][2]
    if FACE_STYLES[style][4] is not None:
        draw_text(ctx, word, 32, 21, CAPTION_CAP, "Inter:bold", FACE_STYLES[style][4], 0.55, tracking=CAPTION_TRACKING)
    draw_text(ctx, word, 32, 21, CAPTION_CAP, "Inter:bold", lettering, tracking=CAPTION_TRACKING)
    return surface


def make_square_button(symbol, face, alpha=True, background=None):
    """32 x 32 buttons: the preset bar's (opaque dark faces that match the field) and the die."""
    surface, ctx = new_picture(32, 32, alpha)
    if background is not None:
        set_colour(ctx, background)
        ctx.paint()
    symbol(ctx, face)
    return surface


def preset_bar_face(ctx, pressed):
    set_colour(ctx, FIELD)
    ctx.paint()
    if pressed:
        rounded_rect(ctx, 3, 3, 26, 26, 4)
        ctx.set_source(linear(0, 3, 0, 29, [(0.0, rgb(0xFFFFFF)), (1.0, rgb(0xD5DEE3))]))
        ctx.fill()


def chevron(ctx, pressed, pointing_left, opaque):
    if opaque:
        preset_bar_face(ctx, pressed)
    else:
        # rounded corners, which also keep the picture's alpha channel (a wholly opaque picture
        # would be written without one)
        rounded_rect(ctx, 0, 0, 32, 32, 3)
        set_colour(ctx, FIELD)
        ctx.fill()
        if pressed:
            rounded_rect(ctx, 3, 3, 26, 26, 4)
            ctx.set_source(linear(0, 3, 0, 29, [(0.0, rgb(0xFFFFFF)), (1.0, rgb(0xD5DEE3))]))
            ctx.fill()
    d = -1.0 if pointing_left else 1.0
    ctx.move_to(16 - d * 3.0, 10)
    ctx.line_to(16 + d * 3.5, 16)
    ctx.line_to(16 - d * 3.0, 22)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_width(2.6)
    set_colour(ctx, FIELD if pressed else CAPTION)
    ctx.stroke()


def floppy(ctx, pressed):
    preset_bar_face(ctx, pressed)
    ink = FIELD if pressed else CAPTION
    body = 0xFFFFFF if pressed else FIELD
    rounded_rect(ctx, 9, 9, 14, 14, 1.5)
    set_colour(ctx, ink)
    ctx.fill()
    # the corner clipped off the top right
    ctx.move_to(23.2, 8.8)
    ctx.line_to(23.2, 12.0)
    ctx.line_to(20.0, 8.8)
    ctx.close_path()
    set_colour(ctx, body if not pressed else 0xF6F8F9)
    ctx.fill()
    ctx.rectangle(12, 9, 7, 4.5)       # shutter
    set_colour(ctx, body if not pressed else 0xF2F5F6)
    ctx.fill()
    ctx.rectangle(16.3, 9.8, 1.6, 2.9)
    set_colour(ctx, ink)
    ctx.fill()
    ctx.rectangle(11.5, 16, 9, 6)      # label
    set_colour(ctx, body if not pressed else 0xF2F5F6)
    ctx.fill()


def die(ctx, pressed):
    draw_face(ctx, 0, 0, 32, 32, "orange" if pressed else "grey", radius=5.0)
    # the die, turned a little, with five pips
    ctx.save()
    ctx.translate(16, 16)
    ctx.rotate(math.radians(-12))
    rounded_rect(ctx, -8, -8, 16, 16, 3.2)
    set_colour(ctx, 0x000000, 0.35)
    ctx.save()
    ctx.translate(0.6, 1.2)
    ctx.fill()
    ctx.restore()
    rounded_rect(ctx, -8, -8, 16, 16, 3.2)
    ctx.set_source(linear(0, -8, 0, 8, [(0.0, rgb(0xFFFFFF)), (1.0, rgb(0xDCE2E5))]))
    ctx.fill()
    set_colour(ctx, 0x1A2329)
    for px, py in ((-4.2, -4.2), (4.2, -4.2), (0, 0), (-4.2, 4.2), (4.2, 4.2)):
        ctx.arc(px, py, 1.55, 0, 2 * math.pi)
        ctx.fill()
    ctx.restore()


def padlock(ctx, closed):
    body = VALUE_CYAN if closed else 0x8E9CA4
    ctx.set_line_width(1.7)
    ctx.set_line_cap(cairo.LINE_CAP_BUTT)
    set_colour(ctx, body)
    if closed:
        ctx.arc(8, 7.2, 3.3, math.pi, 0)
        ctx.line_to(11.3, 8.5)
        ctx.move_to(4.7, 8.5)
        ctx.line_to(4.7, 7.2)
    else:
        ctx.arc(10.6, 5.4, 3.3, math.pi, 0)
        ctx.move_to(7.3, 5.4)
        ctx.line_to(7.3, 8.5)
    ctx.stroke()
    rounded_rect(ctx, 2.5, 8.0, 11, 7, 1.5)
    ctx.set_source(linear(0, 8, 0, 15, [(0.0, mix(body, 0xFFFFFF, 0.25)), (1.0, mix(body, 0x000000, 0.25))]))
    ctx.fill()
    ctx.arc(8, 11.2, 1.2, 0, 2 * math.pi)
    set_colour(ctx, 0x0B1418, 0.85)
    ctx.fill()


def make_lock(closed):
    surface, ctx = new_picture(16, 16)
    padlock(ctx, closed)
    return surface


def make_mono(lit):
    """The caption fills the picture's width: a small lamp, the two words set close, the last
    letter at the right edge."""
    surface, ctx = new_picture(64, 16)
    draw_lamp(ctx, 4.4, 8.0, 3.0, lit)
    colour = CAPTION if lit else CAPTION_DIM
    baseline = 12.0   # whole-pixel capitals, half a pixel above the lamp's middle
    start, _ = draw_text(ctx, "IN", 63.8, baseline, CAPTION_CAP, colour=colour, align="right", tracking=-0.3)
    draw_text(ctx, "MONO", start - 3.0, baseline, CAPTION_CAP, colour=colour, align="right", tracking=-0.3)
    return surface


def draw_logo(ctx, x, y, coloured):
    """The maker's mark: a round badge with two swells of a bay, and the name beside it."""
    mark_fill = MARK_ORANGE if coloured else 0x55646C
    wave = 0xFFFFFF if coloured else 0x2A353B
    words = 0xF3F6F7 if coloured else 0x6C7B83
    cx, cy, r = x + 16.0, y + 16.0, 12.0
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    set_colour(ctx, mark_fill)
    ctx.fill()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(2.2)
    set_colour(ctx, wave)
    for dy in (-2.2, 3.4):
        ctx.move_to(cx - 7.0, cy + dy)
        ctx.curve_to(cx - 3.5, cy + dy - 4.0, cx - 0.5, cy + dy + 3.0, cx + 2.5, cy + dy - 0.6)
        ctx.curve_to(cx + 4.5, cy + dy - 2.8, cx + 6.0, cy + dy - 1.8, cx + 7.0, cy + dy - 0.8)
        ctx.stroke()
    draw_text(ctx, "MARROW", x + 31.0, y + 14.0, CAPTION_CAP, "Inter Extra Bold", words, align="left", tracking=0.2)
    draw_text(ctx, "BAY", x + 31.0, y + 27.0, CAPTION_CAP, "Inter Medium", words, align="left", tracking=3.0)


def make_logo(coloured):
    surface, ctx = new_picture(96, 32)
    draw_logo(ctx, 0, 0, coloured)
    return surface

# ---------------------------------------------------------------------------------------------
# The panel


def field(ctx, x, y, w, h, r=4.0):
    rounded_rect(ctx, x - 1.0, y - 1.0, w + 2.0, h + 2.0, r + 1.0)
    ctx.set_source(linear(0, y - 1, 0, y + h + 1, [(0.0, (0, 0, 0, 0.55)), (1.0, rgb(0x5C6E78, 0.55))]))
    ctx.fill()
    rounded_rect(ctx, x, y, w, h, r)
    set_colour(ctx, FIELD)
    ctx.fill()


def section(ctx, x, y, w, h):
    rounded_rect(ctx, x, y, w, h, 8)
    ctx.set_source(linear(0, y, 0, y + h, [(0.0, rgb(0x2C3941)), (1.0, rgb(0x222D34))]))
    ctx.fill()
    rounded_rect(ctx, x + 0.5, y + 0.5, w - 1.0, h - 1.0, 7.5)
    ctx.set_source(linear(0, y, 0, y + h, [(0.0, (1, 1, 1, 0.10)), (1.0, (0, 0, 0, 0.35))]))
    ctx.set_line_width(1.0)
    ctx.stroke()


def screw(ctx, cx, cy):
    ctx.arc(cx, cy, 4.0, 0, 2 * math.pi)
    ctx.set_source(linear(0, cy - 4, 0, cy + 4, [(0.0, rgb(0x9AA5AB)), (1.0, rgb(0x46525A))]))
    ctx.fill()
    ctx.arc(cx, cy, 4.0, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.6)
    ctx.set_line_width(0.8)
    ctx.stroke()
    ctx.move_to(cx - 2.6, cy - 1.1)
    ctx.line_to(cx + 2.6, cy + 1.1)
    ctx.set_source_rgba(0.1, 0.12, 0.14, 0.9)
    ctx.set_line_width(1.1)
    ctx.stroke()


def make_background():
    surface, ctx = new_picture(704, 512, alpha=False)
    ctx.set_source(linear(0, 0, 0, 512, [(0.0, rgb(PANEL_TOP)), (1.0, rgb(PANEL_BOTTOM))]))
    ctx.paint()

    # head band with the name, the preset bar and the maker's mark
    ctx.rectangle(0, 0, 704, 52)
    ctx.set_source(linear(0, 0, 0, 52, [(0.0, rgb(0x141B20)), (1.0, rgb(0x10161A))]))
    ctx.fill()
    ctx.rectangle(0, 52, 704, 1)
    ctx.set_source_rgba(1, 1, 1, 0.09)
    ctx.fill()
    ctx.rectangle(0, 51, 704, 1)
    ctx.set_source_rgba(0, 0, 0, 0.5)
    ctx.fill()
    draw_text(ctx, "VETRA", 30, 28, 17, "Inter Extra Bold", 0xEEF3F5, align="left", tracking=5.0)
    ctx.rectangle(31, 38.5, 14, 2.0)
    set_colour(ctx, MARK_ORANGE)
    ctx.fill()
    draw_text(ctx, "MULTI-EFFECT", 50, 44, CAPTION_CAP, "Inter Semi Bold", CAPTION_DIM, align="left",
              tracking=CAPTION_TRACKING)
    field(ctx, *PRESET_FIELD, r=6.0)
    draw_logo(ctx, 576, 16, False)

    # two sections of knobs with the selectors between them, the switches along the foot
    section(ctx, 20, 71, 664, 172)
    section(ctx, 20, 292, 664, 163)
    for name, (x, y) in LARGE_KNOBS.items():
        draw_ring(ctx, x + 60, y + 60, LARGE)
    for name, (x, y) in SMALL_KNOBS.items():
        draw_ring(ctx, x + 50, y + 50, SMALL)
    for name, (x, y) in list(LARGE_KNOBS.items()) + list(SMALL_KNOBS.items()):
        centre_x = x + (60 if name in LARGE_KNOBS else 50)
        centre_y = y + (60 if name in LARGE_KNOBS else 50)
        # between the scale's open foot and the value box, 4 pixels above the box
        draw_text(ctx, KNOB_CAPTIONS[name], centre_x, centre_y + 68, CAPTION_CAP, tracking=CAPTION_TRACKING)

    for name, ((x, y, w, h), _, lines) in SELECTORS.items():
        field(ctx, *selector_field(name))
        middle = y + h / 2.0
        if name == "beat":
            draw_text(ctx, lines[0], BEAT_CAPTION_CENTRE, middle + CAPTION_CAP / 2.0, CAPTION_CAP,
                      tracking=CAPTION_TRACKING)
        else:
            # two lines of capitals 4 pixels apart, centred on the selector
            draw_text(ctx, lines[0], x - 8, middle - 2, CAPTION_CAP, align="right", tracking=CAPTION_TRACKING)
            draw_text(ctx, lines[1], x - 8, middle + 11, CAPTION_CAP, align="right", tracking=CAPTION_TRACKING)

    draw_text(ctx, "RANDOMIZE", 160, 506, CAPTION_CAP, "Inter Semi Bold", CAPTION_DIM, tracking=CAPTION_TRACKING)

    # side trims
    for x in (0, 692):
        ctx.rectangle(x, 0, 12, 512)
        ctx.set_source(linear(x, 0, x + 12, 0, [(0.0, rgb(0x0B0F12)), (0.35, rgb(0x3A454C)),
                                                  (0.6, rgb(0x2A3338)), (1.0, rgb(0x0B0F12))]))
        ctx.fill()
    for x, y in ((6, 20), (6, 492), (698, 20), (698, 492)):
        screw(ctx, x, y)
    return surface

# ---------------------------------------------------------------------------------------------
# The pedal seen from above, and the square tile


def make_pedal():
    surface, ctx = new_picture(192, 240)
    x, y, w, h = 14, 8, 164, 226
    soft_shadow_rect(ctx, x, y, w, h, 12, 6, 0.5)
    rounded_rect(ctx, x, y, w, h, 12)
    ctx.set_source(linear(0, y, 0, y + h, [(0.0, rgb(0x34424B)), (1.0, rgb(0x1C252B))]))
    ctx.fill()
    rounded_rect(ctx, x + 0.5, y + 0.5, w - 1, h - 1, 11.5)
    ctx.set_source_rgba(1, 1, 1, 0.16)
    ctx.set_line_width(1.0)
    ctx.stroke()
    # jacks on the top edge
    for jx in (40, 70, 122, 152):
        ctx.rectangle(jx - 6, 2, 12, 8)
        ctx.set_source(linear(0, 2, 0, 10, [(0.0, rgb(0xB8C2C7)), (1.0, rgb(0x5F6B72))]))
        ctx.fill()
    # display window and bank lamps
    rounded_rect(ctx, 30, 22, 132, 26, 4)
    set_colour(ctx, FIELD)
    ctx.fill()
    draw_text(ctx, "VETRA", 96, 40, 10, "Inter Extra Bold", 0xEEF3F5, tracking=3.0)
    for i, colour in enumerate((BANK_BLUE, BANK_RED, BANK_PURPLE)):
        lx = 76 + i * 20
        ctx.arc(lx, 58, 3.2, 0, 2 * math.pi)
        set_colour(ctx, colour)
        ctx.fill()
        ctx.arc(lx - 0.9, 57.1, 1.1, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.55)
        ctx.fill()
    # six knobs in two rows
    for row, ky in enumerate((84, 122)):
        for col, kx in enumerate((50, 96, 142)):
            r = 12.0
            soft_shadow_circle(ctx, kx, ky + 1.5, r, 4.0, 0.5)
            ctx.arc(kx, ky, r, 0, 2 * math.pi)
            if row == 0:
                ctx.set_source(linear(0, ky - r, 0, ky + r, [(0.0, rgb(0xFFFFFF)), (1.0, rgb(0xAEB8BE))]))
            else:
                ctx.set_source(linear(0, ky - r, 0, ky + r, [(0.0, rgb(0x2BA5BD)), (1.0, rgb(0x075062))]))
            ctx.fill()
            a = math.radians(-60 + 60 * col + 20 * row)
            ctx.move_to(kx + math.sin(a) * 3.0, ky - math.cos(a) * 3.0)
            ctx.line_to(kx + math.sin(a) * 10.0, ky - math.cos(a) * 10.0)
            set_colour(ctx, TEAL if row == 0 else 0xFFFFFF)
            ctx.set_line_width(2.2)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.stroke()
    # two foot switches with their lamps
    for fx in (56, 136):
        ctx.arc(fx, 162, 2.6, 0, 2 * math.pi)
        set_colour(ctx, VALUE_CYAN if fx == 56 else 0x55636B)
        ctx.fill()
        soft_shadow_circle(ctx, fx, 196, 15.0, 5.0, 0.55)
        ctx.arc(fx, 194, 15.0, 0, 2 * math.pi)
        ctx.set_source(linear(0, 179, 0, 209, [(0.0, rgb(0xE6EBEE)), (1.0, rgb(0x6D7A82))]))
        ctx.fill()
        ctx.arc(fx, 194, 10.0, 0, 2 * math.pi)
        ctx.set_source(linear(0, 184, 0, 204, [(0.0, rgb(0x8F9BA2)), (1.0, rgb(0xF2F5F6))]))
        ctx.fill()
    return surface


def make_tile():
    surface, ctx = new_picture(512, 512)
    rounded_rect(ctx, 16, 16, 480, 480, 96)
    ctx.set_source(linear(0, 16, 0, 496, [(0.0, rgb(0x2E3C45)), (1.0, rgb(0x131A1F))]))
    ctx.fill()
    rounded_rect(ctx, 17, 17, 478, 478, 95)
    ctx.set_source_rgba(1, 1, 1, 0.12)
    ctx.set_line_width(2.0)
    ctx.stroke()
    # a large knob in the middle of a scale, with the name below
    c = 236.0
    spec = {"frame": 240, "skirt": 88.0, "cap": 71.0, "ring": 108.0}
    ctx.save()
    ctx.translate(256 - 120, c - 120)
    draw_knob_shadow(ctx, 120.0, 120.0, spec)
    draw_knob_body(ctx, 120.0, spec, True, sheen=True)
    draw_knob_pointer(ctx, 120.0, spec, True, math.radians(40))
    ctx.restore()
    r = 112.0
    ctx.arc(256, c, r, -math.pi / 2 - KNOB_SWEEP, -math.pi / 2 + math.radians(40))
    set_colour(ctx, VALUE_CYAN)
    ctx.set_line_width(6.0)
    ctx.stroke()
    ctx.arc(256, c, r, -math.pi / 2 + math.radians(40), -math.pi / 2 + KNOB_SWEEP)
    set_colour(ctx, 0x4A5A64)
    ctx.stroke()
    draw_text(ctx, "VETRA", 256, 440, 44, "Inter Extra Bold", 0xEEF3F5, tracking=12.0)
    ctx.rectangle(226, 456, 60, 5)
    set_colour(ctx, MARK_ORANGE)
    ctx.fill()
    return surface

# ---------------------------------------------------------------------------------------------


WITHOUT_ALPHA = {"Vetra_Background", "Save_OFF", "Save_ON", "NextOff", "NextOn"}


def pictures():
    yield "Vetra_Background", make_background()
    yield "LED_OFF", make_led(False)
    yield "LED_ON", make_led(True)
    yield "Logo_OFF", make_logo(False)
    yield "Logo_ON", make_logo(True)
    for stem, word, on_style in (("Tap", "TAP", "bright"), ("Reset", "RESET", "bright"),
                                 ("Config", "CONFIG", "orange"), ("Bypass", "BYPASS", "orange"),
                                 ("Detune", "DETUNE", "bright")):
        off_style = {"Config": "grey", "Bypass": "dark", "Detune": "dark"}.get(stem, "dim")
        yield stem + "_OFF", make_lettered_button(word, off_style)
        yield stem + "_ON", make_lettered_button(word, on_style)
    yield "Random_OFF", make_square_button(die, False)
    yield "Random_ON", make_square_button(die, True)
    yield "Save_OFF", make_square_button(floppy, False, alpha=False)
    yield "Save_ON", make_square_button(floppy, True, alpha=False)
    yield "PreOff", make_square_button(lambda c, p: chevron(c, p, True, False), False)
    yield "PreOn", make_square_button(lambda c, p: chevron(c, p, True, False), True)
    yield "NextOff", make_square_button(lambda c, p: chevron(c, p, False, True), False, alpha=False)
    yield "NextOn", make_square_button(lambda c, p: chevron(c, p, False, True), True, alpha=False)
    yield "Mono_OFF", make_mono(False)
    yield "Mono_ON", make_mono(True)
    yield "Lock_OFF", make_lock(False)
    yield "Lock_ON", make_lock(True)
    yield "Knob_wht_120", make_filmstrip(LARGE, True)
    yield "Knob_S_grn_100", make_filmstrip(SMALL, False)
    yield "V3", make_pedal()
    yield "Vetra_512", make_tile()


def make_preview(made):
    surface, ctx = new_picture(704, 1024, alpha=False)
    for half, lit in enumerate((False, True)):
        ctx.save()
        ctx.translate(0, half * 512)
        ctx.set_source_surface(made["Vetra_Background"], 0, 0)
        ctx.paint()
        for _, off, on, (x, y, w, h) in PLACED:
            ctx.set_source_surface(made[on if lit else off], x, y)
            ctx.paint()
        for names, strip, spec in ((LARGE_KNOBS, "Knob_wht_120", LARGE), (SMALL_KNOBS, "Knob_S_grn_100", SMALL)):
            size = spec["frame"]
            for x, y in names.values():
                ctx.save()
                ctx.rectangle(x, y, size, size)
                ctx.clip()
                ctx.set_source_surface(made[strip], x, y - (100 if lit else 50) * size)
                ctx.paint()
                ctx.restore()
                # a stand-in for the value text the program draws in the box under the knob
                box_x = x + (size - 60) / 2.0
                box_y = y + size + (32 if size == 120 else 42) - 20
                draw_text(ctx, "50.00", box_x + 30, box_y + 15, 8, "Inter", VALUE_CYAN, tracking=0.3)
        # stand-ins for the selectors' texts, centred where the framework centres them (left of the
        # room it keeps at the right), and the arrows the look-and-feel draws in that room
        shown = {"preset": "Select Preset", "algo": "Chorus", "clock": "Manual", "beat": "1/4", "scale": "x1"}
        boxes = [("preset", PRESET_COMBO, 30)] + [(name, rect, room) for name, (rect, room, _) in SELECTORS.items()]
        for name, (x, y, w, h), arrow_room in boxes:
            draw_text(ctx, shown[name], x + 1 + (w - SELECTOR_TEXT_ROOM) / 2.0, y + 16, 8, "Inter", 0xE6ECEF,
                      tracking=0.2)
            ax, cy = x + w - arrow_room, y + h // 2
            ctx.move_to(ax + 3, cy - 2)
            ctx.line_to(ax + 10, cy + 3)
            ctx.line_to(ax + ARROW_INK, cy - 2)
            ctx.set_source_rgba(1, 1, 1, 0.9)
            ctx.set_line_width(3.0)
            ctx.set_line_join(cairo.LINE_JOIN_MITER)
            ctx.set_line_cap(cairo.LINE_CAP_BUTT)
            ctx.stroke()
        ctx.restore()
    return surface


def check_fonts():
    for family, file_name in FONT_FILES.items():
        name, _, weight = family.partition(":")
        pattern = name + (":weight=200" if weight == "bold" else ":weight=80") + ":slant=0"
        found = subprocess.run(["fc-match", "-f", "%{file}", pattern], capture_output=True, text=True).stdout
        if os.path.basename(found) != file_name:
            sys.exit("font '%s' resolves to '%s', expected %s: install fonts-inter" % (family, found, file_name))


def pixels(file_name):
    surface = cairo.ImageSurface.create_from_png(file_name)
    return surface.get_format(), surface.get_width(), surface.get_height(), bytes(surface.get_data())


def compare(folder_a, folder_b):
    """Same picture names, sizes, formats and pixels in both folders; the PNG bytes may differ."""
    names_a = sorted(n for n in os.listdir(folder_a) if n.endswith(".png"))
    names_b = sorted(n for n in os.listdir(folder_b) if n.endswith(".png"))
    differing = [n for n in names_a if n in names_b and pixels(os.path.join(folder_a, n)) != pixels(os.path.join(folder_b, n))]
    missing = sorted(set(names_a) ^ set(names_b))
    for name in differing:
        print("differs: " + name)
    for name in missing:
        print("only in one folder: " + name)
    if differing or missing:
        sys.exit(1)
    print("all %d pictures identical" % len(names_a))


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--compare":
        compare(sys.argv[2], sys.argv[3])
        return
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    out_folder, preview_file = sys.argv[1], sys.argv[2]
    check_fonts()
    os.makedirs(out_folder, exist_ok=True)
    made = {}
    for name, surface in pictures():
        made[name] = surface
        file_name = os.path.join(out_folder, name + ".png")
        surface.write_to_png(file_name)
        with open(file_name, "rb") as png:
            colour_type = png.read(26)[25]
        # Cairo leaves the alpha channel out of a picture that is opaque everywhere.
        if (colour_type == 6) != (name not in WITHOUT_ALPHA):
            sys.exit("%s came out %s an alpha channel" % (name, "with" if colour_type == 6 else "without"))
    make_preview(made).write_to_png(preview_file)


if __name__ == "__main__":
    main()
