// Draws the picture of a board with the window's own drawing, offscreen, and
// writes it as a PNG: what the real window must show, pixel for pixel, once
// its board holds those stones. Only the drawing runs; the turn flow does not.
//
//   board_picture OUT.png ROWS
//
// ROWS are the board's rows joined by "/", "B" and "W" stones and any other
// character an empty cell, as expected_game prints them.
#include <QApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Board.h"
#include "BoardText.h"
#include "CanvasImage.h"
#include "Unit1.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUT.png ROWS\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    Application->Initialize();
    Application->CreateForm(Form1);
    std::vector<std::string> rows;
    std::istringstream text(argv[2]);
    for (std::string row; std::getline(text, row, '/');) rows.push_back(row);
    if (rows.size() < 4 || rows.size() > MaxBoardSize) {
        std::fprintf(stderr, "%s: a board has 4 to %d rows, not %zu\n", argv[0], MaxBoardSize,
                     rows.size());
        return 2;
    }
    SetBoard(rows);
    Form1->DrawGrid();
    Form1->DrawStones();
    const bool saved =
        ImageOf(*Form1->Image1->Canvas()).save(QString::fromLocal8Bit(argv[1]), "PNG");
    Application->DestroyForms();
    if (!saved) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
