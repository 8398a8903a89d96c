#pragma once

#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Spin.h"
#include "StdCtrls.h"

// The game's one window: the board picture on the left, the controls to its
// right. Whose turn it is lives only in the text of the side box.
// Unit1.cpp holds the design, FormCreate, Button1Click and NewGame;
// BoardDrawing.cpp DrawGrid and DrawStones; TurnFlow.cpp Image1MouseDown,
// Button3Click and the hand-over after every move; Narration.cpp what a
// screen reader hears after each handler the player starts.
class TForm1 : public TForm {
public:
    TForm1();

    TLabel* Label1;
    TButton* Button1;
    TLabel* Label2;
    TComboBox* ComboBox1;
    TLabel* Label3;
    TSpinEdit* SpinEdit1;
    TSpinEdit* SpinEdit2;
    TButton* Button2;
    TButton* Button3;
    TButton* Button4;
    TButton* Button5;
    TLabel* Label4;
    TEdit* Edit1;
    TCheckBox* CheckBox1;
    TImage* Image1;

    void FormCreate(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Image1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    void NewGame();
    void DrawGrid();
    void DrawStones();
    // The board as a screen reader reads it: a table of the cells in play.
    void DescribeBoard();

private:
    bool HandOverAndCheckDecided();

    // What the player started, each told once its handler has run.
    enum class Act { Press, Pass, NewBoard };
    struct Told;
    void Narrate(Act act, const std::function<void()>& handler);
    void NoteHandOver();
    std::string Said(const Told& told);
    Told* told_ = nullptr;  // what the handler running now has done
};

extern TForm1* Form1;
