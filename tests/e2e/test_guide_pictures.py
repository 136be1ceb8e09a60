"""Pictures for the user guide, taken from the real program in each of its
languages: the main window with the guide's example binding (right button:
key A, then a left click 200 ms later, in game.exe) and the picker listing
a game's window.

Each picture shows the whole window as Windows draws it, title bar and
frame too, and is taken once the window has stopped changing. They are
taken in a Wine prefix of their own (the other tests keep the shared one):
no window manager runs on the test display, so there Wine draws the frames
itself, and it does not show its own tray window, which no Windows user
ever sees and which the picker would otherwise list.

They are kept in <e2e work>/guide-pictures/<language>; when
QUORVANE_GUIDE_PICTURES names a folder they are also copied into its
<language> folder as main-window.png and picker.png
(scripts/refresh-guide-pictures.sh does this for docs/guide/images)."""

import os
import shutil
import subprocess

import harness
from app import SYSTEM_LANGUAGES, WINE_FONTS, AppTestCase, ini_text, inspect, link_cjk_fonts
from ui_texts import LANGUAGES, table

# Decorated=N: Wine draws each window's frame and title bar itself instead
# of leaving them to a window manager. ShowSystray=N: Wine keeps the tray
# icons without showing the window it puts them in when no desktop tray
# takes them. Marlett, a font of every Windows, draws the title bar's
# buttons; Wine ships one (Debian's fonts-wine) but does not load it itself.
MARLETT = os.path.join(WINE_FONTS, "marlett.ttf")
FRAMED = harness.PrefixSettings("framed", [
    (r"HKCU\Software\Wine\X11 Driver", "Decorated", "REG_SZ", "N"),
    (r"HKCU\Software\Wine\X11 Driver", "ShowSystray", "REG_SZ", "N"),
    (r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts", "Marlett (TrueType)", "REG_SZ",
     harness.to_windows_path(MARLETT)),
])

EXAMPLE = ini_text([("Windows", "game.exe|"), ("TxtHotKey1", "65"), ("cb1", "1"), ("IsWaitTime", "1"),
                    ("svWaitTime", "200")])


class GuidePictures(AppTestCase):
    prefix_settings = FRAMED

    @classmethod
    def setUpClass(cls):
        if not os.path.isfile(MARLETT):
            raise AssertionError("%s is missing: install Debian's fonts-wine (scripts/install-deps.sh)" % MARLETT)
        super().setUpClass()

    def convert(self, *args):
        subprocess.run(["convert", *map(str, args)], check=True, timeout=60, stdout=subprocess.DEVNULL)

    def geometry(self, window):
        return dict(line.split("=", 1) for line in
                    self.session.xdotool("getwindowgeometry", "--shell", window).splitlines() if "=" in line)

    def assert_whole_window(self, window, title):
        """The picture is cropped to the X window: it shows the title bar only
        where the X window is the whole window as Windows places it."""
        placed = next(r for r in inspect(self.session, title) if r["kind"] == "top")
        x = self.geometry(window)
        self.assertEqual([int(x[k]) for k in ("X", "Y", "WIDTH", "HEIGHT")],
                         [int(placed[k]) for k in ("x", "y", "w", "h")], "the picture would not be the whole window")

    def window_picture(self, window, name):
        """The window's pixels as a PNG (no metadata, so an unchanged window
        gives an unchanged file)."""
        geometry = self.geometry(window)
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
        # Chinese in Tahoma shows through its link to the Chinese font, as on
        # a Chinese Windows; Wine would write its own links again if a
        # program of another code page started between these and the
        # program, so until the window is there only X is asked.
        link_cjk_fonts(self.session, SYSTEM_LANGUAGES[language])
        a.start(wait=False)
        self.session.find_window(texts["WindowCaption"], timeout=60)
        try:
            self.take_pictures(a, language, texts)
        finally:
            # Ended even when a picture failed, so the next language can start.
            a.stop()
            harness.wait_until(lambda: not any(r.get("title") == texts["WindowCaption"]
                                               for r in inspect(self.session)), 60, what="the program to end")

    def take_pictures(self, a, language, texts):
        main = a.wait_shown()
        a.focus_main()
        self.assert_whole_window(main, texts["WindowCaption"])
        self.park_mouse()
        print("picture: %s" % self.settled_picture(main, "main-window.png", language))

        a.focus_main()
        self.session.xdotool("key", "alt+a")
        harness.wait_until(lambda: any(r.get("title") == texts["PickerCaption"] and r.get("visible") == "1"
                                       for r in inspect(self.session)), 15, what="the picker")
        picker = self.session.find_window(texts["PickerCaption"])
        # The picker lists what a player would see: the game's window alone.
        lists = [r for r in inspect(self.session, texts["PickerCaption"]) if r.get("class") == "ListBox"]
        self.assertEqual([r.get("items") for r in lists], ["1"], "the picker lists other windows than the game's")
        self.assert_whole_window(picker, texts["PickerCaption"])
        self.park_mouse()
        print("picture: %s" % self.settled_picture(picker, "picker.png", language))

if __name__ == "__main__":
    harness.main()
