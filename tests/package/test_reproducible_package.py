"""The release package: two builds of the same sources in two fresh build
folders (of different names) give byte-identical zips and sums, and the
zip holds what a player needs, named by the project's version: the
program, README.txt, the guide as HTML pages with their pictures and the
licence.

The builds use ccache like every build here, so they check linking,
resources and packing; QUORVANE_PACKAGE_CHECK_NO_CCACHE=1 compiles the
second build without it, which checks the compiler too (slower)."""

import hashlib
import os
import re
import shutil
import subprocess
import sys
import time
import unittest
import zipfile

import player_documents
import release_checks

REPO = release_checks.REPO
# Beside build/windows, at its depth: ccache (base_dir) hashes paths relative
# to the build folder, so only there do these builds reuse its compiles.
BUILD_ROOT = os.path.join(REPO, "build")
CMAKE = os.environ.get("QUORVANE_CMAKE") or shutil.which("cmake") or "cmake"
JOBS = os.environ.get("QUORVANE_JOBS", "2")


def build_package(name, env):
    """Configures a fresh windows build without the test programs and
    builds its package; returns (build folder, seconds)."""
    folder = os.path.join(BUILD_ROOT, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    started = time.monotonic()
    log = open(os.path.join(folder, "package-check.log"), "wb")
    with log:
        for command in ([CMAKE, "-S", REPO, "-B", folder, "--toolchain", os.path.join(REPO, "cmake", "mingw-w64.cmake"),
                         "-DCMAKE_BUILD_TYPE=Release", "-DQUORVANE_TESTS=OFF"],
                        [CMAKE, "--build", folder, "--target", "package", "--parallel", JOBS]):
            if subprocess.run(command, env=env, stdout=log, stderr=subprocess.STDOUT).returncode != 0:
                raise AssertionError("%s failed; see %s" % (" ".join(command), log.name))
    return folder, time.monotonic() - started


def entry_differences(first, second):
    """What differs between the entries of two zips, for the message:
    ["name: contents, time", ...]."""
    fields = ("contents", "time", "attributes", "extra fields")

    def entries(path):
        with zipfile.ZipFile(path) as z:
            return {i.filename: (i.CRC, i.date_time, i.external_attr, i.extra) for i in z.infolist()}

    left, right = entries(first), entries(second)
    out = []
    for name in sorted(left.keys() | right.keys()):
        a, b = left.get(name), right.get(name)
        if a is None or b is None:
            out.append("%s: only in one" % name)
        elif a != b:
            out.append("%s: %s" % (name, ", ".join(f for f, x, y in zip(fields, a, b) if x != y)))
    return out


class ReleasePackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.version = release_checks.expected_version()
        cls.name = "Quorvane-%s-win64" % cls.version
        env = dict(os.environ)
        # Both builds must find the same time stamp: the commit's.
        env.pop("SOURCE_DATE_EPOCH", None)
        cls.builds = []
        cls.folders = []
        # Two names of different lengths: the package must not depend on them.
        no_ccache = os.environ.get("QUORVANE_PACKAGE_CHECK_NO_CCACHE") == "1"
        for folder, extra in (("package-check-a", {}),
                              ("package-check-second", {"CCACHE_DISABLE": "1"} if no_ccache else {})):
            built, seconds = build_package(folder, dict(env, **extra))
            print("%s: package built in %.0f s" % (folder, seconds), file=sys.stderr)
            cls.folders.append(built)
            cls.builds.append(os.path.join(built, "release"))
        cls.zip_path = os.path.join(cls.builds[0], cls.name + ".zip")
        with open(cls.zip_path, "rb") as f:
            cls.zip_bytes = f.read()

    @classmethod
    def tearDownClass(cls):
        # Kept for a look when something failed; about 50 MB each otherwise.
        if cls.passed:
            for folder in cls.folders:
                shutil.rmtree(folder, ignore_errors=True)

    passed = True

    def run(self, result=None):
        result = super().run(result)
        if result is not None and not result.wasSuccessful():
            type(self).passed = False
        return result

    def read(self, build, suffix):
        path = os.path.join(build, self.name + suffix)
        self.assertTrue(os.path.isfile(path), "%s was not made" % path)
        with open(path, "rb") as f:
            return f.read()

    def test_two_builds_give_the_same_bytes(self):
        first, second = self.builds
        for suffix in (".zip", ".zip.sha256"):
            with self.subTest(suffix):
                same = self.read(first, suffix) == self.read(second, suffix)
                detail = entry_differences(*(os.path.join(b, self.name + ".zip") for b in self.builds))
                self.assertTrue(same, "the builds differ in %s (entries: %s)" % (suffix, detail))

    def test_the_sum_file_is_the_zips_sha256(self):
        digest = hashlib.sha256(self.zip_bytes).hexdigest()
        # The format sha256sum -c reads.
        self.assertEqual(self.read(self.builds[0], ".zip.sha256").decode(), "%s  %s.zip\n" % (digest, self.name))

    def test_the_zip_holds_the_program_the_readme_the_guide_and_the_licence(self):
        shipped = {"Quorvane.exe", "LICENSE.txt", "README.txt", "guide/zh-CN.html", "guide/en.html"}
        with zipfile.ZipFile(self.zip_path) as z:
            names = [i.filename for i in z.infolist()]
            times = {i.date_time for i in z.infolist()}
            top = self.name + "/"
            files = {n[len(top):] for n in names if not n.endswith("/")}
            self.assertTrue(all(n.startswith(top) for n in names), "everything lies in %s: %s" % (top, names))
            self.assertEqual(names, sorted(names), "entries in name order")
            self.assertEqual(len(times), 1, "one time for every entry")
            pictures = {n for n in files if n.startswith("guide/images/")}
            self.assertEqual(files - pictures, shipped, "nothing else is shipped")
            self.assertTrue(all(n.endswith(".png") for n in pictures), pictures)

            readme = player_documents.check_readme(self, z.read(top + "README.txt"), self.version)
            for path in player_documents.readme_paths(readme):
                with self.subTest(readme_names=path):
                    self.assertIn(path, files)
            shown = set()
            for language in ("zh-CN", "en"):
                page = "guide/%s.html" % language
                with open(os.path.join(REPO, "docs", "guide", language + ".md"), encoding="utf-8") as f:
                    markdown = f.read()
                checked = player_documents.check_guide_page(self, page, z.read(top + page).decode("utf-8"),
                                                            markdown, lambda path: path in files)
                shown |= {"guide/" + picture for picture in checked.pictures}
            # Every picture the zip holds is one a guide shows.
            self.assertEqual(pictures - shown, set(), "pictures no guide shows")
            licence = z.read(top + "LICENSE.txt")
            self.assertIn("MIT License", licence.decode())
            self.assertTrue(licence.endswith(b"\r\n"), "a final line end")
            self.assertEqual(licence.count(b"\n"), licence.count(b"\r\n"), "CRLF line ends, as README.txt has")
            release_checks.check_program(self, z.read(top + "Quorvane.exe"), self.version)

if __name__ == "__main__":
    unittest.main(verbosity=2)
