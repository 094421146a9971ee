/// Where labels already stand on the chart, in squares of ten pixels, so that the next one keeps clear of them.
#pragma once

#include <QPoint>
#include <QSize>
#include <cstdint>
#include <vector>

namespace kestrova {

/// Make a new one for each drawing pass.
class LabelGrid {
public:
    enum class Cell : std::uint8_t { kFree, kNearLabel, kLabel };

    /// Covers the window, and at least 1600 x 1200 pixels. A point outside counts as on the edge.
    explicit LabelGrid(QSize window = {});

    void MarkLabelGrid(QPoint pixel);
    Cell At(QPoint pixel) const;

private:
    QPoint SquareOf(QPoint pixel) const;
    std::size_t IndexOf(QPoint square) const;

    QSize squares_;
    std::vector<Cell> cells_;
};

}  // namespace kestrova
