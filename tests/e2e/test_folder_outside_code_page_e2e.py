"""The real Quorvane.exe in a folder named with Cyrillic and Hangul letters,
under Wine's Western code page 1252, which holds neither: it loads the
settings file beside it, saves every setting there on exit (the file stays
in the ANSI code page), writes its diagnostic log there, and its tray tip
and balloon show their Chinese texts.

Wine takes the ANSI code page from the C library's LC_CTYPE, and only a UTF-8
one maps non-ASCII Unix folder names: C.UTF-8 gives code page 1252. The
settings file chooses the Chinese interface, as Wine takes the interface
language from LC_ALL alone."""

import os

import harness
import ui_texts
from app import CAPTION, SAVED_KEYS, AppTestCase, ini_text

WESTERN_CODE_PAGE = {"LC_ALL": "", "LC_CTYPE": "C.UTF-8", "LANG": "zh_CN.UTF-8", "LC_MESSAGES": "zh_CN.UTF-8"}
# Neither alphabet is in code page 1252: through it the names become "?".
SETTINGS_FOLDER = "Игры 게임"
TRAY_FOLDER = "Значок 트레이"
# The mapping is stopped: the tip says so.
TIP = ui_texts.table("zh-CN")["TrayTipOff"]
BALLOON = ui_texts.table("zh-CN")["HideBalloon"]

# Values the program would not choose itself, so a load that found no file
# shows up in what is saved. "Café" holds a letter of code page 1252 that is
# not ASCII: the file must keep it as the one byte E9.
PREPARED = [("Windows", "war3.exe|Café.exe|"), ("svWaitTime", "350"), ("IsWaitTime", "1"), ("WheelReset", "1"),
            ("TxtHotKey1", "65"), ("TxtHotKey4", "112"), ("cb1", "2"), ("cb4", "1"), ("StartBool", "1"),
            ("CustomMKA0", "523"), ("CustomMKB0", "65536"), ("Language", "zh-CN"), ("Log", "1")]


class FolderOutsideTheCodePage(AppTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # What the test stands on: this locale gives the program code page 1252.
        check = cls.session.run_program(harness.program_path("platform_check"), "--expect-acp", 1252,
                                        env=WESTERN_CODE_PAGE, name="platform_check")
        if check.wait(120) != 0:
            raise AssertionError("the locale does not give code page 1252:\n%s" % check.output())

    def test_settings_are_loaded_and_saved_beside_the_program(self):
        a = self.app(SETTINGS_FOLDER, ini_text(PREPARED), env=WESTERN_CODE_PAGE)
        a.start()
        a.wait_ini(lambda s: "Main" in s, what="the start stamp in the file beside the program")
        a.focus_main()
        self.session.xdotool("key", "alt+x")
        self.assertEqual(a.program.wait(60), 0, "Alt+X ends the program cleanly")

        saved = a.settings()["Quorvane"]
        self.assertLessEqual({k for k, _ in saved}, set(SAVED_KEYS), "the file holds only the program's keys")
        values = dict(saved)
        for key, value in PREPARED:
            self.assertEqual(values[key], value, "%s comes back as it was loaded" % key)
        with open(a.ini_path, "rb") as f:
            raw = f.read()
        self.assertFalse(raw.startswith(b"\xff\xfe") or raw.startswith(b"\xef\xbb\xbf"),
                         "the file gained a byte-order mark")
        self.assertIn(b"Windows=war3.exe|Caf\xe9.exe|\r\n", raw, "the file is no longer in code page 1252")
        # The diagnostic log finds the same folder.
        with open(os.path.join(a.folder, "Quorvane.log"), "rb") as f:
            self.assertIn(b" log started\r\n", f.read())

    def test_tray_tip_and_balloon_show_their_chinese_texts(self):
        # Watches the notification area's texts from before the icon comes.
        texts = self.session.run_program(harness.program_path("tray_icon"), "tips", "--seconds", 600,
                                         name="tray_texts")

        def wait_shown(line, what):
            def after_first_look():
                # An icon an earlier copy left behind does not count.
                lines = texts.output().splitlines()
                return "ready" in lines and line in lines[lines.index("ready") + 1:]

            try:
                harness.wait_until(after_first_look, 30, what=what)
            except AssertionError as e:
                raise AssertionError("%s; the notification area showed:\n%s" % (e, texts.output()))

        try:
            harness.wait_until(lambda: "ready" in texts.output() or not texts.alive(), 60,
                               what="the tray text watcher")
            self.assertIn("ready", texts.output().splitlines(), "the watcher ended: %s" % texts.output())
            a = self.app(TRAY_FOLDER, ini_text([("Language", "zh-CN")]), env=WESTERN_CODE_PAGE)
            a.start()
            wait_shown("tip=" + TIP, "the tray tip")
            # Hiding the window shows the balloon once.
            a.focus_main()
            self.session.xdotool("key", "alt+F4")
            wait_shown("balloon=" + BALLOON, "the balloon")
        finally:
            texts.stop()


if __name__ == "__main__":
    harness.main()
