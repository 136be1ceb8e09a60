"""The diagnostic log of the real Quorvane.exe under Wine: with "Log=1" in the
settings file the program writes Quorvane.log beside itself, each line
stamped, as it starts and stops the mapping; without the key it writes no
log at all; a full log from an earlier run becomes Quorvane.log.1; and a log
that cannot be written costs the player nothing else."""

import os
import re

import harness
from app import AppTestCase, ini_text

LINE = re.compile(r"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} (.*)$")
LOG_LIMIT = 1024 * 1024
START, STOP = "开始(&S)", "停止(&S)"


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read().decode("utf-8", "replace")
    except (FileNotFoundError, IsADirectoryError):
        return None


def texts(path):
    """The texts of the log's lines, without their stamps; None without a file.
    Every whole line must carry a stamp (a line still being written is left out)."""
    content = read(path)
    if content is None:
        return None
    lines = content.split("\r\n")[:-1]
    out = []
    for line in lines:
        m = LINE.match(line)
        if not m:
            raise AssertionError("a line without its stamp: %r" % line)
        out.append(m.group(1))
    return out


def in_order(found, wanted):
    """Whether `wanted` appear in `found` in this order (other lines between them)."""
    at = 0
    for text in found or []:
        if at < len(wanted) and text == wanted[at]:
            at += 1
    return at == len(wanted)


class DiagnosticLogUnderWine(AppTestCase):
    def log_path(self, a, suffix=""):
        return os.path.join(a.folder, "Quorvane.log" + suffix)

    def start_and_stop_the_mapping(self, a):
        a.focus_main()
        self.session.xdotool("key", "alt+s")
        harness.wait_until(lambda: a.control_text(STOP), 20, what="the mapping to start")
        a.focus_main()
        self.session.xdotool("key", "alt+s")
        harness.wait_until(lambda: a.control_text(START), 20, what="the mapping to stop")

    def exit(self, a):
        a.focus_main()
        self.session.xdotool("key", "alt+x")
        self.assertEqual(a.program.wait(60), 0)

    def test_the_key_turns_it_on_and_the_lines_reach_the_file_beside_the_exe(self):
        a = self.app("logon", ini_text([("Log", "1")]))
        a.start()
        self.start_and_stop_the_mapping(a)
        # Written by the log's own thread: it arrives soon, not at once.
        wanted = ["log started", "mapping started", "mapping stopped"]
        harness.wait_until(lambda: in_order(texts(self.log_path(a)), wanted), 20, what="the lines in Quorvane.log")
        self.exit(a)
        found = texts(self.log_path(a))
        self.assertEqual(found[-1], "log stopped", "the program's last line")
        self.assertEqual(found.count("log started"), 1)
        self.assertEqual(dict(a.settings()["Quorvane"]).get("Log"), "1", "saved as it was")
        self.assertIsNone(read(self.log_path(a, ".1")))

    def test_without_the_key_no_log_is_written(self):
        a = self.app("logoff")
        a.start()
        self.start_and_stop_the_mapping(a)
        self.exit(a)
        self.assertEqual(dict(a.settings()["Quorvane"]).get("Log"), "0")
        self.assertEqual(sorted(os.listdir(a.folder)), ["Quorvane.exe", "Quorvane.ini"])

    def test_a_full_log_from_an_earlier_run_becomes_the_previous_file(self):
        a = self.app("logfull", ini_text([("Log", "1")]))
        # Just past the limit: the first line of this run starts a fresh file.
        earlier = ("2026-01-01 00:00:00.000 " + "x" * 74 + "\r\n") * (LOG_LIMIT // 100 + 1)
        with open(self.log_path(a), "wb") as f:
            f.write(earlier.encode("ascii"))
        with open(self.log_path(a, ".1"), "wb") as f:
            f.write(b"the oldest log\r\n")
        a.start()
        harness.wait_until(lambda: read(self.log_path(a, ".1")) == earlier, 20,
                           what="the earlier log to become Quorvane.log.1")
        harness.wait_until(lambda: texts(self.log_path(a)), 20, what="a fresh Quorvane.log")
        self.exit(a)
        self.assertEqual(texts(self.log_path(a)), ["log started", "log stopped"])
        self.assertLessEqual(os.path.getsize(self.log_path(a)), LOG_LIMIT)

    def test_a_log_that_cannot_be_written_costs_nothing_else(self):
        a = self.app("logblocked", ini_text([("Log", "1"), ("cb0", "2")]))
        # A folder of the log's name: every append fails.
        os.makedirs(self.log_path(a))
        a.start()
        self.start_and_stop_the_mapping(a)
        # No message box holds the exit up, and every setting is saved.
        self.exit(a)
        values = dict(a.settings()["Quorvane"])
        self.assertEqual(values.get("Log"), "1")
        self.assertEqual(values.get("cb0"), "2")
        self.assertTrue(os.path.isdir(self.log_path(a)))


if __name__ == "__main__":
    harness.main()
