"""What a player does with the mouse, for the tests of the real program: a
left click on a window brings it to the front, and what a probe received is
read up to a fence without losing a line on the way."""

import app
import harness


def click_at(session, probe, x, y, button):
    probe.move_into(x, y)
    session.click(button)


def front_by_click(session, probe, x=60, y=60, timeout=20.0):
    """A left click on the probe, as a player brings a game to the front;
    returns once the probe has the focus and the click's press and
    release: the focus can come before the press is handled, and a button
    still on its way would land among what the caller looks at next (so the
    left button must not be one the program takes in this window). Wine
    moves its foreground window on a click into a window (its X focus alone
    does not, once another window was active)."""
    buttons = []

    def watch(line):
        if line.get("msg") in (harness.WM_LBUTTONDOWN, harness.WM_LBUTTONDBLCLK, harness.WM_LBUTTONUP):
            buttons.append(line["msg"])

    def in_front_and_released():
        if not probe._got_focus():
            return False
        last_press = max((i for i, m in enumerate(buttons) if m != harness.WM_LBUTTONUP), default=None)
        return last_press is not None and harness.WM_LBUTTONUP in buttons[last_press:]

    probe.log.watchers.append(watch)
    try:
        click_at(session, probe, x, y, 1)
        harness.wait_until(in_front_and_released, timeout,
                           what="%s to come in front after a click on it, and the click's release" % probe.title)
    finally:
        probe.log.watchers.remove(watch)


def to_front_quietly(session, probe, timeout=60.0):
    """Makes the probe the foreground window without a click in it and
    keeps the lines it has logged since its mark."""
    app.activate(session, probe, timeout, mark=False)


def everything_since_mark(session, probe):
    """All the probe received since its mark, proved complete by a fence;
    the probe is brought to the front for the fence first (a key goes to
    the window in front)."""
    to_front_quietly(session, probe)
    return probe.fence()


BUTTON_NAMES = {513: "L down", 514: "L up", 515: "L down", 516: "R down", 517: "R up", 518: "R down",
                519: "M down", 520: "M up", 521: "M down", 523: "X down", 524: "X up", 525: "X down"}


def inputs(lines):
    """Key strokes and buttons as short words ("key 65 down", "R up"); a
    double click's message counts as a press, key repeats are left out."""
    out = []
    for l in lines:
        m = l.get("msg")
        if m in (harness.WM_KEYDOWN, harness.WM_KEYUP):
            if m == harness.WM_KEYDOWN and l.get("prev") == 1:
                continue
            out.append("key %d %s" % (l["w"], "down" if m == harness.WM_KEYDOWN else "up"))
        elif m in BUTTON_NAMES:
            out.append(BUTTON_NAMES[m])
    return out


def key_stroke(vk):
    return ["key %d down" % vk, "key %d up" % vk]


RIGHT_CLICK = ["R down", "R up"]
LEFT_CLICK = ["L down", "L up"]
