"""The mapping engine's real hook under Wine: the test-only host qvhost binds
rows from its command line and hooks the mouse; xdotool presses buttons over
a probe window, and the probe's log shows what an application receives."""

import os

import harness
from harness import (WM_KEYDOWN, WM_KEYUP, WM_LBUTTONDOWN, WM_MOUSEWHEEL, WM_XBUTTONDOWN,
                     WM_XBUTTONUP)

WHEEL_UP, WHEEL_DOWN = 7864320, -7864320  # one notch, as mouseData
XBUTTON1, XBUTTON2 = 65536, 131072

# A double click arrives as WM_?BUTTONDBLCLK when two presses come close
# together; for what the engine sends, it is a press all the same.
_BUTTON_NAMES = {
    513: "L down", 514: "L up", 515: "L down",
    516: "R down", 517: "R up", 518: "R down",
    519: "M down", 520: "M up", 521: "M down",
}


def observed(lines):
    """The probe's key and button messages as short tokens; key auto-repeats dropped."""
    tokens = []
    for line in lines:
        msg = line.get("msg")
        if msg in (WM_KEYDOWN, WM_KEYUP):
            if msg == WM_KEYDOWN and line.get("prev") == 1:
                continue
            tokens.append("key %s %d scan %d" % ("down" if msg == WM_KEYDOWN else "up", line["w"], line["scan"]))
        elif msg in _BUTTON_NAMES:
            tokens.append(_BUTTON_NAMES[msg])
        elif msg == WM_MOUSEWHEEL:
            tokens.append("wheel %d" % line["data"])
        elif msg in (WM_XBUTTONDOWN, WM_XBUTTONUP, 525):
            tokens.append("X %s %d" % ("up" if msg == WM_XBUTTONUP else "down", line["data"]))
    return tokens


def stroke(vk):
    """A key pressed and released by the engine: always scan code 255."""
    return ["key down %d scan 255" % vk, "key up %d scan 255" % vk]


CLICK = ["L down", "L up"]
CTRL_SCAN = 29  # left Ctrl's scan code as Wine reports it

# name: (qvhost arguments, what the test does, what the probe must receive)
# Steps: ("click", xdotool button), ("clicks", (button, count)) = presses
#        50 ms apart from one xdotool, ("keydown"/"keyup", keysym),
#        ("host", text) = wait until the host logs a line containing text.
CASES = {
    "bound_right_button_sends_its_key_and_is_swallowed": (
        ["--row", "1=65:0"], [("click", 3)], stroke(65)),
    "double_left_action_clicks_twice_after_the_key": (
        ["--row", "1=66:3"], [("click", 3)], stroke(66) + CLICK + CLICK),
    "unbound_buttons_pass_untouched": (
        ["--row", "1=65:1"], [("click", 2), ("click", 1)], ["M down", "M up"] + CLICK),
    "left_ctrl_held_passes_every_button": (
        ["--row", "1=65:1", "--row", "0=66:1"],
        [("keydown", "Control_L"), ("click", 3), ("click", 1), ("keyup", "Control_L")],
        ["key down 17 scan %d" % CTRL_SCAN, "R down", "R up"] + CLICK + ["key up 17 scan %d" % CTRL_SCAN]),
    "bound_wheel_direction_fires_and_the_other_passes": (
        ["--row", "3=68:0"], [("click", 4), ("click", 5)], stroke(68) + ["wheel %d" % WHEEL_DOWN]),
    "wheel_latch_swallows_notches_after_the_first": (
        # Well inside the latch's two ticks (800 ms) however busy the machine is.
        ["--row", "3=68:0", "--wheel-reset"], [("clicks", (4, 3))], stroke(68)),
    # A mapped side press takes its release with it: the window never sees
    # a release (Back/Forward) without its press.
    "side_buttons_in_learned_slots_fire_their_rows": (
        ["--slot", "0=523:%d" % XBUTTON1, "--slot", "1=523:%d" % XBUTTON2, "--row", "5=69:0", "--row", "6=70:0"],
        [("click", 8), ("click", 9)],
        stroke(69) + stroke(70)),
    "learned_side_button_passes_once_then_fires_its_row": (
        ["--learn", "2", "--row", "7=71:0"],
        [("click", 8), ("host", "learned slot=2 msg=523 button=%d" % XBUTTON1), ("click", 8)],
        ["X down %d" % XBUTTON1, "X up %d" % XBUTTON1] + stroke(71)),
    # Holding the side button through the prompt and letting go while
    # learning runs: the release is not learned, the next press is.
    "learning_ignores_a_release_and_takes_the_next_press": (
        ["--learn", "1", "--learn-when", "GO", "--row", "6=72:0"],
        [("down", 8), ("go", None), ("host", "learning slot=1"), ("up", 8), ("click", 8),
         ("host", "learned slot=1 msg=523 button=%d" % XBUTTON1), ("click", 8)],
        ["X down %d" % XBUTTON1, "X up %d" % XBUTTON1, "X down %d" % XBUTTON1, "X up %d" % XBUTTON1] + stroke(72)),
}


class EngineUnderWine(harness.WineTestCase):
    probe = None

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.probe = cls.session.start_probe("QvProbe", exe_name="probe_engine.exe")

    def run_case(self, host_args, steps, expected):
        s = self.session
        go = s.path("learn.go")
        busy = s.path("busy.go")
        for stale in (go, busy):
            if os.path.exists(stale):
                os.remove(stale)
        host_args = [harness.to_windows_path(go) if a == "GO" else
                     harness.to_windows_path(busy) if a == "BUSY" else a for a in host_args]
        # In place before the host starts: a host that learns listens from
        # its start for a few seconds only.
        self.probe.focus()
        self.probe.move_into(120, 120)
        host = s.start_host(*host_args)
        try:
            self.probe.log.mark()
            for kind, arg in steps:
                if kind == "click":
                    s.click(arg)
                elif kind == "up":
                    s.mouse_up(arg)
                elif kind == "down":
                    s.mouse_down(arg)
                elif kind == "go":
                    # The press above must have reached the hook before learning begins.
                    self.probe.log.wait_for(lambda ls: len(observed(ls)) >= 1, 10.0, what="the press")
                    open(go, "w").close()
                elif kind == "busy":
                    open(busy, "w").close()
                    host.log.wait_for(lambda ls: any(l["line"].endswith("busy") for l in ls), 30.0,
                                      what="the host's main thread busy")
                elif kind == "clicks":
                    s.click(arg[0], repeat=arg[1])
                elif kind == "keydown":
                    s.key_down(arg)
                elif kind == "keyup":
                    s.key_up(arg)
                elif kind == "host":
                    host.log.wait_for(lambda ls: any(arg in l["line"] for l in ls), 30.0, what=arg)
            try:
                self.probe.log.wait_for(lambda ls: len(observed(ls)) >= len(expected), 20.0)
            except AssertionError:
                pass  # the comparison below says what is missing
            lines = self.probe.fence()
            host.log.poll()
            self.assertEqual(observed(lines), expected,
                             "host log:\n" + "\n".join(l["line"] for l in host.log.lines))
            return lines, host.log.lines
        finally:
            host.stop()

    def test_mouse_is_served_while_the_main_thread_is_busy(self):
        # The hook has a thread of its own: a click mapped to a key and one
        # that passes both arrive while the host's main thread sleeps.
        _, sent = self.run_case(["--row", "1=65:0", "--busy-when", "BUSY", "--busy-ms", "15000"],
                                [("busy", None), ("click", 3), ("click", 2)],
                                stroke(65) + ["M down", "M up"])
        self.assertFalse(any(l["line"].endswith("idle") for l in sent),
                         "the clicks waited until the main thread was free again")

    def test_delayed_click_comes_at_least_the_delay_after_the_key(self):
        seen, sent = self.run_case(["--row", "1=67:1", "--delay", "200"], [("click", 3)], stroke(67) + CLICK)
        # The host's own record: the window timer runs on a millisecond clock,
        # so allow that one millisecond of rounding and nothing more.
        key_sent = next(l["t"] for l in sent if l.get("event") == "key" and l.get("flags") == 0)
        click_sent = next(l["t"] for l in sent if l.get("event") == "mouse" and l.get("flags") == 2)
        self.assertGreaterEqual((click_sent - key_sent) / 1000.0, 199.0)
        # What the window sees, by the time each input entered the system
        # (the probe's own handling time would add its scheduling delays).
        key_seen = next(l for l in seen if l.get("msg") == WM_KEYDOWN)
        click_seen = next(l for l in seen if l.get("msg") == WM_LBUTTONDOWN)
        gap_ms = (click_seen["mt"] - key_seen["mt"]) & 0xFFFFFFFF
        self.assertGreaterEqual(gap_ms, 199)
        self.assertLess(gap_ms, 1500.0, "the delayed click is far too late")


def _make_case(host_args, steps, expected):
    def test(self):
        self.run_case(host_args, steps, expected)

    return test


for _name, (_args, _steps, _expected) in CASES.items():
    setattr(EngineUnderWine, "test_" + _name, _make_case(_args, _steps, _expected))

if __name__ == "__main__":
    harness.main()
