// The window's tests count the beeps instead of sounding them. This definition
// of Qt's beep is linked into every test program of the window, and the
// linker takes it before the Qt library's, so each beep the program sounds
// (MessageBeep, the toolkit's only caller) is counted here; Qt itself never
// calls it.
#include <QApplication>

#include "ToolkitProbe.h"

namespace {
int beeps = 0;
}

void QApplication::beep() { ++beeps; }

int BeepCount() { return beeps; }
