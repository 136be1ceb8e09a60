#!/usr/bin/env python3
"""Where the time goes when the main window hides to the tray and when the
program ends, under Wine on Xvfb.

Two parts, each run with Wine's X11 driver managing its windows (the
default, "Managed"=Y) and not ("Managed"=N):

1. shell_timing.exe makes the main window's calls in a bare window of the
   same styles (show, tray icon in, minimize, hide, balloon, restore, hide,
   tray icon out, destroy) and times each; run a second time with another
   program's icon kept in the notification area.
2. The real Quorvane.exe: Alt+X with its icon the only one in the
   notification area, Alt+X with another program's icon kept there, and
   Alt+F4, each on a fresh copy. window_watch.exe logs when the window
   stopped being visible and when it was gone; the script notes when the
   process ended. Times are from the key press, on the same clock.

    python3 bench/wine/hide_exit_lag.py [--json out.json]

Changes the "Managed" value of the benchmark prefix (build/windows/wineprefix
by default, never the tests' one) and puts it back.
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
from app import CAPTION, App, WindowWatch, hold_tray_icon, ini_text, inspect  # noqa: E402

X11_KEY = r"HKCU\Software\Wine\X11 Driver"


def set_managed(session, value):
    if value is None:
        args = ["reg", "delete", X11_KEY, "/v", "Managed", "/f"]
    else:
        args = ["reg", "add", X11_KEY, "/v", "Managed", "/d", value, "/f"]
    session.run_program(*args, name="reg").wait(120)
    # The X11 driver reads the value when a process starts: a fresh wineserver
    # (and explorer with its tray) makes every program see the new one.
    subprocess.run([harness.wineserver_binary(), "-k"], env=harness.wine_env(session.prefix, session.display),
                   timeout=60, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def shell_steps(session, *args):
    prog = session.run_program(harness.program_path("shell_timing"), *args, name="shell_timing")
    prog.wait(300)
    return {l.partition("=")[2].split()[0]: float(l.split("ms=")[1].split()[0])
            for l in prog.output().splitlines() if l.startswith("step=")}


def real_program(session):
    out = {}
    holder = None
    # The exit alone in the notification area first: nothing may be left in
    # it then (a copy ended by force leaves its icon behind).
    for step, key in (("exit, its icon the last one", "alt+x"), ("exit, another icon kept", "alt+x"),
                      ("hide", "alt+F4")):
        if step == "exit, another icon kept":
            holder = hold_tray_icon(session)
        a = App(session, "lag%d" % len(session._programs), ini_text([("StartBool", "1")]))
        a.start()
        watch = WindowWatch(session)
        window = a.focus_main()
        pressed = harness.wine_now()
        session.xdotool("key", "--window", window, key)
        if step == "hide":
            out["hide: not visible after"] = watch.first("visible=0", pressed) - pressed
            a.stop()
        else:
            out[step + ": window gone after"] = watch.first("gone", pressed) - pressed
            a.program.wait(120)
            out[step + ": process ended after"] = harness.wine_now() - pressed
        watch.stop()
        harness.wait_until(lambda: not any(r.get("title") == CAPTION for r in inspect(session)), 60,
                           what="the program to end")
    holder.stop()
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--json", help="write every figure here")
    args = parser.parse_args()
    harness.check_wine()
    results = {}
    with harness.Session("hide-exit-lag") as session:
        try:
            for managed in ("Y", "N"):
                set_managed(session, managed)
                r = results["Managed=" + managed] = {}
                r["bare window (ms)"] = shell_steps(session)
                r["bare window, another icon kept (ms)"] = shell_steps(session, "--keep-other-icon")
                r["Quorvane.exe (s)"] = real_program(session)
                print("Managed=%s" % managed)
                for k, v in r.items():
                    print("  %s: %s" % (k, "  ".join("%s %.3f" % kv for kv in v.items())))
                sys.stdout.flush()
        finally:
            set_managed(session, None)
    if args.json:
        with open(args.json, "w") as f:
            json.dump(results, f, indent=1)


if __name__ == "__main__":
    main()
