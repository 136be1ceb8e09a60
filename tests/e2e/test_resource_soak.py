"""Twenty seconds of mixed mouse input at 200 events a second through the
real program, with its window shown and then hidden: the handles, windows and
GDI/USER objects it holds must not grow (a leak per event would show as
hundreds). The long version is bench/wine/footprint.py."""

import harness
import resource_soak

SECONDS = 20
# Wine may open a handle or two lazily (a registry key, a timer queue).
TOLERANCE = 3


class ResourceSoak(harness.WineTestCase):
    def test_mixed_mouse_stream_leaks_nothing(self):
        soak = resource_soak.Soak(self.session)
        for label, before, after, fed, keys in soak.run(SECONDS):
            with self.subTest(window=label):
                self.assertGreater(fed["events"], SECONDS / 2 * 200 * 0.8, "the stream ran short")
                self.assertGreater(keys, 0, "the engine never fired in the target")
                self.assertIsNotNone(before["handles"], "no handle count")
                for key, grew in resource_soak.growth(before, after).items():
                    self.assertLessEqual(grew, TOLERANCE, "%s grew from %s to %s" % (key, before[key], after[key]))


if __name__ == "__main__":
    harness.main()
