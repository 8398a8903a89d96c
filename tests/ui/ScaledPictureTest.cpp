// On a screen that Qt scales (run with QT_SCALE_FACTOR=2), the picture is
// enlarged by the whole factor without smoothing: every bitmap pixel becomes a
// block of identical screen pixels.
#include <gtest/gtest.h>

#include <QImage>

#include "WindowFixture.h"

namespace {

using ScaledPicture = WindowTest;

TEST_F(ScaledPicture, EachBitmapPixelBecomesABlockOfTheSameColour) {
    const QImage shown = Form1->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int factor = static_cast<int>(shown.devicePixelRatio());
    ASSERT_EQ(factor, 2) << "this test must run with QT_SCALE_FACTOR=2";
    ASSERT_EQ(shown.width(), 420 * factor);
    ASSERT_EQ(shown.height(), 480 * factor);
    const TCanvas& picture = *Form1->Image1->Canvas();
    int wrong = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            wrong += (shown.pixel(x, y) & 0xFFFFFF) != picture.Pixel(x / factor, y / factor);
    EXPECT_EQ(wrong, 0);
}

}  // namespace
