/// A finished chart picture, and the record of which cell holds which of its pixels.
#pragma once

#include <QImage>
#include <QRegion>
#include <functional>
#include <vector>

#include "chartengine/store/chart_database.h"
#include "chartengine/view/viewport.h"

class QPainter;

namespace kestrova {

/// A cell that shows in a picture.
struct DrawnCell {
    ChartDatabasePtr database;
    std::size_t index = 0;  ///< Into the database's Cells().
    CellPtr cell;
    QRegion region;  ///< In the viewport's pixels. The regions of a picture do not overlap.
    /// The contour that is drawn bold, in metres: the one asked for, or the next deeper one that the cell has in view.
    std::optional<double> safety_contour;
    /// Its SCAMIN hides most of its soundings at the picture's scale, and no smaller-scale cell shows them here.
    bool depths_hidden = false;

    const CellInfo& Info() const { return cell->Info(); }
};

/// A part of a picture whose layers are kept apart, so that a picture of another kind can be put between them.
struct ChartStratum {
    int z_priority = 0;  ///< Of the first layer that it holds; 0 for what lies beneath the first cut.
    QImage image;        ///< Format_RGB32 beneath the first cut, else premultiplied and transparent where it is empty.
};

/// Paints what lies beneath the layer of that z-priority, between two strata. The painter takes the viewport's pixels.
using BetweenLayers = std::function<void(QPainter& painter, int z_priority)>;

struct ChartPicture {
    Viewport viewport;
    QImage image;  ///< Format_RGB32, of the viewport's size times the device pixel ratio.
    /// Empty unless layers were kept apart: then `image` is these, from the bottom up, put together.
    std::vector<ChartStratum> strata;
    std::vector<DrawnCell> cells;  ///< The one that takes precedence first.
    QStringList unreadable_cells;  ///< Wanted but damaged or gone; the next best cells took their place.
    bool complete = false;         ///< False when the job was stopped: the picture is then not to be shown.

    /// Null where there is no chart.
    const DrawnCell* CellAt(QPoint pixel) const;
    /// The strata put together anew, with `between` painting at each cut. Without strata, `image` as it is.
    QImage Composed(const BetweenLayers& between) const;
};

}  // namespace kestrova
