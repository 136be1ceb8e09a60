"""The start/stop hotkey of the real Quorvane.exe under Wine: pressed while a
game is in front it starts and stops the mapping as the start button does,
and the tray's icon and tip follow; a combination another program holds
(hold_hotkey.exe) is told, in the dialog and at start-up, and the old
setting stays and keeps working; a free one chosen in the dialog is saved
and works at once. While a row holds Ctrl+Shift down, F9 alone still stops
the mapping, and the game gets no Ctrl+Shift+F9."""

import harness
import tray_pictures
from app import AppTestCase, activate, answer_box, choose_tray_item, ini_text, inspect, wait_box
from test_tray_state_e2e import TrayStateTestCase
from ui_texts import filled, table

ZH = table("zh-CN")
HOTKEY_ITEM = 5  # show, visit, real scan codes, language, log, hotkey
DIALOG = ZH["HotKeyCaption"]
NOTE = ZH["NoteTitle"]
# Virtual-key codes and the settings file's modifier mask.
F8, F9, F11 = 119, 120, 122
CTRL_SHIFT = 3
# The dialog's key field, in client pixels at 96 DPI (twips / 15).
KEY_FIELD = ((120 + 2745 // 2) // 15, (480 + 315 // 2) // 15)


class HotKeyTestCase(TrayStateTestCase):
    def hold(self, key, mods):
        """Another program holds a combination until the test ends."""
        holder = self.session.run_program(harness.program_path("hold_hotkey"), "--key", str(key), "--mods",
                                          str(mods), name="hold_hotkey")
        self.addCleanup(holder.stop)
        harness.wait_until(lambda: "held=" in holder.output() or not holder.alive(), 60, what="the hotkey holder")
        self.assertIn("held=1", holder.output())
        return holder

    def press_in(self, probe, keys):
        """The combination pressed while the game is in front."""
        activate(self.session, probe)
        self.session.xdotool("key", "--clearmodifiers", keys)

    def choose_in_dialog(self, keys):
        """Opens the hotkey's dialog from the tray menu, presses a key (held
        modifiers tick their boxes) in its key field and Enter (OK)."""
        choose_tray_item(self.session, HOTKEY_ITEM)
        window = self.session.find_window(DIALOG)
        self.session.run_program(harness.program_path("activate_window"), DIALOG, name="activate").wait(30)
        self.session.focus(window)
        # A click in the key field, as a player would.
        self.session.mouse_move(window, *KEY_FIELD)
        self.session.click(1)
        name = keys.split("+")[-1]
        self.session.xdotool("key", "--clearmodifiers", keys)
        harness.wait_until(lambda: any(r.get("text") == name for r in inspect(self.session, DIALOG)), 20,
                           interval=0.2, what="the key field to show %s" % name)
        self.session.xdotool("key", "--window", window, "Return")

    def dialog_open(self):
        return any(r.get("title") == DIALOG and r.get("visible") == "1" for r in inspect(self.session))

    def saved_hotkey(self, a, key, mods):
        a.wait_ini(lambda s: ("ToggleHotKey", str(key)) in s.get("Quorvane", []) and
                   ("ToggleHotKeyMods", str(mods)) in s.get("Quorvane", []),
                   what="ToggleHotKey=%d, ToggleHotKeyMods=%d saved" % (key, mods))


class HotKeyStartsAndStops(HotKeyTestCase):
    def test_pressed_in_the_game_and_changed_in_the_dialog(self):
        a = self.app("hotkey", ini_text([("Windows", "game.exe|"), ("ToggleHotKey", str(F8)),
                                         ("ToggleHotKeyMods", str(CTRL_SHIFT))]))
        a.start()
        game = self.probe("Game", exe_name="game.exe", x=700, y=40)
        acting = "Quorvane - 映射中：game.exe"
        self.wait_tray("off", ZH["TrayTipOff"])
        for name, state, tip, caption in (("on", "acting", acting, ZH["Stop"]),
                                          ("off", "off", ZH["TrayTipOff"], ZH["Start"]),
                                          ("on again", "acting", acting, ZH["Stop"])):
            with self.subTest(name):
                self.press_in(game, "ctrl+shift+F8")
                self.wait_tray(state, tip)
                harness.wait_until(lambda: a.control_text(caption), 20, interval=0.2,
                                   what="the start button to read %s" % caption)

        # Taken by another program: told, the dialog stays, the old hotkey
        # works on. The holder takes Ctrl+Shift+F9 off the keyboard, so F9 is
        # pressed alone: the boxes keep Ctrl and Shift from the setting.
        self.hold(F9, CTRL_SHIFT)
        self.choose_in_dialog("F9")
        wait_box(self.session, NOTE, filled("zh-CN", "HotKeyTaken", "Ctrl+Shift+F9"))
        answer_box(self.session, NOTE)
        self.assertTrue(self.dialog_open())
        self.session.xdotool("key", "--window", self.session.find_window(DIALOG), "Escape")
        harness.wait_until(lambda: not self.dialog_open(), 20, interval=0.2, what="the dialog to close")
        self.press_in(game, "ctrl+shift+F8")
        self.wait_tray("off", ZH["TrayTipOff"])
        self.saved_hotkey(a, F8, CTRL_SHIFT)

        # A free one: saved, and the hotkey from now on.
        self.choose_in_dialog("ctrl+shift+F11")
        harness.wait_until(lambda: not self.dialog_open(), 20, interval=0.2, what="the dialog to close")
        self.saved_hotkey(a, F11, CTRL_SHIFT)
        self.press_in(game, "ctrl+shift+F11")
        self.wait_tray("acting", acting)


class HotKeyTakenAtStartUp(HotKeyTestCase):
    def test_told_and_kept(self):
        self.hold(F8, CTRL_SHIFT)
        a = self.app("taken", ini_text([("ToggleHotKey", str(F8)), ("ToggleHotKeyMods", str(CTRL_SHIFT))]))
        a.start(wait=False)
        wait_box(self.session, NOTE, filled("zh-CN", "HotKeyNotRegistered", "Ctrl+Shift+F8"))
        answer_box(self.session, NOTE)
        a.wait_shown()
        a.focus_main()
        self.session.xdotool("key", "alt+x")  # the exit button, which saves
        harness.wait_until(lambda: not a.program.alive(), 60, what="the program to end")
        self.saved_hotkey(a, F8, CTRL_SHIFT)


def keys_of(lines):
    """(down/up, key code) of each key message."""
    return [("down" if l["msg"] == harness.WM_KEYDOWN else "up", l["w"]) for l in lines
            if l.get("msg") in (harness.WM_KEYDOWN, harness.WM_KEYUP)]


class HotKeyWhileARowHoldsModifiers(HotKeyTestCase):
    # F9 is the harness's fence key and the hotkey here: this test fences with F7.
    FENCE_KEYSYM, VK_FENCE = "F7", 118

    def fence(self, probe):
        """As Probe.fence() does with its own key: the lines since the mark before the fence."""
        self.session.focus(probe.window)
        self.session.xdotool("key", self.FENCE_KEYSYM)
        lines = probe.log.wait_for(lambda ls: ("up", self.VK_FENCE) in keys_of(ls), 30, what="the F7 fence")
        return [l for l in lines if l.get("w") != self.VK_FENCE]

    def test_f9_stops_the_mapping_and_never_reaches_the_game(self):
        VK_C = 67
        a = self.app("held_mods", ini_text([("Windows", "game.exe|"), ("StartBool", "1"), ("ToggleHotKey", str(F9)),
                                            ("TxtHotKey1", str(VK_C)), ("Mode1", "1"), ("Mods1", str(CTRL_SHIFT))]))
        a.start()
        game = self.probe("Game", exe_name="game.exe", x=700, y=40)
        activate(self.session, game)
        self.wait_tray("acting", "Quorvane - 映射中：game.exe")
        game.move_into(100, 100)
        game.log.mark()
        self.addCleanup(self.session.mouse_up, 3)
        self.session.mouse_down(3)
        game.log.wait_for(lambda ls: ("down", VK_C) in keys_of(ls), 20, what="the row's keys down")
        # X holds no modifier: Ctrl and Shift are the row's, held inside Wine.
        self.session.xdotool("key", "F9")
        self.wait_tray("off", ZH["TrayTipOff"])
        harness.wait_until(lambda: a.control_text(ZH["Start"]), 20, interval=0.2,
                           what="the start button to read %s" % ZH["Start"])
        self.session.mouse_up(3)
        self.assertEqual(keys_of(self.fence(game)), [("down", 17), ("down", 16), ("down", VK_C), ("up", VK_C),
                                                     ("up", 16), ("up", 17)],
                         "the stop let the row's keys go, and no F9 reached the game")


if __name__ == "__main__":
    harness.main()
