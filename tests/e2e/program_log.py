"""Quorvane.log, the program's diagnostic log, as the tests and benchmarks
read it: each line's text and the moment it was stamped, on the clock of the
test programs' t= fields (harness.wine_now()), so that a line can be set
beside what a probe logged.

The program stamps its lines with the local time to the millisecond when it
queues them; a thread of its own writes them soon after. Turn the log on
with "Log=1" in the settings file."""

import datetime
import os
import re
import time

import harness

_LINE = re.compile(r"^(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}) (.*)$")


class Line:
    def __init__(self, at, text):
        self.at = at  # seconds, harness.wine_now()'s clock
        self.text = text

    def __repr__(self):
        return "%.3f %s" % (self.at, self.text)


class ProgramLog:
    """Reads what the program appends to its log, from where it last read."""

    def __init__(self, path):
        self.path = path
        self.lines = []  # since the last mark
        self.everything = []  # since the start
        self._offset = 0
        self._partial = b""
        # Local wall time -> the programs' clock. Both come from the same
        # machine's clocks; the stamp's millisecond is the precision.
        self._wall_minus_wine = time.time() - harness.wine_now()

    def poll(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self._offset)
                data = f.read()
        except FileNotFoundError:
            return []
        self._offset += len(data)
        *complete, self._partial = (self._partial + data).split(b"\n")
        new = []
        for raw in complete:
            m = _LINE.match(raw.rstrip(b"\r").decode("utf-8", "replace"))
            if not m:
                continue
            wall = datetime.datetime.strptime(m.group(1), "%Y-%m-%d %H:%M:%S.%f").timestamp()
            new.append(Line(wall - self._wall_minus_wine, m.group(2)))
        self.lines.extend(new)
        self.everything.extend(new)
        return new

    def mark(self):
        """Later looks see only lines written from now on."""
        self.poll()
        self.lines = []

    def texts(self):
        return [l.text for l in self.lines]

    def wait_for(self, predicate, timeout=20.0, what="a line in Quorvane.log", since_mark=True):
        """Polls until predicate(lines since mark, or all of them) is true;
        returns the lines since mark."""

        def check():
            self.poll()
            return predicate(self.lines if since_mark else self.everything)

        harness.wait_until(check, timeout, what=what)
        return list(self.lines)

    def first(self, starts_with, after=None):
        """The first line since mark whose text starts so (at or after a moment), or None."""
        return next((l for l in self.lines if l.text.startswith(starts_with) and (after is None or l.at >= after)),
                    None)

    def dump(self):
        return "\n".join(repr(l) for l in self.lines)


def beside(app):
    """The log of an app.App, beside its exe."""
    return ProgramLog(os.path.join(app.folder, "Quorvane.log"))


def front_is(game_exe):
    """A predicate on all the lines (since_mark=False): the last judgement
    of the window in front maps this game, and the hook is in."""

    def check(lines):
        last_front = max((i for i, l in enumerate(lines) if l.text.startswith("front: ")), default=None)
        if last_front is None or not lines[last_front].text.startswith("front: %s (process " % game_exe):
            return False
        if not lines[last_front].text.endswith(", mapped"):
            return False
        hooks = [l.text for l in lines if l.text.startswith("hook: ")]
        # "hook: installed" or "hook: installed again (why)".
        return bool(hooks) and hooks[-1].startswith("hook: installed")

    return check
