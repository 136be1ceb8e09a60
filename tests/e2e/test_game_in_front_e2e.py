"""The real Quorvane.exe under Wine maps only what the player does in the game
in front: a right click on the program's own tray icon opens its menu and
sends the game nothing, and a click on another window beside the game
reaches that window as it was made, whether the list of games or "all
windows" decides. The right button is bound to key A in every case; each
case first shows that the game in front is mapped."""

import harness
import program_log
from app import CAPTION, AppTestCase, inspect, ini_text
from player import LEFT_CLICK, RIGHT_CLICK, click_at, everything_since_mark, front_by_click, inputs, key_stroke

GAME_EXE = "probe_game.exe"
TRAY_TITLE = "Wine System Tray"
TRAY_ICON = (10, 10)  # the first icon in Wine's tray window
ALL_WINDOWS = "所有窗口都有映射效果*"
# Clear of Wine's tray window at the top left of the screen and of the
# program's own window in the middle.
GAME_PLACE = dict(x=0, y=60, width=400, height=230)
OTHER_PLACE = dict(x=450, y=60, width=400, height=230)
EMPTY_DESKTOP = (1200, 980)  # screen pixels no window covers


def settings(click, all_windows):
    pairs = [("Windows", GAME_EXE + "|"), ("TxtHotKey1", "65"), ("cb1", "1" if click else "0"), ("IsWaitTime", "1"),
             ("svWaitTime", "200"), ("StartBool", "1"), ("Log", "1"), ("AllWindHook", "1" if all_windows else "0")]
    return ini_text(pairs)


def main_window_visible(session):
    return any(r.get("title") == CAPTION and r.get("visible") == "1" for r in inspect(session))


def open_menus(session):
    return [r for r in inspect(session) if r.get("class") == "#32768" and r.get("visible") == "1"]


class TrayIconWithAGameInFront(AppTestCase):
    """One copy of the program for both cases: Wine's tray keeps the icon of
    a program that ended, so another copy's icon would not be the first."""

    def hide_main_window(self):
        self.session.run_program(harness.program_path("activate_window"), CAPTION, name="activate").wait(30)
        self.session.focus(self.session.find_window(CAPTION))
        self.session.xdotool("key", "alt+F4")
        harness.wait_until(lambda: not main_window_visible(self.session), 30, what="the main window to hide")

    def close_menu(self):
        # A click on the bare desktop, outside every window: the menu takes
        # it and closes. Asked again while the menu is still there, as a
        # click that comes before the menu's loop runs goes nowhere.
        def closed():
            if not open_menus(self.session):
                return True
            self.session.xdotool("mousemove", *EMPTY_DESKTOP)
            self.session.click(1)
            return False

        harness.wait_until(closed, 30, interval=1.0, what="the tray menu to close")

    def turn_on_all_windows(self, a):
        # From the tray, as a player gets the window back: a click on the icon.
        self.session.mouse_move(self.tray, *TRAY_ICON)
        self.session.click(1)
        harness.wait_until(lambda: main_window_visible(self.session), 30, what="the main window from the tray")
        box = harness.wait_until(lambda: a.control_text(ALL_WINDOWS), 30, what="the all-windows box")[0]
        self.log.mark()
        a.click_at((int(box["x"]) + 8, int(box["y"]) + int(box["h"]) // 2))
        # The box judges the window in front again at once.
        self.log.wait_for(lambda ls: any(l.text.startswith("front: ") for l in ls), 20,
                          what="the gate to take the all-windows box")
        self.hide_main_window()

    def test_a_right_click_on_the_tray_icon_opens_the_menu_and_sends_the_game_nothing(self):
        a = self.app("tray", settings(click=True, all_windows=False))
        a.start()
        self.log = program_log.beside(a)
        self.tray = self.session.find_window(TRAY_TITLE)
        game = self.probe("Game", exe_name=GAME_EXE, **GAME_PLACE)
        # As a player leaves it: the window hidden to the tray, the game in front.
        self.hide_main_window()
        for label, set_up in (("games listed", None), ("all windows", self.turn_on_all_windows)):
            with self.subTest(label):
                if set_up:
                    set_up(a)
                front_by_click(self.session, game)
                self.log.wait_for(program_log.front_is(GAME_EXE), 20, since_mark=False,
                                  what="the game mapped and the hook in")
                game.log.mark()
                # The game in front is mapped: key A, then the click 200 ms later.
                click_at(self.session, game, 150, 150, 3)
                game.log.wait_for(lambda ls: inputs(ls)[-2:] == LEFT_CLICK, 20, what="the mapped click in the game")
                self.assertEqual(inputs(game.log.lines), key_stroke(65) + LEFT_CLICK)
                game.log.mark()
                self.session.mouse_move(self.tray, *TRAY_ICON)
                self.session.click(3)
                harness.wait_until(lambda: open_menus(self.session), 20, what="the tray menu")
                self.close_menu()
                # A delayed click on the icon would have shown the window.
                self.assertFalse(main_window_visible(self.session), "the window stays in the tray")
                self.assertEqual(inputs(everything_since_mark(self.session, game)), [], "nothing reaches the game")


class ClickOnAnotherWindow(AppTestCase):
    """The game in front and another program's window beside it: a right
    click on the other window is not the game's. Once that window is in
    front, "all windows" maps it and the list of games does not."""

    CASES = [
        # label, all windows, what the second right click in the other window gives
        ("games listed", False, RIGHT_CLICK),
        ("all windows", True, key_stroke(65)),
    ]

    def test_a_click_beside_the_game_reaches_the_window_it_was_made_in(self):
        for label, all_windows, then in self.CASES:
            with self.subTest(label):
                a = self.app("beside_%d" % int(all_windows), settings(click=False, all_windows=all_windows))
                try:
                    self.click_beside_the_game(a, all_windows, then)
                finally:
                    self.end_case()

    def click_beside_the_game(self, a, all_windows, then):
        a.start()
        log = program_log.beside(a)
        # Made after the program's window, which under Wine may take the
        # front back once while it starts up.
        game = self.probe("Game", exe_name=GAME_EXE, **GAME_PLACE)
        other = self.probe("Other", exe_name="probe_other.exe", **OTHER_PLACE)
        front_by_click(self.session, game)
        log.wait_for(program_log.front_is(GAME_EXE), 20, since_mark=False, what="the game mapped and the hook in")
        game.log.mark()
        other.log.mark()
        click_at(self.session, game, 150, 150, 3)
        game.log.wait_for(lambda ls: inputs(ls) == key_stroke(65), 20, what="key A in the game")
        click_at(self.session, other, 150, 150, 3)
        other.log.wait_for(lambda ls: len(inputs(ls)) >= 2, 20, what="the click in the other window")
        harness.wait_until(other._got_focus, 20, what="the other window in front after the click")
        verdict = ", mapped" if all_windows else ", not mapped"
        log.wait_for(lambda ls: any(l.text.startswith("front: probe_other.exe") and l.text.endswith(verdict)
                                    for l in ls), 20, what="the gate to judge the other window")
        click_at(self.session, other, 200, 180, 3)
        other.log.wait_for(lambda ls: len(inputs(ls)) >= 4, 20, what="the second click in the other window")
        self.assertEqual(inputs(everything_since_mark(self.session, other)), RIGHT_CLICK + then)
        self.assertEqual(inputs(everything_since_mark(self.session, game)), key_stroke(65))

    def end_case(self):
        for a in self.apps:
            a.stop()
        for p in self.probes:
            p.program.stop()
        self.apps, self.probes = [], []
        harness.wait_until(lambda: not any(r.get("title") == CAPTION for r in inspect(self.session)), 60,
                           what="the program to end")


if __name__ == "__main__":
    harness.main()
