"""Right-click storms in a game while the mapping is started and stopped, or
its hook put in afresh, over and over, for the real Quorvane.exe under Wine:
no window may get a button's release without its press, nor a press whose
release it never gets. Used by tests/e2e/test_release_storm_e2e.py (short)
and bench/wine/release_storm.py (long, and against another build).

The start button is clicked, and the session's unlock (which puts the hook
in afresh) announced, by messages posted to the main window from outside:
the game stays in front all the while, as it does for a player whose
mapping a hotkey or a script toggles."""

import os
import subprocess

import harness
from app import CAPTION

START, STOP = "开始(&S)", "停止(&S)"
WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK = 0x02B1, 0x8
RIGHT_DOWNS = (harness.WM_RBUTTONDOWN, harness.WM_RBUTTONDBLCLK)
# Each click: the button held this long, then let go this long.
HOLD_S, GAP_S = 0.03, 0.02


def toggles(times, every_ms):
    """post_to_window's arguments for clicks on the start button."""
    return ["click", CAPTION, "--text", START, "--text", STOP, "--times", times, "--every-ms", every_ms]


def reinstalls(times, every_ms):
    """post_to_window's arguments for announcements of an unlocked session."""
    return ["message", CAPTION, "--message", WM_WTSSESSION_CHANGE, "--wparam", WTS_SESSION_UNLOCK,
            "--times", times, "--every-ms", every_ms]


def storm(session, clicks, posts):
    """Right clicks where the pointer is, from one xdotool, while
    post_to_window posts to the main window; returns when both are done."""
    steps = []
    for _ in range(clicks):
        steps += ["mousedown", "3", "sleep", str(HOLD_S), "mouseup", "3", "sleep", str(GAP_S)]
    out = session.path("storm.%d.out" % len(session._programs))
    with open(out, "wb") as f:
        clicker = subprocess.Popen(["xdotool", *steps], env=dict(os.environ, DISPLAY=session.display),
                                   stdout=f, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
    poster = session.run_program(harness.program_path("post_to_window"), *posts, name="post")
    try:
        if clicker.wait(timeout=clicks * 2 + 60) != 0:
            raise AssertionError("xdotool failed: see %s" % out)
        if poster.wait(clicks * 2 + 60) != 0:
            raise AssertionError("post_to_window failed: %s" % poster.output())
    finally:
        if clicker.poll() is None:
            clicker.kill()
            clicker.wait()


class Count:
    """What the game got of the right button and of key A."""

    def __init__(self, lines, key=65):
        self.presses = self.releases = self.lone_releases = self.lone_presses = self.keys = 0
        down = False
        for l in lines:
            m = l.get("msg")
            if m in RIGHT_DOWNS:
                self.presses += 1
                if down:
                    self.lone_presses += 1  # the one before never had its release
                down = True
            elif m == harness.WM_RBUTTONUP:
                self.releases += 1
                if not down:
                    self.lone_releases += 1
                down = False
            elif m == harness.WM_KEYDOWN and l.get("w") == key and l.get("prev") != 1:
                self.keys += 1
        if down:
            self.lone_presses += 1

    def __str__(self):
        return ("right presses %d, releases %d, lone releases %d, lone presses %d; key A %d times"
                % (self.presses, self.releases, self.lone_releases, self.lone_presses, self.keys))
