# shellcheck shell=bash
# Where things are in the game's window, in its own pixels from the corner of
# its client area: the board picture, and the point at which the tests click
# each control they use. Written once for every test: the shell tests source
# it, and the C++ tests read its numbers as WindowPlaces.h, which the build
# writes from the lines NAME=NUMBER (WindowPlaces.cmake).
PICTURE_LEFT=8
PICTURE_TOP=8
PICTURE_WIDTH=420
PICTURE_HEIGHT=480
# A little left of each control's middle, clear of a number field's arrows.
SIZE_FIELD_X=580
SIZE_FIELD_Y=18
NEW_BOARD_BUTTON_X=530
NEW_BOARD_BUTTON_Y=55
SIDE_BOX_X=590
SIDE_BOX_Y=100
DEPTH_FIELD_X=580
DEPTH_FIELD_Y=140
PASS_BUTTON_X=530
PASS_BUTTON_Y=255
HOST_FIELD_X=530
HOST_FIELD_Y=435
# Between the picture and the controls, where a click reaches nothing.
GAP_X=440
GAP_Y=300

# cell_centre N X Y: the middle of cell (X, Y) of an N x N board, as a pixel
# of the picture: "PX PY". A cell is PICTURE_WIDTH / N by PICTURE_HEIGHT / N.
cell_centre() {
    local cw=$((PICTURE_WIDTH / $1)) ch=$((PICTURE_HEIGHT / $1))
    echo "$(($2 * cw + cw / 2)) $(($3 * ch + ch / 2))"
}
