"""Shared pieces of the end-to-end tests: a private X display, a private Wine
prefix, Windows programs started under Wine, mouse and keyboard through
xdotool, probe logs and screenshots.

A test file is a plain script (CTest runs ``python3 test_x.py``):

    import harness

    class Engine(harness.WineTestCase):
        def test_something(self):
            probe = self.session.start_probe("ProbeA")
            ...

    if __name__ == "__main__":
        harness.main()

``harness.main()`` exits with 77 (CTest's skip code) only when Wine cannot run
at all on this machine; every other problem is a failure.

Environment (set by tests/e2e/CMakeLists.txt; each has a fallback):
  QUORVANE_WINDOWS_BUILD_DIR  the mingw build folder (programs in <dir>/bin)
  QUORVANE_WINEPREFIX         the shared prefix, made once with wineboot -i
  QUORVANE_E2E_WORK           where each test keeps its logs and screenshots
"""

import contextlib
import fcntl
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

SKIP_CODE = 77
HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))


class WineUnavailable(Exception):
    """Wine itself cannot run here; the only reason a test is skipped."""


# --------------------------------------------------------------------------
# Paths and settings


def windows_build_dir():
    d = os.environ.get("QUORVANE_WINDOWS_BUILD_DIR") or os.path.join(REPO, "build", "windows")
    return os.path.abspath(d)


def wine_prefix_dir():
    d = os.environ.get("QUORVANE_WINEPREFIX") or os.path.join(windows_build_dir(), "wineprefix")
    return os.path.abspath(d)


class PrefixSettings:
    """Wine set up differently from the shared prefix, for the few tests that
    need it: a prefix of its own beside the shared one (<shared>-<name>),
    made once like it and given these registry values before its first use,
    so the shared prefix and every other test stay as they are.
    values: [(key, value name, type, data)], as reg.exe takes them.
    env: what the prefix is made in (a system of another locale, say)."""

    def __init__(self, name, values=(), env=None):
        self.name = name
        self.values = tuple(values)
        self.env = dict(env or {})

    def describe(self):
        return ("".join("%s\\%s=%s:%s\n" % value for value in self.values) +
                "".join("%s=%s\n" % item for item in sorted(self.env.items())))


def work_root():
    d = os.environ.get("QUORVANE_E2E_WORK") or os.path.join(windows_build_dir(), "e2e-work")
    return os.path.abspath(d)


def program_path(name):
    """A test program or the product: <build>/bin/<name>.exe, else <build>/<name>.exe."""
    exe = name if name.lower().endswith(".exe") else name + ".exe"
    for candidate in (os.path.join(windows_build_dir(), "bin", exe), os.path.join(windows_build_dir(), exe)):
        if os.path.isfile(candidate):
            return candidate
    raise AssertionError(
        "%s not found in %s (bin/ or top): build the windows preset first "
        "(cmake --preset windows && cmake --build build/windows)" % (exe, windows_build_dir())
    )


def to_windows_path(path):
    """Wine's drive Z: is the Unix root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def wine_binary():
    for name in ("wine", "wine64"):
        found = shutil.which(name)
        if found:
            return found
    if os.access("/usr/lib/wine/wine64", os.X_OK):
        return "/usr/lib/wine/wine64"
    return None


def wineserver_binary():
    return shutil.which("wineserver") or "/usr/lib/wine/wineserver"


def wine_env(prefix, display, extra=None):
    env = dict(os.environ)
    env.update(
        {
            "WINEPREFIX": prefix,
            # QUORVANE_WINEDEBUG (say "+timestamp,+tid,fixme+event") lets
            # one look into Wine while a test or benchmark runs.
            "WINEDEBUG": os.environ.get("QUORVANE_WINEDEBUG") or "-all",
            # No .NET or browser-engine installer prompts.
            "WINEDLLOVERRIDES": "mscoree,mshtml=",
            "DISPLAY": display,
        }
    )
    env.pop("WAYLAND_DISPLAY", None)
    if extra:
        env.update(extra)
    return env


# --------------------------------------------------------------------------
# Polling


def wine_now():
    """Now in seconds on the clock of the test programs' t= fields: Wine's
    QueryPerformanceCounter counts CLOCK_MONOTONIC_RAW (which drifts from
    Python's time.monotonic() by a fraction of a second)."""
    return time.clock_gettime(time.CLOCK_MONOTONIC_RAW)


def wait_until(predicate, timeout, interval=0.02, what="condition"):
    """Polls predicate() until it returns something true; returns that value."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise AssertionError("timed out after %.1f s waiting for %s" % (timeout, what))
        time.sleep(interval)


# --------------------------------------------------------------------------
# Log files written by the test programs


def parse_line(line):
    """'t=12 msg=256 name=WM_KEYDOWN' -> {'t': 12, 'msg': 256, 'name': 'WM_KEYDOWN', 'line': ...}.
    Bare words (ready, focus, active, ...) are collected in 'event'."""
    fields = {"line": line}
    words = []
    for token in line.split():
        key, sep, value = token.partition("=")
        if not sep:
            words.append(token)
            continue
        try:
            fields[key] = int(value, 0) if not re.fullmatch(r"-?0\d+", value) else int(value, 10)
        except ValueError:
            fields[key] = value
    if words:
        fields["event"] = " ".join(words)
    return fields


class LogReader:
    """Reads what a program appends to its log. It remembers how far it has
    read instead of truncating, because the program keeps the file open."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self._partial = b""
        self.lines = []  # parsed lines read since the last mark()
        self.watchers = []  # called with every new parsed line, marks or not

    def mark(self):
        """Forgets everything so far: later reads return only newer lines."""
        self.poll()
        self.lines = []

    def poll(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self.offset)
                data = f.read()
        except FileNotFoundError:
            return []
        self.offset += len(data)
        data = self._partial + data
        *complete, self._partial = data.split(b"\n")
        new = [parse_line(raw.rstrip(b"\r").decode("utf-8", "replace")) for raw in complete if raw.strip()]
        self.lines.extend(new)
        for line in new:
            for watch in self.watchers:
                watch(line)
        return new

    def wait_for(self, predicate, timeout=20.0, what=None):
        """Polls until predicate(lines since mark) is true; returns those lines."""

        def check():
            self.poll()
            return predicate(self.lines)

        wait_until(check, timeout, what=what or "log lines in %s" % os.path.basename(self.path))
        return list(self.lines)

    def settle(self, quiet=0.3, timeout=5.0):
        """Waits until nothing new arrives for `quiet` seconds. A guess, used by
        the benchmarks; tests prove an absence with Probe.fence() instead."""
        last = len(self.lines)
        since = time.monotonic()
        deadline = since + timeout
        while time.monotonic() < deadline:
            time.sleep(0.02)
            self.poll()
            if len(self.lines) != last:
                last, since = len(self.lines), time.monotonic()
            elif time.monotonic() - since >= quiet:
                break
        return list(self.lines)

    def messages(self, *numbers):
        """Window-message lines since mark, optionally only the given numbers."""
        return [l for l in self.lines if "msg" in l and (not numbers or l["msg"] in numbers)]


# Message numbers as the probe logs them.
WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP = 256, 257, 260, 261
WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK = 513, 514, 515
WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK = 516, 517, 518
WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK = 519, 520, 521
WM_MOUSEWHEEL, WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK = 522, 523, 524, 525
KEY_MESSAGES = (WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP)
# The fence key: no program under test maps or swallows it.
FENCE_KEYSYM, VK_FENCE = "F9", 120
MOUSE_BUTTON_MESSAGES = tuple(range(513, 522)) + (WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK)


# --------------------------------------------------------------------------
# Programs under Wine


class Program:
    """One Windows program started under Wine (the Unix process is the program)."""

    def __init__(self, session, name, popen, output_path):
        self.session = session
        self.name = name
        self.popen = popen
        self.output_path = output_path

    @property
    def pid(self):
        return self.popen.pid

    def alive(self):
        return self.popen.poll() is None

    def output(self):
        try:
            with open(self.output_path, "r", encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def wait(self, timeout):
        try:
            return self.popen.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("%s still running after %.1f s" % (self.name, timeout))

    def stop(self, timeout=5.0):
        """Ends this program only (its own process); returns its exit code."""
        if self.alive():
            self.popen.terminate()
            try:
                self.popen.wait(timeout=timeout)
            except subprocess.TimeoutExpired:
                self.popen.kill()
                self.popen.wait(timeout=timeout)
        return self.popen.returncode


class Probe:
    """A probe window: logs every key and mouse message it receives."""

    def __init__(self, session, program, title, log_path):
        self.session = session
        self.program = program
        self.title = title
        self.has_focus = False
        self.log = LogReader(log_path)
        self.log.watchers.append(self._track_focus)
        self.log.wait_for(lambda ls: any(l.get("event", "").startswith("ready") for l in ls), 60.0,
                          what="probe %s to open its window" % title)
        self.window = session.find_window(title)

    def focus(self):
        """Raises and focuses the window until the probe itself reports it has
        the keyboard focus (which is where injected keys go)."""
        self.log.poll()
        if not self.has_focus:
            self.session.focus(self.window, confirm=self._got_focus)
        self.log.mark()

    def _track_focus(self, line):
        event = line.get("event")
        if event in ("focus", "unfocus"):
            self.has_focus = event == "focus"

    def _got_focus(self):
        self.log.poll()
        return self.has_focus

    def move_into(self, x=50, y=50):
        self.session.mouse_move(self.window, x, y)

    def fence(self, timeout=30.0):
        """Proves an absence without guessing how long to wait: presses the
        fence key in this window and waits for it. Input reaches a window in
        the order it entered the system, and a low-level hook's verdict on an
        event (with whatever the hook injected instead) comes before the next
        event is queued, so once the fence is in the log, so is everything
        that earlier input made. Returns the lines since mark() before the
        fence; the fence's own lines are dropped."""
        self.session.focus(self.window)
        self.session.xdotool("key", FENCE_KEYSYM)

        def is_fence(l):
            return l.get("msg") in KEY_MESSAGES and l.get("w") == VK_FENCE

        lines = self.log.wait_for(lambda ls: any(is_fence(l) and l["msg"] == WM_KEYUP for l in ls), timeout,
                                  what="the fence key in %s" % self.title)
        cut = next(i for i, l in enumerate(lines) if is_fence(l))
        return lines[:cut]


class Session:
    """A private X display and Wine prefix for one test file; cleans up only
    what it started."""

    def __init__(self, name, screen="1280x1024x24", prefix_settings=None):
        self.name = name
        self.screen = screen
        self.prefix_settings = prefix_settings
        self.work = None
        # The work folder goes at close unless something failed (or
        # QUORVANE_E2E_KEEP=1): logs and screenshots then stay for a look.
        self.keep_work = os.environ.get("QUORVANE_E2E_KEEP") == "1"
        self.prefix = wine_prefix_dir()
        if prefix_settings is not None:
            self.prefix += "-" + prefix_settings.name
        self.display = None
        self._xvfb = None
        self._programs = []
        self._wine = wine_binary()

    # -- set-up and tear-down

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def start(self):
        if not self._wine:
            raise WineUnavailable("no wine or wine64 on PATH (install the wine and wine64 packages)")
        os.makedirs(work_root(), exist_ok=True)
        self.work = tempfile.mkdtemp(prefix=self.name + "-", dir=work_root())
        self._start_xvfb()
        self._prepare_prefix()

    def close(self):
        for program in reversed(self._programs):
            with contextlib.suppress(Exception):
                program.stop(timeout=3)
        self._programs = []
        if self._wine and os.path.isdir(self.prefix):
            # wineserver -k ends the processes of this prefix only.
            with contextlib.suppress(Exception):
                subprocess.run([wineserver_binary(), "-k"], env=wine_env(self.prefix, self.display or ":0"),
                               timeout=15, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if self._xvfb is not None:
            with contextlib.suppress(Exception):
                self._xvfb.terminate()
                self._xvfb.wait(timeout=5)
            if self._xvfb.poll() is None:
                self._xvfb.kill()
            self._xvfb = None
        if self.work and not self.keep_work:
            shutil.rmtree(self.work, ignore_errors=True)

    def _start_xvfb(self):
        if not shutil.which("Xvfb"):
            raise AssertionError("Xvfb is missing (install the xvfb package)")
        # -displayfd: Xvfb picks a free display itself and tells us which.
        read_fd, write_fd = os.pipe()
        log = open(os.path.join(self.work, "xvfb.log"), "wb")
        self._xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", self.screen, "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        os.close(write_fd)
        log.close()
        number = b""
        deadline = time.monotonic() + 15
        os.set_blocking(read_fd, False)
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or self._xvfb.poll() is not None:
                os.close(read_fd)
                raise AssertionError("Xvfb did not start (see %s)" % os.path.join(self.work, "xvfb.log"))
            try:
                chunk = os.read(read_fd, 16)
                if chunk:
                    number += chunk
                    continue
            except BlockingIOError:
                pass
            time.sleep(0.02)
        os.close(read_fd)
        self.display = ":" + number.decode().strip()

    def _prepare_prefix(self):
        """The first test pays for wineboot; later ones reuse the prefix."""
        os.makedirs(os.path.dirname(self.prefix), exist_ok=True)
        marker = os.path.join(self.prefix, ".quorvane-ready")
        made = "made by wineboot -i\n" + (self.prefix_settings.describe() if self.prefix_settings else "")
        with open(self.prefix + ".lock", "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            if os.path.exists(marker):
                with open(marker) as f:
                    if f.read() == made:
                        return
            if os.path.exists(self.prefix):
                # Half made by an interrupted run, or made with other settings.
                shutil.rmtree(self.prefix)
            env = wine_env(self.prefix, self.display, self.prefix_settings.env if self.prefix_settings else None)
            try:
                boot = subprocess.run([self._wine, "wineboot", "-i"], env=env, timeout=300,
                                      stdout=subprocess.PIPE, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
                subprocess.run([wineserver_binary(), "-w"], env=env, timeout=120,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            except (OSError, subprocess.TimeoutExpired) as e:
                raise WineUnavailable("wineboot could not make a prefix: %s" % e)
            if boot.returncode != 0 or not os.path.isdir(os.path.join(self.prefix, "drive_c")):
                tail = boot.stdout.decode("utf-8", "replace")[-2000:]
                raise WineUnavailable("wineboot failed (exit %d):\n%s" % (boot.returncode, tail))
            if self.prefix_settings:
                self._apply(self.prefix_settings, env)
            with open(marker, "w") as f:
                f.write(made)

    def _apply(self, settings, env):
        for key, value, kind, data in settings.values:
            added = subprocess.run([self._wine, "reg", "add", key, "/v", value, "/t", kind, "/d", data, "/f"],
                                   env=env, timeout=120, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL)
            if added.returncode != 0:
                raise AssertionError("could not set %s\\%s in %s: %s" % (
                    key, value, self.prefix, added.stdout.decode("utf-8", "replace")))
        # The registry reaches its files when the prefix's last program has ended.
        subprocess.run([wineserver_binary(), "-w"], env=env, timeout=120,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    # -- programs

    def path(self, *parts):
        """A path inside this test's work folder."""
        return os.path.join(self.work, *parts)

    def run_program(self, exe_path, *args, name=None, env=None, cwd=None):
        """Starts a Windows exe under Wine. Arguments go as they are; use
        to_windows_path() for paths the program opens."""
        name = name or os.path.basename(exe_path)
        out = self.path("%s.%d.out" % (name, len(self._programs)))
        with open(out, "wb") as f:
            popen = subprocess.Popen([self._wine, exe_path, *[str(a) for a in args]],
                                     env=wine_env(self.prefix, self.display, env), cwd=cwd or self.work,
                                     stdout=f, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        program = Program(self, name, popen, out)
        self._programs.append(program)
        return program

    def start_probe(self, title, exe_name="probe.exe", x=0, y=0, width=400, height=300, moves=False):
        """A probe window under its own executable name (a copy of probe.exe),
        so tests can tell processes apart by name."""
        source = program_path("probe")
        exe = source
        if exe_name.lower() != "probe.exe":
            exe = self.path(exe_name)
            if not os.path.exists(exe):
                shutil.copy2(source, exe)
        log = self.path("%s.log" % title)
        args = ["--log", to_windows_path(log), "--title", title,
                "--x", x, "--y", y, "--width", width, "--height", height]
        if moves:
            args.append("--moves")
        program = self.run_program(exe, *args, name=title)
        return Probe(self, program, title, log)

    def start_host(self, *args, name="qvhost", timeout=60.0):
        """The test-only engine host; returns once its hook is installed."""
        ready = self.path("%s.%d.ready" % (name, len(self._programs)))
        log = self.path("%s.%d.log" % (name, len(self._programs)))
        program = self.run_program(program_path("qvhost"), "--ready", to_windows_path(ready),
                                   "--log", to_windows_path(log), *args, name=name)

        def ready_or_dead():
            if os.path.exists(ready):
                return True
            if not program.alive():
                raise AssertionError("qvhost ended early (exit %s): %s" % (program.popen.returncode, program.output()))
            return False

        wait_until(ready_or_dead, timeout, what="qvhost to install its hook")
        program.log = LogReader(log)
        return program

    # -- X side

    def xdotool(self, *args, check=True, timeout=10):
        env = dict(os.environ, DISPLAY=self.display)
        r = subprocess.run(["xdotool", *[str(a) for a in args]], env=env, timeout=timeout,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL)
        if check and r.returncode != 0:
            raise AssertionError("xdotool %s failed: %s" % (" ".join(map(str, args)), r.stderr.decode().strip()))
        return r.stdout.decode().strip()

    def find_window(self, title, timeout=30.0):
        """The X window of a top-level Wine window with exactly this title."""
        pattern = "^%s$" % re.escape(title)

        def search():
            out = self.xdotool("search", "--onlyvisible", "--name", pattern, check=False)
            ids = [w for w in out.split() if w.strip()]
            if ids:
                return ids[-1]
            # xdotool reads WM_NAME, which a program in a code page without
            # the title's characters (Chinese in 1252, or 936 where the C
            # library lacks that locale) leaves as "?"; _NET_WM_NAME keeps UTF-8.
            named = self.xdotool("search", "--onlyvisible", "--name", ".", check=False).split()
            return next((w for w in reversed(named) if self.utf8_window_name(w) == title), None)

        return wait_until(search, timeout, interval=0.1, what="window %r" % title)

    def utf8_window_name(self, window):
        r = subprocess.run(["xprop", "-id", str(window), "_NET_WM_NAME"],
                           env=dict(os.environ, DISPLAY=self.display, LC_ALL="C.UTF-8"),
                           timeout=10, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
        value = r.stdout.decode("utf-8", "replace").partition(" = ")[2].strip()
        if len(value) < 2 or not value.startswith('"') or not value.endswith('"'):
            return None
        return value[1:-1].replace('\\"', '"').replace("\\\\", "\\")

    def focus(self, window, confirm=None, timeout=30.0):
        """No window manager runs here: raise and focus by hand, and repeat
        that now and then until `confirm()` (or X itself) says the window has
        the focus."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.xdotool("windowraise", window, check=False)
            self.xdotool("windowfocus", window, check=False)
            again = min(deadline, time.monotonic() + 1.0)
            while time.monotonic() < again:
                if confirm is not None:
                    if confirm():
                        return
                elif self.xdotool("getwindowfocus", check=False) == str(window):
                    return
                time.sleep(0.03)
        raise AssertionError("window %s never got the focus in %.0f s" % (window, timeout))

    def mouse_move(self, window, x, y):
        """Client-area pixels: the X window of a Wine top-level is its client area."""
        self.xdotool("mousemove", "--window", window, x, y)

    def click(self, button, repeat=1, delay_ms=50):
        """xdotool buttons: 1 left, 2 middle, 3 right, 4/5 wheel up/down, 8/9 side.
        Repeats come from one xdotool, so they stay close together however
        busy the machine is."""
        self.xdotool("click", "--repeat", repeat, "--delay", delay_ms, button)

    def mouse_down(self, button):
        self.xdotool("mousedown", button)

    def mouse_up(self, button):
        self.xdotool("mouseup", button)

    def key_down(self, keysym):
        self.xdotool("keydown", keysym)

    def key_up(self, keysym):
        self.xdotool("keyup", keysym)

    def screenshot(self, name="screen.png"):
        """The whole display as a PNG in the work folder; returns its path."""
        out = self.path(name)
        env = dict(os.environ, DISPLAY=self.display)
        subprocess.run(["import", "-window", "root", out], env=env, timeout=60, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        return out

    def settled_screenshot(self, name="screen.png", timeout=30.0):
        """A screenshot taken once two in a row show the same pixels: windows
        paint when their turn comes, which on a busy machine is late."""
        env = dict(os.environ, DISPLAY=self.display)
        previous = []

        def same_as_last():
            # PPM: the pixels alone, no time stamps to tell equal shots apart.
            pixels = subprocess.run(["import", "-window", "root", "ppm:-"], env=env, timeout=60, check=True,
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE).stdout
            found = bool(previous) and previous[-1] == pixels
            previous[:] = [pixels]
            return pixels if found else None

        pixels = wait_until(same_as_last, timeout, interval=0.2, what="the screen to stop changing")
        out = self.path(name)
        subprocess.run(["convert", "ppm:-", out], input=pixels, timeout=60, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        return out


# --------------------------------------------------------------------------
# unittest glue


class WineTestCase(unittest.TestCase):
    """One Session per test class, shared by its tests (the prefix and the
    display cost seconds; programs are cheap)."""

    session = None
    # A PrefixSettings for a class that needs Wine set up its own way.
    prefix_settings = None

    @classmethod
    def setUpClass(cls):
        session = Session(cls.__name__.lower(), prefix_settings=cls.prefix_settings)
        cls.session = session
        # Class cleanups run even when a subclass's setUpClass fails after this.
        cls.addClassCleanup(session.close)
        try:
            session.start()
        except BaseException:
            session.keep_work = True
            raise

    def tearDown(self):
        # Keep a picture of the display whenever a test fails, for the log.
        outcome = getattr(self, "_outcome", None)
        failed = False
        if outcome is not None:
            result = getattr(outcome, "result", None)
            errors = list(getattr(result, "errors", [])) + list(getattr(result, "failures", []))
            # A failed subTest reports itself, not the test it belongs to.
            failed = any(test is self or getattr(test, "test_case", None) is self for test, _ in errors)
        if failed and self.session and self.session.display:
            self.session.keep_work = True
            with contextlib.suppress(Exception):
                shot = self.session.screenshot("%s.png" % self._testMethodName)
                print("screenshot: %s" % shot, file=sys.stderr)


def check_wine():
    """Raises WineUnavailable when Wine cannot run a program here at all."""
    wine = wine_binary()
    if not wine:
        raise WineUnavailable("no wine or wine64 on PATH (install the wine and wine64 packages)")
    try:
        r = subprocess.run([wine, "--version"], env=dict(os.environ, WINEDEBUG="-all"), timeout=30,
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
    except (OSError, subprocess.TimeoutExpired) as e:
        raise WineUnavailable("wine --version did not run: %s" % e)
    if r.returncode != 0:
        raise WineUnavailable("wine --version failed: %s" % r.stdout.decode("utf-8", "replace").strip())


def _exit_on_signal(signum, _frame):
    # CTest's timeout sends SIGTERM: unwind so the display and Wine are ended.
    raise SystemExit(128 + signum)


def main():
    """Runs the unittest cases of the calling script; exit 0 pass, 1 fail, 77 skip."""
    signal.signal(signal.SIGTERM, _exit_on_signal)
    signal.signal(signal.SIGINT, _exit_on_signal)
    try:
        check_wine()
        # Make the prefix up front, so a Wine that cannot start is a skip, not a failure.
        with Session("prefix-check"):
            pass
    except WineUnavailable as e:
        print("SKIP: Wine cannot run here: %s" % e, file=sys.stderr)
        sys.exit(SKIP_CODE)
    program = unittest.main(module="__main__", exit=False, verbosity=2)
    sys.exit(0 if program.result.wasSuccessful() else 1)
