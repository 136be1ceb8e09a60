"""How the real Quorvane.exe ends under Wine while something is under way:
learning a side key (the other learned keys must be saved as they are, not
as the empty slots learning shows) and a slow save of a large settings file
(the mouse hook must be gone before it, so the desktop's clicks flow)."""

import harness
from app import CAPTION, CUSTOM_BUTTON, AppTestCase, answer_box, ini_text
from harness import WM_RBUTTONDOWN

LEARNED = [("CustomMKA1", "523"), ("CustomMKB1", "131072"), ("CustomMKA2", "526"), ("CustomMKB2", "7864320"),
           ("CustomMKA3", "523"), ("CustomMKB3", "65536")]


class ExitUnderWine(AppTestCase):
    def exit_with_alt_x(self, a, wait=True):
        # Once another window was active, X focus alone does not bring the
        # main window back to the front: this does.
        self.session.run_program(harness.program_path("activate_window"), CAPTION, name="activate").wait(30)
        a.focus_main()
        self.session.xdotool("key", "alt+x")
        if wait:
            self.assertEqual(a.program.wait(300), 0, "Alt+X ends the program cleanly")

    def test_exit_while_learning_keeps_the_other_side_keys(self):
        a = self.app("learning_exit", ini_text(LEARNED))
        a.start()
        a.click_at(CUSTOM_BUTTON[0])
        answer_box(self.session, "提示")
        harness.wait_until(lambda: a.control_text("等待:6") or a.control_text("等待:5"), 10,
                           what="the countdown to start")
        self.exit_with_alt_x(a)
        values = dict(a.settings()["Quorvane"])
        for key, value in LEARNED:
            self.assertEqual(values[key], value, key)
        # The exit writes only what changed: the slot being learned was empty and stays so.
        self.assertEqual((values.get("CustomMKA0", "0"), values.get("CustomMKB0", "0")), ("0", "0"),
                         "the slot being learned")

    def test_clicks_elsewhere_flow_while_a_large_file_is_saved_on_exit(self):
        # Ten megabytes of another section make every write of the save slow.
        filler = "".join("k%07d=%s\r\n" % (i, "x" * 90) for i in range(105000))
        a = self.app("slow_save", ini_text([("StartBool", "1"), ("Windows", "war3.exe|")]) + "[Other]\r\n" + filler)
        a.start()
        other = self.probe("ElsewhereProbe", exe_name="probe_elsewhere.exe", x=0, y=0)
        self.exit_with_alt_x(a, wait=False)
        # No activation: that would wait on the window that is busy saving.
        other.move_into(100, 100)
        other.log.mark()
        self.session.click(3)
        other.log.wait_for(lambda ls: any(l.get("msg") == WM_RBUTTONDOWN for l in ls), 60,
                           what="the click in the other window")
        self.assertTrue(a.program.alive(), "the click came only after the save had ended")
        # Every value saved rewrites the whole ten megabytes: slow on a busy machine.
        self.assertEqual(a.program.wait(600), 0)
        self.assertEqual(dict(a.settings()["Quorvane"])["StartBool"], "1")


if __name__ == "__main__":
    harness.main()
