"""Learning a side key with the real Quorvane.exe under Wine: it works with the
mapping stopped (the hook comes for the learning and goes after it), the
learned key then fires its row in the game, and while a key is learned with
the mapping started, a window that is no game keeps its clicks."""

import harness
import program_log
from app import AppTestCase, ini_text
from player import RIGHT_CLICK, click_at, everything_since_mark, front_by_click, inputs, key_stroke

START, STOP = "开始(&S)", "停止(&S)"
SIDE_CLICK = ["X down", "X up"]
KEY_F = 70


def in_order(texts, wanted):
    at = 0
    for text in texts:
        if at < len(wanted) and text == wanted[at]:
            at += 1
    return at == len(wanted)


class SideKeyLearning(AppTestCase):
    def test_learning_with_the_mapping_stopped_and_the_learned_key_in_the_game(self):
        # The first side key's row sends F; nothing is started.
        a = self.app("stopped", ini_text([("Windows", "probe_learn.exe|"), ("TxtHotKey5", str(KEY_F)),
                                           ("StartBool", "0"), ("Log", "1")]))
        a.start()
        log = program_log.beside(a)
        self.learn_side_button(a, slot=0, button=8)
        log.wait_for(lambda ls: in_order([l.text for l in ls], ["learning: side key 1", "hook: installed",
                                                                  "hook: removed"]), 20,
                     what="the hook in for the learning and gone after it")
        self.assertNotIn("mapping started", log.texts())
        a.focus_main()
        self.session.xdotool("key", "alt+s")
        harness.wait_until(lambda: a.control_text(STOP), 20, what="the mapping to start")
        game = self.probe("LearnGame", exe_name="probe_learn.exe", x=0, y=60, width=400, height=230)
        front_by_click(self.session, game)
        log.wait_for(program_log.front_is("probe_learn.exe"), 20, since_mark=False,
                     what="the game mapped and the hook in")
        game.log.mark()
        click_at(self.session, game, 150, 150, 8)
        game.log.wait_for(lambda ls: len(inputs(ls)) >= 2, 20, what="the learned key in the game")
        self.assertEqual(inputs(everything_since_mark(self.session, game)), key_stroke(KEY_F))

    def test_learning_leaves_the_clicks_of_a_window_that_is_no_game_alone(self):
        a = self.app("started", ini_text([("Windows", "probe_game.exe|"), ("TxtHotKey1", "65"), ("cb1", "0"),
                                           ("StartBool", "1"), ("Log", "1")]))
        a.start()
        log = program_log.beside(a)
        other = self.probe("NoGame", exe_name="probe_nogame.exe", x=0, y=60, width=400, height=230)

        def click_in_the_other_window():
            log.wait_for(lambda ls: any(l.text.startswith("learning: side key") for l in ls), 20,
                         what="the learning to begin")
            log.mark()
            if not other._got_focus():
                front_by_click(self.session, other)
            other.log.mark()
            click_at(self.session, other, 150, 150, 3)
            other.log.wait_for(lambda ls: len(inputs(ls)) >= 2, 20, what="the right click in the window")

        # The side button is pressed where the right click was made.
        self.learn_side_button(a, slot=0, button=8, meanwhile=click_in_the_other_window)
        self.assertEqual(inputs(everything_since_mark(self.session, other)), RIGHT_CLICK + SIDE_CLICK)
        self.assertTrue(a.side_button_learned(8))


if __name__ == "__main__":
    harness.main()
