// Runs GoogleTest inside the application object, on Qt's offscreen platform
// unless the caller chose another.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "Forms.h"
#include "WindowFixture.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    // Owned here, so it outlives every window and ends before static teardown.
    QApplication app(argc, argv);
    Application->Initialize();
    FailOnUnexpectedMessageBoxes();
    const int result = RUN_ALL_TESTS();
    Application->DestroyForms();
    return result;
}
