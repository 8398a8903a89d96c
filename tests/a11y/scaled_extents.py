#!/usr/bin/python3
"""The places the accessibility bus gives on a scaled X11 desktop, against
where the window shows them: the window, the board table, three of its cells,
the new-board button, the board-size label and field, the side box, the host
field and the board-size field's first character, in the screen's own pixels.
Then a screen reader's click on a cell (Orca's keypad slash clicks the middle
of the cell's extents) plays that cell.

    scaled_extents.py RATIO CLIENT_X CLIENT_Y CLIENT_W CLIENT_H CELL_X CELL_Y [AT_X AT_Y SCALE]

(CLIENT_X, CLIENT_Y) and CLIENT_W x CLIENT_H are the window's client area on
the screen as the X server gives it, and
(CELL_X, CELL_Y) a cell where black may play on the fresh 6 x 6 board. On
Wayland the bus counts the window's own logical pixels, which the compositor
shows from the screen pixel (AT_X, AT_Y) enlarged by SCALE: there the click
goes.
"""

import os
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from play_by_screen_reader import fail, find, wait_for  # noqa: E402


def window_places():
    """The numbers NAME=NUMBER of the window's places, as the shell tests source them."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support",
                        "window_places.sh")
    with open(path, encoding="utf-8") as places:
        pairs = (line.strip().split("=", 1) for line in places)
        return {name: int(value) for name, value in (p for p in pairs if len(p) == 2)
                if name.isupper() and value.isdigit()}


PLACES = window_places()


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
    cw, ch = int(sys.argv[4]), int(sys.argv[5])
    play_x, play_y = int(sys.argv[6]), int(sys.argv[7])
    at_x, at_y, scale = (float(v) for v in (sys.argv[8:11] if len(sys.argv) > 10 else (0, 0, 1)))
    desktop = pyatspi.Registry.getDesktop(0)
    app = wait_for("the game on the bus",
                   lambda: next((a for a in desktop if a and a.name == "reversi"), None))
    table = wait_for("the board table", lambda: find(app, pyatspi.ROLE_TABLE, "棋盤"))
    button = find(app, pyatspi.ROLE_PUSH_BUTTON, "產生空白盤面")
    label = find(app, pyatspi.ROLE_LABEL, "遊戲格數")
    field = find(app, pyatspi.ROLE_SPIN_BUTTON, "遊戲格數")
    window = find(app, pyatspi.ROLE_FRAME, "黑白棋")
    if label is None or field is None or window is None:
        fail("the board-size label or field or the window is not on the bus")
    # The window's extents are its client area, as the X server places it.
    expect_place("the window", window, 1, cx, cy, cw, ch)
    # In pixels of the design, from the client area's corner scaled.
    x0, y0 = cx / ratio, cy / ratio
    left, top = x0 + PLACES["PICTURE_LEFT"], y0 + PLACES["PICTURE_TOP"]
    width, height = PLACES["PICTURE_WIDTH"], PLACES["PICTURE_HEIGHT"]
    expect_place("the table", table, ratio, left, top, width, height)
    cw, ch = width // 6, height // 6
    for column, row in ((0, 0), (2, 3), (5, 5)):
        cell = table.queryTable().getAccessibleAt(row, column)
        expect_place("cell (%d, %d)" % (column, row), cell, ratio,
                     left + column * cw, top + row * ch, cw, ch)
    expect_place("the new-board button", button, ratio, x0 + 470, y0 + 40, 129, 30)
    expect_place("the board-size label", label, ratio, x0 + 470, y0 + 8, 64, 15)
    expect_place("the board-size field", field, ratio, x0 + 560, y0 + 8, 81, 22)
    # The side box is named by its text, the host field by its label.
    side = find(app, pyatspi.ROLE_COMBO_BOX, "黑")
    host = find(app, pyatspi.ROLE_TEXT, "對方主機IP")
    if side is None or host is None:
        fail("the side box or the host field is not on the bus")
    expect_place("the side box", side, ratio, x0 + 560, y0 + 90, 81, 21)
    expect_place("the host field", host, ratio, x0 + 470, y0 + 425, 137, 21)
    # The first character's box lies within the field as it is shown.
    box = field.queryText().getCharacterExtents(0, pyatspi.DESKTOP_COORDS)
    left, top, right, bottom = ((x0 + 560) * ratio, (y0 + 8) * ratio,
                                (x0 + 641) * ratio, (y0 + 30) * ratio)
    print("the field's first character: bus %s, the field shown at %s"
          % (tuple(box), (left, top, right - left, bottom - top)))
    if not (box[2] > 0 and box[3] > 0 and box[0] >= left - 1 and box[1] >= top - 1
            and box[0] + box[2] <= right + 1 and box[1] + box[3] <= bottom + 1):
        fail("the field's first character: the bus gives %s, outside the field" % (tuple(box),))

    cell = table.queryTable().getAccessibleAt(play_y, play_x)
    x, y, w, h = extents(cell)
    on_screen = (int(at_x + (x + w // 2 + 0.5) * scale), int(at_y + (y + h // 2 + 0.5) * scale))
    subprocess.run(["xdotool", "mousemove", str(on_screen[0]), str(on_screen[1]), "click", "1"],
                   check=True)
    wait_for(lambda: "cell (%d, %d) to read black, it reads %s" % (play_x, play_y, cell.name),
             lambda: cell.name.startswith("黑"))
    print("a click at the middle of cell (%d, %d)'s extents played it" % (play_x, play_y))
    print("2 passed, 0 failed")


if __name__ == "__main__":
    main()
