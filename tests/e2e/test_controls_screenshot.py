"""The custom controls as the real program draws them: controls_demo.exe
places the delay spin control configured like the main window's, the update
link and the tray control in a window under Wine. A screenshot (kept in the
e2e work folder as controls_screenshot.png) must show the spin control's
arrows and button faces exactly where the layout puts them, and the mouse
and keys must step the number through the real window messages."""

import os
import re
import shutil
import subprocess

import harness

# The demo window's own background, clear of every control.
BACKGROUND = (150, 150)


def half_even(v):
    return int(round(v))  # Python rounds halves to the even neighbour


def expected_rects(w, h, b=2, bw=18):
    up = tuple(half_even(v) for v in (w - bw, b, w - b, h / 2))
    down = tuple(half_even(v) for v in (w - bw, h / 2, w - b, h - b))
    drag = tuple(half_even(v) for v in (w - bw, h / 2 - 1, w - b, h / 2 + 1))
    return up, down, drag


def up_arrow(rect):
    l, t, r, b = rect
    cx, cy = l + (r - l) // 2, t + (b - t) // 2
    return {(cx, cy - 1)} | {(cx + d, cy) for d in (-1, 0, 1)} | {(cx + d, cy + 1) for d in range(-2, 3)}


def down_arrow(rect):
    l, t, r, b = rect
    dx, dy = l + (r - l) // 2, t + (b - t) // 2
    return {(dx, dy + 1)} | {(dx + d, dy) for d in (-1, 0, 1)} | {(dx + d, dy - 1) for d in range(-2, 3)}


def rect_field(value):
    return tuple(int(v) for v in value.split(","))


def read_pixels(png, x, y, w, h):
    """{(x, y): '#RRGGBB'} of a region, through ImageMagick's text output."""
    out = subprocess.run(["convert", png, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", "-depth", "8", "txt:-"],
                         check=True, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60).stdout.decode()
    pixels = {}
    for line in out.splitlines():
        m = re.match(r"\s*(\d+),(\d+):.*?#([0-9A-Fa-f]{6})", line)
        if m:
            pixels[(int(m.group(1)), int(m.group(2)))] = "#" + m.group(3).upper()
    return pixels


class SpinControlUnderWine(harness.WineTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        path = cls.session.path("controls.log")
        cls.demo = cls.session.run_program(harness.program_path("controls_demo"), "--log",
                                           harness.to_windows_path(path), name="controls_demo")
        cls.log = harness.LogReader(path)
        try:
            lines = cls.log.wait_for(lambda ls: any(l.get("event", "").startswith("ready") for l in ls), 60.0,
                                     what="controls_demo to open its window")
        except AssertionError:
            raise AssertionError("controls_demo did not start: %s" % cls.demo.output())
        cls.ready = next(l for l in lines if l.get("event", "").startswith("ready"))
        cls.window = cls.session.find_window("QuorvaneControlsDemo")
        cls.up = rect_field(cls.ready["up"])
        cls.down = rect_field(cls.ready["down"])

    def setUp(self):
        self.log.mark()

    def shot(self, name, settled=True):
        # Held, the control keeps stepping the number: that screen never settles.
        png = self.session.settled_screenshot(name) if settled else self.session.screenshot(name)
        kept = os.path.join(harness.work_root(), name)
        shutil.copyfile(png, kept)
        print("screenshot: %s" % kept)
        r = self.ready
        return read_pixels(png, r["sx"], r["sy"], r["w"], r["h"])

    def at(self, rect_point):
        """Client coordinates of a point of the spin control's surface."""
        x, y = rect_point
        return self.ready["x"] + x, self.ready["y"] + y

    def centre(self, rect):
        l, t, r, b = rect
        return self.at((l + (r - l) // 2, t + (b - t) // 2))

    def wait_lines(self, predicate, what, timeout=20.0):
        return self.log.wait_for(predicate, timeout, what=what)

    def fence(self):
        """Everything earlier input made the demo log: a middle click on the
        window's background, logged as "fence", comes after all of it."""
        self.session.mouse_move(self.window, *BACKGROUND)
        self.session.click(2)
        lines = self.wait_lines(lambda ls: any(l.get("event") == "fence" for l in ls), "the fence")
        return lines[:next(i for i, l in enumerate(lines) if l.get("event") == "fence")]

    def test_layout_matches_the_unit_rules(self):
        r = self.ready
        self.assertEqual(r["w"], 56)
        self.assertGreaterEqual(r["h"], 12, "a line of 宋体 9 pt plus the bump border")
        up, down, drag = expected_rects(r["w"], r["h"])
        self.assertEqual((self.up, self.down, rect_field(r["drag"])), (up, down, drag))
        if r["h"] == 18:  # 宋体 9 pt is 12 px high, as on a Chinese Windows
            self.assertEqual(self.up, (38, 2, 54, 9))
            self.assertEqual(self.down, (38, 9, 54, 16))
        self.assertEqual(str(r["text"]), "10")
        self.assertEqual(str(r["field"]), "10", "the EDIT shows what the model holds")

    def test_arrows_and_faces_on_screen(self):
        r = self.ready
        pixels = self.shot("controls_screenshot.png")
        for rect, arrow, name in ((self.up, up_arrow(self.up), "up"), (self.down, down_arrow(self.down), "down")):
            l, t, rr, b = rect
            for y in range(t + 1, b - 1):
                for x in range(l + 1, rr - 1):
                    want = r["arrow"] if (x, y) in arrow else r["face"]
                    self.assertEqual(pixels.get((x, y)), want, "%s button pixel (%d, %d)" % (name, x, y))
            self.assertEqual(pixels.get((l, t)), r["highlight"], "%s button's raised corner" % name)
            self.assertEqual(pixels.get((rr - 1, b - 1)), r["shadow"], "%s button's shaded corner" % name)

        # The read-only field shows its number centred between the border and the buttons.
        left, right = 2, self.up[0] - 2
        ink = [x for (x, y), c in pixels.items()
               if left <= x < right and 3 <= y < r["h"] - 3 and max(int(c[i:i + 2], 16) for i in (1, 3, 5)) < 0x80]
        self.assertTrue(ink, "no digits drawn in the field")
        self.assertLessEqual(abs(sum(ink) / len(ink) - (left + right) / 2), 3, "digits not centred: %s" % sorted(set(ink)))

    def click_up(self):
        """A click on the up button. xdotool's press and release come together,
        so the release usually runs inside the press's message pumping, before
        the repeat timer starts: one Change, not two."""
        self.session.mouse_move(self.window, *self.centre(self.up))
        self.session.click(1)
        self.wait_lines(lambda ls: any(l.get("event") == "change" for l in ls), "the click's Change")
        return self.fence()

    def test_click_steps_and_the_field_follows(self):
        before = self.log_value()
        lines = self.click_up()
        scrolls = [l for l in lines if l.get("event") == "scroll"]
        self.assertEqual([l["type"] for l in scrolls], [0])
        change = next(l for l in lines if l.get("event") == "change")
        self.assertEqual(change["value"], before + 10)
        self.assertEqual(str(change["field"]), str(before + 10), "the EDIT was rewritten")

    def log_value(self):
        """The number the control last reported."""
        self.log.poll()
        value = self.ready["value"]
        with open(self.log.path, "rb") as f:
            for raw in f.read().decode("utf-8", "replace").splitlines():
                line = harness.parse_line(raw)
                if line.get("event") in ("change", "scroll"):
                    value = line["value"]
        return value

    def test_held_up_button_repeats_and_sinks(self):
        self.session.mouse_move(self.window, *self.centre(self.up))
        self.session.mouse_down(1)
        try:
            self.wait_lines(lambda ls: sum(1 for l in ls if l.get("event") == "scroll") >= 4,
                            "auto-repeat after the first half second", timeout=20)
            l, t, _, _ = self.up
            pixels = self.shot("controls_pressed.png", settled=False)
            self.assertEqual(pixels.get((l, t)), self.ready["shadow"], "the held button looks sunken")
        finally:
            self.session.mouse_up(1)
        lines = self.fence()
        scrolls = [x for x in lines if x.get("event") == "scroll"]
        self.assertTrue(all(x["type"] == 0 for x in scrolls))
        values = [x["value"] for x in scrolls]
        self.assertEqual(values, list(range(values[0], values[0] + 10 * len(values), 10)))
        self.assertEqual(sum(1 for x in lines if x.get("event") == "change"), 2, "one at the press, one at the release")
        pixels = self.shot("controls_released.png")
        self.assertEqual(pixels.get((self.up[0], self.up[1])), self.ready["highlight"], "raised again")

    def test_up_key_in_the_field_steps(self):
        self.click_up()  # the press also gives the field the focus
        self.log.mark()
        before = self.log_value()
        self.session.xdotool("key", "Up")
        lines = self.wait_lines(lambda ls: any(l.get("event") == "scroll" for l in ls), "a key step")
        self.assertEqual([(l["type"], l["value"]) for l in lines if l.get("event") == "scroll"], [(3, before + 10)])


if __name__ == "__main__":
    harness.main()
