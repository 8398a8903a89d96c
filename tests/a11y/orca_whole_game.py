#!/usr/bin/python3
"""A whole game played through the cells' Press action while Orca listens:
after every turn Orca must have said the window's words for it (the
computer's answer, or "PASS", then the caption) with no key from the player,
the result at the end; and two refused presses in a row must each be spoken
with the message box's text. What Orca says is read from its debug log.

    orca_whole_game.py ORACLE ORCA_LOG SIZE DEPTH
"""

import os
import re
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from play_by_screen_reader import (  # noqa: E402
    Oracle, Window, fail, find, press, pump, said, wait_for)

SPOKEN = re.compile(r" - SPEECH OUTPUT: '([^']*)'")


class Speech:
    """Orca's utterances, as its debug log has them, one a line."""

    def __init__(self, path):
        self.path = path

    def lines(self):
        with open(self.path, encoding="utf-8", errors="replace") as log:
            return [m.group(1) for m in map(SPOKEN.search, log) if m]

    def mark(self):
        return len(self.lines())

    def expect(self, text, mark, timeout=20.0):
        wait_for(lambda: "Orca to say '%s'; it said %s" % (text, self.lines()[mark:]),
                 lambda: any(text in line for line in self.lines()[mark:]), timeout)

    def expect_said(self, text, mark):
        """The window's words, as Orca speaks them: an announcement as the
        text alone, once; a notification after that word."""
        if os.environ.get("SAID_AS", "notification") != "announcement":
            self.expect("notification " + text, mark)
            return
        wait_for(lambda: "Orca to say '%s' alone; it said %s" % (text, self.lines()[mark:]),
                 lambda: text in self.lines()[mark:], 20.0)
        if self.lines()[mark:].count(text) != 1:
            fail("Orca said '%s' more than once: %s" % (text, self.lines()[mark:]))


def hold_key(key):
    """A key held as long as a person holds it."""
    subprocess.run(["xdotool", "keydown", key], check=True)
    time.sleep(0.12)
    subprocess.run(["xdotool", "keyup", key], check=True)


def refuse(window, speech, oracle, x, y, turn):
    mark = speech.mark()
    window.press_cell(x, y)
    speech.expect("無法下這裡", mark)
    wait_for("the message box", lambda: find(window.app, pyatspi.ROLE_ALERT))
    hold_key("Return")
    wait_for("the message box to close", lambda: find(window.app, pyatspi.ROLE_ALERT) is None)
    refused = oracle.ask("press %d %d 0" % (x, y))
    if refused["played"]:
        fail("the oracle took the press on occupied cell (%d, %d)" % (x, y))
    window.expect(refused, turn)


def main():
    oracle = Oracle(sys.argv[1])
    speech = Speech(sys.argv[2])
    size, depth = int(sys.argv[3]), int(sys.argv[4])
    window = Window()
    window.set_field(window.depth_field, depth)
    window.set_field(window.size_field, size)
    mark = speech.mark()
    press(window.new_board)
    state = oracle.ask("new %d" % size)
    window.expect(state, 0)
    speech.expect_said("棋盤，%d × %d" % (size, size), mark)
    print("Orca said the new board: 棋盤，%d × %d" % (size, size))

    turn, passes, refused = 0, 0, False
    while state["result"] == "-" and passes < 2:
        turn += 1
        if not refused and turn == 2:
            # Two in a row, on the two corners of the centre that black holds.
            occupied = [(x, y) for y, row in enumerate(state["rows"])
                        for x, cell in enumerate(row) if cell == "B"][:2]
            for x, y in occupied:
                refuse(window, speech, oracle, x, y, turn)
            refused = True
            print("Orca said both refusals in a row with their text")
        mark = speech.mark()
        previous = state
        if state["legal"]:
            x, y = state["legal"][0]
            window.press_cell(x, y)
            state = oracle.ask("press %d %d %d" % (x, y, depth))
            passes = 0
            text = said(previous, state, (x, y))
        else:
            press(window.pass_button)
            state = oracle.ask("pass %d" % depth)
            passes += 1
            text = said(previous, state)
        window.expect(state, turn)
        speech.expect_said(text, mark)
        print("turn %d: Orca said '%s'" % (turn, text))
    if state["result"] == "-":
        fail("the game did not end")
    print("a whole %d x %d game at depth %d, every turn and the result '%s' heard"
          % (size, size, depth, state["caption"]))


if __name__ == "__main__":
    main()
