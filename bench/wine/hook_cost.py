#!/usr/bin/env python3
"""What the mouse hook costs under Wine: runs hook_cost.exe on a private Xvfb
display and prints per-event times of the three ways (no hook, a bare hook,
the engine's hook), the injection alone, their ratios and the goals.

    python3 bench/wine/hook_cost.py [--rounds 15] [--cycles 100]

With --quorvane S it times instead what the real Quorvane.exe costs a
program that is no target of it: hook_cost.exe runs with no hook of its own
while Quorvane.exe runs with its mapping started (a target list that does
not name hook_cost.exe, its log on), and Quorvane.exe is stopped and
continued (SIGSTOP, SIGCONT) every S seconds, so that each burst ran either
with it running or with it not running at all, and the machine's changing
load falls on both alike. Goal: the ratio of the medians, running /
stopped, at most 1.02; and its hook never in meanwhile.

    python3 bench/wine/hook_cost.py --quorvane 0.5 --rounds 100 [--cycles 50]

Programs come from QUORVANE_WINDOWS_BUILD_DIR (default build/windows); use a
Release build. Exit 0 when the goals hold, 1 when one does not, 2 when the
run itself failed.
"""

import argparse
import os
import signal
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
import harness  # noqa: E402
import program_log  # noqa: E402
from app import App, ini_text  # noqa: E402

PASS_GOAL = 1.05  # engine / bare hook on events the engine passes
BYSTANDER_GOAL = 1.02  # with / without Quorvane.exe running, for a program that is no target


def parse_medians(text):
    out = {}
    for line in text.splitlines():
        if line.startswith("median "):
            f = harness.parse_line(line)
            for k in ("us", "per_event_us"):
                f[k] = float(f[k])
            out[(f["way"], f["kind"])] = f
    return out


def run_in(session, rounds, cycles, *extra):
    prog = session.run_program(harness.program_path("hook_cost"), "--rounds", rounds, "--cycles", cycles, *extra,
                               name="hook_cost")
    harness.wait_until(lambda: "ready" in prog.output() or not prog.alive(), 60, what="hook_cost's window")
    if prog.alive():
        # No window manager: give the window the X focus so Wine makes it the foreground.
        window = session.find_window("HookCost")
        session.focus(window)
    code = prog.wait(30 * 60)
    return code, prog.output()


def run(rounds, cycles):
    with harness.Session("hook-cost") as session:
        return run_in(session, rounds, cycles)


def hook_while_in_front(log):
    """Whether the program's hook was in at any time hook_cost.exe was in front."""
    hooked = front = False
    for l in log.everything:
        if l.text.startswith("front: "):
            front = l.text.startswith("front: hook_cost.exe ")
        elif l.text.startswith("hook: "):
            # "hook: installed", "hook: installed again (why)"; anything else leaves it out.
            hooked = l.text.startswith("hook: installed")
        if front and hooked:
            return True
    return False


def parse_bursts(text):
    """(kind, start s, end s, per-event us) of every counted burst."""
    out = []
    for line in text.splitlines():
        if line.startswith("burst ") and "start=" in line:
            f = harness.parse_line(line)
            start, us = int(f["start"]) / 1e6, float(f["us"])
            out.append((f["kind"], start, start + us / 1e6, us / f["events"]))
    return out


def run_beside_quorvane(rounds, cycles, every_s):
    """hook_cost.exe with no hook of its own, while Quorvane.exe runs with its
    mapping started and hook_cost.exe in front (no target of it), and is
    stopped and continued by signals every `every_s` seconds: a stopped
    process is not running at all, and the turns come fast enough that the
    machine's load falls on both states alike. Returns {state: {kind: [us
    per event of each burst]}} and Quorvane.exe's log."""
    settings = ini_text([("Windows", "some_game.exe|"), ("TxtHotKey1", "65"), ("cb1", "1"), ("TxtHotKey3", "66"),
                         ("StartBool", "1"), ("Log", "1")])
    with harness.Session("hook-cost-quorvane") as session:
        app = App(session, "quorvane", settings)
        app.start()
        log = program_log.beside(app)
        log.wait_for(lambda ls: "mapping started" in [l.text for l in ls], 30, what="the mapping on")
        prog = session.run_program(harness.program_path("hook_cost"), "--rounds", rounds, "--cycles", cycles,
                                   "--ways", "none", name="hook_cost")
        harness.wait_until(lambda: "ready" in prog.output() or not prog.alive(), 60, what="hook_cost's window")
        session.focus(session.find_window("HookCost"))
        log.wait_for(lambda ls: any(l.text.startswith("front: hook_cost.exe") for l in ls), 30,
                     what="Quorvane.exe to see hook_cost.exe in front")
        switches = [(harness.wine_now(), "running")]
        pid = app.program.pid
        try:
            while prog.alive():
                time.sleep(every_s)
                running = switches[-1][1] == "running"
                os.kill(pid, signal.SIGSTOP if running else signal.SIGCONT)
                switches.append((harness.wine_now(), "stopped" if running else "running"))
        finally:
            os.kill(pid, signal.SIGCONT)
        code = prog.wait(60)
        out = prog.output()
        if code != 0:
            print(out)
            raise AssertionError("hook_cost.exe failed (exit %s)" % code)
        log.poll()
        app.stop()
    times = {"running": {"pass": [], "swallow": []}, "stopped": {"pass": [], "swallow": []}}
    for kind, start, end, per_event in parse_bursts(out):
        # Only a burst that ran wholly in one state, from a settling time after the switch.
        before = [state for at, state in switches if at <= start - SETTLE_S]
        if before and not any(start - SETTLE_S < at <= end for at, _ in switches):
            times[before[-1]][kind].append(per_event)
    return times, log


SETTLE_S = 0.1  # after a switch, the continued program catches up with its timers


def bystander_table(times, log):
    lines = ["%-22s %20s %20s %8s" % ("burst", "Quorvane stopped (us)", "Quorvane running (us)", "ratio")]
    ok = True
    for kind, name in (("pass", "moves, left, middle"), ("swallow", "right, wheel up")):
        stopped = statistics.median(times["stopped"][kind])
        running = statistics.median(times["running"][kind])
        ratio = running / stopped
        ok = ok and ratio <= BYSTANDER_GOAL
        lines.append("%-22s %20.2f %20.2f %8.3f   (%d / %d bursts)" % (
            name, stopped, running, ratio, len(times["stopped"][kind]), len(times["running"][kind])))
    lines.append("us per event, medians of the bursts that ran wholly in one state")
    hooked = hook_while_in_front(log)
    lines.append("Quorvane.exe's hook in while hook_cost.exe was in front: %s" % ("YES" if hooked else "never"))
    lines.append("goal: running / stopped <= %.2f for a program that is no target: %s" % (
        BYSTANDER_GOAL, "met" if ok and not hooked else "NOT met"))
    return "\n".join(lines), ok and not hooked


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
    ap.add_argument("--quorvane", type=float, metavar="SECONDS",
                    help="time a program that is no target while Quorvane.exe runs and is stopped by turns, "
                         "this many seconds each")
    args = ap.parse_args()
    started = time.monotonic()
    if args.quorvane:
        text, ok = bystander_table(*run_beside_quorvane(args.rounds, args.cycles, args.quorvane))
        print(text)
        print("(run took %.0f s)" % (time.monotonic() - started))
        return 0 if ok else 1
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
