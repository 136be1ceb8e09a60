#!/usr/bin/env python3
"""What the mouse hook costs under Wine: runs hook_cost.exe on a private Xvfb
display and prints per-event times of the three ways (no hook, a bare hook,
the engine's hook), the injection alone, their ratios and the goals.

    python3 bench/wine/hook_cost.py [--rounds 15] [--cycles 100]

Programs come from QUORVANE_WINDOWS_BUILD_DIR (default build/windows); use a
Release build. Exit 0 when both goals hold, 1 when one does not, 2 when the
run itself failed.
"""

import argparse
import os
import re
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
import harness  # noqa: E402

PASS_GOAL = 1.05  # engine / bare hook on events the engine passes


def parse_medians(text):
    out = {}
    for line in text.splitlines():
        if line.startswith("median "):
            f = harness.parse_line(line)
            for k in ("us", "per_event_us"):
                f[k] = float(f[k])
            out[(f["way"], f["kind"])] = f
    return out


def run(rounds, cycles):
    with harness.Session("hook-cost") as session:
        prog = session.run_program(harness.program_path("hook_cost"), "--rounds", rounds, "--cycles", cycles,
                                   name="hook_cost")
        harness.wait_until(lambda: "ready" in prog.output() or not prog.alive(), 60, what="hook_cost's window")
        if prog.alive():
            # No window manager: give the window the X focus so Wine makes it the foreground.
            window = session.find_window("HookCost")
            session.focus(window)
        code = prog.wait(30 * 60)
        return code, prog.output()


def table(m):
    def per(way, kind):
        return m[(way, kind)]["per_event_us"] if (way, kind) in m else float("nan")

    rows = []
    for kind in ("pass", "swallow"):
        rows.append((kind, per("none", kind), per("bare", kind), per("engine", kind)))
    inject = per("inject", "swallow")
    lines = ["%-8s %12s %12s %12s" % ("burst", "no hook", "bare hook", "engine"),
             *["%-8s %12.2f %12.2f %12.2f" % r for r in rows],
             "%-8s %12s %12s %12.2f   (key strokes + click alone, no hook, per swallowed event)" % (
                 "inject", "", "", inject)]
    pass_ratio = per("engine", "pass") / per("bare", "pass")
    swallow_ratio = per("engine", "swallow") / per("bare", "swallow")
    budget = per("bare", "swallow") + inject
    pass_ok = pass_ratio <= PASS_GOAL
    swallow_ok = per("engine", "swallow") <= budget
    lines += ["",
              "us per event, medians of %d rounds" % m[("bare", "pass")]["rounds"],
              "pass path    engine/bare = %.3f   goal <= %.2f: %s" % (pass_ratio, PASS_GOAL,
                                                                      "met" if pass_ok else "NOT met"),
              "swallow path engine/bare = %.3f; engine %.2f us vs bare + injection %.2f us: %s" % (
                  swallow_ratio, per("engine", "swallow"), budget, "met" if swallow_ok else "NOT met"),
              "hook overhead on the pass path: bare - none = %.2f us, engine - none = %.2f us" % (
                  per("bare", "pass") - per("none", "pass"), per("engine", "pass") - per("none", "pass"))]
    return "\n".join(lines), pass_ok and swallow_ok


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--rounds", type=int, default=15)
    ap.add_argument("--cycles", type=int, default=100, help="cycles per burst (7 events pass, 3 swallow)")
    args = ap.parse_args()
    started = time.monotonic()
    code, out = run(args.rounds, args.cycles)
    medians = parse_medians(out)
    if code != 0 or not medians:
        print(out)
        print("hook_cost.exe failed (exit %s)" % code)
        return 2
    text, ok = table(medians)
    for line in out.splitlines():
        if line.startswith(("note:", "ready")):
            print(line)
    print(text)
    print("(run took %.0f s)" % (time.monotonic() - started))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
