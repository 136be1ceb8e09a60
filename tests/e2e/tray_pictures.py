"""Which of the program's four tray icons Wine's tray window shows: its
first icon's pixels compared with each icon file's 16-pixel picture. The
nearest one is the one shown; a picture near none of them is none.

Only the pixels an icon covers wholly are compared: Wine's tray draws a new
icon over what the old one left, so where the new one is clear the old one
still shows through. The icons differ enough where they are solid: the grey
mouse from the coloured one, the badge from the body it covers, green from
red."""

import os
import struct
import subprocess

import harness
from app import TRAY_TITLE

STATES = ("off", "on", "acting", "attention")
ICONS = os.path.join(harness.REPO, "src", "platform", "win32", "app")
SIZE = 16  # the tray's icon size at 96 DPI
# Where the first icon may lie in the tray window: Wine leaves a small
# border around each icon.
SEARCH = 6
# The mean difference of a channel, out of 255, below which a picture is
# taken for the icon: it is drawn as it is, the other icons lie far above.
SAME = 4.0


def icon_pixels(state, size=SIZE):
    """The icon file's picture of this size: rows of (r, g, b, a)."""
    with open(os.path.join(ICONS, "tray-%s.ico" % state), "rb") as f:
        data = f.read()
    _, _, count = struct.unpack_from("<HHH", data, 0)
    for i in range(count):
        width, _, _, _, _, bits, length, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        if width != size or bits != 32:
            continue
        # A 32-bit DIB, bottom-up, after its 40-byte header.
        pixels = data[offset + 40:offset + 40 + size * size * 4]
        rows = []
        for y in range(size):
            row = pixels[(size - 1 - y) * size * 4:(size - y) * size * 4]
            rows.append([(row[4 * x + 2], row[4 * x + 1], row[4 * x], row[4 * x + 3]) for x in range(size)])
        return rows
    raise AssertionError("tray-%s.ico has no %d-pixel picture" % (state, size))


def tray_pixels(session):
    """The tray window's pixels: (width, height, rows of (r, g, b))."""
    tray = session.find_window(TRAY_TITLE)
    geometry = dict(line.split("=", 1) for line in
                    session.xdotool("getwindowgeometry", "--shell", tray).splitlines() if "=" in line)
    width, height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
    raw = subprocess.run(["import", "-window", tray, "-depth", "8", "rgb:-"],
                         env=dict(os.environ, DISPLAY=session.display), stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, timeout=60, check=True).stdout
    if len(raw) != width * height * 3:
        raise AssertionError("the tray's picture is %d bytes, not %dx%d pixels" % (len(raw), width, height))
    rows = [[tuple(raw[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)] for y in range(height)]
    return width, height, rows


def distance(rows, icon, left, top):
    total = count = 0
    for y in range(SIZE):
        for x in range(SIZE):
            r, g, b, a = icon[y][x]
            if a != 255:
                continue
            seen = rows[top + y][left + x]
            total += abs(seen[0] - r) + abs(seen[1] - g) + abs(seen[2] - b)
            count += 3
    return total / float(count)


def shown_state(session):
    """The state whose icon the tray's first icon is, or None when it is
    none of them (no icon yet, or one being drawn)."""
    width, height, rows = tray_pixels(session)
    best = {}
    for state in STATES:
        icon = icon_pixels(state)
        best[state] = min(distance(rows, icon, left, top)
                          for top in range(0, min(SEARCH, height - SIZE) + 1)
                          for left in range(0, min(SEARCH, width - SIZE) + 1))
    state = min(best, key=best.get)
    return state if best[state] < SAME else None


def wait_shown(session, state, timeout=30.0):
    seen = []

    def shown():
        seen[:] = [shown_state(session)]
        return seen[0] == state

    try:
        harness.wait_until(shown, timeout, interval=0.2, what="the tray to show the %s icon" % state)
    except AssertionError as e:
        raise AssertionError("%s; it shows %s" % (e, seen[0] if seen else "nothing"))
