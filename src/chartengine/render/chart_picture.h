/// A finished chart picture, and the record of which cell holds which of its pixels.
#pragma once

#include <QImage>
#include <QRegion>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "chartengine/portrayal/palette.h"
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
    /// Its SCAMIN hides its soundings at the picture's scale: the picture then says "zoom in".
    bool depths_hidden = false;

    const CellInfo& Info() const { return cell->Info(); }
};

/// What a painter between the chart's layers drew, kept with the picture so that searches run on what is shown.
/// Each such layer derives its own.
struct LayerRecord {
    virtual ~LayerRecord() = default;
};
using LayerRecordPtr = std::shared_ptr<const LayerRecord>;
/// By the z-priority of the layer that they lie under.
using LayerRecords = std::map<int, LayerRecordPtr>;

/// What a painter between the layers is told of the picture that it draws on.
struct LayerFrame {
    const Viewport& viewport;
    const Palette& palette;            ///< The picture's own colours.
    std::span<const DrawnCell> cells;  ///< The cells that show, with their pixels; the one that takes precedence first.
    const LayerRecords& records;       ///< What the painters under the lower layers of this picture handed back.
};

/// A part of a picture whose layers are kept apart, so that a picture of another kind can be put between them.
struct ChartStratum {
    int z_priority = 0;  ///< Of the first layer that it holds; 0 for what lies beneath the first cut.
    QImage image;        ///< Format_RGB32 beneath the first cut, else premultiplied and transparent where it is empty.
};

/// Paints what lies beneath the layer of that z-priority. The painter takes the viewport's pixels. What it returns is
/// kept in the picture's layer records.
using BetweenLayers = std::function<LayerRecordPtr(QPainter& painter, int z_priority, const LayerFrame& frame)>;

/// A stage of drawing that failed; the picture was finished without what it would have added.
enum class DrawStage {
    kChartData,   ///< Finding and portraying the objects of the cells.
    kLayers,      ///< Painting the layers, and the painters between them.
    kBoundaries,  ///< The boundaries of the cells and their overscale pattern.
};

struct ChartPicture {
    Viewport viewport;
    QImage image;  ///< Format_RGB32, of the viewport's size times the device pixel ratio.
    /// Empty unless layers were kept apart: then `image` is these, from the bottom up, put together.
    std::vector<ChartStratum> strata;
    std::vector<DrawnCell> cells;  ///< The one that takes precedence first.
    QStringList unreadable_cells;  ///< Wanted but damaged or gone; the next best cells took their place.
    LayerRecords layer_records;
    std::vector<DrawStage> failed_stages;
    bool complete = false;  ///< False when the job was stopped: the picture is then not to be shown.

    /// Null where there is no chart.
    const DrawnCell* CellAt(QPoint pixel) const;
    /// The strata put together anew, with `between` painting at each cut. Without strata, `image` as it is.
    QImage Composed(const BetweenLayers& between, const Palette& palette) const;
};

}  // namespace kestrova
