#include "core/screen/label_grid.h"

#include <algorithm>

namespace kestrova {
namespace {

constexpr int kSquarePixels = 10;
constexpr QSize kLeastSquares(160, 120);
/// A label runs to the right of its point, so the square up and to the left stays free.
constexpr QPoint kNeighbours[] = {{0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

}  // namespace

LabelGrid::LabelGrid(QSize window)
    : squares_((window / kSquarePixels).expandedTo(kLeastSquares)),
      cells_(static_cast<std::size_t>(squares_.width()) * squares_.height()) {}

void LabelGrid::MarkLabelGrid(QPoint pixel) {
    const QPoint square = SquareOf(pixel);
    cells_[IndexOf(square)] = Cell::kLabel;
    for (const QPoint step : kNeighbours) {
        const QPoint near = square + step;
        if (near.x() >= 0 && near.y() >= 0) cells_[IndexOf(near)] = Cell::kNearLabel;
    }
}

LabelGrid::Cell LabelGrid::At(QPoint pixel) const {
    return cells_[IndexOf(SquareOf(pixel))];
}

QPoint LabelGrid::SquareOf(QPoint pixel) const {
    // The last column and row are only ever neighbours.
    return {std::clamp(pixel.x() / kSquarePixels, 0, squares_.width() - 2),
            std::clamp(pixel.y() / kSquarePixels, 0, squares_.height() - 2)};
}

std::size_t LabelGrid::IndexOf(QPoint square) const {
    return static_cast<std::size_t>(square.x()) * squares_.height() + square.y();
}

}  // namespace kestrova
