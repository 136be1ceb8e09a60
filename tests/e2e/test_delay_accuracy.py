"""The delayed click under Wine, timed by the engine host's own log (the
moment of each injection, QueryPerformanceCounter in microseconds): it never
comes before the delay, and pressing again within the delay restarts the
countdown. How close it comes to the delay is a figure, not a pass or fail:
bench/wine/delay_accuracy.py measures it."""

import harness
from harness import WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP

KEY_A = 65
PRESSES = 8
# A second try when the machine was too busy to press twice within the delay.
RESTART_ATTEMPTS = 3


def injections(lines):
    """(t, what) of the host's key presses and left-button presses, in order."""
    out = []
    for l in lines:
        text = l["line"]
        if "key vk=%d" % KEY_A in text and "flags=0" in text:
            out.append((l["t"], "key"))
        elif "mouse flags=2" in text:
            out.append((l["t"], "click"))
    return out


class DelayedClickTiming(harness.WineTestCase):
    def setUp(self):
        self.probe = self.session.start_probe("DelayTiming", exe_name="probe_timing.exe", x=100, y=100)
        self.host = None

    def tearDown(self):
        super().tearDown()
        self.stop_host()
        self.probe.program.stop()

    def start(self, delay):
        self.probe.focus()
        self.probe.move_into(150, 150)
        self.host = self.session.start_host("--row", "1=%d:1" % KEY_A, "--delay", str(delay))

    def stop_host(self):
        if self.host is not None:
            self.host.stop()
            self.host = None

    def press(self, presses=1, keys=1):
        """Right clicks 150 ms apart from one xdotool; returns the host's
        injections once `keys` key presses and their clicks are logged."""
        self.probe.log.mark()
        self.host.log.mark()
        self.session.click(3, repeat=presses, delay_ms=150)

        def done(lines):
            seen = [w for _, w in injections(lines)]
            return seen.count("key") >= keys and seen.count("click") >= keys

        # The host writes each line before it injects, so this follows the probe.
        self.probe.log.wait_for(lambda ls: sum(l.get("msg") == WM_LBUTTONUP for l in ls) >= keys, 20.0,
                                what="the delayed click")
        return injections(self.host.log.wait_for(done, 20.0, what="the host's injections"))

    def test_the_click_never_comes_before_the_delay(self):
        for delay in (10, 200):
            with self.subTest(delay=delay):
                self.start(delay)
                gaps_us = []
                for _ in range(PRESSES):
                    seen = self.press()
                    self.assertEqual([w for _, w in seen], ["key", "click"])
                    gaps_us.append(seen[1][0] - seen[0][0])
                self.stop_host()
                self.assertGreaterEqual(min(gaps_us), delay * 1000,
                                        "a click came before its delay (gaps in us: %s)" % gaps_us)

    def test_a_second_press_within_the_delay_restarts_the_countdown(self):
        delay = 1000
        self.start(delay)
        tries = []
        for _ in range(RESTART_ATTEMPTS):
            seen = self.press(presses=2, keys=1)
            kinds = [w for _, w in seen]
            tries.append(kinds)
            if kinds[:2] != ["key", "key"]:
                # The first countdown ran out before the second press: a
                # busy machine, not the engine. Let that round finish.
                self.host.log.wait_for(lambda ls: [w for _, w in injections(ls)].count("click") >= 2, 20.0,
                                       what="the second press's click")
                continue
            # The first countdown, had it survived, would have clicked before
            # this one, 1 s after the first press: only one click, and no
            # sooner than the delay after the second press.
            self.assertEqual(kinds, ["key", "key", "click"])
            self.assertGreaterEqual(seen[2][0] - seen[1][0], delay * 1000, "counted from the first press")
            downs = [l for l in self.probe.fence() if l.get("msg") in (WM_LBUTTONDOWN, WM_LBUTTONDBLCLK)]
            self.assertEqual(len(downs), 1, "one click for two presses")
            return
        self.fail("the two presses never came within %d ms of each other: %s" % (delay, tries))


if __name__ == "__main__":
    harness.main()
