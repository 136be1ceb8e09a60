"""The real Quorvane.exe under Wine and its settings file in trouble: a file
another program holds without sharing (at start-up and while it runs), a
folder where the file should be, and the program killed soon after a
change. The player's own file is never written over with defaults, every
failed save is told once with the file's path, and a change reaches the
file without an exit."""

import os
import subprocess

import harness
import ui_texts
from app import CAPTION, SAVED_KEYS, AppTestCase, answer_box, ini_text, parse_ini, wait_box

NOTE = "提示"
STOPPED = "开始(&S)"
KEPT = ini_text([("TxtHotKey1", "65"), ("cb1", "1"), ("Windows", "game.exe|"), ("svWaitTime", "500"),
                 ("IsWaitTime", "1"), ("StartBool", "1")])


def key_field_centre(index):
    """Client pixels (96 DPI) of the key field of a row, in the mapping frame."""
    return (2640 + 1290 + 850 // 2) // 15, (1080 + 420 + 420 * index + 300 // 2) // 15


# Clicking the target list takes the focus out of the key fields.
TARGET_LIST = ((210 + 2240 // 2) // 15, (1740 + 2220 // 2) // 15)


class SettingsFileUnderWine(AppTestCase):
    def setUp(self):
        super().setUp()
        self.locks = []

    def tearDown(self):
        for lock in self.locks:
            lock.stop()
        super().tearDown()

    def hold(self, path):
        """Another program opens the file with no sharing and keeps it open."""
        lock = self.session.run_program(harness.program_path("file_lock"), harness.to_windows_path(path),
                                        name="file_lock")
        self.locks.append(lock)
        harness.wait_until(lambda: "held=" in lock.output() or not lock.alive(), 60, what="file_lock to open the file")
        self.assertIn("held=1", lock.output())
        return lock

    def raw(self, a):
        with open(a.ini_path, "rb") as f:
            return f.read()

    def exit_with_alt_x(self, a):
        # Once another window was active, X focus alone does not bring the
        # main window back to the front.
        self.session.run_program(harness.program_path("activate_window"), CAPTION, name="activate").wait(30)
        a.focus_main()
        self.session.xdotool("key", "alt+x")
        # A box at the exit would hold the program up: it ends on its own.
        self.assertEqual(a.program.wait(60), 0, "Alt+X ends the program cleanly")

    def message(self, text_id, a):
        return ui_texts.filled("zh-CN", text_id, harness.to_windows_path(a.ini_path))

    def test_a_file_held_at_start_is_told_and_never_written_over(self):
        a = self.app("held_at_start", KEPT)
        before = self.raw(a)
        lock = self.hold(a.ini_path)
        a.start(wait=False)
        wait_box(self.session, NOTE, self.message("SettingsNotRead", a))
        answer_box(self.session, NOTE)
        a.wait_shown()
        self.assertTrue(a.control_text(STOPPED), "the defaults stand in: the mapping is off")
        # The other program lets go; the player changes a setting and exits.
        lock.stop()
        a.focus_main()
        self.session.xdotool("key", "alt+w")
        self.exit_with_alt_x(a)
        self.assertEqual(self.raw(a), before, "the player's own settings, byte for byte")
        self.assertEqual(sorted(os.listdir(a.folder)), ["Quorvane.exe", "Quorvane.ini"])

    def test_a_file_held_while_running_is_told_once_and_left_as_it_was(self):
        a = self.app("held_running", KEPT)
        a.start()
        a.wait_ini(lambda s: "Main" in s, what="the start stamp saved")
        before = self.raw(a)
        self.hold(a.ini_path)
        a.focus_main()
        self.session.xdotool("key", "alt+w")
        wait_box(self.session, NOTE, self.message("SettingsFileLocked", a))
        answer_box(self.session, NOTE)
        self.exit_with_alt_x(a)
        for lock in self.locks:
            lock.stop()
        self.assertEqual(self.raw(a), before)
        self.assertEqual(sorted(os.listdir(a.folder)), ["Quorvane.exe", "Quorvane.ini"], "no copy left behind")

    def test_a_folder_named_like_the_file_is_told(self):
        a = self.app("folder_in_the_way")
        os.makedirs(a.ini_path)
        a.start()
        wait_box(self.session, NOTE, self.message("SettingsFileIsFolder", a))
        answer_box(self.session, NOTE)
        self.exit_with_alt_x(a)
        self.assertTrue(os.path.isdir(a.ini_path))
        self.assertEqual(os.listdir(a.ini_path), [], "nothing written into the folder")
        self.assertEqual(sorted(os.listdir(a.folder)), ["Quorvane.exe", "Quorvane.ini"])

    def test_a_file_that_is_no_settings_file_is_told_and_never_written_over(self):
        # A file saved as UTF-16 without its mark, and a target list with a
        # NUL in it, once read as empty and were replaced by a default file.
        for label, raw in (("UTF-16 without its mark", KEPT.encode("utf-16-le")),
                           ("a NUL inside a value", b"[Quorvane]\r\nWindows=game1.exe|\0war3.exe|\r\n")):
            with self.subTest(label):
                a = self.app("no_settings_%d" % len(raw))
                with open(a.ini_path, "wb") as f:
                    f.write(raw)
                a.start(wait=False)
                wait_box(self.session, NOTE, self.message("SettingsFileDamaged", a))
                answer_box(self.session, NOTE)
                a.wait_shown()
                a.focus_main()
                self.session.xdotool("key", "alt+w")
                self.exit_with_alt_x(a)
                self.assertEqual(self.raw(a), raw, "the player's file, byte for byte")
                self.assertEqual(sorted(os.listdir(a.folder)), ["Quorvane.exe", "Quorvane.ini"])

    def test_a_full_disk_never_cuts_the_file_short(self):
        # A small file system of its own, filled to the last block: the copy
        # a save writes cannot be whole, and must not replace the file.
        folder = self.session.path("full_disk")
        os.makedirs(folder)
        room = os.path.getsize(harness.program_path("Quorvane")) + 64 * 1024
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%d" % room, "tmpfs", folder],
                          capture_output=True).returncode != 0:
            self.skipTest("no small file system can be mounted here (mounting needs root)")
        self.addCleanup(subprocess.run, ["umount", "-l", folder], capture_output=True)
        notes = "[MyNotes]\r\n" + "".join("note %02d: keep this line\r\n" % i for i in range(120))
        a = self.app("full_disk", KEPT + notes + "[Main]\r\nLaunch=2020-01-01 08:00\r\n")
        before = self.raw(a)
        filler = os.open(os.path.join(folder, "filler"), os.O_WRONLY | os.O_CREAT)
        try:
            while os.write(filler, b"\0" * 4096) > 0:
                pass
        except OSError:
            pass  # the disk is full
        finally:
            os.close(filler)
        # The start stamp changes at start-up: that save finds no room.
        a.start(wait=False)
        wait_box(self.session, NOTE, self.message("SettingsNotSaved", a))
        answer_box(self.session, NOTE)
        a.wait_shown()
        self.exit_with_alt_x(a)
        self.assertEqual(self.raw(a), before, "the file whole, byte for byte")
        self.assertNotIn("Quorvane.ini.tmp", os.listdir(folder))

    def test_a_change_is_in_the_file_when_the_program_is_killed(self):
        # A first start: its first save writes the whole file.
        a = self.app("killed")
        a.start()
        a.click_at(key_field_centre(2))
        a.wait_focus_on(key_field_centre(2))
        self.session.xdotool("key", "q")
        a.click_at(TARGET_LIST)
        a.wait_focus_on(TARGET_LIST)
        self.session.xdotool("key", "alt+s")

        def changed(s):
            values = dict(s.get("Quorvane", []))
            return values.get("TxtHotKey2") == "81" and values.get("StartBool") == "1"

        a.wait_ini(changed, timeout=15, what="the key and the start in the file")
        # Killed, as the Task Manager or an anti-cheat tool would.
        a.program.stop()
        self.assertNotEqual(a.program.popen.returncode, 0)
        settings = parse_ini(self.raw(a).decode("latin-1"))
        self.assertTrue(changed(settings))
        self.assertEqual(sorted(k for k, _ in settings["Quorvane"]), SAVED_KEYS, "a whole file")
        self.assertEqual(sorted(os.listdir(a.folder)), ["Quorvane.exe", "Quorvane.ini"])


if __name__ == "__main__":
    harness.main()
