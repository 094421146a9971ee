/// What tests of windows measure in their pictures.
#pragma once

#include <QImage>
#include <algorithm>

namespace kestrova {

/// The grey level of the brightest pixel: how much a window shines at night.
inline int BrightestGrey(const QImage& picture) {
    int brightest = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) brightest = std::max(brightest, qGray(picture.pixel(x, y)));
    }
    return brightest;
}

}  // namespace kestrova
