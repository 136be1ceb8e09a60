"""The real Quorvane.exe under Wine, for the end-to-end tests: a private copy
of the program in a folder of its own (its settings file lives beside it),
its settings file, and what its windows show (read through inspect_windows.exe)."""

import filecmp
import os
import shutil
import time

import harness

CAPTION = "Quorvane - 游戏鼠标助手 - Pell"
SECOND_INSTANCE_TITLE = "Quorvane - 重复运行提示"
SECOND_INSTANCE_TEXT = "Quorvane 已经在系统中运行，请注意屏幕右下角的小图标！"
PICKER_CAPTION = "添加有效进程"

# The environment that gives the program a system of this interface
# language. Wine 8 here takes the language from LC_ALL only (LANG and
# LC_MESSAGES alone leave it English), and LC_ALL sets the code page too:
# 936 for Chinese, 1252 for English. Without a choice in its settings file
# the program shows this language.
SYSTEM_LANGUAGES = {
    "zh-CN": {"LC_ALL": "zh_CN.UTF-8"},
    "en": {"LC_ALL": "en_US.UTF-8"},
}

# Client-area pixels of controls at 96 DPI (twips / 15).
def twips_centre(left, top, width, height):
    return (left + width // 2) // 15, (top + height // 2) // 15


CUSTOM_BUTTON = [twips_centre(2880, 3600 + 420 * k, 825, 280) for k in range(4)]
# Learning a side button listens for six ticks of a second after its box
# closes; a press sent within this time of the answer is surely heard.
LEARNING_SURELY_LISTENS_S = 5.0
ADD_BUTTON = twips_centre(210, 4005, 1100, 350)


# What a side-key button shows once it learned the first or the second side
# button (xdotool 8 and 9) in the Chinese window: the name, or its short form
# where the name does not fit the button.
SIDE_BUTTON_CAPTIONS = {8: ("侧键1（后退）", "后退"), 9: ("侧键2（前进）", "前进")}


def ini_text(pairs, section="Quorvane"):
    lines = ["[%s]" % section] + ["%s=%s" % kv for kv in pairs]
    return "\r\n".join(lines) + "\r\n"


def parse_ini(text):
    """{section: [(key, value), ...]} in file order."""
    sections, current = {}, None
    for raw in text.replace("\r\n", "\n").split("\n"):
        line = raw.strip()
        if line.startswith("[") and line.endswith("]"):
            current = sections.setdefault(line[1:-1], [])
        elif "=" in line and current is not None:
            key, _, value = line.partition("=")
            current.append((key, value))
    return sections


def inspect(session, title=None):
    """Top-level windows (and, with a title, that window's children and the
    entries of its list boxes, kind "item") as dicts."""
    args = [title] if title else []
    prog = session.run_program(harness.program_path("inspect_windows"), *args, name="inspect")
    prog.wait(30)
    rows = []
    for line in prog.output().splitlines():
        kind, _, rest = line.partition(" ")
        if kind not in ("top", "child", "item"):
            continue
        row = {"kind": kind}
        # title=/text= run to the end of the line
        for last in ("title=", "text="):
            if last in rest:
                rest, _, tail = rest.partition(last)
                row[last[:-1]] = tail
        for token in rest.split():
            key, _, value = token.partition("=")
            row[key] = value
        rows.append(row)
    return rows


class App:
    """One copy of Quorvane.exe in its own folder."""

    def __init__(self, session, name="app", ini=None, system_language="zh-CN", caption=CAPTION, env=None):
        """The program runs on a system of `system_language` (the tests pin it,
        so that a file without a "Language" key shows a known language) and
        its main window is expected under `caption`. `env` adds to or
        overrides the environment the program runs in (its locale, say)."""
        self.session = session
        self.system_language = system_language
        self.caption = caption
        self.env = env
        self.folder = session.path(name)
        os.makedirs(self.folder, exist_ok=True)
        self.exe = os.path.join(self.folder, "Quorvane.exe")
        # A copy in a folder of a copy still running (a start right after
        # its exit) must not write the running image over: the pages the
        # system has not read yet would fault while the file is rewritten.
        source = harness.program_path("Quorvane")
        if not (os.path.exists(self.exe) and filecmp.cmp(source, self.exe, shallow=False)):
            shutil.copy2(source, self.exe)
        self.ini_path = os.path.join(self.folder, "Quorvane.ini")
        if ini is not None:
            with open(self.ini_path, "wb") as f:
                f.write(ini.encode("latin-1"))
        self.program = None

    def start(self, wait=True):
        env = dict(SYSTEM_LANGUAGES[self.system_language])
        env.update(self.env or {})
        program = self.session.run_program(self.exe, name="Quorvane", cwd=self.folder, env=env)
        if self.program is None:
            self.program = program
        if wait:
            self.wait_shown()
        return program

    def main_window(self, timeout=30.0):
        def find():
            for row in inspect(self.session):
                if row.get("title") == self.caption and row.get("visible") == "1":
                    return row
            if self.program is not None and not self.program.alive():
                raise AssertionError("Quorvane ended: %s" % self.program.output())
            return None

        return harness.wait_until(find, timeout, interval=0.3, what="the main window")

    def wait_shown(self, timeout=40.0):
        self.main_window(timeout)
        return self.session.find_window(self.caption)

    def ini(self):
        try:
            with open(self.ini_path, "rb") as f:
                return f.read().decode("latin-1")
        except FileNotFoundError:
            return None

    def settings(self):
        text = self.ini()
        return parse_ini(text) if text is not None else None

    def wait_ini(self, predicate, timeout=15.0, what="the settings file"):
        def check():
            s = self.settings()
            return s if s is not None and predicate(s) else None

        return harness.wait_until(check, timeout, interval=0.2, what=what)

    def controls(self):
        return [r for r in inspect(self.session, self.caption) if r["kind"] == "child"]

    def control_text(self, text):
        return [r for r in self.controls() if r.get("text") == text]

    def side_button_learned(self, button):
        """A side-key button shows the side button (xdotool 8 or 9) learned."""
        return any(self.control_text(c) for c in SIDE_BUTTON_CAPTIONS[button])

    def focus_main(self):
        window = self.session.find_window(self.caption)
        self.session.focus(window)
        return window

    def click_at(self, point, button=1):
        window = self.session.find_window(self.caption)
        self.session.focus(window)
        self.session.mouse_move(window, *point)
        self.session.click(button)

    def wait_focus_on(self, point, timeout=20.0):
        """Waits until the keyboard focus is in the control at a client point
        of the main window (or in a part of it), as a click there leaves it."""
        x, y = point

        def inside(r):
            return (r.get("visible") == "1" and int(r["x"]) <= x < int(r["x"]) + int(r["w"])
                    and int(r["y"]) <= y < int(r["y"]) + int(r["h"]))

        def at_point():
            rows = inspect(self.session, self.caption)
            top = next((r for r in rows if r["kind"] == "top"), None)
            focus = next((r for r in rows if r["kind"] == "child" and top and r["hwnd"] == top.get("focus")), None)
            return focus is not None and inside(focus)

        harness.wait_until(at_point, timeout, interval=0.2, what="the focus to reach the control at %s" % (point,))

    def stop(self):
        if self.program is not None:
            self.program.stop()


# Chinese Windows links its Latin UI fonts to a CJK font; a fresh Wine prefix
# does not, so Tahoma and the dialog fonts would show boxes for Chinese.
_LINKED_FONTS = ("Tahoma", "Tahoma Bold", "MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2")
_CJK_FONT = "wqy-microhei.ttc,WenQuanYi Micro Hei"


def link_cjk_fonts(session, env=None):
    """`env`: the environment (locale) of the program that is to see the
    links. Each Wine program that starts in another code page than the one
    before writes Wine's own links for Tahoma: made in the program's code
    page, they hold for it if no other code page starts in between."""
    key = r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink"
    for face in _LINKED_FONTS:
        prog = session.run_program("reg", "add", key, "/v", face, "/t", "REG_MULTI_SZ", "/d", _CJK_FONT, "/f",
                                   name="reg", env=env)
        prog.wait(60)


# Tahoma, the English interface's font, is on every Windows; Wine ships a
# match of it (Debian's fonts-wine) but does not load it by itself.
WINE_FONTS = "/usr/share/wine/fonts"
_TAHOMA = (("Tahoma (TrueType)", "tahoma.ttf"), ("Tahoma Bold (TrueType)", "tahomabd.ttf"))


def install_tahoma(session):
    folder = os.path.join(session.prefix, "drive_c", "windows", "Fonts")
    os.makedirs(folder, exist_ok=True)
    key = r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts"
    for name, file in _TAHOMA:
        source = os.path.join(WINE_FONTS, file)
        if not os.path.isfile(source):
            raise AssertionError("%s is missing: install Debian's fonts-wine (scripts/install-deps.sh)" % source)
        if not os.path.isfile(os.path.join(folder, file)):
            shutil.copy2(source, os.path.join(folder, file))
        session.run_program("reg", "add", key, "/v", name, "/t", "REG_SZ", "/d", file, "/f", name="reg").wait(60)


def keep_screenshot(session, name):
    """A screenshot, once the screen has stopped changing, kept with the test
    output (the work folder goes on success)."""
    shot = session.settled_screenshot(name)
    folder = os.path.join(harness.work_root(), "screenshots")
    os.makedirs(folder, exist_ok=True)
    kept = os.path.join(folder, name)
    shutil.copy2(shot, kept)
    return kept


# Wine's tray window, and the first icon in it: the program's, when it is
# the first program of the session with an icon (the tray keeps the icon of
# a program that ended).
TRAY_TITLE = "Wine System Tray"
TRAY_ICON = (10, 10)
# The tray menu: show, visit, real scan codes, language, log, hotkey, a separator, exit.
TRAY_MENU_ITEMS = 7


def choose_tray_item(session, index):
    """Right-clicks the first tray icon and chooses the menu's item `index`
    (0: the first), one of those above the separator."""
    tray = session.find_window(TRAY_TITLE)
    session.mouse_move(tray, *TRAY_ICON)
    session.click(3)

    def menu():
        # The menu opens at the cursor, so the window under it is the menu.
        location = dict(p.split(":") for p in session.xdotool("getmouselocation").split())
        return location["window"] if location["window"] != tray else None

    window = harness.wait_until(menu, 10, what="the tray menu")
    geometry = dict(line.split("=", 1) for line in
                    session.xdotool("getwindowgeometry", "--shell", window).splitlines() if "=" in line)
    # Items of one height and a separator, inside a frame of 3 pixels.
    separator, frame = 8, 3
    item = (int(geometry["HEIGHT"]) - 2 * frame - separator) / float(TRAY_MENU_ITEMS)
    # The item under the cursor as the button comes up is the one chosen.
    session.mouse_move(window, 20, int(frame + (index + 0.5) * item))
    session.click(1)


def tray_icon(session, *args):
    """What tray_icon.exe says of a window's notification-area icon."""
    prog = session.run_program(harness.program_path("tray_icon"), *args, name="tray_icon")
    prog.wait(60)
    return prog.output()


class WindowWatch:
    """window_watch.exe on one window title: when it was shown, hidden or
    gone, on the programs' clock (harness.wine_now())."""

    def __init__(self, session, title=CAPTION):
        log = session.path("watch.%d.log" % len(session._programs))
        self.program = session.run_program(harness.program_path("window_watch"), "--log",
                                           harness.to_windows_path(log), "--title", title, "--seconds", 600,
                                           name="watch")
        self.log = harness.LogReader(log)
        self.log.wait_for(lambda ls: any(l.get("event") == "ready" for l in ls), 60, what="window_watch to start")

    def first(self, state, after_s, timeout=60):
        """When the window was first seen "visible=0", "visible=1" or "gone" at or after a moment."""

        def seen(l):
            return l["line"].endswith(" " + state) and l["t"] / 1e6 >= after_s

        lines = self.log.wait_for(lambda ls: any(seen(l) for l in ls), timeout, what="the window %s" % state)
        return next(l["t"] / 1e6 for l in lines if seen(l))

    def stop(self):
        self.program.stop()


def hold_tray_icon(session, title="QuorvaneIconHolder"):
    """Another program's icon in the notification area while the test runs.
    Wine's own notification area hides its window when the last icon goes,
    and with no window manager on Xvfb every hide waits two seconds for one:
    that wait would fall on the program that removed the icon."""
    holder = session.run_program(harness.program_path("tray_icon"), "hold", title, name="icon_holder")
    harness.wait_until(lambda: "held=" in holder.output() or not holder.alive(), 60, what="the icon holder")
    if "held=1" not in holder.output():
        raise AssertionError("no icon could be held: %s" % holder.output())
    return holder


def activate(session, probe, timeout=60.0, mark=True):
    """Makes a probe the foreground window as a click on it would; X focus
    alone does not re-activate a Wine window once another one was active.
    Asked again while the probe lacks the focus: a program still starting
    up may take the foreground back once. Then marks the probe's log, unless
    the caller keeps what it logged before."""

    deadline = time.monotonic() + timeout
    while not probe._got_focus():
        if time.monotonic() > deadline:
            raise AssertionError("%s never got the focus in %.0f s" % (probe.title, timeout))
        session.run_program(harness.program_path("activate_window"), probe.title, name="activate").wait(30)
        answer_by = time.monotonic() + 5.0
        while not probe._got_focus() and time.monotonic() < answer_by:
            time.sleep(0.05)
    if mark:
        probe.log.mark()


def foreground(session):
    """The window in front, as inspect_windows names it."""
    prog = session.run_program(harness.program_path("inspect_windows"), name="inspect")
    prog.wait(30)
    for line in prog.output().splitlines():
        if line.startswith("foreground hwnd="):
            return line.split("=", 1)[1].strip()
    raise AssertionError("inspect_windows named no foreground window: %s" % prog.output())


def wait_box(session, title, text, timeout=30.0):
    """Waits until a window of this title shows a control with exactly this
    text (as inspect_windows.exe prints it); returns all the texts it shows."""

    def shown():
        if not any(r.get("title") == title and r.get("visible") == "1" for r in inspect(session)):
            return None
        texts = [r.get("text") for r in inspect(session, title) if r["kind"] == "child"]
        return texts if text in texts else None

    try:
        return harness.wait_until(shown, timeout, interval=0.3, what="the box %r saying %r" % (title, text))
    except AssertionError as e:
        seen = [r.get("text") for r in inspect(session, title) if r["kind"] == "child"]
        raise AssertionError("%s; it shows %r" % (e, seen))


def answer_box(session, title, key="Return", timeout=20.0):
    """Closes a message box with a key once it is up."""
    window = session.find_window(title, timeout)
    # X focus alone does not re-activate a Wine window once another one was active.
    session.run_program(harness.program_path("activate_window"), title, name="activate").wait(30)
    session.focus(window)
    session.xdotool("key", "--window", window, key)
    return window


# Every key the exit command saves in section "Quorvane", sorted.
SAVED_KEYS = sorted(["CustomMKA%d" % i for i in range(4)] + ["CustomMKB%d" % i for i in range(4)] +
                    ["svWaitTime", "IsWaitTime", "WheelReset", "AllWindHook", "StartBool", "Windows",
                     "WindowsUtf8", "RealScanCodes", "Language", "RepeatMs", "Log", "ToggleHotKey",
                     "ToggleHotKeyMods"] +
                    ["TxtHotKey%d" % i for i in range(9)] + ["cb%d" % i for i in range(9)] +
                    ["Mode%d" % i for i in range(9)] + ["Mods%d" % i for i in range(9)])


def mapping_ini(target_exe, wait_ms=200, extra=()):
    """Row 1 (right button) bound to A with a left click wait_ms later; started."""
    return ini_text([("Windows", target_exe + "|"), ("TxtHotKey1", "65"), ("cb1", "1"), ("IsWaitTime", "1"),
                     ("svWaitTime", str(wait_ms)), ("StartBool", "1"), *extra])


def key_and_buttons(lines, with_scan=True):
    """The key and left/right button messages a probe logged, as tuples."""
    out = []
    for l in lines:
        m = l.get("msg")
        if m in (harness.WM_KEYDOWN, harness.WM_KEYUP):
            out.append(("key", m, l["w"], l["scan"]) if with_scan else ("key", m, l["w"]))
        elif m in (harness.WM_LBUTTONDOWN, harness.WM_LBUTTONUP, harness.WM_RBUTTONDOWN, harness.WM_RBUTTONUP):
            out.append(("button", m))
    return out


class AppTestCase(harness.WineTestCase):
    """Tests of the real program: the copies and probes a test starts are
    ended after it, and the next test waits until the program has gone (a
    copy still running would refuse the next start as a second instance)."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        link_cjk_fonts(cls.session)
        install_tahoma(cls.session)

    def setUp(self):
        super().setUp()
        self.apps = []
        self.probes = []

    def tearDown(self):
        super().tearDown()
        for a in self.apps:
            a.stop()
        for p in self.probes:
            p.program.stop()
        captions = {CAPTION} | {a.caption for a in self.apps}
        harness.wait_until(lambda: not any(r.get("title") in captions for r in inspect(self.session)), 60,
                           what="the program to end")

    def probe(self, *args, **kwargs):
        p = self.session.start_probe(*args, **kwargs)
        self.probes.append(p)
        return p

    def app(self, name, ini=None, **kwargs):
        a = App(self.session, name, ini, **kwargs)
        self.apps.append(a)
        return a

    def right_click_in(self, probe):
        """Brings the probe to the front and right-clicks in it; the probe's
        log then holds only what followed. The hook looks at the foreground
        window itself when it has moved, so no gate tick needs to pass."""
        activate(self.session, probe)
        probe.move_into(100, 100)
        probe.log.mark()
        self.session.click(3)

    def learn_side_button(self, a, slot=0, button=8, meanwhile=None, attempts=4):
        """Teaches a slot a side button through the real buttons: clicks the
        slot's button, answers the instructions and presses the side button.
        `meanwhile()` runs as soon as the instructions are answered, before
        the press, and returns a clean-up for a round that came too late.

        Learning listens for six ticks of a second from the moment the box
        closes. The press is sent only when it surely lands in them: within
        five seconds of the answer, or while the countdown still shows at
        most 3 of its 5 steps. A round that took longer on a busy machine
        proves nothing and is played again."""
        captions = SIDE_BUTTON_CAPTIONS[button]
        idle = "扩展键%d" % (slot + 1)

        def box_closed():
            # Learning starts as the box returns.
            return not any(r.get("title") == "提示" for r in inspect(self.session))

        def early_in_countdown():
            # Each look starts a program, which on a busy machine can outlast
            # several steps: the caption read is a step that has been, and at
            # least two more seconds remain after "等待:3" (the seconds left).
            texts = [r.get("text") for r in a.controls()]
            return any("等待:%d" % k in texts for k in range(3, 7))

        for _ in range(attempts):
            a.click_at(CUSTOM_BUTTON[slot])
            answer_box(self.session, "提示")
            answered = time.monotonic()
            clean_up = meanwhile() if meanwhile else None
            harness.wait_until(box_closed, 30, interval=0.1, what="the instructions box to close")
            if time.monotonic() - answered < LEARNING_SURELY_LISTENS_S or early_in_countdown():
                self.session.click(button)
                harness.wait_until(lambda: a.side_button_learned(button), 30,
                                   what="the caption %s" % " or ".join(captions))
                return clean_up
            if clean_up:
                clean_up()
            harness.wait_until(lambda: a.control_text(idle), 30, what="the learning to end unused")
        self.fail("no round left time to press the side button within the learning (%d tries)" % attempts)
