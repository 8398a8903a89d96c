#pragma once

// Where a picture stands in a screenshot of a Wayland output. A Wayland client
// is not told where the compositor put its window, so the tests look for the
// picture's own pixels instead.

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <map>
#include <optional>

// The top-left corner of the first place, row by row, where the shot shows
// the picture exactly, colour for colour; nothing when it shows it nowhere.
inline std::optional<QPoint> FindPicture(const QImage& shot, const QImage& picture) {
    const QImage s = shot.convertToFormat(QImage::Format_RGB32);
    const QImage p = picture.convertToFormat(QImage::Format_RGB32);
    auto rgb = [](const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; };
    for (int y = 0; y + p.height() <= s.height(); ++y)
        for (int x = 0; x + p.width() <= s.width(); ++x) {
            bool same = true;
            for (int py = 0; same && py < p.height(); ++py)
                for (int px = 0; same && px < p.width(); ++px)
                    same = rgb(s, x + px, y + py) == rgb(p, px, py);
            if (same) return QPoint(x, y);
        }
    return std::nullopt;
}

// The box around everything that is not the desktop's background, taken as
// the colour of most of the shot's corners: a window smaller than the output
// covers one corner at most.
inline QRect WindowsOn(const QImage& shot) {
    const QImage s = shot.convertToFormat(QImage::Format_RGB32);
    const int right = s.width() - 1, bottom = s.height() - 1;
    std::map<QRgb, int> corners;
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
        ++corners[s.pixel(corner)];
    QRgb background = corners.begin()->first;
    for (const auto& [colour, count] : corners)
        if (count > corners[background]) background = colour;
    QRect box;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) != background) box |= QRect(x, y, 1, 1);
    return box;
}

// The output as Weston's screenshooter takes it (the compositor must run with
// --debug); a null image when it could not.
inline QImage Screenshot() {
    QTemporaryDir folder;
    QProcess shooter;
    shooter.setWorkingDirectory(folder.path());  // it writes the shot there
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(5000) || shooter.exitStatus() != QProcess::NormalExit ||
        shooter.exitCode() != 0)
        return {};
    const QStringList shots = QDir(folder.path()).entryList({QStringLiteral("*.png")});
    return shots.isEmpty() ? QImage() : QImage(folder.filePath(shots.front()));
}

// Takes shots until one shows the picture or the time is up, running the
// event loop in between so that the program can paint; the last shot goes
// into shot.
inline std::optional<QPoint> AwaitPicture(const QImage& picture, std::chrono::milliseconds timeout,
                                          QImage& shot) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        shot = Screenshot();
        if (const auto at = FindPicture(shot, picture)) return at;
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        // A repaint takes the compositor and the program a few round trips.
        QEventLoop wait;
        QTimer::singleShot(50, &wait, &QEventLoop::quit);
        wait.exec();
    }
}
