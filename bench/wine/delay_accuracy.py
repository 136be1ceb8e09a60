#!/usr/bin/env python3
"""How close the delayed click comes to the delay the user set, under Wine.

For each delay, the real Quorvane.exe is started with a prepared settings file
(right button -> key A plus a left click after the delay), a probe window of a
target process is put in front, and the right button is clicked N times. Each
press gives one gap: key press to left-button press as the probe handled them
(its t= field, QueryPerformanceCounter in microseconds). Optionally the same
runs through qvhost, whose log stamps the moment of each injection with the
same clock: that gap is the timer alone, without message delivery. And the
same through bare_delay.exe, the least a delayed click can cost: a hook
that sends the key, waits on one high-resolution waitable timer as the
program's mapping thread does and injects the click at once. Run beside the
program (sources app,bare), its errors say what Wine and the machine cost;
the program's medians and worst cases are then compared with it, delay by
delay (goal: within 1.2 times).

    python3 bench/wine/delay_accuracy.py [--delays 10,50,200,1000] [--presses 50]
                                         [--source app|host|bare|both|app,bare,...] [--json out.json]

"both" is app,host. With more than one source, each delay runs every source
in turn, the order turning from delay to delay.

Uses the windows build in QUORVANE_WINDOWS_BUILD_DIR (default build/windows)
and the harness's private Xvfb display and Wine prefix. Takes about 2 minutes
for the defaults with one source.
"""

import argparse
import json
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))

import harness  # noqa: E402
from app import App, activate, ini_text  # noqa: E402
from harness import WM_KEYDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN, WM_LBUTTONUP  # noqa: E402

KEY_A = 65
LEFT_DOWNS = (WM_LBUTTONDOWN, WM_LBUTTONDBLCLK)
TARGET_EXE = "probe_delay.exe"


def settings_for(delay_ms):
    return ini_text([("Windows", TARGET_EXE + "|"), ("TxtHotKey1", str(KEY_A)), ("cb1", "1"),
                     ("IsWaitTime", "1"), ("svWaitTime", str(delay_ms)), ("StartBool", "1")])


def summary(errors_us):
    """Signed errors in microseconds -> figures in milliseconds."""
    if not errors_us:
        return {"n": 0}
    ms = [e / 1000.0 for e in errors_us]
    return {
        "n": len(ms),
        "median_ms": round(statistics.median(ms), 3),
        "median_abs_ms": round(statistics.median(abs(e) for e in ms), 3),
        "worst_abs_ms": round(max(abs(e) for e in ms), 3),
        "min_ms": round(min(ms), 3),
        "max_ms": round(max(ms), 3),
    }


def press_once(session, probe, host_log=None, timeout=5.0):
    """One right click; returns (probe gap us, probe mt gap ms, host gap us or None)."""
    probe.log.mark()
    if host_log is not None:
        host_log.mark()
    session.click(3)
    lines = probe.log.wait_for(lambda ls: any(l.get("msg") == WM_LBUTTONUP for l in ls), timeout,
                               what="the delayed click")
    key = next(l for l in lines if l.get("msg") == WM_KEYDOWN and l.get("w") == KEY_A)
    click = next(l for l in lines if l.get("msg") in LEFT_DOWNS)
    host_gap = None
    if host_log is not None:
        hl = host_log.wait_for(lambda ls: any("mouse flags=4" in l["line"] for l in ls), timeout,
                               what="the host's click")
        key_t = next(l["t"] for l in hl if "key vk=%d" % KEY_A in l["line"] and "flags=0" in l["line"])
        click_t = next(l["t"] for l in hl if "mouse flags=2" in l["line"])
        host_gap = click_t - key_t
    return click["t"] - key["t"], (click["mt"] - key["mt"]) & 0xFFFFFFFF, host_gap


def start_bare(session, delay, index):
    ready = session.path("bare%d.ready" % index)
    log = session.path("bare%d.log" % index)
    program = session.run_program(harness.program_path("bare_delay"), "--delay", delay, "--ready",
                                  harness.to_windows_path(ready), "--log", harness.to_windows_path(log), name="bare")

    def ready_or_dead():
        if not program.alive():
            raise AssertionError("bare_delay ended early: %s" % program.output())
        return os.path.exists(ready)

    harness.wait_until(ready_or_dead, 60, what="bare_delay to hook the mouse")
    return program, harness.LogReader(log)


def measure(session, delay, presses, source, index):
    probe = session.start_probe("DelayProbe%d" % index, exe_name=TARGET_EXE, x=100, y=100)
    program = None
    host_log = None
    try:
        if source == "app":
            app = App(session, "delay%d" % index, settings_for(delay))
            app.start()
            program = app.program
        elif source == "bare":
            program, host_log = start_bare(session, delay, index)
        else:
            program = session.start_host("--row", "1=%d:1" % KEY_A, "--delay", str(delay))
            host_log = program.log
        activate(session, probe)
        probe.move_into(150, 150)
        time.sleep(0.6)  # one gate tick, whatever else happened
        probe_err, mt_err, host_err = [], [], []
        for _ in range(presses):
            gap_us, gap_mt, host_us = press_once(session, probe, host_log, timeout=5.0 + delay / 1000.0)
            probe_err.append(gap_us - delay * 1000)
            mt_err.append((gap_mt - delay) * 1000)
            if host_us is not None:
                host_err.append(host_us - delay * 1000)
            # Past the double-click distance in time, so every press reads alike.
            time.sleep(0.05)
        result = {"delay_ms": delay, "source": source, "probe_t": summary(probe_err), "probe_mt": summary(mt_err),
                  "probe_t_errors_us": probe_err}
        if host_err:
            result["host_t"] = summary(host_err)
            result["host_t_errors_us"] = host_err
        return result
    finally:
        if program is not None:
            program.stop()
        probe.program.stop()


def print_comparison(results):
    """The program against the bare program, delay by delay, on the clocks both have."""
    by = {(r["source"], r["delay_ms"]): r for r in results}
    delays = sorted({d for s, d in by if s == "app" and ("bare", d) in by})
    if not delays:
        return
    print()
    print("Quorvane.exe / bare_delay.exe (goal: at most %.1f)" % RATIO_GOAL)
    print("%6s  %-9s %22s %22s" % ("delay", "clock", "median |e| app / bare", "worst |e| app / bare"))
    for delay in delays:
        for clock in ("probe_t", "probe_mt"):
            a, b = by[("app", delay)][clock], by[("bare", delay)][clock]
            print("%6d  %-9s %8.3f / %-6.3f %5s %8.3f / %-6.3f %5s" % (
                delay, clock, a["median_abs_ms"], b["median_abs_ms"], ratio(a["median_abs_ms"], b["median_abs_ms"]),
                a["worst_abs_ms"], b["worst_abs_ms"], ratio(a["worst_abs_ms"], b["worst_abs_ms"])))


RATIO_GOAL = 1.2


def ratio(a, b):
    return "%.2f" % (a / b) if b else "-"


def print_table(results):
    print("%-6s %6s  %-10s %10s %10s %10s %10s" % ("source", "delay", "clock", "median", "med|e|", "worst|e|",
                                                  "min..max"))
    for r in results:
        for clock in ("host_t", "probe_t", "probe_mt"):
            s = r.get(clock)
            if not s or not s.get("n"):
                continue
            print("%-6s %6d  %-10s %10.3f %10.3f %10.3f %5.2f..%.2f" % (
                r["source"], r["delay_ms"], clock, s["median_ms"], s["median_abs_ms"], s["worst_abs_ms"],
                s["min_ms"], s["max_ms"]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--delays", default="10,50,200,1000")
    parser.add_argument("--presses", type=int, default=50)
    parser.add_argument("--source", default="app", help="app, host, bare, both (app,host) or a list: app,bare")
    parser.add_argument("--json", help="write every figure and error here")
    args = parser.parse_args()
    delays = [int(d) for d in args.delays.split(",") if d.strip()]
    sources = ["app", "host"] if args.source == "both" else args.source.split(",")
    if not sources or any(s not in ("app", "host", "bare") for s in sources):
        parser.error("--source: app, host, bare, both or a comma list of them")

    harness.check_wine()
    results = []
    with harness.Session("delay-accuracy") as session:
        index = 0
        for turn, delay in enumerate(delays):
            for source in (sources if turn % 2 == 0 else sources[::-1]):
                index += 1
                r = measure(session, delay, args.presses, source, index)
                results.append(r)
                print_table([r])
                sys.stdout.flush()
    print()
    print("errors in ms (gap minus delay); t = QueryPerformanceCounter, mt = GetMessageTime (whole ms)")
    print_table(results)
    print_comparison(results)
    if args.json:
        with open(args.json, "w") as f:
            json.dump(results, f, indent=1)


if __name__ == "__main__":
    main()
