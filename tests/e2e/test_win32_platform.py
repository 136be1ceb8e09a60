"""The Windows layer's own checks (platform_check.exe) under Wine: text
conversions, window timers, the mouse hook slot, key state, handle owners.
Run twice: with Wine's default Western code page and with the Simplified
Chinese one (936) that the program's users have."""

import harness


class Win32PlatformUnderWine(harness.WineTestCase):
    def check(self, env, expect_acp):
        program = self.session.run_program(harness.program_path("platform_check"), "--expect-acp", expect_acp,
                                           env=env, name="platform_check")
        code = program.wait(120)
        self.assertEqual(code, 0, program.output())

    def test_western_code_page(self):
        self.check({"LANG": "en_US.UTF-8", "LC_ALL": "en_US.UTF-8"}, 1252)

    def test_chinese_code_page(self):
        self.check({"LANG": "zh_CN.UTF-8", "LC_ALL": "zh_CN.UTF-8"}, 936)


if __name__ == "__main__":
    harness.main()
