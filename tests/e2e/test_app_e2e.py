"""The real Quorvane.exe under Wine: start-up, the single-instance guard, a
mapping set up from a prepared settings file, saving on exit and at the end
of the session, hiding to the tray, side-key learning and the target gate."""

import os

import harness
from app import (ADD_BUTTON, CAPTION, PICKER_CAPTION, SAVED_KEYS, SECOND_INSTANCE_TEXT, SECOND_INSTANCE_TITLE,
                 AppTestCase, WindowWatch, activate, answer_box, hold_tray_icon, ini_text, inspect, keep_screenshot,
                 key_and_buttons, mapping_ini, tray_icon)
from harness import WM_KEYDOWN, WM_KEYUP, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP

class QuorvaneUnderWine(AppTestCase):
    def test_first_start_saves_every_setting_with_the_start_stamp(self):
        a = self.app("first")
        a.start()
        # One save brings both sections at once: the file is never half written.
        settings = a.wait_ini(lambda s: "Main" in s, what="the start stamp")
        self.assertEqual(sorted(settings), ["Main", "Quorvane"])
        self.assertEqual(sorted(k for k, _ in settings["Quorvane"]), SAVED_KEYS)
        self.assertEqual(len(settings["Main"]), 1)
        key, value = settings["Main"][0]
        self.assertEqual(key, "Launch")
        self.assertRegex(value, r"^\d{4}-\d\d-\d\d \d\d:\d\d$")

    def test_second_start_warns_and_writes_nothing(self):
        a = self.app("twice")
        a.start()
        a.wait_ini(lambda s: "Main" in s)
        before = (a.ini(), os.stat(a.ini_path).st_mtime_ns)
        second = a.start(wait=False)
        boxes = harness.wait_until(
            lambda: [r for r in inspect(self.session) if r.get("title") == SECOND_INSTANCE_TITLE], 30,
            what="the second-instance warning")
        texts = [r.get("text") for r in inspect(self.session, SECOND_INSTANCE_TITLE) if r["kind"] == "child"]
        self.assertIn(SECOND_INSTANCE_TEXT, texts)
        self.assertEqual(len(boxes), 1)
        answer_box(self.session, SECOND_INSTANCE_TITLE)
        self.assertEqual(second.wait(20), 0)
        self.assertEqual((a.ini(), os.stat(a.ini_path).st_mtime_ns), before)
        self.assertTrue(a.program.alive(), "the first instance is untouched")

    def test_prepared_file_maps_the_right_button_in_the_target(self):
        a = self.app("mapped", mapping_ini("probe_mapped.exe"))
        a.start()
        probe = self.probe("MappedProbe", exe_name="probe_mapped.exe")
        self.right_click_in(probe)
        probe.log.wait_for(lambda ls: len(key_and_buttons(ls)) >= 4, 20)
        lines = probe.fence()
        seen = key_and_buttons(lines)
        self.assertEqual(seen, [("key", WM_KEYDOWN, 65, 255), ("key", WM_KEYUP, 65, 255),
                                ("button", WM_LBUTTONDOWN), ("button", WM_LBUTTONUP)])
        # The times the inputs entered the system (whole milliseconds): how
        # long the probe took to read them does not count.
        key_mt = next(l["mt"] for l in lines if l.get("msg") == WM_KEYDOWN)
        click_mt = next(l["mt"] for l in lines if l.get("msg") == WM_LBUTTONDOWN)
        self.assertGreaterEqual(click_mt - key_mt, 199)
        # Only a wrong unit or a lost timer is this late; how close it comes
        # is bench/wine/delay_accuracy.py's to say.
        self.assertLess(click_mt - key_mt, 1500, "the delayed click is far too late")

    def test_gate_follows_the_foreground_window_at_once(self):
        # The list names the target in another letter case than its file.
        a = self.app("gate", ini_text([("Windows", "PROBE_TARGET.EXE|"), ("TxtHotKey1", "65"),
                                        ("StartBool", "1")]))
        a.start()
        target = self.probe("GateTarget", exe_name="probe_target.exe", x=0, y=0)
        other = self.probe("GateOther", exe_name="probe_other.exe", x=500, y=0)
        self.right_click_in(target)
        target.log.wait_for(lambda ls: len(key_and_buttons(ls)) >= 2, 20)
        self.assertEqual(key_and_buttons(target.fence()), [("key", WM_KEYDOWN, 65, 255), ("key", WM_KEYUP, 65, 255)])
        # The very next click after the switch must pass.
        activate(self.session, other)
        other.move_into(100, 100)
        other.log.mark()
        self.session.click(3)
        other.log.wait_for(lambda ls: len(key_and_buttons(ls)) >= 2, 20)
        self.assertEqual(key_and_buttons(other.fence()), [("button", WM_RBUTTONDOWN), ("button", WM_RBUTTONUP)])

    def test_alt_x_saves_what_changed_and_keeps_the_rest(self):
        a = self.app("altx", mapping_ini("probe_altx.exe"))
        a.start()
        a.focus_main()
        self.session.xdotool("key", "alt+x")
        self.assertEqual(a.program.wait(60), 0)
        settings = a.settings()
        # Keys already in the file keep their lines; only what changed is added.
        self.assertLessEqual({k for k, _ in settings["Quorvane"]}, set(SAVED_KEYS))
        values = dict(settings["Quorvane"])
        self.assertEqual(values["StartBool"], "1")
        self.assertEqual(values["TxtHotKey1"], "65")
        self.assertEqual(values.get("TxtHotKey0", "-1"), "-1")
        self.assertEqual(values["cb1"], "1")
        self.assertEqual(values["svWaitTime"], "200")
        self.assertEqual(values["IsWaitTime"], "1")
        self.assertEqual(values["Windows"], "probe_altx.exe|")

    def test_close_box_hides_the_window_and_the_program_keeps_running(self):
        a = self.app("hide")
        a.start()
        a.wait_ini(lambda s: "Main" in s, what="the first start's file")
        before = (a.ini(), os.stat(a.ini_path).st_mtime_ns)
        a.focus_main()
        self.session.xdotool("key", "alt+F4")
        harness.wait_until(lambda: not any(r.get("title") == CAPTION and r.get("visible") == "1"
                                           for r in inspect(self.session)), 30, what="the window to hide")
        # Still running, and still answering for its icon.
        self.assertIn("present=1", tray_icon(self.session, "query", CAPTION))
        self.assertTrue(a.program.alive())
        self.assertEqual((a.ini(), os.stat(a.ini_path).st_mtime_ns), before, "closing is no exit: it saves nothing")

    def test_hiding_and_the_exit_command_take_effect_at_once(self):
        # A guard against waiting on something (a dialog, the notification
        # area), not a figure: both take a tenth of a second on a quiet
        # machine; bench/wine measures them.
        prompt_s = 5.0
        holder = hold_tray_icon(self.session)
        watch = WindowWatch(self.session)
        try:
            for key, state in (("alt+x", "gone"), ("alt+F4", "visible=0")):
                with self.subTest(key=key):
                    a = self.app("prompt_" + state)
                    a.start()
                    window = a.focus_main()
                    pressed = harness.wine_now()
                    self.session.xdotool("key", "--window", window, key)
                    took = watch.first(state, pressed) - pressed
                    self.assertLess(took, prompt_s, "%s: the window %s only after %.2f s" % (key, state, took))
                    if key == "alt+x":
                        self.assertEqual(a.program.wait(60), 0)
        finally:
            watch.stop()
            holder.stop()

    def test_session_end_saves_the_settings(self):
        a = self.app("session", mapping_ini("probe_session.exe"))
        a.start()
        end = self.session.run_program(harness.program_path("session_end"), CAPTION, name="session_end")
        self.assertEqual(end.wait(30), 0, end.output())
        self.assertIn("query=1", end.output(), "the session end is not blocked")
        settings = a.wait_ini(lambda s: "Quorvane" in s, what="the saved settings")
        self.assertEqual(dict(settings["Quorvane"])["StartBool"], "1")

    def test_learning_a_side_button_through_the_real_buttons(self):
        a = self.app("learn", ini_text([("StartBool", "1")]))
        a.start()
        self.learn_side_button(a, slot=0, button=8)

    def test_screenshots_of_the_main_window_and_the_picker(self):
        a = self.app("shots")
        a.start()
        main_shot = keep_screenshot(self.session, "main_window.png")
        a.click_at(ADD_BUTTON)
        harness.wait_until(lambda: any(r.get("title") == PICKER_CAPTION and r.get("visible") == "1"
                                       for r in inspect(self.session)), 30, what="the picker")
        picker_shot = keep_screenshot(self.session, "picker.png")
        print("screenshots: %s %s" % (main_shot, picker_shot))
        self.assertTrue(os.path.getsize(main_shot) > 0 and os.path.getsize(picker_shot) > 0)


if __name__ == "__main__":
    harness.main()
