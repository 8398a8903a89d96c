#pragma once

// How legible a text is as a window shows it, by WCAG's contrast ratio: the
// in-process window tests measure the window's own grab, the end-to-end ones
// the X screen.

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <map>

namespace legibility {

// WCAG AA's least contrast for a text of ordinary size.
constexpr double Least = 4.5;

inline double Luminance(QRgb rgb) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

// WCAG's contrast ratio, from 1 (the same) to 21 (black on white).
inline double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A text's strongest stroke and what is behind it, and their contrast.
struct Measure {
    double contrast;
    QRgb text, behind;
};

// The area's most common colour is what is behind the text, and its colour
// furthest from that the text's strongest stroke.
inline Measure Measured(const QImage& shot, const QRect& area) {
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++counts[shot.pixel(x, y) & 0xFFFFFF];
    const QRgb behind = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                            return a.second < b.second;
                        })->first;
    Measure best{1, behind, behind};
    for (const auto& [colour, count] : counts)
        if (Contrast(colour, behind) > best.contrast)
            best = {Contrast(colour, behind), colour, behind};
    return best;
}

}  // namespace legibility
