/// Shares the pixels of a picture out among the cells: each place goes to the best cell for the scale.
#pragma once

#include "chartengine/render/cell_projector.h"
#include "chartengine/render/chart_renderer.h"
#include "chartengine/render/pixel_mask.h"

namespace kestrova {

/// One cell's share.
struct Patch {
    ChartDatabasePtr database;
    std::size_t index = 0;
    CellPtr cell;
    CellProjector projector;
    PixelMask mask;
    double shrink = 1;  ///< How many times smaller than it was compiled the cell is shown.
};

class Quilt {
public:
    /// `size` is in device pixels.
    Quilt(const RenderJob& job, QSize size, std::stop_token stop);

    /// The one that takes precedence first.
    const std::vector<Patch>& Patches() const { return patches_; }
    /// Where there is no chart.
    const PixelMask& Uncovered() const { return uncovered_; }
    /// The outlines of cells that are too small, or too many, to be drawn.
    const std::vector<QPolygonF>& Specks() const { return specks_; }
    const QStringList& UnreadableCells() const { return unreadable_; }

    /// Null where there is no chart.
    const Patch* PatchAt(QPoint pixel) const;
    /// Whether a point object of the patch's cell is to be shown: no cell that takes precedence has data there.
    bool Shows(const Patch& patch, GeoPoint position, QPoint pixel) const;

private:
    struct Candidate;

    static std::vector<Candidate> RankedCandidates(const RenderJob& job, const QRect& window);
    bool AreTooMany(std::span<const Candidate> candidates) const;
    void Place(const Candidate& candidate, PolygonScanner& scanner);

    std::vector<Patch> patches_;
    std::vector<std::vector<PixelRun>> free_runs_;  ///< By row, while the quilt is made.
    PixelMask uncovered_;
    std::vector<QPolygonF> specks_;
    QStringList unreadable_;
};

}  // namespace kestrova
