#pragma once

// The window's colours as a person reads them: how legible each text is on the
// window as it shows, and what a change of colours must leave of the game.

#include <QImage>
#include <QRect>
#include <QWidget>
#include <string>
#include <vector>

// WCAG's contrast ratio, from 1 (the same) to 21 (black on white).
double Contrast(QRgb a, QRgb b);

// How legible a text is in the area: its most common colour is what is
// behind the text, and its strongest stroke is the text.
double Legibility(const QImage& shot, const QRect& area);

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
