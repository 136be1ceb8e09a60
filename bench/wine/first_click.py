#!/usr/bin/env python3
"""The first right click after a game comes in front, under Wine.

Quorvane.exe runs with the right button bound to key A for one target
process, its diagnostic log on. Two probes lie side by side: the game and
another program. Each round a left click brings the game in front, a right
click follows as soon as the game reports that it is active, and a left
click on the other program ends the round. Wine tells no program when
another one's window comes in front: the program looks every 5 ms and puts
its hook in when the game is there.

Per round: whether the right click came as key A (mapped) or as the right
button, and, from the program's log (stamped to the millisecond) set on the
probes' clock, the time from the game's activation to the hook's install,
and from the install to the right click's arrival in the game.

    python3 bench/wine/first_click.py [--rounds 50] [--json out.json]
"""

import argparse
import json
import os
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))

import harness  # noqa: E402
import program_log  # noqa: E402
from app import App, ini_text  # noqa: E402
from player import click_at, front_by_click, inputs  # noqa: E402

GAME_EXE = "probe_game.exe"
POINTS = [(60, 60), (200, 150)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--rounds", type=int, default=50)
    parser.add_argument("--json")
    args = parser.parse_args()
    harness.check_wine()
    rows = []
    with harness.Session("first-click") as session:
        app = App(session, "first", ini_text([("Windows", GAME_EXE + "|"), ("TxtHotKey1", "65"), ("cb1", "0"),
                                              ("StartBool", "1"), ("Log", "1")]))
        app.start()
        log = program_log.beside(app)
        game = session.start_probe("Game", exe_name=GAME_EXE, x=0, y=60, width=400, height=230)
        other = session.start_probe("Other", exe_name="probe_other.exe", x=450, y=60, width=400, height=230)
        front_by_click(session, other)
        for round_ in range(args.rounds):
            x, y = POINTS[round_ % 2]
            log.mark()
            game.log.mark()
            front_by_click(session, game, x, y)
            click_at(session, game, x + 20, y + 20, 3)
            seen = game.log.wait_for(lambda ls: {"key 65 up", "R up"} & set(inputs(ls)), 20, what="the right click")
            log.poll()
            active = next((l["t"] / 1e6 for l in seen if l.get("event") == "active"), None)
            arrived = next((l["t"] / 1e6 for l in seen if l.get("msg") in (harness.WM_KEYDOWN, harness.WM_RBUTTONDOWN)),
                           None)
            installed = log.first("hook: installed")
            row = {"round": round_, "mapped": "key 65 up" in inputs(seen)}
            if active is not None and installed is not None:
                row["activation_to_install_ms"] = round((installed.at - active) * 1000, 1)
                row["install_to_click_ms"] = round((arrived - installed.at) * 1000, 1)
            rows.append(row)
            front_by_click(session, other, x, y)
        app.stop()
    mapped = sum(r["mapped"] for r in rows)
    print("mapped: %d of %d rounds" % (mapped, len(rows)))
    for key in ("activation_to_install_ms", "install_to_click_ms"):
        values = [r[key] for r in rows if key in r]
        if values:
            print("%-26s median %7.1f  min %7.1f  max %7.1f  (%d rounds; the log's stamps are whole ms)"
                  % (key, statistics.median(values), min(values), max(values), len(values)))
    if args.json:
        with open(args.json, "w") as f:
            json.dump(rows, f, indent=1)
    return 0 if mapped == len(rows) else 1


if __name__ == "__main__":
    sys.exit(main())
