#pragma once

// The canvas's bitmap as a Qt image, to save it as a file or to set it beside
// what the screen shows.

#include <QImage>

#include "Graphics.h"

inline QImage ImageOf(const TCanvas& canvas) {
    return QImage(reinterpret_cast<const uchar*>(canvas.Bits()), canvas.Width(), canvas.Height(),
                  canvas.Width() * 4, QImage::Format_RGB32)
        .copy();
}
