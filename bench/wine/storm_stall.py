#!/usr/bin/env python3
"""Whether a storm of mouse input reaches the window in front without a
stall, under Wine, with the program's main window shown or hidden and beside
programs that hook the mouse in other ways.

One storm: a probe window of a process that is no target is put in front
with the pointer over it, and
  --source xdotool  one xdotool sends N left clicks with no delay (2N X
                    events), or
  --source inject   mouse_soak.exe sends N steps of its mixed stream (moves,
                    clicks of every button, wheel, side button) with
                    SendInput, as fast as it can.
The probe logs each input message it handles (t = QueryPerformanceCounter,
microseconds); the fence key marks the end of the storm. Per storm the
script reports how long until the first message arrived and the longest gap
between two; a storm stalls when either is over --stall seconds.

Setups (--setups, comma-separated; they take turns, round after round, so
the machine's changing load falls on all alike):
  shown   Quorvane.exe started (hook in, gate closed: the probe is no
          target), main window visible
  hidden  the same after Alt+F4 has hidden the main window to the tray
  stopped Quorvane.exe shown but not started: no hook
  qvhost  the test-only engine host (hook in, every event passes)
  none    no hook at all

    python3 bench/wine/storm_stall.py [--rounds 10] [--clicks 3500] [--source xdotool|inject]
                                      [--setups shown,hidden,qvhost,none] [--stall 1.0] [--json out.json]

Uses the windows build in QUORVANE_WINDOWS_BUILD_DIR (default build/windows)
and the harness's private Xvfb display and Wine prefix.
"""

import argparse
import json
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))

import harness  # noqa: E402
from app import CAPTION, App, activate, ini_text, inspect  # noqa: E402

# The list names another program: the gate stays closed and every event passes.
GATE_CLOSED_INI = ini_text([("Windows", "someothergame.exe|"), ("TxtHotKey1", "65"), ("cb1", "1"),
                            ("StartBool", "1")])
# The same, not started: no hook at all.
STOPPED_INI = ini_text([("Windows", "someothergame.exe|"), ("TxtHotKey1", "65"), ("cb1", "1"), ("StartBool", "0")])


INPUT_MESSAGES = tuple(range(513, 526))  # buttons, double clicks, wheel, side buttons


def storm(session, probe, clicks, timeout, source="xdotool"):
    """One storm; returns its figures. xdotool: N left clicks through the X
    server. inject: N steps of mouse_soak's mixed stream (moves, clicks of
    every button, wheel, side button) sent with SendInput as fast as it can."""
    probe.log.mark()
    env = dict(os.environ, DISPLAY=session.display)
    started = harness.wine_now()
    if source == "xdotool":
        subprocess.run(["xdotool", "click", "--repeat", str(clicks), "--delay", "0", "1"], env=env, check=True,
                       timeout=timeout, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    else:
        r = probe.rect
        session.run_program(harness.program_path("mouse_soak"), "--steps", clicks, "--rate", 1000000,
                            "--x", r[0] + 20, "--y", r[1] + 60, "--width", r[2] - 40, "--height", r[3] - 100,
                            name="soak").wait(timeout)
    sent = harness.wine_now()
    # Everything the storm made is in the log once the fence is.
    lines = probe.fence(timeout)
    done = harness.wine_now()
    # A message handled before the storm began is a straggler of the one before.
    times = [l["t"] for l in lines if l.get("msg") in INPUT_MESSAGES and l["t"] / 1e6 >= started]
    gaps = [b - a for a, b in zip(times, times[1:])]
    worst = max(gaps) if gaps else 0
    first = times[0] / 1e6 - started if times else None
    return {
        "received": len(times),
        "send_s": round(sent - started, 3),
        "total_s": round(done - started, 3),
        "first_after_s": round(first, 3) if first is not None else None,
        "longest_gap_s": round(worst / 1e6, 3),
    }


class Setups:
    """Brings the desktop into each setup in turn, reusing what it can: the
    program is hidden with Alt+F4 and shown again from its tray icon."""

    def __init__(self, session, probe):
        self.session = session
        self.probe = probe
        self.app = None
        self.host = None
        self.shown = False
        self.kind = None

    def enter(self, setup):
        s = self.session
        if setup != "qvhost" and self.host is not None:
            self.host.stop()
            self.host = None
        kind = "stopped" if setup == "stopped" else "started"
        if self.app is not None and (setup not in ("shown", "hidden", "stopped") or self.kind != kind):
            self.app.stop()
            harness.wait_until(lambda: not any(r.get("title") == CAPTION for r in inspect(s)), 60,
                               what="the program to end")
            self.app = None
        if setup in ("shown", "hidden", "stopped"):
            if self.app is None:
                self.app = App(s, "storm%d" % len(s._programs), STOPPED_INI if kind == "stopped" else GATE_CLOSED_INI)
                self.app.start()
                self.kind = kind
                self.shown = True
            if setup == "hidden" and self.shown:
                s.run_program(harness.program_path("activate_window"), CAPTION, name="activate").wait(30)
                window = self.app.focus_main()
                s.xdotool("key", "--window", window, "alt+F4")
                self.wait_visible(False)
            elif setup in ("shown", "stopped") and not self.shown:
                # A left click on the icon in Wine's own tray window shows it.
                tray = s.find_window("Wine System Tray")
                s.mouse_move(tray, 10, 10)
                s.click(1)
                self.wait_visible(True)
        elif setup == "qvhost" and self.host is None:
            self.host = s.start_host("--row", "1=65:0")
        activate(s, self.probe)
        self.probe.move_into(250, 200)

    def wait_visible(self, visible):
        want = "1" if visible else "0"
        harness.wait_until(lambda: any(r.get("title") == CAPTION and r.get("visible") == want
                                       for r in inspect(self.session)), 30,
                           what="the window to be %s" % ("shown" if visible else "hidden"))
        self.shown = visible

    def close(self):
        self.enter("none")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--rounds", type=int, default=10, help="storms per setup, the setups taking turns")
    parser.add_argument("--clicks", type=int, default=3500, help="clicks, or steps of the mixed stream")
    parser.add_argument("--source", choices=("xdotool", "inject"), default="xdotool")
    parser.add_argument("--setups", default="shown,hidden,qvhost,none")
    parser.add_argument("--stall", type=float, default=1.0, help="seconds without a message that count as a stall")
    parser.add_argument("--json", help="write every figure here")
    args = parser.parse_args()

    harness.check_wine()
    results = []
    setups = [x.strip() for x in args.setups.split(",") if x.strip()]
    with harness.Session("storm-stall") as session:
        probe = session.start_probe("StormProbe", exe_name="probe_storm.exe", x=0, y=40, width=500, height=400)
        probe.rect = (0, 40, 500, 400)
        desk = Setups(session, probe)
        try:
            # Taking turns spreads the machine's changing load over every setup alike.
            for n in range(args.rounds):
                for setup in setups:
                    desk.enter(setup)
                    r = storm(session, probe, args.clicks, timeout=300, source=args.source)
                    r["stalled"] = r["longest_gap_s"] > args.stall or (r["first_after_s"] or 0) > args.stall
                    r["setup"] = setup
                    results.append(r)
                    print("%-7s storm %2d: %5d messages, sent in %.2f s, all in %.2f s, first after %s s, "
                          "longest gap %.3f s%s" % (
                              setup, n + 1, r["received"], r["send_s"], r["total_s"],
                              r["first_after_s"], r["longest_gap_s"], "  STALL" if r["stalled"] else ""))
                    sys.stdout.flush()
        finally:
            desk.close()
    print()
    print("%-7s %8s %8s %16s %12s" % ("setup", "storms", "stalled", "longest gap (s)", "all in (s)"))
    for setup in dict.fromkeys(r["setup"] for r in results):
        rs = [r for r in results if r["setup"] == setup]
        print("%-7s %8d %8d %16.3f %12.2f" % (setup, len(rs), sum(r["stalled"] for r in rs),
                                               max(r["longest_gap_s"] for r in rs), max(r["total_s"] for r in rs)))
    if args.json:
        with open(args.json, "w") as f:
            json.dump(results, f, indent=1)


if __name__ == "__main__":
    main()
