"""The first click after a switch to the game is mapped, with the real
Quorvane.exe under Wine. Wine tells no program when another one's window
comes in front, so the program looks at the window in front every few
milliseconds while the mapping is on, and puts its hook in when a game is
there. A player brings the game in front with a left click on it and
right-clicks as soon as it is there: that right click must be the mapped
key, every time. The left clicks that switch between the game and another
window reach the window clicked, though the left button is bound too."""

import harness
import program_log
from app import AppTestCase, ini_text
from player import LEFT_CLICK, click_at, everything_since_mark, front_by_click, inputs, key_stroke

ROUNDS = 50
GAME_EXE = "probe_game.exe"
KEY_A, KEY_B = 65, 66
# Two points a round apart, so that no two clicks in a row make a double click.
POINTS = [(60, 60), (200, 150)]


class FirstClickAfterASwitch(AppTestCase):
    def test_the_first_right_click_after_the_game_comes_in_front_is_mapped(self):
        a = self.app("first", ini_text([("Windows", GAME_EXE + "|"), ("TxtHotKey1", str(KEY_A)), ("cb1", "0"),
                                         ("TxtHotKey0", str(KEY_B)), ("cb0", "0"), ("StartBool", "1"),
                                         ("Log", "1")]))
        a.start()
        log = program_log.beside(a)
        game = self.probe("Game", exe_name=GAME_EXE, x=0, y=60, width=400, height=230)
        other = self.probe("Other", exe_name="probe_other.exe", x=450, y=60, width=400, height=230)
        front_by_click(self.session, other)
        other.log.mark()
        for round_ in range(ROUNDS):
            x, y = POINTS[round_ % 2]
            log.mark()
            game.log.mark()
            front_by_click(self.session, game, x, y)
            click_at(self.session, game, x + 20, y + 20, 3)
            seen = game.log.wait_for(lambda ls: {"key %d up" % KEY_A, "R up"} & set(inputs(ls)), 20,
                                     what="the right click in the game in round %d" % round_)
            log.poll()
            self.assertEqual(inputs(seen), LEFT_CLICK + key_stroke(KEY_A),
                             "round %d: the click that brought the game in front, then the right click as key A;"
                             " the program's log meanwhile:\n%s" % (round_, log.dump()))
            front_by_click(self.session, other, x, y)
        # Everything the clicks made is in by now, and nothing more came.
        self.assertEqual(inputs(everything_since_mark(self.session, other)), LEFT_CLICK * ROUNDS)
        game.log.mark()
        self.assertEqual(inputs(everything_since_mark(self.session, game)), [])


if __name__ == "__main__":
    harness.main()
