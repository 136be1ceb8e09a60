"""How rows press in the real Quorvane.exe under Wine, set up through its
settings file: a held key goes down with the button and up with its release,
a repeating row strikes its key every "RepeatMs" while the button is held
and stops at the release, a combination's modifiers go down before the key
and up after it, a game with rows of its own gets those and every other game
the main rows, and a key held when another window comes in front goes up.
A file written before any of this loads and goes back with only the keys the
program always writes added."""

import os

import harness
from app import CAPTION, AppTestCase, activate, ini_text, inspect
from harness import WM_KEYDOWN, WM_KEYUP, WM_LBUTTONDOWN

GAME, OTHER_GAME, ELSEWHERE = "probe_game.exe", "probe_other.exe", "probe_elsewhere.exe"
VK_SHIFT, VK_CONTROL = 16, 17
VK_A, VK_B, VK_Q = 65, 66, 81
RIGHT, MIDDLE = 3, 2  # xdotool buttons; the rows of the settings file are 1 and 2
REPEAT_MS = 100


def key_field_centre(row):
    """Client pixels (96 DPI) of a row's key field, in the mapping frame."""
    return (2640 + 1290 + 850 // 2) // 15, (1080 + 420 + 420 * row + 300 // 2) // 15


# The first item of the target list, near the list's top edge.
FIRST_TARGET = ((210 + 2240 // 2) // 15, 1740 // 15 + 8)


def keys(lines, *vks):
    """(down/up, key code) of each key message, of these keys only when given;
    the fence key never counts."""
    return [("down" if l["msg"] == WM_KEYDOWN else "up", l["w"]) for l in lines
            if l.get("msg") in (WM_KEYDOWN, WM_KEYUP) and l["w"] != harness.VK_FENCE and (not vks or l["w"] in vks)]


def downs(lines, vk):
    return [l for l in lines if l.get("msg") == WM_KEYDOWN and l.get("w") == vk]


def started(*pairs):
    return [("Windows", GAME + "|"), ("StartBool", "1"), *pairs]


class BindingsUnderWine(AppTestCase):
    def exit_with_alt_x(self, a):
        # Once another window was active, X focus alone does not bring the
        # main window back to the front: this does.
        self.session.run_program(harness.program_path("activate_window"), CAPTION, name="activate").wait(30)
        a.focus_main()
        self.session.xdotool("key", "alt+x")
        self.assertEqual(a.program.wait(300), 0, "Alt+X ends the program cleanly")

    def press_in(self, probe, button):
        """Brings the probe to the front and presses a button over it, holding it."""
        activate(self.session, probe)
        probe.move_into(100, 100)
        probe.log.mark()
        # A test that fails while the button is down must not leave it down
        # for the next one; a second release is nothing to X.
        self.addCleanup(self.session.mouse_up, button)
        self.session.mouse_down(button)

    def menu_item(self, a, point, downs_to_item):
        """Right-clicks the main window at a point and chooses the menu's item
        that many steps down (separators are stepped over)."""
        a.click_at(point, button=3)
        harness.wait_until(lambda: any(r.get("class") == "#32768" and r.get("visible") == "1"
                                       for r in inspect(self.session)), 30, what="the menu")
        for _ in range(downs_to_item):
            self.session.xdotool("key", "Down")
        self.session.xdotool("key", "Return")
        harness.wait_until(lambda: not any(r.get("class") == "#32768" and r.get("visible") == "1"
                                           for r in inspect(self.session)), 30, what="the menu to close")

    def test_the_menus_make_a_games_own_rows_with_a_held_combination(self):
        a = self.app("menus")
        a.start()
        a.click_at(key_field_centre(1))
        a.wait_focus_on(key_field_centre(1))
        self.session.xdotool("key", "q")
        # The target list's menu on its first game: own rows, a copy of the main ones.
        self.menu_item(a, FIRST_TARGET, 1)
        harness.wait_until(lambda: a.control_text("war3.exe 的专用映射"), 30, what="the frame to name the game")
        # The key field's menu: keypad, clear, then "+ Ctrl" (3); "按住" is the 8th item.
        self.menu_item(a, key_field_centre(1), 3)
        self.menu_item(a, key_field_centre(1), 8)
        self.exit_with_alt_x(a)
        saved = a.settings()
        main, game = dict(saved["Quorvane"]), dict(saved["Game:war3.exe"])
        self.assertEqual((game["TxtHotKey1"], game["Mods1"], game["Mode1"]), (str(VK_Q), "1", "1"))
        self.assertEqual((main["TxtHotKey1"], main["Mods1"], main["Mode1"]), (str(VK_Q), "0", "0"),
                         "the main rows as they were before the game had its own")

    def test_a_held_row_holds_its_key_until_the_release(self):
        a = self.app("hold", ini_text(started(("TxtHotKey1", str(VK_A)), ("Mode1", "1"))))
        a.start()
        game = self.probe("HoldGame", exe_name=GAME)
        self.press_in(game, RIGHT)
        game.log.wait_for(lambda ls: downs(ls, VK_A), 20, what="the key down at the press")
        self.assertEqual(keys(game.fence(), VK_A), [("down", VK_A)], "still down while the button is")
        game.log.mark()
        self.session.mouse_up(RIGHT)
        game.log.wait_for(lambda ls: keys(ls, VK_A), 20, what="the key up at the release")
        self.assertEqual(keys(game.fence(), VK_A), [("up", VK_A)])

    def test_a_repeating_row_strikes_while_held_and_stops_at_the_release(self):
        # The middle button's key with a click 300 ms after it: once the
        # click is in, three repeat intervals have passed on the thread that
        # strikes the repeats.
        a = self.app("repeat", ini_text(started(("TxtHotKey1", str(VK_A)), ("Mode1", "2"),
                                                ("RepeatMs", str(REPEAT_MS)), ("TxtHotKey2", str(VK_B)),
                                                ("cb2", "1"), ("IsWaitTime", "1"), ("svWaitTime", "300"))))
        a.start()
        game = self.probe("RepeatGame", exe_name=GAME)
        self.press_in(game, RIGHT)
        game.log.wait_for(lambda ls: len(downs(ls, VK_A)) >= 6, 30, what="six strokes while held")
        self.session.mouse_up(RIGHT)
        held = game.fence()
        strokes = keys(held, VK_A)
        self.assertEqual(strokes, [("down", VK_A), ("up", VK_A)] * (len(strokes) // 2), "whole strokes")
        # The moments the strokes were sent (ms, as the system stamped them):
        # one every RepeatMs on average, and never a burst of missed ones.
        sent = [l["mt"] for l in downs(held, VK_A)]
        gaps = [(b - a_) & 0xFFFFFFFF for a_, b in zip(sent, sent[1:])]
        average = sum(gaps) / len(gaps)
        self.assertGreaterEqual(average, REPEAT_MS * 0.9, gaps)
        self.assertLess(average, REPEAT_MS * 2.5, gaps)
        self.assertGreater(min(gaps), REPEAT_MS // 4, gaps)

        game.log.mark()
        self.session.click(MIDDLE)
        game.log.wait_for(lambda ls: any(l.get("msg") == WM_LBUTTONDOWN for l in ls), 20,
                          what="the middle button's delayed click")
        self.assertEqual(keys(game.fence(), VK_A), [], "no stroke after the release")

    def test_a_combination_goes_down_in_order_and_up_in_reverse(self):
        # The right button taps Ctrl+Q; the middle button holds Ctrl+Shift+Q.
        a = self.app("combination", ini_text(started(("TxtHotKey1", str(VK_Q)), ("Mods1", "1"),
                                                     ("TxtHotKey2", str(VK_Q)), ("Mods2", "3"), ("Mode2", "1"))))
        a.start()
        game = self.probe("ComboGame", exe_name=GAME)
        ctrl_q = [("down", VK_CONTROL), ("down", VK_Q), ("up", VK_Q), ("up", VK_CONTROL)]
        # Twice: the program's own Ctrl never counts as the player's, which would
        # turn the mapping off.
        for round_ in range(2):
            with self.subTest(round=round_):
                self.press_in(game, RIGHT)
                self.session.mouse_up(RIGHT)
                game.log.wait_for(lambda ls: len(keys(ls)) >= 4, 20, what="Ctrl+Q")
                self.assertEqual(keys(game.fence()), ctrl_q)

        self.press_in(game, MIDDLE)
        game.log.wait_for(lambda ls: len(keys(ls)) >= 3, 20, what="Ctrl+Shift+Q down")
        self.assertEqual(keys(game.fence()), [("down", VK_CONTROL), ("down", VK_SHIFT), ("down", VK_Q)])
        game.log.mark()
        self.session.mouse_up(MIDDLE)
        game.log.wait_for(lambda ls: len(keys(ls)) >= 3, 20, what="Ctrl+Shift+Q up")
        self.assertEqual(keys(game.fence()), [("up", VK_Q), ("up", VK_SHIFT), ("up", VK_CONTROL)])

    def test_a_game_with_rows_of_its_own_uses_them_and_every_other_game_the_main_rows(self):
        ini = (ini_text([("Windows", GAME + "|" + OTHER_GAME + "|"), ("StartBool", "1"), ("TxtHotKey1", str(VK_A))])
               + ini_text([("TxtHotKey1", str(VK_B)), ("Mods1", "1")], section="Game:" + GAME.upper()))
        a = self.app("own_rows", ini)
        a.start()
        game = self.probe("OwnRowsGame", exe_name=GAME)
        other = self.probe("MainRowsGame", exe_name=OTHER_GAME, x=500)
        # Back and forth: the rows follow the game in front.
        for probe, expected in ((game, [("down", VK_CONTROL), ("down", VK_B), ("up", VK_B), ("up", VK_CONTROL)]),
                                (other, [("down", VK_A), ("up", VK_A)]),
                                (game, [("down", VK_CONTROL), ("down", VK_B), ("up", VK_B), ("up", VK_CONTROL)])):
            with self.subTest(probe=probe.title):
                self.right_click_in(probe)
                probe.log.wait_for(lambda ls: len(keys(ls)) >= len(expected), 20, what="the row's keys")
                self.assertEqual(keys(probe.fence()), expected)

        # The game's section goes back as it came, under its own spelling:
        # the exit writes only what changed.
        self.exit_with_alt_x(a)
        section = dict(a.settings()["Game:" + GAME.upper()])
        self.assertEqual((section["TxtHotKey1"], section["Mods1"], section.get("Mode1", "0")), (str(VK_B), "1", "0"))

    def test_a_held_key_goes_up_when_another_window_comes_in_front(self):
        # The program's log tells when it has seen the other window come in front.
        a = self.app("switch", ini_text(started(("TxtHotKey1", str(VK_A)), ("Mode1", "1"), ("Log", "1"))))
        a.start()
        game = self.probe("SwitchGame", exe_name=GAME)
        elsewhere = self.probe("SwitchElsewhere", exe_name=ELSEWHERE, x=500)
        self.press_in(game, RIGHT)
        game.log.wait_for(lambda ls: downs(ls, VK_A), 20, what="the key down at the press")
        program_log = harness.LogReader(os.path.join(a.folder, "Quorvane.log"))
        program_log.mark()
        # Another program comes in front while the button is still held.
        activate(self.session, elsewhere)
        program_log.wait_for(lambda ls: any("front: " + ELSEWHERE in l["line"] for l in ls), 30,
                             what="the program to see the other window in front")
        self.session.mouse_up(RIGHT)
        # The system holds the key up by now: typed in the window in front,
        # it goes down afresh. (Its up went to whichever window had the
        # keyboard at that moment, possibly none while the windows changed.)
        elsewhere.log.mark()
        self.session.focus(elsewhere.window)  # X's keyboard focus, which activation leaves
        self.session.xdotool("key", "a")
        typed = elsewhere.log.wait_for(lambda ls: downs(ls, VK_A), 20, what="the typed key")
        self.assertEqual([l["prev"] for l in downs(typed, VK_A)], [0], "the key was up before it was typed")
        # The game had only the press, and nothing came after the release.
        self.assertEqual(keys(harness.LogReader(game.log.path).wait_for(lambda ls: True), VK_A), [("down", VK_A)])
        self.assertEqual(keys(elsewhere.fence(), VK_A), [("down", VK_A), ("up", VK_A)], "only the typed key")

    def test_a_file_from_before_loads_and_goes_back_with_only_the_keys_always_written(self):
        older = ("[Quorvane]\r\nCustomMKA0=523\r\nCustomMKB0=65536\r\nsvWaitTime=200\r\nIsWaitTime=1\r\n"
                 "TxtHotKey1=65\r\ncb1=1\r\nStartBool=1\r\nWindows=" + GAME + "|\r\nLanguage=zh-CN\r\n"
                 "Unknown=kept\r\n[Elsewhere]\r\nSomething=else\r\n")
        a = self.app("older", older)
        a.start()
        game = self.probe("OlderGame", exe_name=GAME)
        self.right_click_in(game)
        game.log.wait_for(lambda ls: len(keys(ls, VK_A)) >= 2, 20, what="the row's stroke")
        self.exit_with_alt_x(a)
        saved = a.ini()
        # Every line of the file is there as it was, in its place; what is new
        # are keys of the program's own, at the values a fresh row has.
        old_lines = older.split("\r\n")
        new_lines = saved.split("\r\n")
        kept = [l for l in new_lines if l in old_lines]
        self.assertEqual(kept, old_lines, saved)
        added = dict(l.split("=", 1) for l in new_lines if l not in old_lines and "=" in l)
        fresh = {**{"Mode%d" % i: "0" for i in range(9)}, **{"Mods%d" % i: "0" for i in range(9)},
                 "RepeatMs": "50"}
        for key, value in fresh.items():
            self.assertEqual(added.pop(key, value), value, key)
        self.assertFalse([k for k in added if k.startswith(("Mode", "Mods", "Game"))], added)
        self.assertNotIn("[Game:", saved)


if __name__ == "__main__":
    harness.main()
