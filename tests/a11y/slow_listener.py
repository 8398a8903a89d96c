#!/usr/bin/python3
"""Keys typed into the real window while a screen reader's keystroke
listener answers slowly, as Orca does on a loaded machine: each answer
comes well after Qt's own bridge stops waiting. A key the listener consumes
must never reach the game; every other key must, in the order typed.

    slow_listener.py
"""

import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from play_by_screen_reader import Window, fail, find, press, pump, wait_for  # noqa: E402

# Four times Qt's own wait for a listener's answer.
DELAY = 0.4


class SlowListener:
    """Answers each key after DELAY, consuming those named in `takes`."""

    def __init__(self):
        self.takes = set()
        self.answered = []
        pyatspi.Registry.registerKeystrokeListener(
            self._key, mask=pyatspi.allModifiers(),
            kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT),
            synchronous=True, preemptive=True)

    def _key(self, event):
        time.sleep(DELAY)
        self.answered.append(event.event_string)
        return event.event_string in self.takes


def type_keys(listener, *keys):
    """Types the keys into the focused window and waits until the listener has
    answered each press and release, then a little longer, as it might."""
    before = len(listener.answered)
    subprocess.run(["xdotool", "key", "--delay", "50"] + list(keys), check=True)
    wait_for(lambda: "the listener to answer %s; it answered %s" % (keys, listener.answered[before:]),
             lambda: len(listener.answered) >= before + 2 * len(keys),
             timeout=2 * len(keys) * DELAY + 10)
    end = time.monotonic() + 2 * DELAY
    while time.monotonic() < end:
        pump()
        time.sleep(0.02)


def focused(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def text_of(node):
    return node.queryText().getText(0, -1)


def main():
    window = Window()
    listener = SlowListener()
    field = window.depth_field
    field.queryComponent().grabFocus()
    wait_for("the depth field to take the focus", lambda: focused(field))

    # Keys the listener keeps: the focus stays where it is.
    listener.takes = {"Tab"}
    type_keys(listener, "Tab", "Tab")
    if not focused(field):
        fail("a Tab that the listener consumed moved the focus")
    print("two consumed Tabs left the focus in the depth field")

    # Keys it lets by: the field gets them all, in order.
    type_keys(listener, "End", "BackSpace", "3", "1")
    wait_for(lambda: "the depth field to read '31'; it reads '%s'" % text_of(field),
             lambda: text_of(field) == "31")
    print("the keys the listener let by reached the field in order: '31'")

    # A consumed Enter leaves the message box open; let by, it closes it.
    occupied = window.board.queryTable().getAccessibleAt(2, 2)
    press(occupied)
    wait_for("the message box", lambda: find(window.app, pyatspi.ROLE_ALERT))
    listener.takes = {"Return"}
    type_keys(listener, "Return")
    if find(window.app, pyatspi.ROLE_ALERT) is None:
        fail("an Enter that the listener consumed closed the message box")
    listener.takes = set()
    type_keys(listener, "Return")
    wait_for("the message box to close", lambda: find(window.app, pyatspi.ROLE_ALERT) is None)
    print("a consumed Enter left the message box open; the next one closed it")


if __name__ == "__main__":
    main()
