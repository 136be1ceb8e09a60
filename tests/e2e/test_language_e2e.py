"""The two languages of the real program under Wine: a start shows the
settings file's language or, without one, the system's; the tray menu's
item switches the main window and the open picker at once; exit saves the
language shown; and every caption of both windows fits its control in the
font it really uses, at 96 and 144 DPI, and shows no boxes, on a Chinese
system and on an English one, with and without the fonts of Windows."""

import contextlib
import os

import harness
from app import _TAHOMA as TAHOMA_FILES
from app import SYSTEM_LANGUAGES, App, AppTestCase, answer_box, choose_tray_item, ini_text, inspect, install_tahoma
from ui_texts import LANGUAGES, table

TEXTS = {language: table(language) for language in LANGUAGES}
# The tray menu: show, visit, real scan codes, language, log, hotkey, a separator, exit.
LANGUAGE_ITEM = 3


def caption_rows(output):
    """caption_fit.exe's lines as dicts (text last, it may hold spaces)."""
    rows = []
    for line in output.splitlines():
        if not line.startswith("fit "):
            continue
        head, _, text = line.partition(" text=")
        row = dict(token.split("=", 1) for token in head.split()[1:])
        row.update(text=text, room=int(row["room"]), width=int(row["width"]), dpi=int(row["dpi"]),
                   boxes=int(row["boxes"]), points=float(row["points"]))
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
                if chosen == "fr":
                    # A value the program does not know is told once before the window shows.
                    a.start(wait=False)
                    answer_box(self.session, TEXTS[shown]["NoteTitle"])
                    a.wait_shown()
                else:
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
        choose_tray_item(self.session, LANGUAGE_ITEM)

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


# The faces every Windows has, which the English texts take wherever one is there.
ENGLISH_FACES = ("Tahoma", "Microsoft Sans Serif", "Arial", "Segoe UI", "Verdana")


def run_caption_fit(session, locale):
    prog = session.run_program(harness.program_path("caption_fit"), "--dpi", 96, "--dpi", 144, name="caption_fit",
                               env={"LC_ALL": locale})
    if prog.wait(300) != 0 or "done" not in prog.output():
        raise AssertionError("caption_fit failed: %s" % prog.output()[-2000:])
    return caption_rows(prog.output())


class CaptionChecks:
    """What every system must show: each caption of the three windows (the
    main window, the picker, the hotkey's dialog), in both languages, at 96
    and 144 DPI, within its control and with no character drawn as a box."""

    def check_captions(self, rows, system, english_face=None):
        for language in LANGUAGES:
            for window in ("main", "picker", "hotkey"):
                for source, dpi in (("window", 96), ("model", 96), ("model", 144)):
                    self.assertTrue(any(r["lang"] == language and r["window"] == window and r["source"] == source
                                        and r["dpi"] == dpi for r in rows), (language, window, source, dpi))
        # The model's pixels and fonts are the real controls' at 96 DPI, so
        # its figures at 144 DPI stand for a window at that DPI.
        real = {(r["lang"], r["window"], r["kind"], r["text"]): (r["room"], r["width"], r["face"])
                for r in rows if r["source"] == "window"}
        model = {(r["lang"], r["window"], r["kind"], r["text"]): (r["room"], r["width"], r["face"])
                 for r in rows if r["source"] == "model" and r["dpi"] == 96 and r["kind"] != "link"}
        self.assertEqual(real, model)

        spare = {}
        for r in rows:
            with self.subTest(system=system, lang=r["lang"], window=r["window"], dpi=r["dpi"], text=r["text"]):
                self.assertLessEqual(r["width"], r["room"], "%s wider than its %s" % (r["text"], r["kind"]))
                self.assertEqual(r["boxes"], 0, "%s shows boxes in %s" % (r["text"], r["face"]))
                if english_face and r["lang"] == "en":
                    self.assertEqual(r["face"], english_face, "a face every Windows has, not a stand-in")
            if r["source"] == "model":
                key = (r["lang"], r["dpi"])
                least = spare.setdefault(key, {})
                text = "%s (%s %.2f pt)" % (r["text"], r["face"], r["points"])
                least[text] = min(least.get(text, r["room"]), r["room"] - r["width"])
        # The figures for the record: the three captions with the least room to spare.
        for (language, dpi), least in sorted(spare.items()):
            tight = sorted(least.items(), key=lambda kv: kv[1])[:3]
            print("tightest on %s, %s at %d DPI: %s" % (system, language, dpi,
                                                       "; ".join("%s %d px" % kv for kv in tight)))


class EveryCaptionFitsOnAChineseSystem(AppTestCase, CaptionChecks):
    """The shared prefix: Chinese, with the fonts and links the other tests use."""

    def test_in_both_languages_both_windows_at_96_and_144_dpi(self):
        rows = run_caption_fit(self.session, SYSTEM_LANGUAGES["zh-CN"]["LC_ALL"])
        self.check_captions(rows, "a Chinese system", english_face="Tahoma")


def remove_tahoma(session):
    folder = os.path.join(session.prefix, "drive_c", "windows", "Fonts")
    key = r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts"
    for name, file in TAHOMA_FILES:
        with contextlib.suppress(FileNotFoundError):
            os.remove(os.path.join(folder, file))
        session.run_program("reg", "delete", key, "/v", name, "/f", name="reg").wait(60)


class EveryCaptionFitsOnAnEnglishSystem(harness.WineTestCase, CaptionChecks):
    """A prefix of its own, made and run in the English locale (code page
    1252), with no links to Chinese fonts: first with Tahoma, as every
    English Windows has it; then with none of the Windows fonts at all, as a
    bare Wine has: the program takes what the system has and fits it."""

    prefix_settings = harness.PrefixSettings("en", env={"LC_ALL": "C.UTF-8"})

    def test_with_the_fonts_every_windows_has(self):
        install_tahoma(self.session)
        rows = run_caption_fit(self.session, "C.UTF-8")
        self.check_captions(rows, "an English system", english_face="Tahoma")

    def test_with_no_windows_font_at_all(self):
        remove_tahoma(self.session)
        rows = run_caption_fit(self.session, "C.UTF-8")
        faces = {r["face"] for r in rows if r["lang"] == "en"}
        self.assertFalse(faces & set(ENGLISH_FACES), "none of the faces of Windows is there")
        self.check_captions(rows, "a bare English system")


if __name__ == "__main__":
    harness.main()
