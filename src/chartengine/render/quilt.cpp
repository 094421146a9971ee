#include "chartengine/render/quilt.h"

namespace kestrova {
namespace {

/// A cell reads well until it is shown this many times smaller than it was compiled.
constexpr double kFreeShrink = 1.8;
constexpr double kFreeShrinkOfChosenBand = 1.2;
/// Beyond this a cell only fills in where there is no fitter one, and only while such cells are few.
constexpr double kFarShrink = 6;
constexpr int kMostFarCells = 64;
constexpr double kSpeckPixels = 8;
/// A smaller-scale cell takes over from one whose SCAMIN has hidden all its soundings and aids, while it is not blown
/// up more than this: it then still reads as a chart of the place.
constexpr double kMostTakeOverOverscale = 8;

/// 1 for a cell that suits the scale, more the further it would be shrunk or blown up.
double Misfit(const CellInfo& cell, const RenderJob& job) {
    const double wanted = job.chart_scale != 0 ? job.chart_scale : job.viewport.scale;
    const double shrink = wanted / std::max(1U, cell.scale);
    return std::max({1.0, shrink / (job.chart_scale != 0 ? kFreeShrinkOfChosenBand : kFreeShrink), 1 / shrink});
}

/// Which cells come first, before the fit of their scales is weighed: 0 best.
int TierOf(const CellInfo& cell, const RenderJob& job) {
    // A band that the mariner chose keeps its own cells.
    const bool other_band = job.chart_scale != 0 && UsageOf(cell) != UsageOfScale(job.chart_scale);
    // A producer sets SCAMIN where its next smaller-scale cell is to be shown instead: once the cell has lost its
    // depths and its aids, any cell below that still has them, and still fits the scale, reads better. While it keeps
    // either, it stays: a harbour's buoys and lights outlive its soundings by a zoom step or two.
    const double overscale = static_cast<double>(cell.scale) / job.viewport.scale;
    const bool spent = cell.IsEmptiedByScaminAt(job.viewport.scale) || overscale > kMostTakeOverOverscale;
    return (other_band ? 2 : 0) + (spent ? 1 : 0);
}

void Remove(PixelRun taken, std::vector<PixelRun>& runs) {
    const auto host = std::ranges::find_if(runs, [&](PixelRun run) { return run.to > taken.from; });
    const PixelRun rest{taken.to, host->to};
    host->to = taken.from;
    const auto next = host->from == host->to ? runs.erase(host) : host + 1;
    if (rest.from < rest.to) runs.insert(next, rest);
}

}  // namespace

struct Quilt::Candidate {
    const ChartDatabasePtr* database;
    std::size_t index;
    const CellInfo* info;
    CellProjector projector;
    QRectF bounds;
    int tier;
    double misfit;
    double shrink;

    bool IsFar() const { return shrink > kFarShrink; }
    bool IsSpeck() const { return std::max(bounds.width(), bounds.height()) < kSpeckPixels; }
    QPolygonF Outline() const {
        const GeoRect& box = info->box;
        return QList<QPointF>{projector.ToPixel({box.west, box.south}), projector.ToPixel({box.west, box.north}),
                              projector.ToPixel({box.east, box.north}), projector.ToPixel({box.east, box.south}),
                              projector.ToPixel({box.west, box.south})};
    }
};

Quilt::Quilt(const RenderJob& job, QSize size, std::stop_token stop)
    : free_runs_(size.height(), {PixelRun{0, size.width()}}) {
    const QRect window(QPoint(0, 0), size);
    const std::vector<Candidate> candidates = RankedCandidates(job, window);
    PolygonScanner scanner;
    std::optional<bool> too_many_far;
    for (std::size_t i = 0; i < candidates.size() && !stop.stop_requested(); ++i) {
        const Candidate& candidate = candidates[i];
        if (candidate.IsFar() && !too_many_far) too_many_far = AreTooMany(std::span(candidates).subspan(i));
        if (candidate.IsFar() && (*too_many_far || candidate.IsSpeck())) {
            specks_.push_back(candidate.Outline());
        } else {
            scanner.Begin(window);
            Place(candidate, scanner);
        }
    }
    for (int y = 0; y < size.height(); ++y) {
        for (const PixelRun& run : free_runs_[y]) uncovered_.Add(y, run);
    }
}

std::vector<Quilt::Candidate> Quilt::RankedCandidates(const RenderJob& job, const QRect& window) {
    const GeoRect box = job.viewport.BoxOf(QRectF(QPointF(0, 0), job.viewport.size).adjusted(-1, -1, 1, 1));
    constexpr std::uint32_t kHalfTheEarth = 1U << 31;
    std::vector<Candidate> candidates;
    for (const ChartDatabasePtr& database : job.databases) {
        if (!database) continue;
        for (const std::size_t index : database->CellsIn(box)) {
            const CellInfo& info = database->Cells()[index];
            const int most_turns = box.Width() >= kHalfTheEarth || info.box.Width() >= kHalfTheEarth ? 1 : 0;
            for (int turns = -most_turns; turns <= most_turns; ++turns) {
                const CellProjector projector(job.viewport, job.settings.device_pixel_ratio, info.box, turns);
                const QRectF bounds = projector.BoundsOf(info.box);
                if (!bounds.intersects(window)) continue;
                candidates.push_back({&database, index, &info, projector, bounds, TierOf(info, job), Misfit(info, job),
                                      job.viewport.scale / std::max(1U, info.scale)});
            }
        }
    }
    std::ranges::stable_sort(candidates, [](const Candidate& a, const Candidate& b) {
        if (a.tier != b.tier) return a.tier < b.tier;
        return a.misfit != b.misfit ? a.misfit < b.misfit : IsBetterCell(*a.info, *b.info);
    });
    return candidates;
}

bool Quilt::AreTooMany(std::span<const Candidate> candidates) const {
    const auto would_show = [&](const Candidate& candidate) {
        return candidate.IsFar() && !candidate.IsSpeck() && !PatchAt(candidate.bounds.center().toPoint());
    };
    return std::ranges::count_if(candidates, would_show) > kMostFarCells;
}

void Quilt::Place(const Candidate& candidate, PolygonScanner& scanner) {
    std::vector<QPointF> pixels;
    for (const GeoRing& ring : candidate.info->coverage) {
        pixels.clear();
        for (const GeoPoint point : ring) pixels.push_back(candidate.projector.ToPixel(point));
        scanner.AddRing(pixels);
    }
    PixelMask mask;
    scanner.Scan([&](int y, PixelRun run) {
        for (const PixelRun& free : free_runs_[y])
            mask.Add(y, {std::max(run.from, free.from), std::min(run.to, free.to)});
    });
    if (mask.IsEmpty()) return;

    // Only now: a cell that is wholly hidden is never opened.
    CellPtr cell = (*candidate.database)->OpenCell(candidate.index);
    if (!cell) {
        if (!unreadable_.contains(candidate.info->name)) unreadable_ << candidate.info->name;
        return;
    }
    mask.ForEachRun([&](int y, PixelRun run) { Remove(run, free_runs_[y]); });
    patches_.push_back({*candidate.database, candidate.index, std::move(cell), candidate.projector, std::move(mask),
                        candidate.shrink});
}

const Patch* Quilt::PatchAt(QPoint pixel) const {
    const auto found = std::ranges::find_if(patches_, [&](const Patch& patch) { return patch.mask.Contains(pixel); });
    return found == patches_.end() ? nullptr : &*found;
}

bool Quilt::Shows(const Patch& patch, GeoPoint position, QPoint pixel) const {
    constexpr QPoint kCorners[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    if (std::ranges::all_of(kCorners, [&](QPoint corner) { return patch.mask.Contains(pixel + corner); })) return true;
    // At a border the pixel may have gone to a neighbour that does not hold the object, so the positions decide.
    return std::none_of(patches_.data(), &patch, [&](const Patch& better) {
        const CellInfo& info = better.cell->Info();
        return better.cell != patch.cell && info.box.Contains(position) && info.Covers(position);
    });
}

}  // namespace kestrova
