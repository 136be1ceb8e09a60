"""Real scan codes under Wine: with "RealScanCodes=1" in the settings file the
real Quorvane.exe sends a bound key with the layout's scan code, and an arrow
key with the extended bit; a file without it sends every key with 255 as
always, and a first start (no file at all) begins with it on."""

import harness
from app import CAPTION, AppTestCase, ini_text
from harness import WM_KEYDOWN, WM_KEYUP

TARGET = "probe_scan.exe"
VK_A, VK_LEFT = 65, 37
# What the program has always sent: scan code 255, no extended bit.
ALWAYS = [("down", VK_A, 255, 0), ("up", VK_A, 255, 0), ("down", VK_LEFT, 255, 0), ("up", VK_LEFT, 255, 0)]


def keys(lines):
    """(down/up, key code, scan code, extended bit) of each key message."""
    return [("down" if l["msg"] == WM_KEYDOWN else "up", l["w"], l["scan"], l["ext"])
            for l in lines if l.get("msg") in (WM_KEYDOWN, WM_KEYUP)]


class RealScanCodesUnderWine(AppTestCase):
    def strokes_with(self, setting):
        """Right button bound to A, middle button to Left; both pressed over
        the target. What the target received."""
        pairs = [("Windows", TARGET + "|"), ("TxtHotKey1", str(VK_A)), ("TxtHotKey2", str(VK_LEFT)),
                 ("StartBool", "1")]
        if setting is not None:
            pairs.append(("RealScanCodes", setting))
        a = self.app("scan%s" % setting, ini_text(pairs))
        a.start()
        probe = self.probe("ScanProbe%s" % setting, exe_name=TARGET)
        self.right_click_in(probe)
        probe.log.wait_for(lambda ls: len(keys(ls)) >= 2, 10, what="the right button's key")
        self.session.click(2)
        probe.log.wait_for(lambda ls: len(keys(ls)) >= 4, 10, what="the middle button's key")
        return keys(probe.log.settle(0.4))

    def test_switched_on_the_keys_carry_their_own_scan_codes(self):
        self.assertEqual(self.strokes_with("1"), [("down", VK_A, 0x1E, 0), ("up", VK_A, 0x1E, 0),
                                                  ("down", VK_LEFT, 0x4B, 1), ("up", VK_LEFT, 0x4B, 1)])

    def test_left_off_every_key_goes_out_with_255(self):
        self.assertEqual(self.strokes_with("0"), ALWAYS)

    def test_a_file_without_the_key_keeps_255(self):
        self.assertEqual(self.strokes_with(None), ALWAYS)

    def test_a_first_start_without_a_file_sends_real_scan_codes(self):
        a = self.app("first_start")
        self.assertIsNone(a.ini(), "no settings file at all")
        a.start()
        # Once another window was active, X focus alone does not bring the
        # main window back to the front.
        self.session.run_program(harness.program_path("activate_window"), CAPTION, name="activate").wait(30)
        a.focus_main()
        self.session.xdotool("key", "alt+x")
        self.assertEqual(a.program.wait(60), 0)
        self.assertEqual(dict(a.settings()["Quorvane"])["RealScanCodes"], "1")


if __name__ == "__main__":
    harness.main()
