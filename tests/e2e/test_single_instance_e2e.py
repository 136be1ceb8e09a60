"""A second start of the real Quorvane.exe under Wine: after its warning the
running window comes to the front, shown from the tray if it was hidden; and
a start right after Exit runs instead of warning, so one copy runs."""

import harness
from app import (CAPTION, SECOND_INSTANCE_TITLE, App, AppTestCase, activate, answer_box, foreground,
                 hold_tray_icon, inspect)


class SecondStart(AppTestCase):
    def another_copy(self, name):
        copy = App(self.session, name)
        self.apps.append(copy)
        return copy

    def shown_or_warned(self):
        """Which came of a start: its main window, or the warning of a second instance."""

        def look():
            titles = [r.get("title") for r in inspect(self.session) if r["kind"] == "top" and r.get("visible") == "1"]
            if SECOND_INSTANCE_TITLE in titles:
                return "warned"
            return "shown" if CAPTION in titles else None

        return harness.wait_until(look, 60, interval=0.3, what="the new copy's window or its warning")

    def test_a_start_waits_for_a_copy_that_lets_go_of_the_marker(self):
        # The holder stands for a copy that is ending: it lets go only once the
        # new copy has found the marker and waits for it, whenever that is.
        holder = self.session.run_program(harness.program_path("hold_marker"), "--seconds", 60, name="hold_marker")
        harness.wait_until(lambda: "held" in holder.output() or not holder.alive(), 60, what="the marker to be held")
        self.assertIn("held", holder.output())
        self.another_copy("waits").start(wait=False)
        self.assertEqual(self.shown_or_warned(), "shown")
        self.assertEqual(holder.wait(60), 0)
        self.assertEqual(holder.output().split(), ["held", "found", "waiting", "released"])

    def test_after_its_warning_the_running_window_comes_to_the_front(self):
        a = self.app("running")
        a.start()
        main = a.main_window()["hwnd"]
        cover = self.probe("Cover", x=360, y=260, width=600, height=520)

        def covered():
            activate(self.session, cover)
            harness.wait_until(lambda: foreground(self.session) != main, 10, what="the cover in front")

        def hidden_and_covered():
            self.session.run_program(harness.program_path("activate_window"), CAPTION, name="activate").wait(30)
            self.session.focus(self.session.find_window(CAPTION))
            self.session.xdotool("key", "alt+F4")
            harness.wait_until(lambda: not any(r.get("hwnd") == main and r.get("visible") == "1"
                                               for r in inspect(self.session)), 15, what="the window to hide")
            covered()

        for i, (label, before) in enumerate([("covered", covered), ("hidden in the tray", hidden_and_covered)]):
            with self.subTest(label):
                before()
                second = self.another_copy("second%d" % i).start(wait=False)
                answer_box(self.session, SECOND_INSTANCE_TITLE, timeout=60)
                self.assertEqual(second.wait(60), 0)
                harness.wait_until(lambda: foreground(self.session) == main, 20,
                                   what="the running window in front after the warning")
                self.assertTrue(any(r.get("hwnd") == main and r.get("visible") == "1" for r in inspect(self.session)))
                self.assertTrue(a.program.alive())

    def test_a_start_right_after_exit_runs(self):
        # Wine's tray hides its window, waiting two seconds for a window
        # manager, when the last icon goes: that wait is not the program's.
        holder = hold_tray_icon(self.session)
        try:
            for round_ in range(3):
                with self.subTest(round=round_):
                    a = self.app("restart%d" % round_)
                    a.start()
                    self.session.run_program(harness.program_path("activate_window"), CAPTION,
                                             name="activate").wait(30)
                    a.focus_main()
                    self.session.xdotool("key", "alt+x")
                    again = self.another_copy("restart%d" % round_)
                    program = again.start(wait=False)
                    self.assertEqual(a.program.wait(60), 0)
                    self.assertEqual(self.shown_or_warned(), "shown")
                    self.assertTrue(program.alive(), "the new copy runs")
                    program.stop()
                    harness.wait_until(lambda: not any(r.get("title") == CAPTION for r in inspect(self.session)), 30,
                                       what="the copy to end")
        finally:
            holder.stop()


if __name__ == "__main__":
    harness.main()
