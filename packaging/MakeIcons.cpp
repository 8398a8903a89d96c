// Writes the menu icons of the hicolor theme from the program's 32 x 32 icon picture:
//
//     make_icons PICTURE HICOLOR_DIR NAME SIZE...
//
// writes HICOLOR_DIR/<SIZE>x<SIZE>/apps/NAME.png for each size. The picture is a few flat colours,
// so it is scaled without smoothing, which keeps the stones and the grid lines crisp.
#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

namespace {

// Each icon pixel takes the picture's pixel under its centre: a whole factor repeats every picture
// pixel as a square block, any other factor picks the nearest one, and no colours are ever mixed.
// Done here rather than by QImage::scaled, whose sampling grid for other factors is Qt's to change.
QImage Enlarge(const QImage& picture, int size) {
    QImage icon(size, size, picture.format());
    icon.setColorTable(picture.colorTable());
    const bool indexed = !picture.colorTable().isEmpty();
    for (int y = 0; y < size; ++y) {
        const int py = (2 * y + 1) * picture.height() / (2 * size);
        for (int x = 0; x < size; ++x) {
            const int px = (2 * x + 1) * picture.width() / (2 * size);
            icon.setPixel(x, y, indexed ? picture.pixelIndex(px, py) : picture.pixel(px, py));
        }
    }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s PICTURE HICOLOR_DIR NAME SIZE...\n", argv[0]);
        return 2;
    }
    const QString picturePath = QString::fromLocal8Bit(argv[1]);
    const QImage picture(picturePath);
    if (picture.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    const QDir hicolor(QString::fromLocal8Bit(argv[2]));
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        bool isNumber = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&isNumber);
        if (!isNumber || size <= 0) {
            std::fprintf(stderr, "%s: not a size: %s\n", argv[0], argv[i]);
            return 2;
        }
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = hicolor.filePath(folder + QLatin1Char('/') + name + ".png");
        if (!hicolor.mkpath(folder) || !Enlarge(picture, size).save(path, "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(path));
            return 1;
        }
    }
    return 0;
}
