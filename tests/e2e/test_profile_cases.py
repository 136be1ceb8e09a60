"""The profile-file cases the unit tests run against the simulated profile,
run here against Wine's own profile functions (profile_cases.exe), with the
Simplified Chinese code page (936) that the program's users have."""

import glob
import os

import harness

CHINESE = {"LANG": "zh_CN.UTF-8", "LC_ALL": "zh_CN.UTF-8"}


class ProfileCasesUnderWine(harness.WineTestCase):
    def test_shared_cases_hold_for_the_system_profile_functions(self):
        work = self.session.path("profile_cases")
        os.makedirs(work, exist_ok=True)
        program = self.session.run_program(harness.program_path("profile_cases"), harness.to_windows_path(work),
                                           env=CHINESE, name="profile_cases")
        code = program.wait(120)
        output = program.output()
        self.assertEqual(code, 0, output)
        self.assertIn("PASS Chinese text survives the code page", output)
        self.assertIn("PASS a long target list is read whole", output)
        self.assertIn("PASS the longest value is kept whole and a longer one refused", output)

        # The file holds the ANSI code page's bytes, as other tools reading it expect.
        gbk = "魔兽争霸.exe".encode("gbk")
        files = glob.glob(os.path.join(work, "*.ini"))
        holding = []
        for name in files:
            with open(name, "rb") as f:
                if gbk in f.read():
                    holding.append(name)
        self.assertTrue(holding, "no file holds GBK text: %s" % files)


if __name__ == "__main__":
    harness.main()
