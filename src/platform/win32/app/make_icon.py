#!/usr/bin/env python3
"""Draws Quorvane's icons and writes each as a multi-size .ico.

The application icon: a dark mouse seen from above whose left button glows
orange (a mouse button turned into something else), with a small key cap at
its lower right (the key it becomes).

The tray's four icons, one per state of the mapping, the same mouse without
the key cap:
  tray-off.ico        all grey: the mapping is stopped
  tray-on.ico         in colour: started, no game in front
  tray-acting.ico     in colour with a green badge and a play mark: acting for a game
  tray-attention.ico  in colour with a red badge and "!": a game in front cannot be mapped
Their shapes are laid on whole pixels at each size, so that the edges stay
sharp at the tray's 16, 20, 24 and 32 pixels (and at 40 and 48).

Only the standard library is used; every size is rendered from the same
shapes with supersampling, so the result is the same on every run.

    python3 make_icon.py [folder]              (default: the folder of this script)
    python3 make_icon.py --pictures folder     also writes the tray icons at 32
                                               pixels as PNG pictures (tray-off.png, ...)
"""
import math
import os
import struct
import sys
import zlib

BMP_SIZES = [16, 20, 24, 32, 40, 48, 64]
PNG_SIZES = [256]


def rounded_box(px, py, cx, cy, hw, hh, r):
    """Signed distance to a box centred at (cx, cy) with half sizes hw, hh and corner radius r."""
    qx = abs(px - cx) - (hw - r)
    qy = abs(py - cy) - (hh - r)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    inside = min(max(qx, qy), 0.0)
    return outside + inside - r


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def over(dst, src, alpha):
    """Paints colour src with coverage alpha over the premultiplied-free RGBA dst."""
    if alpha <= 0:
        return dst
    da = dst[3]
    out_a = alpha + da * (1 - alpha)
    if out_a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    rgb = tuple((src[i] * alpha + dst[i] * da * (1 - alpha)) / out_a for i in range(3))
    return rgb + (out_a,)


# Shapes in a 1x1 unit square, y downwards.
BODY = (0.44, 0.50, 0.27, 0.42, 0.27)          # cx, cy, half width, half height, radius
SPLIT_Y = 0.40                                 # buttons above, palm below
WHEEL = (0.44, 0.27, 0.035, 0.075, 0.035)
KEY = (0.76, 0.78, 0.17, 0.17, 0.05)

BODY_TOP = (0.27, 0.35, 0.50)
BODY_BOTTOM = (0.11, 0.14, 0.22)
EDGE = (0.55, 0.62, 0.75)
GLOW_TOP = (1.00, 0.70, 0.25)
GLOW_BOTTOM = (0.95, 0.45, 0.08)
WHEEL_COLOR = (0.92, 0.94, 0.97)
KEY_FACE = (0.97, 0.97, 0.95)
KEY_EDGE = (0.20, 0.24, 0.32)


def shade(x, y, size):
    """The colour (r, g, b, a in 0..1) at point (x, y) of the unit square."""
    px = 1.0 / size  # one pixel in unit lengths: outlines keep about a pixel at every size
    c = (0.0, 0.0, 0.0, 0.0)
    d_body = rounded_box(x, y, *BODY)
    if d_body <= 0:
        t = (y - (BODY[1] - BODY[3])) / (2 * BODY[3])
        color = mix(BODY_TOP, BODY_BOTTOM, min(max(t, 0.0), 1.0))
        gap = max(px * 0.9, 0.012)
        left_button = x < BODY[0] - gap / 2 and y < SPLIT_Y - gap / 2
        if left_button:
            t2 = (y - (BODY[1] - BODY[3])) / (SPLIT_Y - (BODY[1] - BODY[3]))
            color = mix(GLOW_TOP, GLOW_BOTTOM, min(max(t2, 0.0), 1.0))
        in_gap = (abs(y - SPLIT_Y) < gap / 2) or (abs(x - BODY[0]) < gap / 2 and y < SPLIT_Y)
        if in_gap:
            color = BODY_BOTTOM
        if d_body > -max(px, 0.018):
            color = EDGE if not left_button else mix(GLOW_TOP, EDGE, 0.35)
        c = over(c, color, 1.0)
        if size >= 20 and rounded_box(x, y, *WHEEL) <= 0:
            c = over(c, WHEEL_COLOR, 1.0)
    if size >= 24:
        d_key = rounded_box(x, y, *KEY)
        if d_key <= 0:
            border = max(px * 1.2, 0.03)
            face = KEY_EDGE if d_key > -border else KEY_FACE
            # The cap's lower part is a little darker: a key seen from above.
            if face == KEY_FACE and y > KEY[1] + KEY[3] * 0.45:
                face = mix(KEY_FACE, (0.78, 0.80, 0.84), 1.0)
            c = over(c, face, 1.0)
    return c


def render(size):
    samples = 4 if size <= 64 else 2
    rows = []
    for j in range(size):
        row = []
        for i in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sj in range(samples):
                for si in range(samples):
                    x = (i + (si + 0.5) / samples) / size
                    y = (j + (sj + 0.5) / samples) / size
                    r, g, b, a = shade(x, y, size)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = samples * samples
            a = acc[3] / n
            if a > 0:
                rgb = [min(255, int(round(acc[k] / acc[3] * 255))) for k in range(3)]
            else:
                rgb = [0, 0, 0]
            row.append((rgb[0], rgb[1], rgb[2], int(round(a * 255))))
        rows.append(row)
    return rows


def bmp_entry(pixels):
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = bytearray()
    for row in reversed(pixels):  # bottom-up
        for r, g, b, a in row:
            xor += bytes((b, g, r, a))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(pixels):
        bits = bytearray(mask_stride)
        for i, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[i // 8] |= 0x80 >> (i % 8)
        mask += bits
    return header + bytes(xor) + bytes(mask)


def png_entry(pixels):
    size = len(pixels)
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    ihdr = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


# --- the tray's icons

TRAY_SIZES = [16, 20, 24, 32, 40, 48]
TRAY_STATES = ("off", "on", "acting", "attention")
PICTURE_SIZE = 32

GREY_TOP = (0.66, 0.68, 0.71)
GREY_BOTTOM = (0.43, 0.45, 0.49)
GREY_EDGE = (0.80, 0.81, 0.83)
GREY_BUTTON = (0.86, 0.87, 0.89)
GREY_GAP = (0.36, 0.38, 0.42)
GREEN = (0.13, 0.66, 0.27)
RED = (0.86, 0.15, 0.13)
WHITE = (1.0, 1.0, 1.0)


def tray_shapes(size):
    """The shapes at one size, in pixels, their straight edges on whole pixels."""
    def px(f, least=1):
        return max(least, int(round(f * size)))

    badge = px(0.56, 9)
    body = dict(x0=px(0.06, 1), x1=px(0.72), y0=px(0.04, 0), y1=size - px(0.04, 0), r=px(0.25, 3))
    split = px(0.40)
    gap = px(0.045)
    mid = (body["x0"] + body["x1"]) // 2
    # The vertical gap centred between the two buttons, on whole pixels.
    gap_x0 = mid - gap // 2
    # The wheel over the gap, as wide on either side of it.
    side = px(0.03)
    wheel = (gap_x0 - side, body["y0"] + px(0.14), gap_x0 + gap + side, split - gap // 2 - px(0.06))
    return dict(body=body, split_y0=split - gap // 2, split_y1=split - gap // 2 + gap, gap_x0=gap_x0,
                gap_x1=gap_x0 + gap, edge=px(0.05), badge=badge, ring=px(0.06),
                wheel=wheel if size >= 20 else None)


def in_triangle(x, y, a, b, c):
    def side(p, q):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])
    d1, d2, d3 = side(a, b), side(b, c), side(c, a)
    return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))


def tray_shade(x, y, size, state, shapes):
    """The colour (r, g, b, a in 0..1) at pixel point (x, y) of one state's icon."""
    b = shapes["body"]
    d_body = rounded_box(x, y, (b["x0"] + b["x1"]) / 2, (b["y0"] + b["y1"]) / 2, (b["x1"] - b["x0"]) / 2,
                         (b["y1"] - b["y0"]) / 2, b["r"])
    badge = shapes["badge"] if state in ("acting", "attention") else 0
    centre = size - badge / 2.0
    d_badge = math.hypot(x - centre, y - centre) - badge / 2.0 if badge else 1e9
    c = (0.0, 0.0, 0.0, 0.0)
    # The mouse, cut back around the badge so that the two stay apart.
    if d_body <= 0 and d_badge > shapes["ring"]:
        grey = state == "off"
        t = min(max((y - b["y0"]) / (b["y1"] - b["y0"]), 0.0), 1.0)
        color = mix(GREY_TOP, GREY_BOTTOM, t) if grey else mix(BODY_TOP, BODY_BOTTOM, t)
        left_button = x < shapes["gap_x0"] and y < shapes["split_y0"]
        if left_button:
            t2 = min(max((y - b["y0"]) / (shapes["split_y0"] - b["y0"]), 0.0), 1.0)
            color = GREY_BUTTON if grey else mix(GLOW_TOP, GLOW_BOTTOM, t2)
        in_gap = (shapes["split_y0"] <= y < shapes["split_y1"] or
                  (shapes["gap_x0"] <= x < shapes["gap_x1"] and y < shapes["split_y0"]))
        if in_gap:
            color = GREY_GAP if grey else BODY_BOTTOM
        elif d_body > -shapes["edge"] and not left_button:
            color = GREY_EDGE if grey else EDGE
        c = over(c, color, 1.0)
        w = shapes["wheel"]
        if w and w[0] <= x < w[2] and w[1] <= y < w[3]:
            c = over(c, GREY_EDGE if grey else WHEEL_COLOR, 1.0)
    if d_badge <= 0:
        c = over(c, GREEN if state == "acting" else RED, 1.0)
        r = badge / 2.0
        if state == "acting":
            mark = in_triangle(x, y, (centre - 0.30 * r, centre - 0.52 * r), (centre - 0.30 * r, centre + 0.52 * r),
                               (centre + 0.58 * r, centre))
        else:
            bar = 1 if badge % 2 else 2
            if badge >= 20:
                bar = 3 if badge % 2 else 2
            bar_x0 = centre - bar / 2.0
            in_bar = bar_x0 <= x < bar_x0 + bar and centre - 0.62 * r <= y < centre + 0.16 * r
            dot = max(bar, 1)
            in_dot = bar_x0 <= x < bar_x0 + dot and centre + 0.36 * r <= y < centre + 0.36 * r + dot
            mark = in_bar or in_dot
        if mark:
            c = over(c, WHITE, 1.0)
    return c


def render_with(size, shade_at, samples=4):
    rows = []
    for j in range(size):
        row = []
        for i in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sj in range(samples):
                for si in range(samples):
                    r, g, b, a = shade_at(i + (si + 0.5) / samples, j + (sj + 0.5) / samples)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = samples * samples
            a = acc[3] / n
            rgb = [min(255, int(round(acc[k] / acc[3] * 255))) for k in range(3)] if a > 0 else [0, 0, 0]
            row.append((rgb[0], rgb[1], rgb[2], int(round(a * 255))))
        rows.append(row)
    return rows


def render_tray(size, state):
    shapes = tray_shapes(size)
    return render_with(size, lambda x, y: tray_shade(x, y, size, state, shapes))


def ico_file(images):
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for size, data in images:
        dim = 0 if size >= 256 else size
        entries += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return directory + entries + b"".join(data for _, data in images)


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def main():
    args = sys.argv[1:]
    pictures = None
    if len(args) >= 2 and args[0] == "--pictures":
        pictures = args[1]
        args = args[2:]
    out = args[0] if args else os.path.dirname(os.path.abspath(__file__))
    images = [(s, bmp_entry(render(s))) for s in BMP_SIZES] + [(s, png_entry(render(s))) for s in PNG_SIZES]
    write(os.path.join(out, "Quorvane.ico"), ico_file(images))
    for state in TRAY_STATES:
        write(os.path.join(out, "tray-%s.ico" % state),
              ico_file([(s, bmp_entry(render_tray(s, state))) for s in TRAY_SIZES]))
        if pictures:
            write(os.path.join(pictures, "tray-%s.png" % state), png_entry(render_tray(PICTURE_SIZE, state)))


if __name__ == "__main__":
    main()
