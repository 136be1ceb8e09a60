"""The cost of a settings save with the real Windows file calls under Wine:
a file of 3,000 targets and G game sections is loaded, saved after one
changed flag (the autosave's and the exit's case), saved whole (nothing
known of the file), and, to compare, the same bytes written beside the
file and put in its place with nothing else done. Median of the rounds.

    python3 bench/wine/save_time.py [--targets 3000] [--games 100,200] [--rounds 7]
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))

import harness  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--targets", type=int, default=3000)
    parser.add_argument("--games", default="100,200")
    parser.add_argument("--rounds", type=int, default=7)
    args = parser.parse_args()
    harness.check_wine()
    with harness.Session("save-time") as s:
        for games in (int(g) for g in args.games.split(",")):
            prog = s.run_program(harness.program_path("save_time"), harness.to_windows_path(s.path()),
                                 args.targets, games, args.rounds, name="save_time")
            prog.wait(300)
            print(prog.output().strip())


if __name__ == "__main__":
    main()
