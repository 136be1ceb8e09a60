"""A click waiting for its delay is only ever delivered while its game is in
front, with the real Quorvane.exe under Wine: the right button is bound to
key A plus a left click 1000 ms later, and within that second the mapping
is stopped, another window comes in front, the game ends or the session
ends. No click may then arrive, in the game or in the window beside it.

The mapping is stopped through its button's click, posted to the window
from outside, so the game stays in front meanwhile: a stop from the
program's own window would bring that window in front first, and the
switch alone drops the click (the exit command's case, in
test_faults_e2e.py)."""

import harness
import program_log
from app import CAPTION, AppTestCase, ini_text
from player import click_at, everything_since_mark, front_by_click, inputs, key_stroke, to_front_quietly

DELAY_S = 1.0
GAME_EXE = "probe_pending.exe"
START, STOP = "开始(&S)", "停止(&S)"
# A click that was not dropped comes at its delay; one this much later would
# be a fault of its own.
LATE_MARGIN_S = 1.0
# The interruption must come this long before the click is due, or the round
# shows nothing and is played again.
EARLY_ENOUGH_S = 0.15
ATTEMPTS = 3
GAME_PLACE = dict(x=0, y=60, width=400, height=230)
OTHER_PLACE = dict(x=450, y=60, width=400, height=230)


class DelayedClickDropped(AppTestCase):
    def press_start_stop(self, wanted):
        """The start/stop button's click, posted to the window, which stays where it is."""
        poster = self.session.run_program(harness.program_path("post_to_window"), "click", CAPTION, "--text", START,
                                          "--text", STOP, name="post")
        self.assertEqual(poster.wait(30), 0, poster.output())
        self.log.wait_for(lambda ls: wanted in [l.text for l in ls], 20, what="'%s' in the log" % wanted)

    # -- what comes within the delay; each returns the log line that shows it took effect

    def stop_the_mapping(self):
        self.press_start_stop("mapping stopped")
        return "mapping stopped"

    def another_window_in_front(self):
        to_front_quietly(self.session, self.other)
        self.other.move_into(150, 150)
        return "front: probe_other.exe"

    def the_game_ends(self):
        self.game.program.stop()
        self.other.move_into(150, 150)
        return "front: "

    def the_session_ends(self):
        end = self.session.run_program(harness.program_path("session_end"), CAPTION, name="session_end")
        self.assertEqual(end.wait(30), 0, end.output())
        # The mapping is shut down first thing, the hook with it.
        return "hook: removed"

    # -- and what puts things back for the next case

    def start_again(self):
        self.log.poll()
        said = [l.text for l in self.log.everything if l.text in ("mapping started", "mapping stopped")]
        if said[-1:] == ["mapping stopped"]:
            self.press_start_stop("mapping started")

    def new_game(self):
        self.game = self.probe("Game%d" % len(self.probes), exe_name=GAME_EXE, **GAME_PLACE)

    def right_click_in_the_game(self):
        """Returns the moment the key went out, as the game saw it."""
        front_by_click(self.session, self.game)
        self.log.wait_for(program_log.front_is(GAME_EXE), 20, since_mark=False,
                          what="the game mapped and the hook in")
        self.log.mark()
        self.game.log.mark()
        self.other.log.mark()
        click_at(self.session, self.game, 150, 150, 3)
        lines = self.game.log.wait_for(lambda ls: "key 65 up" in inputs(ls), 20, what="key A in the game")
        self.assertEqual(inputs(lines), key_stroke(65))
        return next(l["t"] for l in lines if l.get("msg") == harness.WM_KEYDOWN) / 1e6

    def clicks_until_well_past_due(self, due):
        """Buttons the game and the other window got until the click is far
        overdue, proved complete by a fence in each."""

        def overdue():
            return harness.wine_now() > due + LATE_MARGIN_S

        harness.wait_until(overdue, DELAY_S + LATE_MARGIN_S + 30, interval=0.05, what="the click to be overdue")
        seen = {}
        for probe in (self.game, self.other):
            if probe.program.alive():
                seen[probe.title] = [i for i in inputs(everything_since_mark(self.session, probe))
                                     if not i.startswith("key")]
        return seen

    def test_a_click_due_is_dropped_when_its_game_leaves_the_front_or_the_mapping_ends(self):
        a = self.app("pending", ini_text([("Windows", GAME_EXE + "|"), ("TxtHotKey1", "65"), ("cb1", "1"),
                                          ("IsWaitTime", "1"), ("svWaitTime", str(int(DELAY_S * 1000))),
                                          ("StartBool", "1"), ("Log", "1")]))
        a.start()
        self.log = program_log.beside(a)
        self.new_game()
        self.other = self.probe("Other", exe_name="probe_other.exe", **OTHER_PLACE)

        # Undisturbed, the click comes: the set-up works.
        self.right_click_in_the_game()
        self.game.log.wait_for(lambda ls: "L up" in inputs(ls), 20, what="the delayed click")

        cases = [
            ("the mapping stopped", self.stop_the_mapping, self.start_again),
            # The next round's click brings the game back.
            ("another window in front", self.another_window_in_front, lambda: None),
            ("the game ended", self.the_game_ends, self.new_game),
            ("the session ended", self.the_session_ends, None),  # the program is done with
        ]
        for label, interrupt, put_back in cases:
            with self.subTest(label):
                try:
                    self.drop_on(label, interrupt, put_back)
                finally:
                    if put_back:
                        put_back()

    def drop_on(self, label, interrupt, put_back):
        for attempt in range(ATTEMPTS):
            due = self.right_click_in_the_game() + DELAY_S
            effect = interrupt()
            took = self.log.wait_for(lambda ls: any(l.text.startswith(effect) for l in ls), 20,
                                     what="'%s' in the log" % effect)
            at = next(l.at for l in took if l.text.startswith(effect))
            seen = self.clicks_until_well_past_due(due)
            if at < due - EARLY_ENOUGH_S:
                self.assertEqual(seen, {t: [] for t in seen}, "a click after %s; the program's log:\n%s"
                                 % (label, self.log.dump()))
                return
            # Too late to show anything: a click may have come before it.
            if put_back is None or attempt + 1 == ATTEMPTS:
                self.fail("%s only %.3f s after the key, %d times: the machine was too slow for this check"
                          % (label, at - (due - DELAY_S), attempt + 1))
            put_back()


if __name__ == "__main__":
    harness.main()
