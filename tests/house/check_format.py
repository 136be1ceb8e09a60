#!/usr/bin/env python3
"""Checks that every C++ file under the given folders is formatted as
.clang-format says: clang-format's dry run, every difference an error.

Usage: check_format.py CLANG_FORMAT ROOT FOLDER...
"""
import os
import subprocess
import sys

SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
BATCH = 50


def files_under(root, folders):
    for folder in folders:
        for where, dirs, names in os.walk(os.path.join(root, folder)):
            dirs.sort()
            for name in sorted(names):
                if name.endswith(SUFFIXES):
                    yield os.path.join(where, name)


def main(argv):
    if len(argv) < 4:
        print(__doc__)
        return 2
    clang_format, root, folders = argv[1], argv[2], argv[3:]
    files = list(files_under(root, folders))
    failed = False
    for i in range(0, len(files), BATCH):
        done = subprocess.run([clang_format, "--dry-run", "-Werror", *files[i:i + BATCH]],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if done.returncode != 0:
            failed = True
            print(done.stdout.rstrip())
    print(f"clang-format: {len(files)} files in {', '.join(folders)}: "
          f"{'not as .clang-format says (clang-format -i FILE mends one)' if failed else 'OK'}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
