// Plays a scripted person against the computer in the window, offscreen, and
// writes what the real program must show after every turn, so the same turns
// can be replayed on the real program and compared pixel by pixel.
//
//   replay_game SIZE DEPTH TURNS OUTDIR
//
// OUTDIR/turn-0.png is the fresh board; for each turn k it writes
// OUTDIR/turn-k.png and prints "press X Y" (a pixel of the picture) or "pass",
// then the caption and the side box as they stand after it, tab-separated.
// The person plays the first legal cell in scan order for the side in the box,
// and passes when there is none. The replay stops once the game is decided,
// or when two passes in a row have changed nothing.
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Board.h"
#include "BoardDrawing.h"
#include "CanvasImage.h"
#include "GameState.h"
#include "Outcome.h"
#include "Unit1.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s SIZE DEPTH TURNS OUTDIR\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    Application->Initialize();
    Application->CreateForm(Form1);
    const QString out = QString::fromLocal8Bit(argv[4]);
    QDir().mkpath(out);
    auto save = [&](int turn) {
        const std::string path = (out + QStringLiteral("/turn-%1.png").arg(turn)).toStdString();
        if (!ImageOf(*Form1->Image1->Canvas()).save(QString::fromStdString(path), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            std::exit(1);
        }
    };

    Form1->SpinEdit1->SetValue(std::atoi(argv[1]));
    Form1->SpinEdit2->SetValue(std::atoi(argv[2]));
    Form1->Button1Click(Form1->Button1);
    save(0);

    const int turns = std::atoi(argv[3]);
    int idlePasses = 0;
    for (int turn = 1; turn <= turns && idlePasses < 2 && GameResult() == Empty; ++turn) {
        const GameState before = GameState::Now();
        const auto cells = LegalCells(Form1->ComboBox1->Text() == "白" ? White : Black);
        if (!cells.empty()) {
            const auto [x, y] = cells.front();
            const int px = x * CellWidth + CellWidth / 2;
            const int py = y * CellHeight + CellHeight / 2;
            Form1->Image1MouseDown(Form1->Image1, mbLeft, ssLeft, px, py);
            std::printf("press %d %d", px, py);
        } else {
            Form1->Button3Click(Form1->Button3);
            std::printf("pass");
        }
        idlePasses = GameState::Now() == before ? idlePasses + 1 : 0;
        std::printf("\t%s\t%s\n", Form1->Caption().c_str(), Form1->ComboBox1->Text().c_str());
        save(turn);
    }
    Application->DestroyForms();
    return 0;
}
