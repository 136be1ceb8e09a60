"""The windows build's Quorvane.exe carries the project's version in the
form Explorer reads, and is built the way the release needs it."""

import os
import sys
import unittest

import release_checks


class VersionResource(unittest.TestCase):
    def test_the_program_carries_the_project_version(self):
        build = os.environ.get("QUORVANE_WINDOWS_BUILD_DIR") or os.path.join(release_checks.REPO, "build", "windows")
        exe = os.path.join(build, "Quorvane.exe")
        self.assertTrue(os.path.isfile(exe), "%s is missing: build the windows preset first" % exe)
        with open(exe, "rb") as f:
            release_checks.check_program(self, f.read(), release_checks.expected_version())


if __name__ == "__main__":
    unittest.main(verbosity=2)
