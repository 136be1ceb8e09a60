"""Four thousand steps of mixed mouse input (about 5,000 events) through the
real program, paced at up to 200 steps a second, with its window shown and
then hidden: the handles, windows and GDI/USER objects it holds must not grow
(a leak per event would show as hundreds). A fixed number of steps rather
than a time: a busy machine slows the stream down but feeds the same input.
The long version is bench/wine/footprint.py."""

import harness
import resource_soak

STEPS = 4000
# Wine may open a handle or two lazily (a registry key, a timer queue).
TOLERANCE = 3


class ResourceSoak(harness.WineTestCase):
    def test_mixed_mouse_stream_leaks_nothing(self):
        soak = resource_soak.Soak(self.session)
        for label, before, after, fed, keys in soak.run(steps=STEPS):
            with self.subTest(window=label):
                self.assertEqual(fed["steps"], STEPS // 2, "the stream ran short")
                self.assertGreaterEqual(fed["events"], fed["steps"])
                self.assertGreater(keys, 0, "the engine never fired in the target")
                self.assertIsNotNone(before["handles"], "no handle count")
                for key, grew in resource_soak.growth(before, after).items():
                    self.assertLessEqual(grew, TOLERANCE, "%s grew from %s to %s" % (key, before[key], after[key]))


if __name__ == "__main__":
    harness.main()
