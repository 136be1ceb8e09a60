"""The delay typed into the real Quorvane.exe under Wine: the number the
player types into the field, not a step of the buttons, times the click the
mapping adds, and exit saves it."""

import harness
from app import AppTestCase, key_and_buttons, mapping_ini, twips_centre
from harness import WM_KEYDOWN, WM_LBUTTONDOWN

# The spin control's text field: the control sits in its frame at
# (1440, 195) twips, the frame at (120, 4440), and the field fills its left part.
DELAY_FIELD = twips_centre(120 + 1440, 4440 + 195, 560, 270)


class TypedDelay(AppTestCase):
    def field_text(self, a):
        x, y = DELAY_FIELD

        def at_point(r):
            return (r.get("visible") == "1" and r.get("class", "").lower() == "edit"
                    and int(r["x"]) <= x < int(r["x"]) + int(r["w"]) and int(r["y"]) <= y < int(r["y"]) + int(r["h"]))

        found = [r for r in a.controls() if at_point(r)]
        return found[0].get("text") if found else None

    def test_a_typed_delay_times_the_click_and_is_saved(self):
        a = self.app("typed", mapping_ini("probe_typed.exe", wait_ms=10))
        a.start()
        self.assertEqual(self.field_text(a), "10")
        # A double click selects the number, as a player would, and the keys replace it.
        window = a.focus_main()
        self.session.mouse_move(window, *DELAY_FIELD)
        self.session.click(1, repeat=2)
        a.wait_focus_on(DELAY_FIELD)
        self.session.xdotool("type", "--delay", 50, "200")
        harness.wait_until(lambda: self.field_text(a) == "200", 20, what="the field to show 200")
        # Leaving the field keeps a number in range as it is.
        self.session.xdotool("key", "Tab")

        probe = self.probe("TypedProbe", exe_name="probe_typed.exe")
        self.right_click_in(probe)
        probe.log.wait_for(lambda ls: len(key_and_buttons(ls)) >= 4, 20)
        lines = probe.fence()
        # When the inputs entered the system (whole milliseconds): a busy
        # machine can only make the click later, and the stepped delay would be 10.
        key_mt = next(l["mt"] for l in lines if l.get("msg") == WM_KEYDOWN)
        click_mt = next(l["mt"] for l in lines if l.get("msg") == WM_LBUTTONDOWN)
        self.assertGreaterEqual(click_mt - key_mt, 199, "the click waits the typed delay")

        self.assertEqual(self.field_text(a), "200")
        # Once another window was active, X focus alone does not bring the
        # main window back to the front: this does.
        self.session.run_program(harness.program_path("activate_window"), a.caption, name="activate").wait(30)
        a.focus_main()
        self.session.xdotool("key", "alt+x")
        self.assertEqual(a.program.wait(120), 0)
        self.assertEqual(dict(a.settings()["Quorvane"])["svWaitTime"], "200")


if __name__ == "__main__":
    harness.main()
