#!/usr/bin/env python3
"""Draws Quorvane's application icon and writes it as a multi-size .ico.

The picture: a dark mouse seen from above whose left button glows orange
(a mouse button turned into something else), with a small key cap at its
lower right (the key it becomes). Only the standard library is used; every
size is rendered from the same shapes with supersampling, so the result is
the same on every run.

    python3 make_icon.py [output.ico]     (default: Quorvane.ico beside this script)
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


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                             "Quorvane.ico")
    images = [(s, bmp_entry(render(s))) for s in BMP_SIZES] + [(s, png_entry(render(s))) for s in PNG_SIZES]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for size, data in images:
        dim = 0 if size >= 256 else size
        entries += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(out, "wb") as f:
        f.write(directory + entries + b"".join(data for _, data in images))


if __name__ == "__main__":
    main()
