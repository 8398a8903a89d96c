// The menu icons must be the program's icon picture enlarged without smoothing: every pixel of an
// icon is the picture's pixel under that pixel's centre. Smoothing, a shifted grid, a wrong size
// or a stale picture all show up as a mismatched pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

namespace {

class MenuIcon : public testing::TestWithParam<int> {};

TEST_P(MenuIcon, IsThePictureScaledWithoutSmoothing) {
    const int size = GetParam();
    const QImage picture(ICON_PICTURE);
    ASSERT_EQ(picture.width(), 32);
    ASSERT_EQ(picture.height(), 32);
    const QString path = QStringLiteral(HICOLOR_DIR "/%1x%1/apps/reversi.png").arg(size);
    const QImage icon(path);
    ASSERT_FALSE(icon.isNull()) << path.toStdString();
    ASSERT_EQ(icon.width(), size);
    ASSERT_EQ(icon.height(), size);
    int mismatches = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int px = (2 * x + 1) * 32 / (2 * size);
            const int py = (2 * y + 1) * 32 / (2 * size);
            if (icon.pixel(x, y) != picture.pixel(px, py) && ++mismatches <= 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex
                              << icon.pixel(x, y) << ", the picture's (" << std::dec << px << ", "
                              << py << ") is " << std::hex << picture.pixel(px, py);
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuIcon, testing::Values(32, 48, 64, 128, 256));

}  // namespace
