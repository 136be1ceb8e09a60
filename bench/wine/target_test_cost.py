"""The cost of one target test (foreground window, its process, that
process's executable, the list lookup) with the real Windows calls under
Wine, while a probe window of a target process is in front.

    QUORVANE_WINDOWS_BUILD_DIR=build/windows python3 bench/wine/target_test_cost.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))

import harness  # noqa: E402
from app import activate  # noqa: E402


def main():
    harness.check_wine()
    with harness.Session("target-cost") as s:
        probe = s.start_probe("CostProbe", exe_name="probe_cost.exe")
        activate(s, probe)
        for target in ("probe_cost.exe", "other.exe"):
            prog = s.run_program(harness.program_path("target_test_cost"), target, 5000, name="cost")
            prog.wait(120)
            print("target list holds %-15s %s" % (target, prog.output().strip()))


if __name__ == "__main__":
    main()
