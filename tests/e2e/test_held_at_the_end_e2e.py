"""What a key or a button held when the real Quorvane.exe ends leaves behind,
under Wine. Killed hard (SIGKILL to the Wine process, as taskkill /f or End
task) while a row holds Ctrl+Shift+C: the system keeps the three keys down,
and the next start lets them go, deletes the held keys' file and maps again.
The exit command while a mapped button is held: the program waits a short
while for the button, so its release never reaches the game alone."""

import os

import harness
import player
import program_log
from app import CAPTION, AppTestCase, activate, ini_text
from harness import WM_KEYDOWN, WM_KEYUP
from ui_texts import table

GAME = "probe_game.exe"
VK_LSHIFT, VK_LCONTROL, VK_A, VK_C = 0xA0, 0xA2, 0x41, 0x43
RIGHT, MIDDLE = 3, 2  # xdotool buttons
HELD_KEYS_FILE = "Quorvane.heldkeys"


def key_state(session, *vks):
    """{vk: down} as GetAsyncKeyState tells any program."""
    args = []
    for vk in vks:
        args += ["--key", str(vk)]
    prog = session.run_program(harness.program_path("key_state"), *args, name="key_state")
    prog.wait(30)
    state = {}
    for line in prog.output().split():
        vk, _, down = line.partition("=")
        state[int(vk)] = down == "1"
    if sorted(state) != sorted(vks):
        raise AssertionError("key_state.exe said %r" % prog.output())
    return state


def keys(lines):
    """(down/up, key code) of each key message but the fence's."""
    return [("down" if l["msg"] == WM_KEYDOWN else "up", l["w"]) for l in lines
            if l.get("msg") in (WM_KEYDOWN, WM_KEYUP) and l["w"] != harness.VK_FENCE]


class HardKillMidHold(AppTestCase):
    def hold_in(self, game, button):
        activate(self.session, game)
        game.move_into(100, 100)
        game.log.mark()
        self.addCleanup(self.session.mouse_up, button)
        self.session.mouse_down(button)

    def test_the_next_start_lets_the_keys_go_and_maps_again(self):
        a = self.app("killed", ini_text([("Windows", GAME + "|"), ("StartBool", "1"), ("TxtHotKey1", str(VK_C)),
                                         ("Mode1", "1"), ("Mods1", "3")]))
        a.start()
        game = self.probe("KilledGame", exe_name=GAME)
        self.hold_in(game, RIGHT)
        game.log.wait_for(lambda ls: ("down", VK_C) in keys(ls), 20, what="the row's keys down")
        self.assertEqual(keys(game.log.lines), [("down", 17), ("down", 16), ("down", VK_C)])
        record = os.path.join(a.folder, HELD_KEYS_FILE)

        def record_names_the_keys():
            try:
                with open(record, "rb") as f:
                    return f.read().split(b"\r\n")[1:4] == [b"162", b"160", b"67"]
            except FileNotFoundError:
                return False

        harness.wait_until(record_names_the_keys, 20, what="the held keys' file to name the keys")
        a.program.popen.kill()
        a.program.wait(30)
        self.session.mouse_up(RIGHT)
        self.assertEqual(key_state(self.session, VK_LCONTROL, VK_LSHIFT, VK_C),
                         {VK_LCONTROL: True, VK_LSHIFT: True, VK_C: True}, "nothing of a killed process runs")

        a.program = None
        a.start()
        self.assertEqual(key_state(self.session, VK_LCONTROL, VK_LSHIFT, VK_C),
                         {VK_LCONTROL: False, VK_LSHIFT: False, VK_C: False}, "let go before the window shows")
        self.assertFalse(os.path.exists(record), "read once, then deleted")

        # No stuck left Ctrl or Shift counts as the player's bypass: the row acts.
        self.hold_in(game, RIGHT)
        game.log.wait_for(lambda ls: ("down", VK_C) in keys(ls), 20, what="the row's keys down again")
        self.session.mouse_up(RIGHT)
        game.log.wait_for(lambda ls: ("up", 17) in keys(ls), 20, what="the row's keys up")
        self.assertEqual(keys(game.fence()), [("down", 17), ("down", 16), ("down", VK_C), ("up", VK_C),
                                              ("up", 16), ("up", 17)])
        harness.wait_until(lambda: not os.path.exists(record), 20, what="the file to go with the keys")


class ExitWhileAButtonIsHeld(AppTestCase):
    def test_the_release_does_not_reach_the_game(self):
        a = self.app("exit_held", ini_text([("Windows", GAME + "|"), ("StartBool", "1"), ("TxtHotKey2", str(VK_A)),
                                            ("Log", "1")]))
        a.start()
        log = program_log.ProgramLog(os.path.join(a.folder, "Quorvane.log"))
        game = self.probe("HeldAtExitGame", exe_name=GAME)
        activate(self.session, game)
        game.move_into(100, 100)
        game.log.mark()
        self.addCleanup(self.session.mouse_up, MIDDLE)
        self.session.mouse_down(MIDDLE)
        game.log.wait_for(lambda ls: ("up", VK_A) in keys(ls), 20, what="the middle button's key")
        # The exit command as the tray's item gives it, without taking the
        # game from the front or moving the pointer off it.
        poster = self.session.run_program(harness.program_path("post_to_window"), "click", CAPTION, "--text",
                                          table("zh-CN")["Exit"], name="post")
        self.assertEqual(poster.wait(30), 0, poster.output())

        def waiting_or_gone():
            log.poll()
            return not a.program.alive() or any("exit: waiting" in l.text for l in log.everything)

        harness.wait_until(waiting_or_gone, 30, what="the exit to wait for the button, or end")
        self.session.mouse_up(MIDDLE)
        self.assertEqual(a.program.wait(60), 0)
        # The program has gone: all it let through is in the probe's queue.
        self.assertEqual(player.inputs(player.everything_since_mark(self.session, game)),
                         player.key_stroke(VK_A), "the key, and no release of the middle button")


if __name__ == "__main__":
    harness.main()
