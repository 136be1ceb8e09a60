"""The documents the package gives a player, made from these sources the way
the package makes them (cmake/package_documents.py, pandoc): README.txt as
Notepad opens it, and one HTML page per guide that opens from the unzipped
folder with its contents links, its pictures and the other language's page
working. Quick: no build."""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import player_documents
import release_checks

REPO = release_checks.REPO
SCRIPT = os.path.join(REPO, "cmake", "package_documents.py")
GUIDES = os.path.join(REPO, "docs", "guide")


def pandoc():
    found = os.environ.get("QUORVANE_PANDOC")
    if found and not found.endswith("NOTFOUND"):
        return found
    return shutil.which("pandoc") or "pandoc"


class PlayerDocuments(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.version = release_checks.expected_version()
        cls.folder = tempfile.mkdtemp(prefix="quorvane-documents-")
        result = subprocess.run([sys.executable, SCRIPT, "--pandoc", pandoc(), "--source", REPO, "--version",
                                 cls.version, "--into", cls.folder], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        cls.output = result.stdout.decode("utf-8", "replace")
        cls.returncode = result.returncode

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        self.assertEqual(self.returncode, 0, self.output)

    def written(self):
        return sorted(os.path.relpath(os.path.join(root, f), self.folder).replace(os.sep, "/")
                      for root, _, files in os.walk(self.folder) for f in files)

    def in_package(self, path):
        """The package holds these documents and docs/guide/images as guide/images."""
        if path.startswith("guide/images/"):
            return os.path.isfile(os.path.join(GUIDES, path[len("guide/"):]))
        return os.path.isfile(os.path.join(self.folder, path))

    def test_one_page_per_guide_the_readme_and_the_licence(self):
        languages = sorted(os.path.splitext(os.path.basename(p))[0] for p in glob.glob(os.path.join(GUIDES, "*.md")))
        self.assertEqual(languages, ["en", "zh-CN"])
        self.assertEqual(self.written(), ["LICENSE.txt", "README.txt"] + ["guide/%s.html" % l for l in languages])

    def test_the_licence_opens_in_notepad(self):
        with open(os.path.join(self.folder, "LICENSE.txt"), "rb") as f:
            licence = f.read()
        self.assertTrue(licence.startswith(b"MIT License\r\n"), licence[:40])
        self.assertTrue(licence.endswith(b"\r\n"), "a final line end")
        self.assertEqual(licence.count(b"\n"), licence.count(b"\r\n"), "CRLF line ends, as README.txt has")

    def test_the_readme_opens_in_notepad_and_names_what_is_there(self):
        with open(os.path.join(self.folder, "README.txt"), "rb") as f:
            text = player_documents.check_readme(self, f.read(), self.version)
        named = player_documents.readme_paths(text)
        for page in ("guide/zh-CN.html", "guide/en.html"):
            self.assertIn(page, named)
        for path in named:
            with self.subTest(path):
                self.assertTrue(self.in_package(path) or path == "Quorvane.exe",
                                "README.txt names %s, which the package does not hold" % path)

    def test_the_guide_pages(self):
        for markdown_path in sorted(glob.glob(os.path.join(GUIDES, "*.md"))):
            language = os.path.splitext(os.path.basename(markdown_path))[0]
            with open(markdown_path, encoding="utf-8") as f:
                markdown = f.read()
            with open(os.path.join(self.folder, "guide", language + ".html"), encoding="utf-8") as f:
                page = f.read()
            player_documents.check_guide_page(self, "guide/%s.html" % language, page, markdown, self.in_package)

    def test_the_same_sources_give_the_same_bytes(self):
        again = tempfile.mkdtemp(prefix="quorvane-documents-again-")
        try:
            subprocess.run([sys.executable, SCRIPT, "--pandoc", pandoc(), "--source", REPO, "--version",
                            self.version, "--into", again], check=True, stdout=subprocess.DEVNULL)
            for path in self.written():
                with self.subTest(path), open(os.path.join(self.folder, path), "rb") as a, \
                        open(os.path.join(again, path), "rb") as b:
                    self.assertEqual(a.read(), b.read())
        finally:
            shutil.rmtree(again, ignore_errors=True)


if __name__ == "__main__":
    unittest.main(verbosity=2)
