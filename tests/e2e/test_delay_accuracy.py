"""The delayed click under Wine, timed by the engine host's own log (the
moment of each injection, QueryPerformanceCounter in microseconds): it never
comes early, it comes close to the delay, and pressing again within the delay
restarts the countdown. The full figures come from bench/wine/delay_accuracy.py;
this is the short check that keeps the timer path honest."""

import statistics
import time

import harness
from harness import WM_LBUTTONUP

KEY_A = 65
PRESSES = 8
# Loose on purpose: a busy two-core machine adds scheduling noise. A timer
# that counts in the wrong unit or waits for the next system tick misses it.
MEDIAN_LIMIT_MS = 2.5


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
        if self.host is not None:
            self.host.stop()
        self.probe.program.stop()

    def start(self, delay):
        self.host = self.session.start_host("--row", "1=%d:1" % KEY_A, "--delay", str(delay))
        self.probe.focus()
        self.probe.move_into(150, 150)
        time.sleep(0.3)

    def press_and_wait(self, clicks=1, timeout=5.0):
        self.probe.log.mark()
        self.host.log.mark()
        self.session.click(3)
        self.probe.log.wait_for(lambda ls: sum(l.get("msg") == WM_LBUTTONUP for l in ls) >= clicks, timeout,
                                what="the delayed click")
        return injections(self.host.log.settle(0.05))

    def test_the_click_follows_the_key_by_the_delay(self):
        for delay in (10, 200):
            with self.subTest(delay=delay):
                self.start(delay)
                errors_ms = []
                for _ in range(PRESSES):
                    seen = self.press_and_wait()
                    self.assertEqual([w for _, w in seen], ["key", "click"])
                    errors_ms.append((seen[1][0] - seen[0][0]) / 1000.0 - delay)
                    time.sleep(0.05)
                self.host.stop()
                self.host = None
                self.assertGreaterEqual(min(errors_ms), 0.0, "a click came before its delay: %s" % errors_ms)
                self.assertLess(statistics.median(errors_ms), MEDIAN_LIMIT_MS, "errors (ms): %s" % errors_ms)

    def test_a_second_press_within_the_delay_restarts_the_countdown(self):
        delay = 400
        self.start(delay)
        self.probe.log.mark()
        self.host.log.mark()
        self.session.click(3)
        time.sleep(0.15)
        self.session.click(3)
        self.probe.log.wait_for(lambda ls: any(l.get("msg") == WM_LBUTTONUP for l in ls), 5.0,
                                what="the delayed click")
        # Long enough for a second click to show if the first countdown survived.
        seen = injections(self.host.log.settle(0.6))
        self.assertEqual([w for _, w in seen], ["key", "key", "click"])
        from_second_ms = (seen[2][0] - seen[1][0]) / 1000.0
        self.assertGreaterEqual(from_second_ms, delay)
        self.assertLess(from_second_ms, delay + 50, "counted from the first press, or far too late")


if __name__ == "__main__":
    harness.main()
