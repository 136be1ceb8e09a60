"""No release reaches the game without its press, with the real Quorvane.exe
under Wine: storms of right clicks in the game, bound to key A and a left
click 10 ms later, while the mapping is started and stopped every few tens
of milliseconds, and while its hook is put in afresh as often. Each storm
must be mapped part of the time (and in the first, pass part of the time),
and the game must see every press it gets released, and no release alone.
bench/wine/release_storm.py runs the long storms and counts."""

import harness
import program_log
import release_storm
from app import AppTestCase, ini_text
from player import everything_since_mark, front_by_click

GAME_EXE = "probe_storm.exe"
CLICKS = 200
# Storms as (label, what is posted meanwhile, whether some clicks pass unmapped)
STORMS = [
    ("started and stopped", release_storm.toggles(300, 30), True),
    ("hook put in afresh", release_storm.reinstalls(120, 80), False),
]


class ReleaseStorm(AppTestCase):
    def test_no_release_reaches_the_game_without_its_press(self):
        a = self.app("storm", ini_text([("Windows", GAME_EXE + "|"), ("TxtHotKey1", "65"), ("cb1", "1"),
                                        ("IsWaitTime", "1"), ("svWaitTime", "10"), ("StartBool", "1"),
                                        ("Log", "1")]))
        a.start()
        log = program_log.beside(a)
        game = self.probe("StormGame", exe_name=GAME_EXE, x=0, y=60, width=400, height=230)
        for label, posts, some_pass in STORMS:
            with self.subTest(label):
                front_by_click(self.session, game)
                log.wait_for(program_log.front_is(GAME_EXE), 20, since_mark=False,
                             what="the game mapped and the hook in")
                game.move_into(150, 150)
                game.log.mark()
                release_storm.storm(self.session, CLICKS, posts)
                count = release_storm.Count(everything_since_mark(self.session, game))
                print("%s: %s" % (label, count))
                self.assertEqual((count.lone_releases, count.lone_presses), (0, 0), str(count))
                self.assertGreater(count.keys, 0, "some clicks were mapped: %s" % count)
                if some_pass:
                    self.assertGreater(count.presses, 0, "some clicks passed: %s" % count)
                self.assertEqual(count.keys + count.presses, CLICKS, "every click mapped or passed: %s" % count)


if __name__ == "__main__":
    harness.main()
