"""The real Quorvane.exe under Wine as it starts: with thousands of targets in
its settings file, and as two copies started at the same moment."""

import os

import harness
from app import CAPTION, SECOND_INSTANCE_TEXT, SECOND_INSTANCE_TITLE, AppTestCase, answer_box, ini_text, inspect

# A failure guard, not a benchmark: loading the list once took minutes here.
LONG_LIST_START_BOUND_S = 60.0
LONG_LIST_COUNT = 3000


def main_windows(session):
    return [r for r in inspect(session) if r.get("title") == CAPTION]


class StartUpUnderWine(AppTestCase):
    def test_three_thousand_targets_load_and_the_window_shows(self):
        names = ["game%04d.exe" % i for i in range(LONG_LIST_COUNT)]
        a = self.app("long", ini_text([("Windows", "|".join(names) + "|")]))
        a.start(wait=False)
        a.main_window(timeout=LONG_LIST_START_BOUND_S)
        lists = [r for r in a.controls() if r.get("class", "").lower() == "listbox"]
        self.assertEqual([int(r["items"]) for r in lists], [LONG_LIST_COUNT], "the target list holds every target")
        self.assertTrue(a.program.alive())

    def test_two_copies_started_together_run_once(self):
        for round_ in range(3):
            with self.subTest(round=round_):
                first = self.app("together_a%d" % round_)
                second = self.app("together_b%d" % round_)
                # Back to back, each in a folder of its own (one settings file each).
                programs = [first.start(wait=False), second.start(wait=False)]
                # Were both to miss the other, two main windows would show and no warning.
                self.session.find_window(SECOND_INSTANCE_TITLE, timeout=60)
                texts = [r.get("text") for r in inspect(self.session, SECOND_INSTANCE_TITLE) if r["kind"] == "child"]
                self.assertIn(SECOND_INSTANCE_TEXT, texts)
                # The copy that warned ends once its box is answered; on a busy
                # machine the key may miss the box, so it is answered until it goes.
                def warned_copy_ended():
                    ended = [p for p in programs if not p.alive()]
                    if ended:
                        return ended
                    if any(r.get("title") == SECOND_INSTANCE_TITLE for r in inspect(self.session)):
                        answer_box(self.session, SECOND_INSTANCE_TITLE)
                    return None

                ended = harness.wait_until(warned_copy_ended, 60, interval=2.0, what="the warned copy to end")
                self.assertEqual(len(ended), 1, "exactly one copy ends")
                self.assertEqual(ended[0].popen.returncode, 0)
                running = next(p for p in programs if p is not ended[0])
                harness.wait_until(lambda: [r for r in main_windows(self.session) if r.get("visible") == "1"], 30,
                                   what="the running copy's window")
                self.assertEqual(len(main_windows(self.session)), 1, "one main window")
                self.assertTrue(running.alive())
                # The refused copy wrote nothing beside itself.
                refused = first if ended[0] is programs[0] else second
                self.assertFalse(os.path.exists(refused.ini_path))
                running.stop()
                harness.wait_until(lambda: not main_windows(self.session), 20, what="the program to end")
                harness.wait_until(
                    lambda: not any(r.get("title") == SECOND_INSTANCE_TITLE for r in inspect(self.session)), 20,
                    what="the warning to go")


if __name__ == "__main__":
    harness.main()
