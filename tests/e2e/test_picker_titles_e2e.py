"""The picker of the real Quorvane.exe on an English system (Wine in C.UTF-8,
code page 1252) lists a game's Chinese window title as it is, not as the
"????" that code page would make of it. A prefix of its own, as the English
caption checks use: its fonts draw Chinese as boxes, so the list's entries
are read, not the screen."""

import harness
from app import ADD_BUTTON, App, inspect
from ui_texts import table

ENGLISH = {"LC_ALL": "C.UTF-8"}
TITLE = "游戏大厅 Lobby"


class PickerTitlesOnAnEnglishSystem(harness.WineTestCase):
    prefix_settings = harness.PrefixSettings("en", env=ENGLISH)

    def setUp(self):
        super().setUp()
        self.programs = []

    def tearDown(self):
        super().tearDown()
        for program in self.programs:
            program.stop()

    def test_a_chinese_title_is_listed_as_it_is(self):
        texts = table("en")
        game = self.session.run_program(harness.program_path("probe"), "--log",
                                        harness.to_windows_path(self.session.path("game.log")), "--title", TITLE,
                                        name="game", env=ENGLISH)
        self.programs.append(game)
        harness.wait_until(lambda: any(r.get("title") == TITLE for r in inspect(self.session)), 60,
                           what="the game's window")
        a = App(self.session, "titles", system_language="en", caption=texts["WindowCaption"], env=ENGLISH)
        a.start()
        self.programs.append(a.program)
        a.click_at(ADD_BUTTON)
        picker = texts["PickerCaption"]
        harness.wait_until(lambda: any(r.get("title") == picker and r.get("visible") == "1"
                                       for r in inspect(self.session)), 30, what="the picker")
        entries = harness.wait_until(
            lambda: [r["text"] for r in inspect(self.session, picker) if r["kind"] == "item"] or None, 30,
            what="the picker's list")
        self.assertIn("probe.exe".ljust(25) + "|   " + TITLE, entries)
        self.assertFalse([e for e in entries if "??" in e], "no title lost its characters: %r" % entries)


if __name__ == "__main__":
    harness.main()
