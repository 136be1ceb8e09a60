"""The real Quorvane.exe under Wine with a target list at the edge of what
its settings file can hold: a list just short of it is saved whole, and a
longer one (as only a hand-edited file can give) leaves the file's own list
in place, with one notice, instead of stray bytes or an empty list."""

import harness
from app import CAPTION, AppTestCase, ini_text, inspect

# The longest value the program writes to its settings file (UTF-8 bytes).
LIMIT = 32766
NOTICE_TITLE = "提示"


def targets_of_size(size, width=109):
    """Names of `width` bytes with their separators (the last one shorter),
    adding up to a value of exactly `size` bytes."""
    names, left = [], size
    while left > 0:
        piece = min(width, left)
        if left - piece == 1:
            piece -= 1
        names.append(("%d" % len(names) + "g" * piece)[:piece - 1])
        left -= piece
    value = "".join(n + "|" for n in names)
    assert len(value) == size
    return value


class LongTargetListUnderWine(AppTestCase):
    def exit_with_alt_x(self, a):
        # Once another window was active, X focus alone does not bring the
        # main window back to the front.
        self.session.run_program(harness.program_path("activate_window"), CAPTION, name="activate").wait(30)
        a.focus_main()
        self.session.xdotool("key", "alt+x")

    def saved(self, a):
        return dict(a.settings()["Quorvane"])

    def test_a_list_just_short_of_the_limit_is_saved_whole(self):
        value = targets_of_size(LIMIT, 1000)
        a = self.app("longest", ini_text([("Windows", value), ("cb1", "2")]))
        a.start()
        self.exit_with_alt_x(a)
        self.assertEqual(a.program.wait(30), 0, "Alt+X ends the program cleanly")
        saved = self.saved(a)
        self.assertEqual(len(saved["Windows"]), LIMIT)
        self.assertEqual(saved["Windows"], value)
        self.assertEqual(saved["cb1"], "2")
        self.assertFalse([r for r in inspect(self.session) if r.get("title") == NOTICE_TITLE])

    def test_a_longer_list_in_the_file_is_kept_as_it_is(self):
        # 301 targets of 109 bytes once came back as "?8???"; a value past the
        # 64 KiB a read takes came back empty. The exit saves only what
        # changed, so a list the file already holds is left byte for byte and
        # there is nothing to tell. (A list made too long in the window is
        # told at the exit: the unit tests of the autosave.)
        for label, size, width in (("301 targets", 301 * 109, 109), ("past 64 KiB", 70012, 1000)):
            with self.subTest(label):
                value = targets_of_size(size, width)
                a = self.app("long%d" % size, ini_text([("Windows", value), ("svWaitTime", "250")]))
                a.start()
                self.exit_with_alt_x(a)
                self.assertEqual(a.program.wait(30), 0, "the program ends with nothing to tell")
                self.assertFalse([r for r in inspect(self.session) if r.get("title") == NOTICE_TITLE])
                saved = self.saved(a)
                self.assertEqual(saved["Windows"], value, "the file keeps its own list, byte for byte")
                self.assertEqual(saved["svWaitTime"], "250")

if __name__ == "__main__":
    harness.main()
