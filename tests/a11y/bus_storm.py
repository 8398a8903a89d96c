#!/usr/bin/python3
"""A storm of calls on the accessibility bus, as any program of the session
could make them: every method of every interface the window exposes, with
random and extreme arguments (negative, huge, NaN, empty and 100,000-character
strings, cells kept from a board of another size), interleaved with legal
presses, refused presses with calls made while the message box is open, and
new boards. The game must stay alive and every legal turn must still show
what the turn oracle's replay through the rules shows.

    bus_storm.py ORACLE CALLS [SEED]
"""

import math
import os
import random
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import play_by_screen_reader as bus  # noqa: E402
import pyatspi  # noqa: E402
from gi.repository import Atspi, GLib  # noqa: E402

INT32 = (-2**31, 2**31 - 1)
TRACE = os.environ.get("STORM_TRACE") == "1"  # each call and its time, to stderr


class Storm:
    def __init__(self, window, oracle, rng):
        self.window = window
        self.oracle = oracle
        self.rng = rng
        self.calls = 0
        self.errors = 0
        self.stale = []  # cells of boards of other sizes
        self.state = oracle.ask("new 6")
        self.depth = 0
        self.last = []
        self.known = {}
        self.box_open = False  # the message box

    # Arguments, ordinary and extreme.
    def int_(self):
        self.last_args = getattr(self, "last_args", [])[-3:] + [None]
        value = self.rng.choice([-1, 0, 1, 2, 3, 5, 6, 35, 36, 99, 400, -2, INT32[0], INT32[1],
                                self.rng.randint(-50, 500)])
        self.last_args[-1] = value
        return value

    def small(self):
        return self.rng.choice([-1, 0, 1, 2, 3, 5, 99, self.rng.randint(-5, 105)])

    def coord(self):
        return self.rng.choice([0, 1, 2, 5])  # screen, window, parent; 5 is no coordinate type

    def double(self):
        return self.rng.choice([math.nan, math.inf, -math.inf, 1e300, -1e300, 2.5, -0.5, 2**31,
                                -2**31 - 1.0, 0.0, 4.0, 20.0, 99.0, -5.0,
                                float(self.rng.randint(-30, 30))])

    def string(self, node=None):
        long = 100000
        if node is not None and node == self.window.host_field:
            # Qt's own line edit keeps 32,767 characters of it and then takes
            # more than ten seconds to find a word or a line in them; its
            # text is also emptied whenever it grows beyond 1,000 characters.
            long = 300
        return self.rng.choice(["", "x", "中", "9", "-", "+7", "12", "9" * long, "中" * long,
                                "\n", "%s" % self.rng.randint(-99, 999)])

    def boundary(self, node):
        return self.rng.choice([0, 1, 2, 3, 4, 5, 6, 99])

    def target(self):
        """Any object of the window, a cell of the board now, or a stale one."""
        pick = self.rng.random()
        if pick < 0.3:
            size = len(self.state["rows"])
            cell = Atspi.Table.get_accessible_at(self.window.board, self.rng.randrange(size),
                                                 self.rng.randrange(size))
            if cell is not None:
                return cell
        if pick < 0.4 and self.stale:
            return self.rng.choice(self.stale)
        return self.rng.choice(self.objects)

    def calls_on(self, node):
        """The calls that may be made on the node, by the interfaces it has:
        (name, function), each a call with fresh arguments. Presses that would play or start a board
        are left to the flow steps, which know what they must do."""
        r = self
        calls = [
            ("Accessible", "child", lambda: Atspi.Accessible.get_child_at_index(node, r.int_())),
            ("Accessible", "count", lambda: Atspi.Accessible.get_child_count(node)),
            ("Accessible", "name", lambda: Atspi.Accessible.get_name(node)),
            ("Accessible", "description", lambda: Atspi.Accessible.get_description(node)),
            ("Accessible", "role", lambda: Atspi.Accessible.get_role(node)),
            ("Accessible", "states", lambda: Atspi.Accessible.get_state_set(node)),
            ("Accessible", "relations", lambda: Atspi.Accessible.get_relation_set(node)),
            ("Accessible", "index", lambda: Atspi.Accessible.get_index_in_parent(node)),
            ("Accessible", "attributes", lambda: Atspi.Accessible.get_attributes(node)),
            ("Accessible", "parent", lambda: Atspi.Accessible.get_parent(node)),
            ("Component", "extents", lambda: Atspi.Component.get_extents(node, r.coord())),
            ("Component", "contains", lambda: Atspi.Component.contains(node, r.int_(), r.int_(), r.coord())),
            ("Component", "at point", lambda: Atspi.Component.get_accessible_at_point(
                node, r.rng.choice([r.int_(), r.rng.randint(0, 800)]),
                r.rng.choice([r.int_(), r.rng.randint(0, 600)]), r.coord())),
            ("Component", "layer", lambda: Atspi.Component.get_layer(node)),
            ("Component", "grab focus", lambda: Atspi.Component.grab_focus(node)),
            ("Action", "actions", lambda: Atspi.Action.get_n_actions(node)),
            ("Action", "action name", lambda: Atspi.Action.get_action_name(node, r.int_())),
            ("Action", "action description", lambda: Atspi.Action.get_action_description(node, r.int_())),
            ("Action", "key binding", lambda: Atspi.Action.get_key_binding(node, r.int_())),
            ("Text", "text", lambda: Atspi.Text.get_text(node, r.small(), r.small())),
            ("Text", "character", lambda: Atspi.Text.get_character_at_offset(node, r.int_())),
            ("Text", "count chars", lambda: Atspi.Text.get_character_count(node)),
            ("Text", "caret", lambda: Atspi.Text.get_caret_offset(node)),
            ("Text", "set caret", lambda: Atspi.Text.set_caret_offset(node, r.int_())),
            ("Text", "text at", lambda: Atspi.Text.get_text_at_offset(node, r.int_(), r.boundary(node))),
            ("Text", "text before", lambda: Atspi.Text.get_text_before_offset(node, r.int_(), r.boundary(node))),
            ("Text", "text after", lambda: Atspi.Text.get_text_after_offset(node, r.int_(), r.boundary(node))),
            ("Text", "string at", lambda: Atspi.Text.get_string_at_offset(
                node, r.int_(), r.rng.choice([0, 1, 2, 3, 4]))),
            ("Text", "char extents", lambda: Atspi.Text.get_character_extents(node, r.int_(), r.coord())),
            # Bounded: Qt's bridge visits every offset of the range.
            ("Text", "range extents", lambda: Atspi.Text.get_range_extents(node, r.small(), r.small(), r.coord())),
            ("Text", "offset at point", lambda: Atspi.Text.get_offset_at_point(node, r.int_(), r.int_(), r.coord())),
            ("Text", "selections", lambda: Atspi.Text.get_n_selections(node)),
            ("Text", "selection", lambda: Atspi.Text.get_selection(node, r.int_())),
            ("Text", "add selection", lambda: Atspi.Text.add_selection(node, r.int_(), r.int_())),
            ("Text", "remove selection", lambda: Atspi.Text.remove_selection(node, r.int_())),
            ("Text", "set selection", lambda: Atspi.Text.set_selection(node, r.int_(), r.int_(), r.int_())),
            ("Text", "text attributes", lambda: Atspi.Text.get_text_attributes(node, r.int_())),
            ("Text", "default attributes", lambda: Atspi.Text.get_default_attributes(node)),
            ("Value", "value", lambda: Atspi.Value.get_current_value(node)),
            ("Value", "minimum", lambda: Atspi.Value.get_minimum_value(node)),
            ("Value", "maximum", lambda: Atspi.Value.get_maximum_value(node)),
            ("Value", "increment", lambda: Atspi.Value.get_minimum_increment(node)),
            ("Table", "rows", lambda: Atspi.Table.get_n_rows(node)),
            ("Table", "columns", lambda: Atspi.Table.get_n_columns(node)),
            ("Table", "cell", lambda: Atspi.Table.get_accessible_at(node, r.int_(), r.int_())),
            ("Table", "index at", lambda: Atspi.Table.get_index_at(node, r.int_(), r.int_())),
            ("Table", "row at", lambda: Atspi.Table.get_row_at_index(node, r.int_())),
            ("Table", "column at", lambda: Atspi.Table.get_column_at_index(node, r.int_())),
            ("Table", "row extent", lambda: Atspi.Table.get_row_extent_at(node, r.int_(), r.int_())),
            ("Table", "column extent", lambda: Atspi.Table.get_column_extent_at(node, r.int_(), r.int_())),
            ("Table", "extents at", lambda: Atspi.Table.get_row_column_extents_at_index(node, r.int_())),
            ("Table", "selected", lambda: Atspi.Table.is_selected(node, r.int_(), r.int_())),
            ("Table", "row selected", lambda: Atspi.Table.is_row_selected(node, r.int_())),
            ("Table", "column selected", lambda: Atspi.Table.is_column_selected(node, r.int_())),
            ("Table", "select row", lambda: Atspi.Table.add_row_selection(node, r.int_())),
            ("Table", "select column", lambda: Atspi.Table.add_column_selection(node, r.int_())),
            ("Table", "unselect row", lambda: Atspi.Table.remove_row_selection(node, r.int_())),
            ("Table", "unselect column", lambda: Atspi.Table.remove_column_selection(node, r.int_())),
            ("Table", "row header", lambda: Atspi.Table.get_row_header(node, r.int_())),
            ("Table", "column header", lambda: Atspi.Table.get_column_header(node, r.int_())),
            ("Table", "row description", lambda: Atspi.Table.get_row_description(node, r.int_())),
            ("Table", "column description", lambda: Atspi.Table.get_column_description(node, r.int_())),
            ("Table", "caption", lambda: Atspi.Table.get_caption(node)),
            ("Table", "summary", lambda: Atspi.Table.get_summary(node)),
            ("Table", "selected rows", lambda: Atspi.Table.get_selected_rows(node)),
            ("TableCell", "cell position", lambda: Atspi.TableCell.get_position(node)),
            ("TableCell", "cell span", lambda: Atspi.TableCell.get_row_column_span(node)),
            ("TableCell", "cell table", lambda: Atspi.TableCell.get_table(node)),
        ]
        # What changes a control, not the game: fields' values and texts, the
        # host field, and actions that are not a press of the board, the PASS
        # or new-board button or the side box (its text is the next side).
        # With the message box open every call is made: none may change a thing.
        changes_game = node in self.game_controls or node.getRole() in (
            pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_ALERT)
        if not changes_game or (self.box_open and node.getRole() != pyatspi.ROLE_ALERT):
            calls += [
                ("Value", "set value", lambda: Atspi.Value.set_current_value(node, r.double())),
                ("EditableText", "set text", lambda: Atspi.EditableText.set_text_contents(node, r.string(node))),
                ("EditableText", "insert", lambda: self.insert(node)),
                ("EditableText", "copy", lambda: Atspi.EditableText.copy_text(node, r.small(), r.small())),
                ("EditableText", "cut", lambda: Atspi.EditableText.cut_text(node, r.small(), r.small())),
                ("EditableText", "delete", lambda: Atspi.EditableText.delete_text(node, r.small(), r.small())),
                ("EditableText", "paste", lambda: Atspi.EditableText.paste_text(node, r.small())),
                ("Action", "do action", lambda: Atspi.Action.do_action(node, r.int_())),
            ]
        have = self.interfaces(node)
        return [(name, f) for interface, name, f in calls if interface in have]


    def interfaces(self, node):
        key = hash(node)
        if key not in self.known:
            self.known[key] = set(Atspi.Accessible.get_interfaces(node))
        return self.known[key]

    def insert(self, node):
        text = self.string(node)
        # Not a length beyond the text: Qt's bridge makes the text that long.
        length = self.rng.choice([len(text), -1, 0, min(len(text), 3)])
        return Atspi.EditableText.insert_text(node, self.small(), text, length)

    def call(self):
        try:
            node = self.target()
            if node == self.window.host_field and Atspi.Text.get_character_count(node) > 1000:
                Atspi.EditableText.set_text_contents(node, "")  # see string()
            name, function = self.rng.choice(self.calls_on(node))
        except GLib.GError as error:
            return self.alive("finding an object: " + error.message)
        self.calls += 1
        self.last = self.last[-4:] + [name]
        if TRACE:
            print("%s on %s" % (name, node.getRoleName()), file=sys.stderr, end=": ", flush=True)
        started = time.monotonic()
        try:
            function()
        except (GLib.GError, NotImplementedError, TypeError, ValueError, OverflowError):
            self.errors += 1  # an error to the caller is an answer
        if TRACE:
            took = (time.monotonic() - started) * 1000
            print("%.1f ms %s" % (took, self.last_args if took > 500 else ""), file=sys.stderr,
                  flush=True)

    def alive(self, what):
        try:
            self.window.frame.name
        except GLib.GError as error:
            bus.fail("the game stopped answering after %d calls (%s): %s; the last calls: %s" % (
                self.calls, what, error.message, "; ".join(self.last)))

    # The flow steps: what a player does, checked against the rules.
    def expect(self):
        """The window shows the oracle's state: the caption and the side box
        awaited (the cells change in the same turn), then the cells read."""
        w, expected = self.window, self.state
        bus.wait_for(lambda: "caption '%s' and box '%s' after %d calls; the window shows '%s', '%s'"
                     % (expected["caption"], expected["box"], self.calls, w.frame.name, w.box.name),
                     lambda: w.frame.name == expected["caption"] and w.box.name == expected["box"])
        w.expect(expected, self.calls)

    def set_depth(self):
        self.depth = self.rng.choice([0, 0, 1, 2])
        Atspi.Value.set_current_value(self.window.depth_field, float(self.depth))

    def legal_press(self):
        if not self.state["legal"]:
            return self.pass_turn()
        self.set_depth()
        x, y = self.rng.choice(self.state["legal"])
        self.window.press_cell(x, y)
        self.state = self.oracle.ask("press %d %d %d" % (x, y, self.depth))
        self.expect()

    def pass_turn(self):
        self.set_depth()
        bus.press(self.window.pass_button)
        self.state = self.oracle.ask("pass %d" % self.depth)
        self.expect()

    def new_board(self):
        size = len(self.state["rows"])
        self.stale += [Atspi.Table.get_accessible_at(self.window.board, self.rng.randrange(size),
                                                     self.rng.randrange(size)) for _ in range(5)]
        size = self.rng.choice([4, 5, 6, 8, 8, 11, 20])
        Atspi.Value.set_current_value(self.window.size_field, float(size))
        bus.press(self.window.new_board)
        self.state = self.oracle.ask("new %d" % size)
        self.expect()

    def refused_press(self):
        """A refused press opens the box; calls while it is open, presses
        of legal cells among them, change nothing; OK closes it."""
        occupied = [(x, y) for y, row in enumerate(self.state["rows"])
                    for x, c in enumerate(row) if c != "."]
        x, y = self.rng.choice(occupied)
        mark = len(self.window.heard)
        self.window.press_cell(x, y)
        _, ok = self.window.message_box(mark)
        self.box_open = True
        for _ in range(10):
            self.call()
            if self.state["legal"] and self.rng.random() < 0.3:
                self.window.press_cell(*self.rng.choice(self.state["legal"]))
                bus.press(self.window.new_board)
                bus.press(self.window.pass_button)
        alerts = [n for n in bus.descendants(self.window.app)
                  if n.getRole() == pyatspi.ROLE_ALERT]
        if len(alerts) != 1:
            bus.fail("with the box open, %d boxes are open" % len(alerts))
        self.box_open = False
        bus.press(ok)
        bus.wait_for("the message box to close", lambda: not any(
            n.getRole() == pyatspi.ROLE_ALERT for n in bus.descendants(self.window.app)))
        self.state = self.oracle.ask("press %d %d %d" % (x, y, self.depth))
        if self.state["played"]:
            bus.fail("the oracle took the press on occupied cell (%d, %d)" % (x, y))
        self.expect()

    def run(self, total):
        w = self.window
        # Only the box's activation is waited for; what the cells say of
        # each change would cost the listener calls of its own.
        pyatspi.Registry.deregisterEventListener(
            w._hear, "object:property-change:accessible-name",
            "object:property-change:accessible-value", "object:children-changed",
            "object:state-changed:showing")
        w.host_field = bus.find(w.frame, pyatspi.ROLE_TEXT, "對方主機IP")
        if w.host_field is None:
            bus.fail("the host field is not on the bus")
        # The side box, its list and its text box are only read, but while
        # the message box is open.
        self.game_controls = {w.board, w.new_board, w.pass_button, w.box} | set(
            bus.descendants(w.box))
        self.objects = list(bus.descendants(w.frame)) + [w.frame]
        steps = 0
        while self.calls < total:
            steps += 1
            pick = self.rng.random()
            if self.state["result"] != "-" or pick < 0.01:
                self.new_board()
            elif pick < 0.04:
                self.legal_press()
            elif pick < 0.043:
                self.refused_press()
            else:
                self.call()
            if steps % 50 == 0:
                self.alive("step %d" % steps)
        self.alive("the end")
        # The game still plays as the rules say.
        self.legal_press()


def main():
    oracle = bus.Oracle(sys.argv[1])
    total = int(sys.argv[2])
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else random.randrange(2**32)
    print("seed %d" % seed)
    window = bus.Window()
    storm = Storm(window, oracle, random.Random(seed))
    started = time.monotonic()
    storm.run(total)
    print("%d calls in %.1f s (%d answered with an error), the game alive and playing by the rules"
          % (storm.calls, time.monotonic() - started, storm.errors))


if __name__ == "__main__":
    main()
