/*
 * Builds the draft of a chart cell from two readings of the same sources: the record ledger
 * supplies headers and attributes, and GDAL supplies features and geometry. The two are checked
 * against each other first, and a disagreement throws a `Refusal`, so no partial draft is
 * returned. Each feature's links are then resolved to edges or nodes, and edges are joined into
 * lines or rings. Last, the files that the finished features name are collected.
 */
#include "apps/cellcompiler/cell_assembly.h"

#include <algorithm>
#include <list>
#include <set>

#include "apps/cellcompiler/gdal_cell.h"
#include "chartengine/s57/attribute_text.h"
#include "chartengine/s57/refusal.h"

namespace kestrova {
namespace {

/// The values of QUAPOS from "unsurveyed" to "estimated".
constexpr int kFirstLowAccuracy = 2;
// Both ends are included. 1 (surveyed), 10 (precisely known) and 11 (calculated) fall outside and
// do not count as approximate.
constexpr int kLastLowAccuracy = 9;

struct Edge {
    std::vector<GeoPoint> points;
    EdgeFlags flags;
};

// Adds an edge to a path whose last point is the edge's first. That shared point is removed before
// the start index is taken, so it is stored once and belongs to the new edge: edges of 3 and 4
// points give 6 points, with starts at 0 and 2.
void Append(PathDraft& path, const Edge& edge) {
    if (!path.points.empty()) path.points.pop_back();
    path.edges.push_back({static_cast<std::uint32_t>(path.points.size()), edge.flags});
    path.points.insert(path.points.end(), edge.points.begin(), edge.points.end());
}

/// The order and direction of a line's edges carry meaning, and are kept.
std::vector<PathDraft> JoinIntoLines(const std::list<Edge>& edges) {
    std::vector<PathDraft> lines;
    for (const Edge& edge : edges) {
        // A gap between two edges starts a new line. The edges already run in the direction of
        // their links, since `EdgesOf` has turned the reversed ones.
        if (lines.empty() || lines.back().points.back() != edge.points.front()) lines.emplace_back();
        Append(lines.back(), edge);
    }
    return lines;
}

/// The next edge is nearly always the first one left; but not every producer keeps to that.
std::vector<PathDraft> JoinIntoRings(std::list<Edge> edges) {
    std::vector<PathDraft> rings;
    while (!edges.empty()) {
        PathDraft& ring = rings.emplace_back();
        for (auto next = edges.begin(); next != edges.end();) {
            Append(ring, *next);
            // `next` is invalid from here until the search below sets it again. The list is this
            // function's own copy, and erasing ensures that no edge is used twice.
            edges.erase(next);
            const GeoPoint end = ring.points.back();
            // An edge that closes on itself completes its ring at once.
            if (end == ring.points.front()) break;
            // The remaining edges are searched for either end. After A to B, an edge stored as C
            // to B matches at its back and is turned to run B to C; then C to A closes the ring.
            // If nothing matches, the ring stays open and the remaining edges begin another.
            next = std::ranges::find_if(
                edges, [end](const Edge& edge) { return edge.points.front() == end || edge.points.back() == end; });
            if (next != edges.end() && next->points.front() != end) std::ranges::reverse(next->points);
        }
    }
    return rings;
}

class FeatureAssembler {
public:
    FeatureAssembler(const GdalCell& cell, const RecordLedger& ledger) : cell_(cell), ledger_(ledger) {
        // Gathers the edges that bound the coverage areas. This has to be complete before the
        // first `Assemble`, because `EdgesOf` compares the edges of other areas with it.
        for (const LinkedFeature& feature : cell.features) {
            if (feature.draft.object_class != ObjectClass::M_COVR) continue;
            for (const SpatialLink& link : feature.links) data_limit_.insert(link.target);
        }
    }

    FeatureDraft Assemble(const LinkedFeature& feature) const {
        FeatureDraft draft = feature.draft;
        // Replaces the attributes that came with the draft. It must precede `AddNodes`, whose
        // additions it would otherwise wipe out.
        draft.attributes = ledger_.AttributesOf({RecordKind::kFeature, feature.number});
        if (draft.kind == Primitive::kLine) draft.parts = JoinIntoLines(EdgesOf(feature));
        if (draft.kind == Primitive::kArea) draft.parts = JoinIntoRings(EdgesOf(feature));
        if (draft.kind == Primitive::kPoint || draft.kind == Primitive::kSoundings) AddNodes(feature, draft);
        return draft;
    }

private:
    // Never returns an empty list, so callers may take the first and last point without a check.
    const std::vector<Sounding>& GeometryOf(const SpatialLink& link) const {
        const auto found = cell_.geometry.find(link.target);
        if (found == cell_.geometry.end() || found->second.empty()) {
            throw Refusal{"The cell is damaged: part of an object's geometry is missing."};
        }
        return found->second;
    }

    bool IsApproximate(const SpatialLink& link) const {
        const RecordLedger::Attributes& attributes = ledger_.AttributesOf(link.target);
        const auto text = attributes.find(Attribute::QUAPOS);
        // A missing value, or one without a leading number, counts as 0 and so as not approximate.
        const int quality = text != attributes.end() ? LeadingInteger(text->second).value_or(0) : 0;
        return quality >= kFirstLowAccuracy && quality <= kLastLowAccuracy;
    }

    std::list<Edge> EdgesOf(const LinkedFeature& feature) const {
        // Coverage areas are left out, as otherwise all their own edges would be marked as cell
        // limit.
        const bool may_be_cut_off =
            feature.draft.kind == Primitive::kArea && feature.draft.object_class != ObjectClass::M_COVR;
        std::list<Edge> edges;
        for (const SpatialLink& link : feature.links) {
            Edge& edge = edges.emplace_back(Edge{.flags = link.flags});
            for (const Sounding& point : GeometryOf(link)) edge.points.push_back(point.position);
            // Turns the copy; the geometry in the cell stays as it is for other features that link
            // to the same edge.
            if (link.reversed) std::ranges::reverse(edge.points);
            edge.flags.approximate = IsApproximate(link);
            edge.flags.cell_limit |= may_be_cut_off && data_limit_.contains(link.target);
        }
        return edges;
    }

    void AddNodes(const LinkedFeature& feature, FeatureDraft& draft) const {
        for (const SpatialLink& link : feature.links) {
            const std::vector<Sounding>& points = GeometryOf(link);
            if (draft.kind == Primitive::kSoundings) {
                draft.soundings.insert(draft.soundings.end(), points.begin(), points.end());
            } else {
                draft.parts = {{.points = {points.front().position}}};
            }
            // One approximate node is enough to mark the whole object.
            draft.approximate |= IsApproximate(link);
            // How well a point is known is written on its node, but belongs to the object.
            const RecordLedger::Attributes& of_node = ledger_.AttributesOf(link.target);
            // `insert` leaves existing keys alone, so the object's own value wins over its node's,
            // and an earlier node's over a later one's.
            draft.attributes.insert(of_node.begin(), of_node.end());
        }
    }

    const GdalCell& cell_;
    const RecordLedger& ledger_;
    std::set<RecordName> data_limit_;
};

/// A file that is named but was never delivered is no reason to go without the chart. A value may name several.
std::map<QString, QByteArray> NamedFiles(const std::vector<FeatureDraft>& features, const CompileJob& job) {
    std::set<QString> names;
    for (const FeatureDraft& feature : features) {
        for (const Attribute attribute : kFileAttributes) {
            const auto name = feature.attributes.find(attribute);
            if (name == feature.attributes.end()) continue;
            for (const QString& one : SplitNameList(QString::fromStdString(name->second))) names.insert(one.toUpper());
        }
    }
    std::map<QString, QByteArray> files;
    for (const auto& [name, bytes] : job.kept_files) {
        if (names.contains(name)) files[name] = bytes;
    }
    // Offered files come second, so that they replace a kept file of the same name. Only those
    // that are named get read.
    for (const OfferedFile& file : job.offered_files) {
        if (names.contains(file.Name())) files[file.Name()] = file.Read();
    }
    return files;
}

}  // namespace

CellDraft AssembleCell(const CompileJob& job) {
    RecordLedger ledger;
    std::vector<DataSetHeader> headers;
    // The order of the sources matters: the first header gives the issue date, and the last gives
    // the update number and date.
    for (const auto& [name, bytes] : job.sources) {
        headers.push_back(ledger.Apply(name, bytes));
        if (headers.back().cell_name != headers.front().cell_name)
            throw Refusal{name + " is an update of another cell."};
    }
    const GdalCell cell = ReadWithGdal(job.sources);
    // If the last source is update 3 and GDAL arrived only at 2, the cell is refused.
    if (cell.info.update != headers.back().update) throw Refusal{"Not all of its updates could be applied."};
    if (cell.features.size() != ledger.FeatureCount()) throw Refusal{"Not all of its objects could be read."};
    if (cell.features.empty()) throw Refusal{"The cell holds no objects: it is empty or truncated."};

    CellDraft draft{.info = cell.info, .sources = job.sources};
    draft.info.name = job.cell_name;
    draft.info.issue_date = headers.front().issue_date;
    draft.info.update_date = headers.back().issue_date;
    // Holds references to `cell` and `ledger`, so both must outlive it.
    const FeatureAssembler assembler(cell, ledger);
    for (const LinkedFeature& feature : cell.features) draft.features.push_back(assembler.Assemble(feature));
    // Needs the assembled features, because names may also come from attributes that `AddNodes`
    // took from a node.
    draft.files = NamedFiles(draft.features, job);
    return draft;
}

}  // namespace kestrova
