#pragma once

// The window's colours as a person reads them: how legible each text is on the
// window as it shows (measured as Legibility.h measures a screen), and what a
// change of colours must leave of the game.

#include <QWidget>
#include <string>
#include <vector>

// Every text of the window as it shows now at least this legible: 4.5 is
// WCAG's AA, 7 its AAA.
void ExpectLegible(double minimum, const std::string& when);

// What a change of colours must leave as it was.
struct GameView {
    std::string caption, side, size, depth, host, board, picture;
    QWidget* focus;
    bool operator==(const GameView&) const = default;
};
GameView SeenGame();
