"""The tray brings the window to the front under Wine: a click, a double click
or the menu item "显示界面" on the real Quorvane.exe's icon (in Wine's own tray
window) makes its main window the foreground window, also when another
program's window covers it and has the foreground."""

import time

import harness
from app import CAPTION, AppTestCase, activate, foreground, inspect

TRAY_TITLE = "Wine System Tray"
ICON = (10, 10)  # the first icon of Wine's tray window
FIRST_MENU_ITEM = (40, 10)  # "显示界面", in the menu's own window


class TrayBringsTheWindowToTheFront(AppTestCase):
    """One program for every case: Wine's tray keeps the icon of a program
    that ended, so a second program's icon would not be the first one."""

    def covered(self):
        activate(self.session, self.cover)
        harness.wait_until(lambda: foreground(self.session) != self.main, 10, what="the cover in front")

    def wait_in_front(self, what):
        harness.wait_until(lambda: foreground(self.session) == self.main, 10,
                           what="the main window in front after %s" % what)

    def click_icon(self, button, repeat=1):
        self.session.mouse_move(self.tray, *ICON)
        time.sleep(0.2)
        self.session.click(button, repeat)

    def choose_show_from_the_menu(self):
        self.click_icon(3)

        def menu():
            # The menu opens at the cursor, so the window under it is the menu.
            location = dict(p.split(":") for p in self.session.xdotool("getmouselocation").split())
            return location["window"] if location["window"] != self.tray else None

        window = harness.wait_until(menu, 10, what="the tray menu")
        self.session.mouse_move(window, *FIRST_MENU_ITEM)
        time.sleep(0.2)
        self.session.click(1)

    def main_visible(self):
        return any(r.get("hwnd") == self.main and r.get("visible") == "1" for r in inspect(self.session))

    def hide(self):
        self.session.run_program(harness.program_path("activate_window"), CAPTION, name="activate").wait(30)
        self.session.focus(self.session.find_window(CAPTION))
        self.session.xdotool("key", "alt+F4")
        harness.wait_until(lambda: not self.main_visible(), 15, what="the window to hide")

    def test_icon_and_menu_bring_the_covered_or_hidden_window_to_the_front(self):
        a = self.app("front")
        a.start()
        self.main = a.main_window()["hwnd"]
        self.tray = self.session.find_window(TRAY_TITLE)
        # Over the main window, clear of the tray.
        self.cover = self.probe("Cover", x=360, y=260, width=600, height=520)
        cases = [
            ("covered, a click", self.covered, lambda: self.click_icon(1)),
            ("covered, a double click", self.covered, lambda: self.click_icon(1, 2)),
            ("covered, the menu item", self.covered, self.choose_show_from_the_menu),
            ("hidden, a click", lambda: (self.hide(), self.covered()), lambda: self.click_icon(1)),
        ]
        for label, before, show in cases:
            with self.subTest(label):
                before()
                show()
                self.wait_in_front(label)
                self.assertTrue(self.main_visible())


if __name__ == "__main__":
    harness.main()
