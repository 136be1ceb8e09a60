"""The real Quorvane.exe under Wine's Western code page 1252 with games named
in Chinese: "游戏probe.exe" and "测试probe.exe" both become "??probe.exe" in
that code page. The program matches the true name of the game in front, so
a target list holding one of them maps that game and not the other, and the
settings file keeps the true name beside the list as the code page leaves it."""

import shutil

import harness
from app import CAPTION, AppTestCase, ini_text, key_and_buttons
from harness import WM_KEYDOWN, WM_RBUTTONDOWN, WM_RBUTTONUP

# As in test_folder_outside_code_page_e2e: code page 1252, Chinese interface.
WESTERN_CODE_PAGE = {"LC_ALL": "", "LC_CTYPE": "C.UTF-8", "LANG": "zh_CN.UTF-8", "LC_MESSAGES": "zh_CN.UTF-8"}
GAME = "游戏probe.exe"
OTHER = "测试probe.exe"
GAME_SPELLED = "%E6%B8%B8%E6%88%8Fprobe.exe|"


class ProcessNamesOutsideTheCodePage(AppTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        check = cls.session.run_program(harness.program_path("platform_check"), "--expect-acp", 1252,
                                        env=WESTERN_CODE_PAGE, name="platform_check")
        if check.wait(120) != 0:
            raise AssertionError("the locale does not give code page 1252:\n%s" % check.output())

    def start_probe(self, title, exe_name, x):
        """A probe under a Chinese file name, started in the locale that maps it."""
        exe = self.session.path(exe_name)
        shutil.copy2(harness.program_path("probe"), exe)
        log = self.session.path("%s.log" % title)
        program = self.session.run_program(exe, "--log", harness.to_windows_path(log), "--title", title, "--x", x,
                                           "--y", 0, "--width", 400, "--height", 300, name=title,
                                           env=WESTERN_CODE_PAGE)
        probe = harness.Probe(self.session, program, title, log)
        self.probes.append(probe)
        return probe

    def test_only_the_game_of_the_true_name_is_mapped(self):
        ini = ini_text([("Windows", "??probe.exe|"), ("WindowsUtf8", GAME_SPELLED), ("TxtHotKey1", "65"),
                        ("StartBool", "1"), ("Language", "zh-CN")])
        a = self.app("names", ini, env=WESTERN_CODE_PAGE)
        a.start()
        game = self.start_probe("GameProbe", GAME, 0)
        other = self.start_probe("OtherProbe", OTHER, 500)

        self.right_click_in(game)
        game.log.wait_for(lambda ls: ("key", WM_KEYDOWN, 65) in key_and_buttons(ls, with_scan=False), 20,
                          what="the mapping in the game")
        self.right_click_in(other)
        self.assertEqual(key_and_buttons(other.fence(), with_scan=False),
                         [("button", WM_RBUTTONDOWN), ("button", WM_RBUTTONUP)], "the other game is no target")

        # Once another window was active, X focus alone does not bring the
        # main window back to the front.
        self.session.run_program(harness.program_path("activate_window"), CAPTION, name="activate").wait(30)
        a.focus_main()
        self.session.xdotool("key", "alt+x")
        self.assertEqual(a.program.wait(60), 0)
        values = dict(a.settings()["Quorvane"])
        self.assertEqual(values["Windows"], "??probe.exe|", "as older copies read it")
        self.assertEqual(values["WindowsUtf8"], GAME_SPELLED)


if __name__ == "__main__":
    harness.main()
