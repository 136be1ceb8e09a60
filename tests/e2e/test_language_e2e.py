"""The two languages of the real program under Wine: a start shows the
settings file's language or, without one, the system's; the tray menu's
item switches the main window and the open picker at once; exit saves the
language shown; and every caption of both windows fits its control in the
font it really uses, at 96 and 144 DPI."""

import re

import harness
from app import App, AppTestCase, ini_text, inspect, link_cjk_fonts
from ui_texts import LANGUAGES, table

TEXTS = {language: table(language) for language in LANGUAGES}
TRAY_TITLE = "Wine System Tray"
ICON = (10, 10)  # the first icon of Wine's tray window
# The tray menu: show, visit, real scan codes, language, a separator, exit.
LANGUAGE_ITEM = 3
CJK = re.compile(r"[\u3000-\u9fff\uff00-\uffef]")


def caption_rows(output):
    """caption_fit.exe's lines as dicts (text last, it may hold spaces)."""
    rows = []
    for line in output.splitlines():
        if not line.startswith("fit "):
            continue
        head, _, text = line.partition(" text=")
        row = dict(token.split("=", 1) for token in head.split()[1:])
        row.update(text=text, room=int(row["room"]), width=int(row["width"]), dpi=int(row["dpi"]))
        rows.append(row)
    return rows


def shows_language(a, language):
    """The main window's controls show this language's texts."""
    t = TEXTS[language]
    texts = {r.get("text") for r in a.controls()}
    wanted = [t[k] for k in ("TargetFrame", "AddTarget", "Start", "Hide", "Exit", "MappingFrame", "ProductTitle")]
    return all(w in texts for w in wanted)


class LanguageTestCase(AppTestCase):
    def lang_app(self, name, system_language, shown, settings=None):
        return self.app(name, ini_text(settings) if settings else None, system_language=system_language,
                        caption=TEXTS[shown]["WindowCaption"])

    def exit_with_alt_x(self, a):
        a.focus_main()
        self.session.xdotool("key", "alt+x")
        harness.wait_until(lambda: not a.program.alive(), 60, what="the program to exit")


class StartInEachLanguage(LanguageTestCase):
    def test_the_files_language_else_the_systems_and_exit_saves_it(self):
        cases = [
            ("a Chinese system", "zh-CN", None, "zh-CN"),
            ("an English system", "en", None, "en"),
            ("English chosen on a Chinese system", "zh-CN", "en", "en"),
            ("Chinese chosen on an English system", "en", "zh-CN", "zh-CN"),
            ("an unknown choice on an English system", "en", "fr", "en"),
        ]
        for i, (name, system, chosen, shown) in enumerate(cases):
            with self.subTest(name):
                settings = [("cb0", "1")] + ([("Language", chosen)] if chosen else [])
                a = self.lang_app("start%d" % i, system, shown, settings)
                a.start()
                harness.wait_until(lambda: shows_language(a, shown), 30, what="the %s texts" % shown)
                items = [r for r in a.controls() if r.get("class") == "ComboBox"]
                self.assertEqual(len(items), 9)
                self.exit_with_alt_x(a)
                values = dict(a.settings()["Quorvane"])
                self.assertEqual(values.get("Language"), shown)
                self.assertEqual(values.get("cb0"), "1", "the other settings are saved as ever")


class SwitchFromTheTrayMenu(LanguageTestCase):
    """One program only: Wine's tray keeps the icon of a program that ended,
    so the first icon is this program's."""

    def choose_language_item(self):
        tray = self.session.find_window(TRAY_TITLE)
        self.session.mouse_move(tray, *ICON)
        self.session.click(3)

        def menu():
            # The menu opens at the cursor, so the window under it is the menu.
            location = dict(p.split(":") for p in self.session.xdotool("getmouselocation").split())
            return location["window"] if location["window"] != tray else None

        window = harness.wait_until(menu, 10, what="the tray menu")
        geometry = dict(line.split("=", 1) for line in
                        self.session.xdotool("getwindowgeometry", "--shell", window).splitlines() if "=" in line)
        # Six items of one height and a separator, inside a frame of 3 pixels.
        separator, frame = 8, 3
        item = (int(geometry["HEIGHT"]) - 2 * frame - separator) / 6.0
        # The item under the cursor as the button comes up is the one chosen.
        self.session.mouse_move(window, 20, int(frame + (LANGUAGE_ITEM + 0.5) * item))
        self.session.click(1)

    def test_the_item_switches_both_windows_at_once_and_exit_saves_it(self):
        zh, en = TEXTS["zh-CN"], TEXTS["en"]
        a = self.lang_app("switch", "zh-CN", "zh-CN")
        a.start()
        harness.wait_until(lambda: shows_language(a, "zh-CN"), 30, what="the Chinese texts")
        a.focus_main()
        self.session.xdotool("key", "alt+a")
        harness.wait_until(lambda: any(r.get("title") == zh["PickerCaption"] and r.get("visible") == "1"
                                       for r in inspect(self.session)), 20, what="the picker")

        self.choose_language_item()
        a.caption = en["WindowCaption"]
        a.wait_shown()
        harness.wait_until(lambda: shows_language(a, "en"), 30, what="the English texts")
        picker = [r for r in inspect(self.session, en["PickerCaption"]) if r["kind"] == "child"]
        self.assertIn(en["SelectButton"], [r.get("text") for r in picker], "the open picker follows")
        self.assertNotIn(zh["PickerCaption"], [r.get("title") for r in inspect(self.session)])

        self.exit_with_alt_x(a)
        self.assertEqual(dict(a.settings()["Quorvane"]).get("Language"), "en")

        # The next start on the Chinese system keeps the choice.
        again = App(self.session, "switch", system_language="zh-CN", caption=en["WindowCaption"])
        self.apps.append(again)
        again.start()
        harness.wait_until(lambda: shows_language(again, "en"), 30, what="the English texts again")


class EveryCaptionFits(AppTestCase):
    def test_in_both_languages_both_windows_at_96_and_144_dpi(self):
        # Again: a program started in another code page makes Wine write its own links.
        link_cjk_fonts(self.session)
        prog = self.session.run_program(harness.program_path("caption_fit"), "--dpi", 96, "--dpi", 144,
                                        name="caption_fit")
        self.assertEqual(prog.wait(120), 0, prog.output())
        rows = caption_rows(prog.output())
        for language in LANGUAGES:
            for window in ("main", "picker"):
                for source, dpi in (("window", 96), ("model", 96), ("model", 144)):
                    self.assertTrue(any(r["lang"] == language and r["window"] == window and r["source"] == source
                                        and r["dpi"] == dpi for r in rows), (language, window, source, dpi))
        # The model's pixels and fonts are the real controls' at 96 DPI, so
        # its figures at 144 DPI stand for a window at that DPI.
        real = {(r["lang"], r["window"], r["kind"], r["text"]): (r["room"], r["width"])
                for r in rows if r["source"] == "window"}
        model = {(r["lang"], r["window"], r["kind"], r["text"]): (r["room"], r["width"])
                 for r in rows if r["source"] == "model" and r["dpi"] == 96 and r["kind"] != "link"}
        self.assertEqual(real, model)

        worst = {}
        for r in rows:
            with self.subTest(lang=r["lang"], window=r["window"], dpi=r["dpi"], text=r["text"]):
                if r["lang"] == "en":
                    self.assertEqual(r["face"], "Tahoma", "the English interface's own font, not a stand-in")
                # Chinese glyphs come from WenQuanYi here, standing in for
                # SimSun, which Wine lacks: a pixel is left to the stand-in.
                slack = 1 if r["lang"] == "zh-CN" and CJK.search(r["text"]) else 0
                self.assertLessEqual(r["width"], r["room"] + slack, "%s wider than its %s" % (r["text"], r["kind"]))
            key = (r["lang"], r["dpi"])
            if key not in worst or r["width"] - r["room"] > worst[key][0]:
                worst[key] = (r["width"] - r["room"], r["text"])
        for (language, dpi), (over, text) in sorted(worst.items()):
            print("closest fit %s at %d DPI: %+d px, %s" % (language, dpi, over, text))


if __name__ == "__main__":
    harness.main()
