#!/usr/bin/env python3
"""The program's footprint under Wine: the size of Quorvane.exe, its peak
memory against the probe window's (the smallest Windows program of the
tests) under the same Wine, and what it holds before and after a soak of
mixed mouse input at 200 events a second with its window shown, then hidden.

    python3 bench/wine/footprint.py [--seconds 600]

Programs come from QUORVANE_WINDOWS_BUILD_DIR (default build/windows).
Exit 1 when a count grew during the soak.
"""

import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
import harness  # noqa: E402
import resource_soak  # noqa: E402


def exe_size():
    exe = harness.program_path("Quorvane")
    size = os.path.getsize(exe)
    objdump = subprocess.run(["x86_64-w64-mingw32-objdump", "-h", exe], stdout=subprocess.PIPE, text=True).stdout
    debug = any(".debug_" in l for l in objdump.splitlines())
    symbols = subprocess.run(["x86_64-w64-mingw32-nm", exe], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             text=True).stdout.count("\n")
    stripped = os.path.join(harness.work_root(), "Quorvane.stripped.exe")
    os.makedirs(harness.work_root(), exist_ok=True)
    subprocess.run(["x86_64-w64-mingw32-strip", "-s", "-o", stripped, exe], check=True)
    out = {"path": exe, "bytes": size, "debug_sections": debug, "symbols": symbols,
           "stripped_bytes": os.path.getsize(stripped)}
    os.remove(stripped)
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--seconds", type=float, default=600, help="soak length, half shown and half hidden")
    args = ap.parse_args()

    size = exe_size()
    print("Quorvane.exe: %d bytes (%s; %d symbols, %s debug sections); stripped with strip -s: %d bytes" % (
        size["bytes"], size["path"], size["symbols"], "with" if size["debug_sections"] else "no",
        size["stripped_bytes"]))

    started = time.monotonic()
    with harness.Session("footprint") as session:
        soak = resource_soak.Soak(session)
        soak.target_front()
        resource_soak.feed(session, 3)
        q = resource_soak.counts(session, "Quorvane.exe")
        p = resource_soak.counts(session, resource_soak.TARGET_EXE)
        q_hwm = resource_soak.unix_peak_kib(soak.app.program)
        p_hwm = resource_soak.unix_peak_kib(soak.probe.program)
        print("\npeak memory after start-up and 3 s of input")
        print("%-14s %16s %16s %10s %8s" % ("", "Wine peak WS KiB", "Unix VmHWM KiB", "handles", "windows"))
        print("%-14s %16d %16s %10s %8s" % ("Quorvane.exe", q["peak_ws"] // 1024, q_hwm, q["handles"], q["windows"]))
        print("%-14s %16d %16s %10s %8s" % ("probe", p["peak_ws"] // 1024, p_hwm, p["handles"], p["windows"]))
        print("ratio Quorvane/probe: Wine peak WS %.2f, VmHWM %s" % (
            q["peak_ws"] / p["peak_ws"], "%.2f" % (q_hwm / p_hwm) if q_hwm and p_hwm else "n/a"))
        print("GetGuiResources: %s" % ("GDI %s, USER %s" % (q["gdi"], q["user"]) if q["gdi"] is not None
                                       else "not implemented by this Wine (GDI/USER objects unavailable)"))

        results = soak.run(args.seconds)
        grew_any = False
        print("\nsoak of %.0f s at 200 events/s (half shown, half hidden)" % args.seconds)
        print("%-7s %-8s %8s %8s %8s %8s %12s %8s %7s" % ("window", "reading", "handles", "windows", "gdi", "user",
                                                       "ws KiB", "events", "keys A"))
        for label, before, after, fed, keys in results:
            for name, c in (("before", before), ("after", after)):
                print("%-7s %-8s %8s %8s %8s %8s %12d %8s %7s" % (
                    label, name, c["handles"], c["windows"], c["gdi"] or "na", c["user"] or "na", c["ws"] // 1024,
                    fed["events"] if name == "after" else "", keys if name == "after" else ""))
            grew = {k: v for k, v in resource_soak.growth(before, after).items() if v > 0}
            grew_any |= bool(grew)
            print("%-7s growth: %s" % (label, grew or "none"))
        print("Unix VmHWM of Quorvane.exe at the end: %s KiB" % resource_soak.unix_peak_kib(soak.app.program))
    print("(run took %.0f s)" % (time.monotonic() - started))
    return 1 if grew_any else 0


if __name__ == "__main__":
    sys.exit(main())
