"""A soak of the real program under Wine: Quorvane.exe maps the buttons of a
probe window (its target) while mouse_soak.exe feeds it a steady mixed
stream, first with the main window shown, then hidden. What the program holds
(handles, windows, GDI and USER objects where the system counts them,
memory) is read by resource_counts.exe before and after each half.

Used by tests/e2e/test_resource_soak.py (short) and bench/wine/footprint.py
(long, by hand)."""

import harness
from app import CAPTION, App, activate, ini_text, inspect

TARGET_EXE = "probe_soak.exe"
PROBE_RECT = dict(x=0, y=700, width=600, height=300)
# Right button: key A plus a left click; wheel up: key B; the rest passes.
SOAK_INI = ini_text([("Windows", TARGET_EXE + "|"), ("TxtHotKey1", "65"), ("cb1", "1"), ("TxtHotKey3", "66"),
                     ("StartBool", "1")])


def counts(session, exe_name):
    """{'handles': int, 'windows': int, 'gdi': int|None, ...} of the one process of that name."""
    prog = session.run_program(harness.program_path("resource_counts"), exe_name, name="counts")
    prog.wait(30)
    lines = [l for l in prog.output().splitlines() if l.startswith("counts ")]
    if len(lines) != 1:
        raise AssertionError("resource_counts %s: %r" % (exe_name, prog.output()))
    fields = harness.parse_line(lines[0])
    return {k: (None if fields.get(k) == "na" else fields.get(k))
            for k in ("pid", "handles", "windows", "gdi", "user", "peak_ws", "ws", "private")}


def unix_peak_kib(program):
    """VmHWM of the Unix process that runs a Windows program (Wine runs it in place)."""
    try:
        with open("/proc/%d/status" % program.pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def feed(session, seconds=None, rate=200, steps=None):
    """Runs mouse_soak for `seconds`, or for a fixed number of `steps` (the
    same input however busy the machine is); returns its "done" line."""
    r = PROBE_RECT
    length = ["--steps", steps] if steps else ["--seconds", seconds]
    prog = session.run_program(harness.program_path("mouse_soak"), *length, "--rate", rate,
                               "--x", r["x"], "--y", r["y"], "--width", r["width"], "--height", r["height"],
                               name="soak")
    # A busy machine may take several times as long as the pace asks for.
    prog.wait(5 * (seconds or steps / rate) + 120)
    out = prog.output()
    if "done" not in out:
        raise AssertionError("mouse_soak did not finish: %r" % out)
    return harness.parse_line(out.strip().splitlines()[-1])


class Soak:
    """The program, its target and the readings of one soak."""

    def __init__(self, session):
        self.session = session
        self.app = App(session, "soak", SOAK_INI)
        self.app.start()
        self.probe = session.start_probe("SoakProbe", exe_name=TARGET_EXE, **PROBE_RECT)
        self.readings = []  # (label, counts)

    def read(self, label):
        c = counts(self.session, "Quorvane.exe")
        self.readings.append((label, c))
        return c

    def target_front(self):
        activate(self.session, self.probe)

    def hide_main_window(self):
        # X focus alone does not take the foreground back from the target.
        self.session.run_program(harness.program_path("activate_window"), CAPTION, name="activate").wait(30)
        window = self.app.focus_main()
        self.session.xdotool("key", "--window", window, "alt+F4")
        harness.wait_until(lambda: not any(r.get("title") == CAPTION and r.get("visible") == "1"
                                           for r in inspect(self.session)), 30, what="the window to hide")

    def half(self, label, seconds=None, warmup=2, steps=None):
        """Warm up, read, soak, read: returns (before, after, events fed)."""
        self.target_front()
        feed(self.session, warmup)
        before = self.read(label + " before")
        self.probe.log.mark()
        fed = feed(self.session, seconds, steps=steps)
        after = self.read(label + " after")
        self.probe.log.poll()
        return before, after, fed

    def mapped_keys_seen(self):
        """Key A presses the target received since the last half began (the engine fired)."""
        return sum(1 for l in self.probe.log.lines if l.get("msg") == harness.WM_KEYDOWN and l.get("w") == 65)

    def run(self, seconds=None, steps=None):
        """Half the time (or the steps) shown, half hidden; returns
        [(label, before, after, fed, keys)]."""
        out = []
        for label in ("shown", "hidden"):
            if label == "hidden":
                self.hide_main_window()
            before, after, fed = self.half(label, seconds / 2 if seconds else None,
                                           steps=steps // 2 if steps else None)
            out.append((label, before, after, fed, self.mapped_keys_seen()))
        return out


GROWTH_KEYS = ("handles", "windows", "gdi", "user")


def growth(before, after):
    """{key: after - before} for the object counts the system gives."""
    return {k: after[k] - before[k] for k in GROWTH_KEYS if before[k] is not None and after[k] is not None}
