"""Close requests from outside to the real Quorvane.exe under Wine: taskkill
without /f (WM_CLOSE posted to every top-level window of the process, the
hidden owner window among them) or WM_CLOSE posted to that owner alone ends
the program as its exit command does: every key released, the settings
saved, the tray icon gone, the process ended, nothing mapped afterwards.
The close box (Alt+F4) still only hides the window."""

import time

import harness
from app import CAPTION, AppTestCase, hold_tray_icon, inspect, key_and_buttons, mapping_ini
from harness import WM_KEYDOWN, WM_RBUTTONDOWN, WM_RBUTTONUP

TARGET = "probe_close.exe"
# The hidden window that owns the program's windows and keeps them off the taskbar.
OWNER_TITLE = "Quorvane"
WM_CLOSE = 0x10
# What a request may take on Windows, the save and the icon's removal included.
ENDS_WITHIN_S = 5.0


class CloseRequests(AppTestCase):
    def setUp(self):
        super().setUp()
        # Wine's tray hides its window, waiting two seconds for a window
        # manager, when the last icon goes: that wait is not the program's.
        self.holder = hold_tray_icon(self.session)

    def tearDown(self):
        self.holder.stop()
        super().tearDown()

    def mapping_and_hidden(self, name):
        """The program started with the right button bound to A over the
        game, shown to map, then hidden with the close box."""
        a = self.app(name, mapping_ini(TARGET, wait_ms=100))
        a.start()
        game = self.probe("CloseGame", exe_name=TARGET, x=500, y=0)
        self.right_click_in(game)
        game.log.wait_for(lambda ls: ("key", WM_KEYDOWN, 65) in key_and_buttons(ls, with_scan=False), 20,
                          what="the mapping in the game")
        self.session.run_program(harness.program_path("activate_window"), CAPTION, name="activate").wait(30)
        a.focus_main()
        before = a.ini()
        self.before = a.settings()
        self.session.xdotool("key", "alt+F4")
        harness.wait_until(lambda: not any(r.get("title") == CAPTION and r.get("visible") == "1"
                                           for r in inspect(self.session)), 20, what="the close box to hide the window")
        self.assertTrue(a.program.alive(), "the close box only hides")
        self.assertEqual(a.ini(), before, "hiding saves nothing")
        return a, game

    def check_ended_as_by_exit(self, a, game, asked_at):
        self.assertEqual(a.program.wait(60), 0)
        took = time.monotonic() - asked_at
        self.assertLess(took, ENDS_WITHIN_S, "the program ended %.1f s after the request" % took)
        # The exit path saves what changed since the file was read: every
        # value the file held is still there, and the mapping is kept as on.
        values = dict(a.settings()["Quorvane"])
        for key, value in dict(self.before["Quorvane"]).items():
            self.assertEqual(values.get(key), value, key)
        self.assertEqual(values["StartBool"], "1", "saved as mapping")
        self.right_click_in(game)
        self.assertEqual(key_and_buttons(game.fence(), with_scan=False),
                         [("button", WM_RBUTTONDOWN), ("button", WM_RBUTTONUP)], "nothing maps afterwards")

    def test_taskkill_without_force_takes_the_exit_path(self):
        a, game = self.mapping_and_hidden("taskkill")
        kill = self.session.run_program("taskkill", "/im", "Quorvane.exe", name="taskkill")
        self.assertEqual(kill.wait(60), 0, kill.output())
        self.check_ended_as_by_exit(a, game, time.monotonic())

    def test_a_close_request_to_the_hidden_owner_window_takes_the_exit_path(self):
        a, game = self.mapping_and_hidden("owner")
        post = self.session.run_program(harness.program_path("post_to_window"), "message", OWNER_TITLE,
                                        "--message", WM_CLOSE, name="post")
        self.assertEqual(post.wait(60), 0, post.output())
        self.check_ended_as_by_exit(a, game, time.monotonic())


if __name__ == "__main__":
    harness.main()
