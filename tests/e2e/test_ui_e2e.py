"""The real windows of Quorvane.exe under Wine: what the key fields receive,
access keys, the key field's own menu and the picker's close box.

An edit control keeps its text to itself (another process reads only the
title it was made with), so the fields are checked through what the exit
command saves: each field's key code as its text names it."""

import harness
from app import CAPTION, PICKER_CAPTION, App, inspect


def key_field_centre(index):
    """Client pixels (96 DPI) of TxtHotKey(index), which sits in Frame2."""
    left = 2640 + 1290 + 850 // 2
    top = 1080 + 420 + 420 * index + 300 // 2
    return left // 15, top // 15


# The target list: clicking it takes the focus out of the key fields, so
# the exit command's Alt+X binds nothing on its way.
TARGET_LIST = ((210 + 2240 // 2) // 15, (1740 + 2220 // 2) // 15)

# Field, keys pressed in it, the key code its text stands for afterwards.
KEY_FIELD_CASES = [
    (0, ["d", "Escape"], "68"),   # "D": Esc leaves the field as it was and is not the dialog's cancel
    (1, ["F10", "c"], "67"),      # "C": F10 leaves no menu mode behind to swallow the next key
    (2, ["alt", "b"], "66"),      # "B": a lone Alt binds nothing and swallows nothing
    (3, ["a", "Return"], "65"),   # "A": Enter neither binds nor counts as a dialog's OK
    (4, ["F5", "Tab"], "9"),      # "Tab": leaving by Tab reaches LostFocus while Tab is down
]


class UserInterfaceUnderWine(harness.WineTestCase):
    apps = []

    def tearDown(self):
        super().tearDown()
        for a in self.apps:
            a.stop()
        self.apps.clear()
        harness.wait_until(lambda: not any(r.get("title") == CAPTION for r in inspect(self.session)), 60,
                           what="the program to end")

    def app(self, name):
        a = App(self.session, name)
        self.apps.append(a)
        a.start()
        return a

    def saved_keys(self, a):
        """Alt+X from outside the fields, then the saved key codes of the nine fields."""
        a.click_at(TARGET_LIST)
        a.wait_focus_on(TARGET_LIST)
        self.keys("alt+x")
        self.assertEqual(a.program.wait(60), 0)
        values = dict(a.settings()["Quorvane"])
        return [values["TxtHotKey%d" % i] for i in range(9)]

    def keys(self, *keys):
        # One window, one queue: the keys are read in the order they were sent.
        for key in keys:
            self.session.xdotool("key", key)

    def test_key_fields_take_the_keys_a_dialog_would_keep(self):
        a = self.app("fields")
        for field, keys, _ in KEY_FIELD_CASES:
            a.click_at(key_field_centre(field))
            a.wait_focus_on(key_field_centre(field))
            self.keys(*keys)
        saved = self.saved_keys(a)
        for field, keys, code in KEY_FIELD_CASES:
            with self.subTest(field=field, keys=keys):
                self.assertEqual(saved[field], code)
        self.assertEqual(saved[5:], ["-1"] * 4, "no other field took a key")

    def test_access_keys_reach_buttons_and_check_boxes(self):
        a = self.app("access")
        a.focus_main()
        self.keys("alt+s")
        harness.wait_until(lambda: a.control_text("停止(&S)"), 20, what="the start button to read 停止")
        self.keys("alt+w", "alt+x")
        self.assertEqual(a.program.wait(60), 0)
        values = dict(a.settings()["Quorvane"])
        self.assertEqual(values["StartBool"], "1")
        self.assertEqual(values["WheelReset"], "1")

    def test_key_field_menu_replaces_the_edit_menu(self):
        a = self.app("menu")
        a.click_at(key_field_centre(3), button=3)
        harness.wait_until(lambda: any(r.get("class") == "#32768" and r.get("visible") == "1"
                                       for r in inspect(self.session)), 30, what="the field's menu")
        # "小 键 盘", into its submenu, down to "小键盘7", choose it.
        self.keys("Down", "Right", *["Down"] * 7, "Return")
        self.assertEqual(self.saved_keys(a)[3], "103")

    def test_picker_close_box_closes_it_and_the_next_one_is_new(self):
        a = self.app("picker")

        def pickers():
            return [r for r in inspect(self.session) if r.get("title") == PICKER_CAPTION and r.get("visible") == "1"]

        a.focus_main()
        self.keys("alt+a")
        first = harness.wait_until(pickers, 30, what="the picker")[0]["hwnd"]
        window = self.session.find_window(PICKER_CAPTION)
        self.session.focus(window)
        self.keys("alt+F4")
        harness.wait_until(lambda: not any(r.get("title") == PICKER_CAPTION for r in inspect(self.session)), 30,
                           what="the picker to close")
        self.assertTrue(a.main_window(5), "the main window stays")
        a.focus_main()
        self.keys("alt+a")
        second = harness.wait_until(pickers, 30, what="the picker again")[0]["hwnd"]
        self.assertNotEqual(first, second, "closing destroyed the picker")


if __name__ == "__main__":
    harness.main()
