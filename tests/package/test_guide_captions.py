"""The user guides name the program's texts exactly: every bold text in
docs/guide/*.md is a caption, message or menu item of the program, as the
screen shows it (the access-key "&" dropped, "添加(&A)" reads "添加(A)"), or
such a text followed by a number ("扩展键1", "小键盘7", "等待:0"). The
guides use bold for nothing else, so a caption changed in the program
without the guide, or mistyped in the guide, fails here."""

import glob
import os
import re
import unittest

from release_checks import REPO

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
BOLD = re.compile(r"\*\*((?:\\\*|[^*])+?)\*\*")


def program_texts():
    texts = set()
    for pattern in ("**/*.cpp", "**/*.h", "**/*.rc"):
        for path in glob.glob(os.path.join(REPO, "src", pattern), recursive=True):
            with open(path, encoding="utf-8", errors="replace") as f:
                for literal in LITERAL.findall(f.read()):
                    text = literal.replace('\\"', '"').replace("\\\\", "\\")
                    texts.add(text.replace("&", ""))
    return texts


def guide_captions(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return [m.replace("\\*", "*") for m in BOLD.findall(text)]


class GuideCaptions(unittest.TestCase):
    def test_bold_texts_are_the_programs_own(self):
        texts = program_texts()
        guides = sorted(glob.glob(os.path.join(REPO, "docs", "guide", "*.md")))
        self.assertTrue(guides, "no guide in docs/guide")
        for guide in guides:
            captions = guide_captions(guide)
            self.assertTrue(captions, "%s names no caption" % guide)
            for caption in captions:
                with self.subTest(guide=os.path.basename(guide), caption=caption):
                    stem = re.sub(r"\d+$", "", caption)
                    self.assertTrue(caption in texts or (stem != caption and stem in texts),
                                    "not a text of the program")


if __name__ == "__main__":
    unittest.main(verbosity=2)
