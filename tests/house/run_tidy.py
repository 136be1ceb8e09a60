#!/usr/bin/env python3
"""Runs clang-tidy over the sources of src/ as the build compiles them, a few
files at a time, with .clang-tidy's checks (each folder's own where it has
one) and every finding an error.

The build compiles some files twice (once more for the fuzz targets, with
other options): each file is checked once, as the program's own build
compiles it. A header is checked as the files that include it see it.

Usage: run_tidy.py CLANG_TIDY BUILD_DIR SRC_DIR [JOBS]
"""
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile
import time


def database(build, src):
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    chosen = {}
    for entry in entries:
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        if not path.startswith(src + os.sep):
            continue
        command = entry.get("command") or " ".join(entry["arguments"])
        if path not in chosen or "fuzzer-no-link" in chosen[path]["command"]:
            chosen[path] = {"directory": entry["directory"], "file": path, "command": command}
    return sorted(chosen.values(), key=lambda e: e["file"])


def main(argv):
    if len(argv) not in (4, 5):
        print(__doc__)
        return 2
    tidy = argv[1]
    build, src = (os.path.realpath(a) for a in argv[2:4])
    jobs = int(argv[4]) if len(argv) == 5 else (os.cpu_count() or 2)
    entries = database(build, src)
    if not entries:
        print(f"no source of {src} in {build}/compile_commands.json: build the linux preset first")
        return 1
    started = time.monotonic()
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "compile_commands.json"), "w", encoding="utf-8") as f:
            json.dump(entries, f)

        def run(entry):
            done = subprocess.run([tidy, "-p", work, "--quiet", "--warnings-as-errors=*", entry["file"]],
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            return entry["file"], done.returncode, done.stdout

        failed = 0
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            for path, code, output in pool.map(run, entries):
                if code != 0:
                    failed += 1
                    print(f"--- {os.path.relpath(path, os.path.dirname(src))}")
                    print(output.rstrip())
    print(f"clang-tidy: {len(entries)} files, {failed} with findings, "
          f"{time.monotonic() - started:.0f} s on {jobs} jobs")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
