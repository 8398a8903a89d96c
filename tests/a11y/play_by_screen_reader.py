#!/usr/bin/python3
"""Plays whole games on the real window through the accessibility bus alone,
as a screen reader's user would: every cell, caption and field is read from
the bus, and every press is an accessibility action. After every turn the
cells, the caption and the side box must equal the turn oracle's replay
through the rules, and the announcements a screen reader listens for must
have arrived.

    play_by_screen_reader.py ORACLE SIZE DEPTH [SIZE DEPTH ...]

The first game is played on the board the window starts with (SIZE must be
6); each later one on a new board set up through the fields.
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

TIMEOUT = 10.0
# A call may take its time on a loaded machine, or under the sanitizers (the
# host field laying out 32,767 characters of a pasted text); one that takes
# more than ten seconds has hung. The library's own 0.8 s would fail calls
# that are only slow.
Atspi.set_timeout(10000, 15000)
# A screen reader speaks an alert when its window is activated. A compositor
# without a seat activates no window; there the alert is heard as shown.
ALERT_EVENT = os.environ.get("ALERT_ANNOUNCED_BY", "activate")
# The pass button's caption, which the window also says for a turn in which
# the computer placed nothing.
PASS = "PASS"


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls probe until it answers something true; fails with what, or with
    what it answers when it is a function."""
    end = time.monotonic() + timeout
    last = None
    while time.monotonic() < end:
        pump()
        try:
            last = probe()
        except GLib.GError as error:  # an object that went away meanwhile
            last = None
            print("retrying after: %s" % error.message, file=sys.stderr)
        if last:
            return last
        time.sleep(0.02)
    fail("timed out waiting for %s" % (what() if callable(what) else what))


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(node, role, name=None):
    for child in descendants(node):
        if child.getRole() == role and (name is None or child.name == name):
            return child
    return None


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return
    fail("%s '%s' has no Press action" % (node.getRoleName(), node.name))


class Oracle:
    """The turn oracle: what the window must show, from the rules alone."""

    def __init__(self, program):
        self.process = subprocess.Popen([program], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)

    def ask(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        words = self.process.stdout.readline().split()
        played, caption, box, result, legal, rows = (
            words[0], words[1], words[2], words[3], words[4], words[5:])
        cells = [] if legal == "-" else [
            tuple(int(n) for n in pair.split(",")) for pair in legal.split(";")]
        return {"played": played == "played", "caption": caption, "box": box,
                "result": result, "legal": cells, "rows": rows}


class Window:
    """The game's window as the accessibility bus shows it."""

    # The controls looked up by role and name, with what a failure calls them.
    CONTROLS = [("box", "the side box", pyatspi.ROLE_COMBO_BOX, None),
                ("size_field", "the size field", pyatspi.ROLE_SPIN_BUTTON, "遊戲格數"),
                ("depth_field", "the depth field", pyatspi.ROLE_SPIN_BUTTON, "思考層數"),
                ("new_board", "the new-board button", pyatspi.ROLE_PUSH_BUTTON, "產生空白盤面"),
                ("pass_button", "the pass button", pyatspi.ROLE_PUSH_BUTTON, PASS)]

    def __init__(self):
        # Looked up afresh from the desktop until every control is there: while
        # the program starts, and on a loaded machine, a call may fail on an
        # object the bridge has not settled yet.
        missing = ["the program"]

        def look():
            missing[:] = ["the program"]
            app = self._app()
            if app is None:
                return None
            missing[:] = ["the window"]
            frame = find(app, pyatspi.ROLE_FRAME)
            if frame is None:
                return None
            missing[:] = ["the board table"]
            board = find(frame, pyatspi.ROLE_TABLE)
            if board is None:
                return None
            found = {attribute: find(frame, role, name)
                     for attribute, _, role, name in self.CONTROLS}
            missing[:] = [what for attribute, what, _, _ in self.CONTROLS
                          if found[attribute] is None]
            return None if missing else dict(found, app=app, frame=frame, board=board)

        found = wait_for(lambda: "%s on the bus" % " and ".join(missing), look)
        for attribute, node in found.items():
            setattr(self, attribute, node)
        self.heard = []
        pyatspi.Registry.registerEventListener(
            self._hear, "object:property-change:accessible-name",
            "object:property-change:accessible-value", "object:children-changed",
            "object:state-changed:showing", "window:activate", "object:announcement")

    @staticmethod
    def _app():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "reversi":
                return app
        return None

    def _hear(self, event):
        # property-change:accessible-name, property-change:accessible-value,
        # state-changed:showing, children-changed, activate or announcement,
        # whose text is the event's own
        parts = event.type.split(":")
        kind = ":".join(parts[1:3]) if parts[1] in ("property-change", "state-changed") \
            else parts[1]
        try:
            name = event.any_data if kind == "announcement" else event.source.name
            self.heard.append((kind, event.source.getRole(), name))
        except GLib.GError:  # gone before it was heard, as a closed box is
            pass

    def heard_since(self, mark, kind, role):
        return [name for k, r, name in self.heard[mark:] if k == kind and r == role]

    def cells(self):
        """The board as rows of text, read cell by cell from the table."""
        table = self.board.queryTable()
        rows = []
        for row in range(table.nRows):
            text = ""
            for column in range(table.nColumns):
                name = table.getAccessibleAt(row, column).name
                has_black, has_white = "黑" in name, "白" in name
                if has_black == has_white and (has_black or "空" not in name):
                    fail("cell (%d, %d) reads '%s'" % (column, row, name))
                text += "B" if has_black else "W" if has_white else "."
            rows.append(text)
        return rows

    def shows(self, expected):
        return (self.frame.name == expected["caption"] and self.box.name == expected["box"]
                and self.cells() == expected["rows"])

    def expect(self, expected, turn):
        end = time.monotonic() + TIMEOUT
        while time.monotonic() < end:
            pump()
            if self.shows(expected):
                return
            time.sleep(0.02)
        fail("after turn %d the window shows caption '%s', box '%s', cells %s; "
             "the rules give '%s', '%s', %s" % (
                 turn, self.frame.name, self.box.name, self.cells(),
                 expected["caption"], expected["box"], expected["rows"]))

    def set_field(self, field, number):
        mark = len(self.heard)
        field.queryValue().currentValue = float(number)
        wait_for("the field to read %d" % number,
                 lambda: field.queryValue().currentValue == number)
        wait_for("the field's new value to be announced", lambda: self.heard_since(
            mark, "property-change:accessible-value", pyatspi.ROLE_SPIN_BUTTON))

    def press_cell(self, x, y):
        press(self.board.queryTable().getAccessibleAt(y, x))

    def message_box(self, mark):
        """The message box once it shows and is announced as an alert: its
        text and its OK button."""
        def shown():
            for child in descendants(self.app):
                if child.getRole() == pyatspi.ROLE_ALERT:
                    return child
            return None
        alert = wait_for("the message box", shown)
        wait_for("the alert to be announced by " + ALERT_EVENT,
                 lambda: self.heard_since(mark, ALERT_EVENT, pyatspi.ROLE_ALERT))
        text = [n.name for n in descendants(alert) if n.getRole() == pyatspi.ROLE_LABEL and n.name]
        ok = find(alert, pyatspi.ROLE_PUSH_BUTTON, "OK")
        return text, ok


def said(before, after, pressed=None):
    """What the window must say of a turn: the cells it newly filled other
    than the one pressed, as they read, or "PASS" when there are none and the
    game goes on; then the caption."""
    parts = []
    for y, (old, new) in enumerate(zip(before["rows"], after["rows"])):
        for x, (a, b) in enumerate(zip(old, new)):
            if a == "." and b != "." and (x, y) != pressed:
                parts.append("%s，第%d列，第%d欄" % ("黑" if b == "B" else "白", y + 1, x + 1))
    if not parts and after["result"] == "-":
        parts.append(PASS)
    return "，".join(parts + [after["caption"]])


def said_since(window, mark):
    """What the window said since the mark: announcements, with Qt 6.8 and
    later, else the texts of its notification object as it showed."""
    return window.heard_since(mark, "announcement", pyatspi.ROLE_FRAME) + \
        window.heard_since(mark, "state-changed:showing", pyatspi.ROLE_NOTIFICATION)


def expect_said(window, text, mark):
    """The window said the text since the mark."""
    wait_for(lambda: "the window to say '%s'; it said %s" % (text, said_since(window, mark)),
             lambda: text in said_since(window, mark))


def heard_turn(window, expected, mark):
    """Whether a screen reader has heard of the turn: a cell whose name
    changed, and the caption it ended on."""
    cells = window.heard_since(mark, "property-change:accessible-name",
                               pyatspi.ROLE_TABLE_CELL)
    captions = window.heard_since(mark, "property-change:accessible-name",
                                  pyatspi.ROLE_FRAME)
    return bool(cells) and captions[-1:] == [expected["caption"]]


def play(window, oracle, depth, refuse_once):
    turn = 0
    passes = 0
    refused = False
    state = oracle.last
    while state["result"] == "-" and passes < 2:
        turn += 1
        before = len(window.heard)
        if refuse_once and not refused:
            # An occupied cell: the message box, and nothing else changes.
            refused = True
            x, y = next((x, y) for y, row in enumerate(state["rows"])
                        for x, c in enumerate(row) if c != ".")
            window.press_cell(x, y)
            text, ok = window.message_box(before)
            if text != ["無法下這裡"]:
                fail("the message box reads %s" % text)
            # With the box open, presses through the bus reach the window no
            # more than the mouse does: a legal cell plays nothing, and the
            # refused cell opens no second box. The reads after them are
            # answered only once the presses have been handled.
            for cell in state["legal"][:1] + [(x, y)]:
                window.press_cell(*cell)
            alerts = [n for n in descendants(window.app) if n.getRole() == pyatspi.ROLE_ALERT]
            if len(alerts) != 1:
                fail("with the box open, presses through the bus opened %d boxes" % len(alerts))
            if not window.shows(state):
                fail("with the box open, a press through the bus changed the window: "
                     "caption '%s', box '%s', cells %s" % (
                         window.frame.name, window.box.name, window.cells()))
            press(ok)
            wait_for("the message box to close", lambda: not any(
                n.getRole() == pyatspi.ROLE_ALERT for n in descendants(window.app)))
            refused_state = oracle.ask("press %d %d %d" % (x, y, depth))
            if refused_state["played"]:
                fail("the oracle took the press on occupied cell (%d, %d)" % (x, y))
            window.expect(refused_state, turn)
            state = refused_state
            continue
        if state["legal"]:
            x, y = state["legal"][0]
            window.press_cell(x, y)
            previous, state = state, oracle.ask("press %d %d %d" % (x, y, depth))
            passes = 0
            window.expect(state, turn)
            expect_said(window, said(previous, state, (x, y)), before)
            wait_for(lambda: "the announcements of turn %d, heard only %s" % (
                turn, window.heard[before:]), lambda: heard_turn(window, state, before))
        else:
            press(window.pass_button)
            previous, state = state, oracle.ask("pass %d" % depth)
            passes += 1
            window.expect(state, turn)
            expect_said(window, said(previous, state), before)
    oracle.last = state
    return turn, state


def pass_from_white(window, oracle, depth):
    """A pass while the side box reads "白": the computer does not move and
    nothing is drawn, so the window says the new caption alone."""
    text = find(window.box, pyatspi.ROLE_TEXT)
    text.queryEditableText().setTextContents("白")
    wait_for("the side box to read 白", lambda: window.box.name == "白")
    oracle.ask("box 白")
    mark = len(window.heard)
    press(window.pass_button)
    state = oracle.ask("pass %d" % depth)
    window.expect(state, 0)
    expect_said(window, state["caption"], mark)
    print("a pass from 白 was said as its caption alone: '%s'" % state["caption"])


def main():
    oracle = Oracle(sys.argv[1])
    games = [(int(a), int(b)) for a, b in zip(sys.argv[2::2], sys.argv[3::2])]
    window = Window()
    for index, (size, depth) in enumerate(games):
        window.set_field(window.depth_field, depth)
        if index == 0:
            if size != 6:
                fail("the first game is on the board the window starts with, 6 x 6")
            oracle.last = oracle.ask("new 6")
        else:
            window.set_field(window.size_field, size)
            mark = len(window.heard)
            press(window.new_board)
            oracle.last = oracle.ask("new %d" % size)
            wait_for("the board's new size to be announced", lambda: window.heard_since(
                mark, "children-changed", pyatspi.ROLE_TABLE))
            expect_said(window, "棋盤，%d × %d" % (size, size), mark)
            # Again, on a fresh board of the same size: the table's children
            # stay as they are, and the player still hears of the new board.
            mark = len(window.heard)
            press(window.new_board)
            expect_said(window, "棋盤，%d × %d" % (size, size), mark)
        window.expect(oracle.last, 0)
        turns, state = play(window, oracle, depth, refuse_once=index == 0)
        print("game of %d x %d at depth %d through the bus: %d turns, ended with '%s'"
              % (size, size, depth, turns, state["caption"]))
    pass_from_white(window, oracle, games[-1][1])
    print("%d passed, 0 failed" % len(games))


if __name__ == "__main__":
    main()
