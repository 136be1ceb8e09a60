"""A key the program holds down goes up when the program dies: an uncaught
exception and an access violation, with the key sent with the program's
scan code 255 and with its real scan code. The window in front sees the
key's release after its press."""

import harness
from harness import WM_KEYDOWN, WM_KEYUP

KEY = 0x51  # Q


def key_messages(lines):
    return [l["msg"] for l in lines if l.get("msg") in (WM_KEYDOWN, WM_KEYUP) and l.get("w") == KEY]


class HeldKeysWhenTheProgramDies(harness.WineTestCase):
    def test_the_key_goes_up(self):
        probe = self.session.start_probe("HolderTarget", exe_name="probe_holder.exe")
        for how in ("throw", "crash"):
            for scan in (False, True):
                with self.subTest(how=how, scan=scan):
                    probe.focus()
                    probe.log.mark()
                    args = ["--key", KEY, "--how", how] + (["--scan"] if scan else [])
                    holder = self.session.run_program(harness.program_path("dying_holder"), *args,
                                                      name="holder")
                    holder.wait(60)
                    self.assertIn("held", holder.output())
                    probe.log.wait_for(lambda ls: WM_KEYUP in key_messages(ls), 20, what="the key's release")
                    self.assertEqual(key_messages(probe.fence()), [WM_KEYDOWN, WM_KEYUP])


if __name__ == "__main__":
    harness.main()
