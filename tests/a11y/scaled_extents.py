#!/usr/bin/python3
"""The places the accessibility bus gives on a scaled X11 desktop, against
where the window shows them: the board table, three of its cells and the
new-board button, in the screen's own pixels. Then a screen reader's click on
a cell (Orca's keypad slash clicks the middle of the cell's extents) plays
that cell.

    scaled_extents.py RATIO CLIENT_X CLIENT_Y CELL_X CELL_Y

(CLIENT_X, CLIENT_Y) is the window's client area on the screen, and
(CELL_X, CELL_Y) a cell where black may play on the fresh 6 x 6 board.
"""

import os
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from play_by_screen_reader import fail, find, wait_for  # noqa: E402


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def expect_place(what, node, ratio, left, top, width, height):
    """The node's extents must be the design's place scaled, within a pixel."""
    want = (left * ratio, top * ratio, width * ratio, height * ratio)
    got = extents(node)
    print("%s: bus %s, shown at %s" % (what, got, tuple(round(v, 2) for v in want)))
    if any(abs(g - w) > 1 for g, w in zip(got, want)):
        fail("%s: the bus gives %s, the window shows it at %s" % (what, got, want))


def main():
    ratio = float(sys.argv[1])
    cx, cy = int(sys.argv[2]), int(sys.argv[3])
    play_x, play_y = int(sys.argv[4]), int(sys.argv[5])
    desktop = pyatspi.Registry.getDesktop(0)
    app = wait_for("the game on the bus",
                   lambda: next((a for a in desktop if a and a.name == "reversi"), None))
    table = wait_for("the board table", lambda: find(app, pyatspi.ROLE_TABLE, "棋盤"))
    button = find(app, pyatspi.ROLE_PUSH_BUTTON, "產生空白盤面")
    # In pixels of the design, from the client area's corner scaled.
    x0, y0 = cx / ratio, cy / ratio
    expect_place("the table", table, ratio, x0 + 8, y0 + 8, 420, 480)
    for column, row in ((0, 0), (2, 3), (5, 5)):
        cell = table.queryTable().getAccessibleAt(row, column)
        expect_place("cell (%d, %d)" % (column, row), cell, ratio,
                     x0 + 8 + column * 70, y0 + 8 + row * 80, 70, 80)
    expect_place("the new-board button", button, ratio, x0 + 470, y0 + 40, 129, 30)

    cell = table.queryTable().getAccessibleAt(play_y, play_x)
    x, y, w, h = extents(cell)
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1"],
                   check=True)
    wait_for(lambda: "cell (%d, %d) to read black, it reads %s" % (play_x, play_y, cell.name),
             lambda: cell.name.startswith("黑"))
    print("a click at the middle of cell (%d, %d)'s extents played it" % (play_x, play_y))
    print("2 passed, 0 failed")


if __name__ == "__main__":
    main()
