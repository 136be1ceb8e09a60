"""The tray icon shows the state of the mapping under Wine: its picture and
its tip, as Wine's tray shows them, follow the real Quorvane.exe from off to
started, to acting for a game in front, back to started over another window,
and off again; in either language the tip names the game.

A game in front that runs elevated, or a hook the system refuses, cannot be
made under Wine: the attention icon is covered by the unit tests."""

import harness
import tray_pictures
from app import AppTestCase, activate, ini_text
from ui_texts import table


def tray_tips(session):
    prog = session.run_program(harness.program_path("tray_icon"), "tips", name="tray_tips")
    prog.wait(60)
    return [line[len("tip="):] for line in prog.output().splitlines() if line.startswith("tip=")]


class TrayStateTestCase(AppTestCase):
    def wait_tray(self, state, tip):
        """The first icon shows this state's picture and this tip."""
        tray_pictures.wait_shown(self.session, state)
        seen = []

        def tip_shown():
            seen[:] = tray_tips(self.session)
            return tip in seen

        try:
            harness.wait_until(tip_shown, 30, interval=0.2, what="the tip %r" % tip)
        except AssertionError as e:
            raise AssertionError("%s; the tray shows %r" % (e, seen))

    def start_stop(self, a):
        """Alt+S on the main window: the start button. X focus alone does not
        make a Wine window active again once another one was."""
        self.session.run_program(harness.program_path("activate_window"), a.caption, name="activate").wait(30)
        a.focus_main()
        self.session.xdotool("key", "alt+s")


class TrayStateInChinese(TrayStateTestCase):
    """One program: Wine's tray keeps the icon of a program that ended, so
    the first icon is this program's."""

    def test_picture_and_tip_follow_the_mapping(self):
        zh = table("zh-CN")
        a = self.app("states", ini_text([("Windows", "game.exe|")]))
        a.start()
        game = self.probe("Game", exe_name="game.exe", x=700, y=40)
        other = self.probe("Other", exe_name="other.exe", x=700, y=400)
        steps = [
            ("stopped", lambda: None, "off", zh["TrayTipOff"]),
            ("started over its own window", lambda: self.start_stop(a), "on", zh["TrayTipOn"]),
            ("the game in front", lambda: activate(self.session, game), "acting", "Quorvane - 映射中：game.exe"),
            ("another program in front", lambda: activate(self.session, other), "on", zh["TrayTipOn"]),
            ("the game again", lambda: activate(self.session, game), "acting", "Quorvane - 映射中：game.exe"),
            ("stopped again", lambda: self.start_stop(a), "off", zh["TrayTipOff"]),
        ]
        for name, act, state, tip in steps:
            with self.subTest(name):
                act()
                self.wait_tray(state, tip)


class TrayStateInEnglish(TrayStateTestCase):
    def test_the_tip_names_the_game_in_english(self):
        en = table("en")
        a = self.app("english", ini_text([("Windows", "game.exe|"), ("StartBool", "1"), ("Language", "en")]),
                     caption=en["WindowCaption"])
        a.start()
        self.wait_tray("on", en["TrayTipOn"])
        game = self.probe("Game", exe_name="game.exe", x=700, y=40)
        activate(self.session, game)
        self.wait_tray("acting", "Quorvane - mapping: game.exe")


if __name__ == "__main__":
    harness.main()
