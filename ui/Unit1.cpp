#include "Unit1.h"

#include "Board.h"

TForm1* Form1;

namespace {

// The design also names a character set for each font (ANSI, Big5, the
// default); Qt has no such setting and finds each character's glyph by itself.
const TFont WindowFont{"MS Sans Serif", -11};
const TFont LabelFont{"細明體", -15};
const TFont HostLabelFont{"細明體", -13};
const TFont ButtonFont{"細明體", -13};
const TFont PassFont{"MS Sans Serif", -13};

const TFormDesign WindowDesign{"黑白棋", 243, 128, 750, 550, clBtnFace, WindowFont};

}  // namespace

TForm1::TForm1() : TForm(WindowDesign) {
    // clang-format off
    //                                  Left  Top  Width Height  Text                  Font            Tab
    Label1    = new TLabel   (this,   { 470,    8,   64,   15,  "遊戲格數",           &LabelFont});
    Button1   = new TButton  (this,   { 470,   40,  129,   30,  "產生空白盤面",       &ButtonFont,     0});
    Label2    = new TLabel   (this,   { 470,   90,   32,   15,  "走方",               &LabelFont});
    ComboBox1 = new TComboBox(this,   { 560,   90,   81,   21,  "ComboBox1",          nullptr,         1});
    Label3    = new TLabel   (this,   { 470,  130,   64,   15,  "思考層數",           &LabelFont});
    SpinEdit1 = new TSpinEdit(this,   { 560,    8,   81,   22,  "",                   nullptr,         2},
                                      {.MinValue = 4, .MaxValue = 20, .MaxLength = 2, .Increment = 1, .Value = 4});
    SpinEdit2 = new TSpinEdit(this,   { 560,  130,   73,   22,  "",                   nullptr,         3},
                                      {.MinValue = 0, .MaxValue = 20, .MaxLength = 2, .Increment = 1, .Value = 0});
    Button2   = new TButton  (this,   { 470,  170,  137,   30,  "讓電腦下子",         &ButtonFont,     4});
    Button3   = new TButton  (this,   { 470,  240,  129,   30,  "PASS",               &PassFont,       5});
    Button4   = new TButton  (this,   { 470,  360,  129,   30,  "電腦對戰(Server)",   &ButtonFont,     6});
    Button5   = new TButton  (this,   { 470,  460,  137,   30,  "電腦對戰(Client)",   &ButtonFont,     7});
    Label4    = new TLabel   (this,   { 470,  405,   70,   13,  "對方主機IP",         &HostLabelFont});
    Edit1     = new TEdit    (this,   { 470,  425,  137,   21,  "Edit1",              nullptr,         8});
    CheckBox1 = new TCheckBox(this,   { 470,  210,   57,   17,  "追蹤",               nullptr,         9});
    Image1    = new TImage   (this,   {   8,    8,  420,  480,  "",                   nullptr});
    // clang-format on

    Label1->SetFocusControl(SpinEdit1);
    Label2->SetFocusControl(ComboBox1);
    Label3->SetFocusControl(SpinEdit2);
    Label4->SetFocusControl(Edit1);
    DescribeBoard();

    // Button2, Button4, Button5, Edit1 and CheckBox1 have no handlers: they are
    // on the window and nothing more. What the player starts is told to a
    // screen reader once it has run.
    OnCreate = [this](TObject* sender) { FormCreate(sender); };
    Button1->OnClick = [this](TObject* sender) {
        Narrate(Act::NewBoard, [&] { Button1Click(sender); });
    };
    Button3->OnClick = [this](TObject* sender) {
        Narrate(Act::Pass, [&] { Button3Click(sender); });
    };
    Image1->OnMouseDown = [this](TObject* sender, TMouseButton button, TShiftState shift, int x,
                                 int y) {
        Narrate(Act::Press, [&] { Image1MouseDown(sender, button, shift, x, y); });
    };
}

void TForm1::FormCreate(TObject*) {
    Form1->SetLeft(30);
    Form1->SetTop(20);
    ComboBox1->SetText("黑");
    ComboBox1->Items()->Add("黑");
    ComboBox1->Items()->Add("白");
    Edit1->SetText("");
    SpinEdit1->SetValue(6);
    NewGame();
}

void TForm1::Button1Click(TObject*) {
    Form1->SetCaption("黑白棋");
    NewGame();
}

void TForm1::NewGame() {
    ResetBoard(SpinEdit1->Value());
    DrawGrid();
    DrawStones();
    ComboBox1->SetText("黑");
}
