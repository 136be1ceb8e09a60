#!/usr/bin/env python3
"""How long the real Quorvane.exe takes to start under Wine with a long target list.

For each list length N, a fresh copy of the program starts with a prepared
Quorvane.ini whose "Windows" value names N targets (t00001.exe|...). The
figure is the time from starting the process until its main window is shown
(found by an X search for the visible window, polled every 20 ms); the
window is shown only after the whole settings file is loaded, so it is the
start-up a user waits for. The list box is then checked to hold all N.
Wine's own process start is included: the one-target row shows that floor.
A start that takes longer than --timeout is reported as "> timeout".

    python3 bench/wine/startup_time.py [--counts 1,250,500,1000,3000] [--rounds 3] [--timeout 300]
                                       [--exe other/Quorvane.exe] [--games 100]

--games gives that many of the targets a [Game:...] section of rows (the
cost of reading sections: compare with --games 0).

--exe times another build of the program (an older one, to compare) with the
test programs of the current build.
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))

import harness  # noqa: E402
from app import CAPTION, App, inspect, ini_text  # noqa: E402


def target_ini(count, games=0):
    """N targets; the first `games` of them with a section of rows of their own."""
    text = ini_text([("Windows", "".join("t%05d.exe|" % i for i in range(count)))])
    for i in range(min(games, count)):
        text += "[Game:t%05d.exe]\r\n" % i + "".join("TxtHotKey%d=%d\r\ncb%d=1\r\n" % (r, 65 + r, r)
                                                   for r in range(9))
    return text


def list_items(session):
    """The item counts of the main window's list boxes."""
    return [int(r["items"]) for r in inspect(session, CAPTION)
            if r["kind"] == "child" and r.get("class", "").lower() == "listbox" and "items" in r]


def visible_main_window(session):
    # X's WM_NAME holds a Chinese caption as "?"s, which a search by name
    # cannot match: search by its Latin part and compare the UTF-8 name.
    out = session.xdotool("search", "--onlyvisible", "--name", "^Quorvane", check=False)
    return any(session.xdotool("getwindowname", w, check=False) == CAPTION for w in out.split())


def one_start(session, name, count, timeout, exe=None, games=0):
    """Seconds until the main window shows, or None past the timeout."""
    app = App(session, name, target_ini(count, games))
    if exe:
        shutil.copy2(exe, app.exe)
    started = time.monotonic()
    program = app.start(wait=False)
    shown = None
    while time.monotonic() - started < timeout:
        if visible_main_window(session):
            shown = time.monotonic() - started
            break
        if not program.alive():
            raise SystemExit("Quorvane ended during start-up: %s" % program.output())
        time.sleep(0.02)
    if shown is not None:
        items = list_items(session)
        if count not in items:
            raise SystemExit("the list holds %s items, not %d" % (items, count))
    app.stop()
    harness.wait_until(lambda: not any(r.get("title") == CAPTION for r in inspect(session)), 30,
                       what="the program to end")
    return shown


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--counts", default="1,250,500,1000,3000")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--timeout", type=float, default=300.0, help="give up on one start after this many seconds")
    parser.add_argument("--exe", help="the Quorvane.exe to time (default: the current build's)")
    parser.add_argument("--json", help="write every figure here")
    parser.add_argument("--games", type=int, default=0,
                        help="this many of the targets have a game section of their own rows")
    args = parser.parse_args()
    counts = [int(c) for c in args.counts.split(",")]

    harness.check_wine()
    results = {}
    with harness.Session("startup-time") as session:
        # One start first: Wine's first program of a display pays for setting it up.
        one_start(session, "warm-up", 1, args.timeout, args.exe)
        for count in counts:
            times = []
            for r in range(args.rounds):
                t = one_start(session, "n%d-%d" % (count, r), count, args.timeout, args.exe, args.games)
                times.append(t)
                print("%5d targets, round %d: %s" % (count, r + 1, "%.2f s" % t if t is not None else
                                                     "> %.0f s" % args.timeout))
                sys.stdout.flush()
                if t is None:
                    break  # a longer wait again says nothing new
            results[count] = times
    print()
    print("targets  start-up (median of the rounds)")
    for count, times in results.items():
        done = [t for t in times if t is not None]
        shown = "%.2f s" % statistics.median(done) if len(done) == len(times) else "> %.0f s" % args.timeout
        print("%7d  %s" % (count, shown))
    if args.json:
        with open(args.json, "w") as f:
            json.dump({str(k): v for k, v in results.items()}, f, indent=1)


if __name__ == "__main__":
    main()
