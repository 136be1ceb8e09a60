"""The real Quorvane.exe under Wine when things go wrong around it: a folder
it may not write to (told once), a damaged or huge settings file, a taskbar that starts
over, a game that dies while in front, a second copy started while a side
key is being learned, and the exit command while a delayed click is due."""

import os
import random
import shutil
import stat
import subprocess

import harness
import ui_texts
from app import (CAPTION, SAVED_KEYS, SECOND_INSTANCE_TITLE, AppTestCase, activate, answer_box, ini_text, inspect,
                 mapping_ini, tray_icon, wait_box)
from app import key_and_buttons as _key_and_buttons
from harness import WM_KEYDOWN, WM_KEYUP, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP

def key_and_buttons(lines):
    return _key_and_buttons(lines, with_scan=False)


def assert_sane_settings(test, values, every_key=True):
    """What a start of the program can read back as the user left it. A
    save after refused values writes every key; the exit otherwise writes
    only what changed."""
    if every_key:
        test.assertEqual(sorted(values), SAVED_KEYS)
    else:
        test.assertLessEqual(set(values), set(SAVED_KEYS))
    for key, value in values.items():
        if key == "Windows" or (key == "WindowsUtf8" and value):
            test.assertTrue(value.endswith("|"), value)
            test.assertTrue(all(value.split("|")[:-1]), "no empty target in %r" % value)
            continue
        if key == "WindowsUtf8":
            continue
        if key == "Language":
            test.assertIn(value, ("zh-CN", "en"))
            continue
        test.assertRegex(value, r"^-?\d+$", key)
        number = int(value)
        if key == "svWaitTime":
            test.assertTrue(10 <= number <= 1000, "%s=%s" % (key, value))
        elif key.startswith("cb"):
            test.assertTrue(-1 <= number <= 3, "%s=%s" % (key, value))
        elif key.startswith("TxtHotKey"):
            test.assertTrue(-1 <= number <= 255, "%s=%s" % (key, value))
        elif key in ("IsWaitTime", "WheelReset", "AllWindHook", "StartBool", "Log"):
            test.assertIn(number, (0, 1), key)
        elif key.startswith("Mode"):
            test.assertTrue(0 <= number <= 2, "%s=%s" % (key, value))
        elif key.startswith("Mods"):
            test.assertTrue(0 <= number <= 15, "%s=%s" % (key, value))
        elif key == "RepeatMs":
            test.assertTrue(20 <= number <= 1000, "%s=%s" % (key, value))
        elif key == "ToggleHotKey":
            test.assertTrue(0 <= number <= 254, "%s=%s" % (key, value))
        elif key == "ToggleHotKeyMods":
            test.assertTrue(0 <= number <= 15, "%s=%s" % (key, value))


def _no_dac_override_wine(session):
    """As root, Wine would write into a read-only folder anyway: run this
    session's Wine (and so its wineserver, which opens the files) without
    the capability to override file permissions, like an ordinary user."""
    setpriv = shutil.which("setpriv")
    if os.geteuid() != 0 or not setpriv:
        return
    # A wineserver started earlier would still hold the capability.
    subprocess.run([harness.wineserver_binary(), "-k"], env=harness.wine_env(session.prefix, session.display),
                   timeout=15, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wrapper = session.path("wine-as-user.sh")
    with open(wrapper, "w") as f:
        f.write('#!/bin/sh\nexec %s --bounding-set=-dac_override,-dac_read_search %s "$@"\n'
                % (setpriv, session._wine))
    os.chmod(wrapper, 0o755)
    session._wine = wrapper


class FaultsUnderWine(AppTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        _no_dac_override_wine(cls.session)

    def setUp(self):
        super().setUp()
        self.read_only = []

    def tearDown(self):
        for path in self.read_only:
            os.chmod(path, stat.S_IRWXU)
        super().tearDown()

    def exit_with_alt_x(self, a, timeout=60):
        """Alt+X in the main window."""
        # Once another window was active, X focus alone does not bring the
        # main window back to the front: a click would, and so does this.
        self.session.run_program(harness.program_path("activate_window"), CAPTION, name="activate").wait(30)
        a.focus_main()
        self.session.xdotool("key", "alt+x")
        self.assertEqual(a.program.wait(timeout), 0, "Alt+X ends the program cleanly")

    def test_read_only_folder_says_so_once_and_exits_cleanly(self):
        # A first start has nothing to keep; a file made read-only is kept as it is.
        cases = [("ro_new", None, "SettingsFolderReadOnly"),
                 ("ro_mapped", mapping_ini("probe_ro.exe"), "SettingsFileReadOnly")]
        for name, ini, message in cases:
            with self.subTest(name):
                a = self.app(name, ini)
                if ini is not None:
                    os.chmod(a.ini_path, stat.S_IRUSR)
                    self.read_only.append(a.ini_path)
                os.chmod(a.folder, stat.S_IRUSR | stat.S_IXUSR)
                self.read_only.insert(0, a.folder)
                a.start()
                # The first save comes soon after the start: told once, with the path.
                wait_box(self.session, "提示", ui_texts.filled("zh-CN", message, harness.to_windows_path(a.ini_path)))
                answer_box(self.session, "提示")
                self.assertTrue(a.program.alive())
                self.exit_with_alt_x(a)
                # Nothing could be written; what was there is as it was.
                self.assertEqual(a.ini(), ini)
                self.assertEqual(sorted(os.listdir(a.folder)), sorted(["Quorvane.exe"] + (["Quorvane.ini"] if ini else [])))

    def test_damaged_settings_files_are_told_and_never_lose_what_they_hold(self):
        rng = random.Random(20240517)
        noise = bytes(rng.randrange(256) for _ in range(64 * 1024)).decode("latin-1")
        # Bad values the program must refuse, a good one it must keep, and
        # ten megabytes of other lines that are not its to drop.
        filler = "".join("k%07d=%s\r\n" % (i, "x" * 90) for i in range(105000))
        huge = (ini_text([("svWaitTime", "99999999"), ("cb1", "77"), ("IsWaitTime", "banana"),
                          ("TxtHotKey1", "65"), ("TxtHotKey2", "123456789"), ("Windows", "||game.exe||")])
                + "[Other]\r\n" + filler)
        self.assertGreater(len(huge), 10 * 1024 * 1024)
        cases = [("random bytes", "noise", noise, {}),
                 ("ten megabytes", "huge", huge, {"TxtHotKey1": "65", "cb1": "-1", "IsWaitTime": "0",
                                                   "Windows": "game.exe|"})]
        for label, name, text, kept in cases:
            with self.subTest(label):
                a = self.app(name, text)
                with open(a.ini_path, "rb") as f:
                    before = f.read()
                a.start(wait=False)
                # Random bytes are no settings file; the other holds values the
                # program refuses: either is told once, before the window shows.
                answer_box(self.session, "提示", timeout=120)
                a.wait_shown()
                self.exit_with_alt_x(a, timeout=600 if name == "huge" else 60)
                if name == "noise":
                    with open(a.ini_path, "rb") as f:
                        self.assertEqual(f.read(), before, "a file that is no settings file is never written over")
                    continue
                settings = a.settings()
                self.assertIn("Quorvane", settings)
                values = dict(settings["Quorvane"])
                assert_sane_settings(self, values)
                for key, value in kept.items():
                    self.assertEqual(values[key], value, key)
                if name == "huge":
                    self.assertEqual(len(settings["Other"]), 105000, "the other section is kept whole")

    def test_icon_comes_back_when_the_taskbar_starts_over(self):
        a = self.app("tray")
        a.start()
        self.assertIn("present=1", tray_icon(self.session, "query", CAPTION), "the icon is shown at start")
        # A restarted taskbar knows nothing of the icons it had.
        self.assertIn("deleted=1", tray_icon(self.session, "delete", CAPTION))
        self.assertIn("present=0", tray_icon(self.session, "query", CAPTION))
        self.assertIn("broadcast=1", tray_icon(self.session, "taskbar-created"))
        harness.wait_until(lambda: "present=1" in tray_icon(self.session, "query", CAPTION), 30,
                           what="the icon to be added again")
        self.assertTrue(a.program.alive())

    def test_target_dying_in_front_leaves_the_program_working(self):
        a = self.app("dying", mapping_ini("probe_dying.exe"))
        a.start()
        target = self.probe("DyingTarget", exe_name="probe_dying.exe", x=0, y=0)
        other = self.probe("Bystander", exe_name="probe_bystander.exe", x=500, y=0)
        self.right_click_in(target)
        target.log.wait_for(lambda ls: ("key", WM_KEYDOWN, 65) in key_and_buttons(ls), 20,
                            what="the mapping to work in the target")
        # The row's delayed click too, or it would land in the next window.
        target.log.wait_for(lambda ls: ("button", WM_LBUTTONUP) in key_and_buttons(ls), 20,
                            what="the delayed click in the target")
        # Ends the process and waits for it: its windows are gone.
        target.program.stop()
        self.assertTrue(a.program.alive(), "the program outlives its target")
        activate(self.session, other)
        other.move_into(100, 100)
        other.log.mark()
        self.session.click(3)
        other.log.wait_for(lambda ls: len(key_and_buttons(ls)) >= 2, 20)
        self.assertEqual(key_and_buttons(other.fence()), [("button", WM_RBUTTONDOWN), ("button", WM_RBUTTONUP)])
        self.assertTrue(a.program.alive())

    def answer_second_copy(self, box, second):
        # X focus alone does not re-activate a Wine window once another one was active.
        self.session.run_program(harness.program_path("activate_window"), SECOND_INSTANCE_TITLE,
                                 name="activate").wait(30)
        self.session.focus(box)
        self.session.xdotool("key", "--window", box, "Return")
        self.assertEqual(second.wait(60), 0)

    def test_second_copy_during_learning_leaves_the_learning_alone(self):
        a = self.app("learn2", ini_text([("StartBool", "1")]))
        a.start()
        copies = []

        def start_second_copy():
            # Started as learning begins; the side button is pressed once
            # its warning is up, before it is answered.
            second = a.start(wait=False)
            box = self.session.find_window(SECOND_INSTANCE_TITLE, timeout=60)
            copies.append((box, second))
            return lambda: self.answer_second_copy(box, second)

        self.learn_side_button(a, slot=0, button=8, meanwhile=start_second_copy)
        self.answer_second_copy(*copies[-1])
        self.assertTrue(a.program.alive())
        self.assertTrue(a.side_button_learned(8), "the learned side key stays")

    def test_exit_while_a_delayed_click_is_due(self):
        a = self.app("pending", mapping_ini("probe_pending.exe", wait_ms=1000))
        a.start()
        target = self.probe("PendingTarget", exe_name="probe_pending.exe", x=0, y=0)
        self.right_click_in(target)
        target.log.wait_for(lambda ls: ("key", WM_KEYUP, 65) in key_and_buttons(ls), 20)
        # Well within the second: the main window comes in front and the
        # program ends. The click was the game's; no window gets it now.
        self.exit_with_alt_x(a, timeout=20)
        values = dict(a.settings()["Quorvane"])
        assert_sane_settings(self, values, every_key=False)
        self.assertEqual((values["svWaitTime"], values["IsWaitTime"], values["cb1"]), ("1000", "1", "1"))
        # The program has gone: all it sent is in the probe's queue.
        # (activate() would forget the lines so far.)
        self.session.run_program(harness.program_path("activate_window"), target.title, name="activate").wait(30)
        self.assertEqual(key_and_buttons(target.fence()), [("key", WM_KEYDOWN, 65), ("key", WM_KEYUP, 65)],
                         "the key, and no click after the exit")


if __name__ == "__main__":
    harness.main()
