"""Pictures for the user guide, taken from the real program in each of its
languages: the main window with the guide's example binding (right button:
key A, then a left click 200 ms later, in game.exe) and the picker listing
a game's window.

Each picture is cropped to its window and taken once the window has stopped
changing. They are kept in <e2e work>/guide-pictures/<language>; when
QUORVANE_GUIDE_PICTURES names a folder they are also copied into its
<language> folder as main-window.png and picker.png
(scripts/refresh-guide-pictures.sh does this for docs/guide/images)."""

import os
import shutil
import subprocess

import harness
from app import AppTestCase, ini_text, inspect
from ui_texts import LANGUAGES, table

EXAMPLE = ini_text([("Windows", "game.exe|"), ("TxtHotKey1", "65"), ("cb1", "1"), ("IsWaitTime", "1"),
                    ("svWaitTime", "200")])


class GuidePictures(AppTestCase):
    def convert(self, *args):
        subprocess.run(["convert", *map(str, args)], check=True, timeout=60, stdout=subprocess.DEVNULL)

    def window_picture(self, window, name):
        """The window's pixels as a PNG (no metadata, so an unchanged window
        gives an unchanged file)."""
        geometry = dict(line.split("=", 1) for line in
                        self.session.xdotool("getwindowgeometry", "--shell", window).splitlines() if "=" in line)
        shot = self.session.screenshot(name + ".screen.png")
        out = self.session.path(name)
        self.convert(shot, "-crop", "%sx%s+%s+%s" % (geometry["WIDTH"], geometry["HEIGHT"], geometry["X"],
                                                      geometry["Y"]), "+repage", "-strip", out)
        with open(out, "rb") as f:
            return f.read()

    def settled_picture(self, window, name, language):
        """Takes pictures until two in a row are the same: the window is drawn."""
        last = [None]

        def same_twice():
            picture = self.window_picture(window, name)
            settled, last[0] = picture == last[0], picture
            return settled

        harness.wait_until(same_twice, 30, interval=0.3, what="%s to stop changing" % name)
        colours = subprocess.run(["identify", "-format", "%k", self.session.path(name)], check=True,
                                 stdout=subprocess.PIPE, timeout=60).stdout.decode()
        self.assertGreater(int(colours), 16, "%s shows hardly anything" % name)
        return self.keep(name, language)

    def keep(self, name, language):
        kept = os.path.join(harness.work_root(), "guide-pictures", language)
        os.makedirs(kept, exist_ok=True)
        shutil.copy2(self.session.path(name), os.path.join(kept, name))
        wanted = os.environ.get("QUORVANE_GUIDE_PICTURES")
        if wanted:
            os.makedirs(os.path.join(wanted, language), exist_ok=True)
            shutil.copy2(self.session.path(name), os.path.join(wanted, language, name))
        return os.path.join(kept, name)

    def park_mouse(self):
        # Away from every window: no tool tip, no hovered button in the pictures.
        self.session.xdotool("mousemove", 1279, 1023)

    def test_main_window_and_picker(self):
        # A game's window for the picker to list; top left, clear of both pictures.
        self.probe("Game", exe_name="game.exe", x=0, y=40, width=320, height=200)
        for language in LANGUAGES:
            with self.subTest(language):
                self.take(language)

    def take(self, language):
        texts = table(language)
        a = self.app("guide-" + language, EXAMPLE, system_language=language, caption=texts["WindowCaption"])
        a.start()
        main = a.wait_shown()
        self.park_mouse()
        print("picture: %s" % self.settled_picture(main, "main-window.png", language))

        a.focus_main()
        self.session.xdotool("key", "alt+a")
        harness.wait_until(lambda: any(r.get("title") == texts["PickerCaption"] and r.get("visible") == "1"
                                       for r in inspect(self.session)), 15, what="the picker")
        picker = self.session.find_window(texts["PickerCaption"])
        self.park_mouse()
        print("picture: %s" % self.settled_picture(picker, "picker.png", language))
        a.stop()
        harness.wait_until(lambda: not any(r.get("title") == texts["WindowCaption"] for r in inspect(self.session)),
                           60, what="the program to end")


if __name__ == "__main__":
    harness.main()
