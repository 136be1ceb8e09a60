#!/usr/bin/env python3
"""How soon the target gate follows a switch of the foreground window, under Wine.

The real Quorvane.exe runs with a prepared settings file: right button ->
key A, no click, one target process. Two probe windows lie on top of each
other under the pointer, one of the target process and one of another. A
steady stream of right clicks runs (one xdotool, a click every few ms) while
the foreground is switched between the two, N times, with activate_window.exe
as a user's click on the window would.

A click is gated correctly when the window in front sees what it should:
the target gets key A and never the right button; the other window gets the
right button and never key A. For each switch:
  reaction = first correctly gated event in the new window - the switch,
where the switch is the earliest of the old window's "inactive" and the new
one's "active" (probe t= fields: QueryPerformanceCounter in microseconds).
Misgated events seen by the new window after the switch are counted too.
The figure includes the click stream's spacing and the delivery to the
window, so it is an upper bound on the gate's own delay.

    python3 bench/wine/gate_reaction.py [--switches 50] [--click-every 5] [--json out.json]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))

import harness  # noqa: E402
from app import App, ini_text  # noqa: E402
from harness import WM_KEYDOWN, WM_RBUTTONDBLCLK, WM_RBUTTONDOWN  # noqa: E402

KEY_A = 65
TARGET_EXE = "probe_gtarget.exe"
OTHER_EXE = "probe_gother.exe"


def is_key(line):
    return line.get("msg") == WM_KEYDOWN and line.get("w") == KEY_A


def is_button(line):
    # A press soon after the last one arrives as a double click in the probe.
    return line.get("msg") in (WM_RBUTTONDOWN, WM_RBUTTONDBLCLK)


def event_time(lines, word):
    ts = [l["t"] for l in lines if l.get("event") == word]
    return ts[-1] if ts else None


def switch_to(session, probe):
    prog = session.run_program(harness.program_path("activate_window"), probe.title, name="activate")
    prog.wait(30)


def one_switch(session, new, old, new_is_target, collect_s):
    """Switches to `new`; returns (reaction us, misgated after the switch, lateness of the last one us).
    The reaction is None when no correctly gated event came within 10 s."""
    new.log.mark()
    old.log.mark()
    switch_to(session, new)
    correct = is_key if new_is_target else is_button
    wrong = is_button if new_is_target else is_key

    def has_answer(lines):
        t_active = event_time(lines, "active")
        return t_active is not None and any(correct(l) and l["t"] > t_active for l in lines)

    try:
        new.log.wait_for(has_answer, 10.0, what="a correctly gated click in %s" % new.title)
    except AssertionError:
        pass
    time.sleep(collect_s)
    new.log.poll()
    old.log.poll()
    lines = new.log.lines
    starts = [t for t in (event_time(lines, "active"), event_time(old.log.lines, "inactive")) if t is not None]
    if not starts:
        return None, -1, 0  # the window manager never switched: nothing to time
    t_switch = min(starts)
    after = [l for l in lines if "msg" in l and l["t"] > t_switch]
    ok = [l["t"] for l in after if correct(l)]
    misgated = [l["t"] - t_switch for l in after if wrong(l)]
    return (min(ok) - t_switch if ok else None), len(misgated), max(misgated) if misgated else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--switches", type=int, default=50)
    parser.add_argument("--click-every", type=int, default=5, help="ms between clicks of the stream")
    parser.add_argument("--json", help="write every figure here")
    args = parser.parse_args()

    harness.check_wine()
    with harness.Session("gate-reaction") as session:
        app = App(session, "gate", ini_text([("Windows", TARGET_EXE + "|"), ("TxtHotKey1", str(KEY_A)),
                                              ("StartBool", "1")]))
        app.start()
        # Same place: the one in front is also the one under the pointer.
        target = session.start_probe("GateTarget", exe_name=TARGET_EXE, x=200, y=200)
        other = session.start_probe("GateOther", exe_name=OTHER_EXE, x=200, y=200)
        switch_to(session, target)
        target.move_into(150, 150)
        time.sleep(0.5)
        env = dict(os.environ, DISPLAY=session.display)
        stream = subprocess.Popen(["xdotool", "click", "--repeat", "1000000", "--delay", str(args.click_every), "3"],
                                  env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  stdin=subprocess.DEVNULL)
        reactions, misgated, lateness = [], [], []
        try:
            time.sleep(0.3)
            for i in range(args.switches):
                to_target = i % 2 == 1  # the stream starts over the target: switch away first
                new, old = (target, other) if to_target else (other, target)
                r, bad, late = one_switch(session, new, old, to_target, collect_s=0.15)
                if bad < 0:
                    print("switch %2d to %-10s did not happen" % (i + 1, new.title))
                    continue
                reactions.append(r)
                misgated.append(bad)
                lateness.append(late)
                print("switch %2d to %-10s reaction %s  misgated %d (last %.3f ms after)" % (
                    i + 1, new.title, "%7.3f ms" % (r / 1000.0) if r is not None else "   never  ", bad, late / 1000.0))
                sys.stdout.flush()
        finally:
            stream.terminate()
            stream.wait(timeout=5)
        app.stop()
    ms = [r / 1000.0 for r in reactions if r is not None]
    if not ms:
        sys.exit("no switch was ever gated correctly")
    result = {
        "switches": len(reactions),
        "never_gated_correctly": sum(1 for r in reactions if r is None),
        "click_every_ms": args.click_every,
        "median_ms": round(statistics.median(ms), 3),
        "worst_ms": round(max(ms), 3),
        "best_ms": round(min(ms), 3),
        "switches_with_misgated": sum(1 for b in misgated if b),
        "misgated_events": sum(misgated),
        "latest_misgated_ms": round(max(lateness) / 1000.0, 3),
        "reactions_us": reactions,
    }
    print()
    print("gate reaction over %d switches (click every %d ms): median %.3f ms, worst %.3f ms, best %.3f ms" % (
        result["switches"], args.click_every, result["median_ms"], result["worst_ms"], result["best_ms"]))
    print("switches never gated correctly within 10 s: %d" % result["never_gated_correctly"])
    print("misgated events after a switch: %d in %d switches (latest %.3f ms after the switch)" % (
        result["misgated_events"], result["switches_with_misgated"], result["latest_misgated_ms"]))
    if args.json:
        with open(args.json, "w") as f:
            json.dump(result, f, indent=1)


if __name__ == "__main__":
    main()
