#!/usr/bin/env python3
"""Counts releases that reach the game without their press, under Wine.

For each delay, Quorvane.exe starts with the right button bound to key A
plus a left click after the delay, a probe of the target process is put in
front, and two storms of right clicks (30 ms held, 20 ms apart, from one
xdotool) go into it:
  - while the start button is clicked every few milliseconds from outside
    (the game stays in front): --toggles clicks spread over the storm;
  - while the session's unlock is announced as often (the program puts its
    hook in afresh each time): --reinstalls announcements.
A lone release is a WM_RBUTTONUP with no WM_RBUTTONDOWN before it since the
last one; a lone press is a WM_RBUTTONDOWN never released.

    python3 bench/wine/release_storm.py [--exe path/to/Quorvane.exe] [--clicks 300]
        [--toggles 500] [--reinstalls 200] [--delays 10,1000] [--rounds 1] [--json out.json]

--exe runs another build (say one made at an older commit) with this
tree's test programs. Takes about a minute per delay and round.
"""

import argparse
import json
import os
import shutil
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))

import harness  # noqa: E402
import release_storm  # noqa: E402
from app import App, ini_text, link_cjk_fonts  # noqa: E402
from player import click_at, everything_since_mark, front_by_click, inputs  # noqa: E402

GAME_EXE = "probe_storm.exe"


def run_delay(session, exe, delay, args, index):
    app = App(session, "storm%d" % index, ini_text([("Windows", GAME_EXE + "|"), ("TxtHotKey1", "65"),
                                                     ("cb1", "1"), ("IsWaitTime", "1"),
                                                     ("svWaitTime", str(delay)), ("StartBool", "1")]))
    if exe:
        shutil.copy2(exe, app.exe)
    app.start()
    game = session.start_probe("StormGame%d" % index, exe_name=GAME_EXE, x=0, y=60, width=400, height=230)
    results = []
    try:
        storms = [("toggles", release_storm.toggles(args.toggles, every(args.clicks, args.toggles))),
                  ("reinstalls", release_storm.reinstalls(args.reinstalls, every(args.clicks, args.reinstalls)))]
        for label, posts in storms:
            front_by_click(session, game)
            # Mapped once before the storm: the gate has the game.
            game.log.mark()
            click_at(session, game, 150, 150, 3)
            game.log.wait_for(lambda ls: "key 65 up" in inputs(ls), 30, what="the mapping in the game")
            game.log.settle(quiet=delay / 1000.0 + 0.3)
            game.log.mark()
            started = time.monotonic()
            release_storm.storm(session, args.clicks, posts)
            count = release_storm.Count(everything_since_mark(session, game))
            row = {"delay_ms": delay, "storm": label, "clicks": args.clicks, "posts": posts[posts.index("--times") + 1],
                   "lone_releases": count.lone_releases, "lone_presses": count.lone_presses,
                   "presses": count.presses, "releases": count.releases, "keys": count.keys,
                   "seconds": round(time.monotonic() - started, 1)}
            print("delay %5d ms  %-10s  %s" % (delay, label, count))
            sys.stdout.flush()
            results.append(row)
    finally:
        app.stop()
        game.program.stop()
        harness.wait_until(lambda: not app.program.alive(), 30, what="the program to end")
    return results


def every(clicks, posts):
    """Milliseconds between posts so that they spread over the storm."""
    return max(1, int(clicks * (release_storm.HOLD_S + release_storm.GAP_S) * 1000 / posts))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--exe", help="the Quorvane.exe to run (default: the windows build's)")
    parser.add_argument("--clicks", type=int, default=300)
    parser.add_argument("--toggles", type=int, default=500, help="an even number leaves the mapping started")
    parser.add_argument("--reinstalls", type=int, default=200)
    parser.add_argument("--delays", default="10,1000")
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("--json")
    args = parser.parse_args()
    if args.toggles % 2:
        parser.error("--toggles must be even")
    harness.check_wine()
    results = []
    with harness.Session("release-storm") as session:
        link_cjk_fonts(session)
        index = 0
        for _ in range(args.rounds):
            for delay in [int(d) for d in args.delays.split(",")]:
                index += 1
                results += run_delay(session, args.exe, delay, args, index)
    print()
    print("%-8s %-10s %6s %6s %14s %12s" % ("delay ms", "storm", "clicks", "posts", "lone releases", "lone presses"))
    for r in results:
        print("%-8d %-10s %6d %6s %14d %12d" % (r["delay_ms"], r["storm"], r["clicks"], r["posts"],
                                                 r["lone_releases"], r["lone_presses"]))
    if args.json:
        with open(args.json, "w") as f:
            json.dump(results, f, indent=1)


if __name__ == "__main__":
    main()
