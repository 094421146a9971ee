/*
 * Compiles a draft of a cell into the bytes that Cell::FromBytes reads. CompileCell first puts the
 * draft in order: it tidies geometry, fills in missing ids, sorts by class and derives the box,
 * coverage and SCAMIN limits. CellWriter then appends each feature to flat arrays, in which
 * features refer to paths, and paths to points, by first index and count. What is written has to
 * meet the checks of Cell::Storage::Verify, so a change to the layout or order here needs a
 * matching change there.
 */
#include "chartengine/cell/cell_draft.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include <zlib.h>

#include "chartengine/cell/cell_storage.h"
#include "chartengine/cell/draft_geometry.h"
#include "chartengine/cell/seabed.h"
#include "chartengine/s57/attribute_text.h"

namespace kestrova {
namespace {

constexpr Attribute kDateAttributes[] = {Attribute::DATSTA, Attribute::DATEND, Attribute::PERSTA, Attribute::PEREND};
constexpr int kNoCoverage = 2;  // CATCOV
/// Sets the id of a sounding apart from those of features, which count from 0.
constexpr std::uint32_t kSoundingPartBit = 1U << 31;

template <typename Container>
std::uint32_t SizeOf(const Container& container) {
    return static_cast<std::uint32_t>(container.size());
}

// None stands both for a missing attribute and for a text in which LeadingInteger finds no number,
// so callers treat the two alike.
std::optional<int> IntegerOf(const FeatureDraft& feature, Attribute attribute) {
    const auto found = feature.attributes.find(attribute);
    return found != feature.attributes.end() ? LeadingInteger(found->second) : std::nullopt;
}

std::vector<GeoPoint> AllPointsOf(const FeatureDraft& feature) {
    std::vector<GeoPoint> points;
    for (const PathDraft& part : feature.parts) points.insert(points.end(), part.points.begin(), part.points.end());
    for (const Sounding& sounding : feature.soundings) points.push_back(sounding.position);
    return points;
}

/// Afterwards rings are closed, every path has edges, and a feature without points is of kind kNone.
void Tidy(FeatureDraft& feature) {
    // A single position is enough for a point, while lines and rings need a stretch between two.
    // Dropping shorter parts first also means that front and back below are never asked of an
    // empty part.
    const std::size_t least_points = feature.kind == Primitive::kPoint ? 1 : 2;
    std::erase_if(feature.parts, [&](const PathDraft& part) { return part.points.size() < least_points; });
    for (PathDraft& part : feature.parts) {
        // A ring of points A, B, C becomes A, B, C, A, and one that is already closed stays as it
        // is.
        if (feature.kind == Primitive::kArea && part.points.front() != part.points.back()) {
            part.points.push_back(part.points.front());
        }
        // AddEdges writes paths edge by edge, so a part without an edge would get none.
        if (part.edges.empty()) part.edges.emplace_back();
    }
    // Soundings are held apart from the parts, so each kind is judged by the list that carries its
    // geometry.
    if (feature.kind == Primitive::kSoundings ? feature.soundings.empty() : feature.parts.empty()) {
        feature.kind = Primitive::kNone;
    }
}

bool IsAidToNavigation(ObjectClass object_class) {
    using enum ObjectClass;
    switch (object_class) {
        case LIGHTS:
        case BOYCAR:
        case BOYINB:
        case BOYISD:
        case BOYLAT:
        case BOYSAW:
        case BOYSPP:
        case BCNCAR:
        case BCNISD:
        case BCNLAT:
        case BCNSAW:
        case BCNSPP: return true;
        default: return false;
    }
}

/// The SCAMIN past which all of them are hidden: UINT32_MAX when one has none, 0 when there are none.
std::uint32_t ScaminOfAll(const std::vector<std::uint32_t>& scamins) {
    // The largest limit decides, as the others are hidden before it: 30000 and 90000 give 90000.
    return scamins.empty() ? 0 : std::ranges::max(scamins);
}

/// Where the producer meant a smaller-scale cell to take over: SCAMIN hides its soundings and aids there.
void FindScaminLimits(CellInfo& info, const std::vector<FeatureDraft>& features) {
    std::vector<std::uint32_t> soundings;
    std::vector<std::uint32_t> aids;
    for (const FeatureDraft& feature : features) {
        const int scamin = IntegerOf(feature, Attribute::SCAMIN).value_or(0);
        // A SCAMIN that is missing, unreadable, zero or negative sets no limit.
        const std::uint32_t limit = scamin > 0 ? static_cast<std::uint32_t>(scamin) : UINT32_MAX;
        if (feature.object_class == ObjectClass::SOUNDG && !feature.soundings.empty()) {
            soundings.push_back(limit);
        } else if (IsAidToNavigation(feature.object_class) && feature.kind == Primitive::kPoint) {
            aids.push_back(limit);
        }
    }
    info.soundings_scamin = ScaminOfAll(soundings);
    info.aids_scamin = ScaminOfAll(aids);
}

void PutOuterRingFirst(FeatureDraft& area, const CellPlane& plane) {
    if (area.parts.size() < 2) return;
    std::vector<double> sizes;
    for (const PathDraft& ring : area.parts) sizes.push_back(RingArea(ring.points, plane));
    // Holes lie inside the outer ring, so the largest area marks it. The swap can change the order
    // of the holes: areas 3, 40, 5 become 40, 3, 5.
    std::iter_swap(area.parts.begin(), area.parts.begin() + (std::ranges::max_element(sizes) - sizes.begin()));
}

GeoRect BoxOfAll(const std::vector<FeatureDraft>& features) {
    std::optional<GeoRect> box;
    for (const FeatureDraft& feature : features) {
        for (const GeoPoint point : AllPointsOf(feature)) {
            if (!box) box = GeoRect::At(point);
            box->Extend(point);
        }
    }
    // A cell without a single point gets a default box.
    return box.value_or(GeoRect{});
}

/// A cell's limits mostly follow meridians and parallels, with a point wherever a contour ends on them.
GeoRing WithoutIdlePoints(const GeoRing& ring) {
    // The first and last points are kept in any case, so a closed ring stays closed. Each point
    // between is compared with the last corner kept, not with its neighbour in the ring, so a
    // whole run goes: of four points in a row with the same La, only the two ends remain.
    GeoRing corners{ring.front()};
    for (std::size_t i = 1; i + 1 < ring.size(); ++i) {
        const bool on_meridian = corners.back().La == ring[i].La && ring[i].La == ring[i + 1].La;
        const bool on_parallel = corners.back().Fi == ring[i].Fi && ring[i].Fi == ring[i + 1].Fi;
        if (!on_meridian && !on_parallel) corners.push_back(ring[i]);
    }
    corners.push_back(ring.back());
    return corners;
}

std::vector<GeoRing> CoverageOf(const std::vector<FeatureDraft>& features, const GeoRect& box) {
    std::vector<GeoRing> rings;
    for (const FeatureDraft& feature : features) {
        if (feature.object_class != ObjectClass::M_COVR || feature.kind != Primitive::kArea) continue;
        // An area without CATCOV counts as covered, since none is not equal to kNoCoverage.
        if (IntegerOf(feature, Attribute::CATCOV) == kNoCoverage) continue;
        // Holes are added as rings of their own beside the outer ring.
        for (const PathDraft& ring : feature.parts) rings.push_back(WithoutIdlePoints(ring.points));
    }
    // Without any usable coverage area the box of all the points stands in, as a closed ring of
    // five points.
    if (!rings.empty()) return rings;
    return {{{box.west, box.south},
             {box.west, box.north},
             {box.east, box.north},
             {box.east, box.south},
             {box.west, box.south}}};
}

// Cell::Storage::PathOf turns these bits back into flags, so a new flag has to be added in both
// places.
std::uint32_t ToStored(EdgeFlags flags) {
    std::uint32_t bits = 0;
    if (flags.masked) bits |= stored::PathFlags_Masked;
    if (flags.cell_limit) bits |= stored::PathFlags_CellLimit;
    if (flags.approximate) bits |= stored::PathFlags_Approximate;
    return bits;
}

auto StoreFiles(flatbuffers::FlatBufferBuilder& builder, const std::map<QString, QByteArray>& files) {
    std::vector<flatbuffers::Offset<stored::NamedFile>> offsets;
    for (const auto& [name, bytes] : files) {
        // FlatBuffers cannot start a string or vector while a table is being built, so content and
        // name are finished before the table that refers to them.
        const auto content =
            builder.CreateVector(reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size());
        offsets.push_back(stored::CreateNamedFile(builder, builder.CreateString(name.toStdString()), content));
    }
    return builder.CreateVector(offsets);
}

/// Fills the arrays of a CellFile, feature by feature.
class CellWriter {
public:
    // The writer keeps a reference to the draft, which Bytes reads again, so the draft must
    // outlive it.
    explicit CellWriter(const CellDraft& draft)
        : draft_(draft), plane_(draft.info.box), seabed_(draft.features, plane_) {
        // All masters are noted before the first feature is added, because a slave may come before
        // its master. If two features claim one slave, the first keeps it.
        for (std::uint32_t index = 0; index < draft.features.size(); ++index) {
            for (const std::uint64_t slave : draft.features[index].slaves) masters_.emplace(slave, index);
        }
        for (const FeatureDraft& feature : draft.features) Add(feature);
    }

    QByteArray Bytes() const {
        flatbuffers::FlatBufferBuilder builder(1 << 20);
        // The builder writes back to front: what is seldom read goes first, to end up in pages that are never touched.
        const auto sources = StoreFiles(builder, draft_.sources);
        const auto files = StoreFiles(builder, draft_.files);
        const auto root = stored::CreateCellFile(
            builder, StoreHeader(builder, draft_.info), StoreStructs<stored::Feature>(builder, features_),
            StoreStructs<stored::Extent>(builder, extents_), StoreStructs<stored::Attribute>(builder, attributes_),
            builder.CreateString(texts_), StoreStructs<stored::Path>(builder, paths_),
            StoreStructs<stored::Point>(builder, points_), builder.CreateVector(weights_),
            StoreStructs<stored::Sounding>(builder, soundings_), builder.CreateVector(sounding_id_parts_),
            StoreStructs<stored::DepthEdge>(builder, depth_edges_), files, sources);
        // Verify asks for the same identifier when the cell is opened.
        builder.Finish(root, kCellFileIdentifier);
        return FinishedBytes(builder);
    }

private:
    void Add(const FeatureDraft& feature) {
        const GeoPoint anchor = AnchorOf(feature, plane_);
        const auto around = seabed_.Around(feature, anchor);
        const auto master = masters_.find(feature.producer_id);
        std::uint8_t flags = OwnFlagsOf(feature);
        if (around) flags |= stored::FeatureFlags_HasSurroundings;
        if (master != masters_.end()) flags |= stored::FeatureFlags_HasMaster;

        const std::uint32_t id_part = ClaimIdPart(feature.producer_id, 0);
        // The parts come first: edges and depth edges are cut from the points and paths that
        // AddParts has appended.
        const stored::Range parts = AddParts(feature);
        const stored::Range edges = AddEdges(feature, parts);
        AddDepthEdges(feature, parts);
        // The 64-bit producer id is stored as its high and low halves: 0x0000000500000007 becomes
        // 5 and 7. Without a master the index is 0, which is also a valid index, so only the
        // HasMaster flag tells the two apart. AddAttributes and AddSoundings may run in either
        // order here, since they fill different arrays.
        features_.emplace_back(
            static_cast<std::uint16_t>(feature.object_class), static_cast<std::uint8_t>(feature.kind), flags,
            static_cast<std::uint32_t>(feature.producer_id >> 32), static_cast<std::uint32_t>(feature.producer_id),
            id_part, master != masters_.end() ? master->second : 0, stored::Point(anchor.La, anchor.Fi),
            AddAttributes(feature), parts, edges, AddSoundings(feature), around ? around->shoalest : 0,
            around ? around->deepest : 0);

        const std::vector<GeoPoint> points = AllPointsOf(feature);
        const int minimum_scale = IntegerOf(feature, Attribute::SCAMIN).value_or(0);
        // Pushed once for each feature, so that extents stay parallel to features. No limit is
        // stored as UINT32_MAX, which passes each scale test in FeaturesIn.
        extents_.push_back({points.empty() ? GeoRect{} : plane_.BoxOf(points),
                            minimum_scale > 0 ? static_cast<std::uint32_t>(minimum_scale) : UINT32_MAX});
    }

    // One approximate edge is enough to mark the whole feature, and one date attribute to make it
    // depend on the date.
    static std::uint8_t OwnFlagsOf(const FeatureDraft& feature) {
        std::uint8_t flags = feature.approximate ? stored::FeatureFlags_Approximate : 0;
        for (const PathDraft& part : feature.parts) {
            for (const PathDraft::Edge& edge : part.edges) {
                if (edge.flags.approximate) flags |= stored::FeatureFlags_Approximate;
            }
        }
        for (const Attribute date : kDateAttributes) {
            if (feature.attributes.contains(date)) flags |= stored::FeatureFlags_DateDependent;
        }
        return flags;
    }

    /// Producers do repeat an identifier, and soundings a position; the ids must differ all the same.
    std::uint32_t ClaimIdPart(std::uint64_t producer_id, std::uint32_t part) {
        while (!ids_.emplace(producer_id, part).second) ++part;
        // A feature asks for part 0, so the second one with the same producer id gets 1 and the
        // third 2. Soundings ask with the top bit set, which keeps them clear of those small
        // numbers.
        return part;
    }

    stored::Range AddAttributes(const FeatureDraft& feature) {
        const stored::Range range(SizeOf(attributes_), SizeOf(feature.attributes));
        for (const auto& [code, text] : feature.attributes) {
            // Equal texts are stored once. If "abc" is the first text and "de" the second, they
            // start at 0 and 3, and a later "abc" points to 0 again. The offset is taken before
            // the text is appended.
            const auto [known, is_new] = text_offsets_.try_emplace(text, SizeOf(texts_));
            if (is_new) texts_ += text;
            attributes_.emplace_back(static_cast<std::uint32_t>(code), stored::Range(known->second, SizeOf(text)));
        }
        return range;
    }

    stored::Range AddSoundings(const FeatureDraft& feature) {
        const stored::Range range(SizeOf(soundings_), SizeOf(feature.soundings));
        for (const Sounding& sounding : feature.soundings) {
            // By position, since an update renumbers the soundings of a cluster.
            const auto hash = crc32_z(0, reinterpret_cast<const Bytef*>(&sounding.position), sizeof(GeoPoint));
            soundings_.push_back(sounding);
            // Two soundings of one feature at the same position have the same hash, and
            // ClaimIdPart then moves the later one on to the next free number.
            sounding_id_parts_.push_back(
                ClaimIdPart(feature.producer_id, static_cast<std::uint32_t>(hash) | kSoundingPartBit));
        }
        return range;
    }

    // Both ends are included: first 4 and last 9 make a range of 6 points from 4. The points must
    // already be in points_, as the box is computed from them.
    stored::Path PathOver(std::uint32_t first, std::uint32_t last, EdgeFlags flags = {}) const {
        const std::uint32_t count = last - first + 1;
        return {{first, count}, ToStored(plane_.BoxOf(std::span(points_).subspan(first, count))), ToStored(flags)};
    }

    stored::Range AddParts(const FeatureDraft& feature) {
        // The empty range given to other kinds makes the loops of AddEdges and AddDepthEdges run
        // zero times.
        if (feature.kind != Primitive::kLine && feature.kind != Primitive::kArea) return {};
        const stored::Range range(SizeOf(paths_), SizeOf(feature.parts));
        for (const PathDraft& part : feature.parts) {
            const std::uint32_t first = SizeOf(points_);
            // There must be one weight for each point, or every later path would pair its points
            // with the wrong weights.
            const std::vector<std::uint8_t> weights = ThinningWeights(part, plane_);
            points_.insert(points_.end(), part.points.begin(), part.points.end());
            weights_.insert(weights_.end(), weights.begin(), weights.end());
            paths_.push_back(PathOver(first, SizeOf(points_) - 1));
        }
        return range;
    }

    // Neighbouring edges with equal flags become one path. Take 8 points and edges that begin at
    // 0, 3 and 5, the first two with equal flags: the result is one path over points 0 to 5 and
    // one over 5 to 7. The two share point 5, so no gap opens between them.
    stored::Range AddEdges(const FeatureDraft& feature, const stored::Range& parts) {
        const std::uint32_t first_path = SizeOf(paths_);
        for (std::uint32_t index = 0; index < parts.count(); ++index) {
            const std::vector<PathDraft::Edge>& edges = feature.parts[index].edges;
            // Copied, not referenced, because the push_back below may move the paths in memory.
            const stored::Range points = paths_[parts.first() + index].points();
            std::uint32_t start = 0;
            for (std::size_t edge = 0; edge < edges.size(); ++edge) {
                const bool is_last = edge + 1 == edges.size();
                if (!is_last && edges[edge + 1].flags == edges[edge].flags) continue;
                const std::uint32_t end = is_last ? points.count() - 1 : edges[edge + 1].first_point;
                // An edge that begins where the next one does has no length, and its path of one
                // point would fail Verify.
                if (end > start)
                    paths_.push_back(PathOver(points.first() + start, points.first() + end, edges[edge].flags));
                start = end;
            }
        }
        return {first_path, SizeOf(paths_) - first_path};
    }

    /// Each stretch is stored once, by the area on its deep side.
    void AddDepthEdges(const FeatureDraft& feature, const stored::Range& parts) {
        const auto depth = Seabed::LeastDepthOf(feature);
        // Nothing is shoaler than kNoDepth, which is minus infinity, so such an area cannot be the
        // deep side of a stretch.
        if (!depth || *depth == DepthEdge::kNoDepth) return;
        const auto across = [&](std::uint32_t side) {
            return seabed_.Beside(points_[side], points_[side + 1])->shoalest;
        };
        for (std::uint32_t index = 0; index < parts.count(); ++index) {
            const stored::Range ring = paths_[parts.first() + index].points();
            const std::uint32_t last = ring.first() + ring.count() - 1;
            // Each pass takes the longest run of segments with the same depth across. With a least
            // depth of 10 and depths 5, 5, 10, 2 across four segments, points 0 to 2 and 3 to 4
            // are stored, and the segment between is skipped. The inner loop moves on by at least
            // one segment, as its first test compares start with itself.
            for (std::uint32_t start = ring.first(), end = start; start < last; start = end) {
                const float shoal = across(start);
                while (end < last && across(end) == shoal) ++end;
                // Where the neighbour is equally deep there is no edge, and where it is deeper the
                // stretch is its to store.
                if (shoal >= *depth) continue;
                // The ends of a stretch must survive thinning, so that the area's outline and the
                // depth edge still meet there.
                weights_[start] = weights_[end] = GeoPath::kAlwaysKept;
                depth_edges_.emplace_back(PathOver(start, end), shoal, *depth);
            }
        }
    }

    const CellDraft& draft_;
    // Declared before seabed_, which is constructed from it.
    const CellPlane plane_;
    const Seabed seabed_;
    // From the producer id of a slave to the index of its master. The index counts in the draft's
    // order, which is also the order of features_.
    std::unordered_map<std::uint64_t, std::uint32_t> masters_;
    // The pairs of producer id and part already given out, for features and soundings together.
    std::set<std::pair<std::uint64_t, std::uint32_t>> ids_;
    std::unordered_map<std::string, std::uint32_t> text_offsets_;

    // These arrays only grow while features are added, so the ranges already stored stay valid.
    // Extents run parallel to features, weights to points and id parts to soundings.
    std::vector<stored::Feature> features_;
    std::vector<FeatureExtent> extents_;
    std::vector<stored::Attribute> attributes_;
    std::string texts_;
    std::vector<stored::Path> paths_;
    std::vector<GeoPoint> points_;
    std::vector<std::uint8_t> weights_;
    std::vector<Sounding> soundings_;
    std::vector<std::uint32_t> sounding_id_parts_;
    std::vector<stored::DepthEdge> depth_edges_;
};

}  // namespace

// The draft is taken by value because the steps below rework it, and their order matters: each one
// relies on what those before it have settled.
QByteArray CompileCell(CellDraft draft) {
    std::uint64_t made_up_id = 0;
    for (FeatureDraft& feature : draft.features) {
        Tidy(feature);
        // An id of 0 counts as missing. The replacements run 1, 2, 3 in draft order, and
        // ClaimIdPart settles any clash with a producer's own id.
        if (feature.producer_id == 0) feature.producer_id = ++made_up_id;
    }
    // Verify refuses a cell whose features are not sorted by class. Being stable, the sort keeps
    // the draft's order within a class. It has to come before the writer, which stores masters by
    // index.
    std::ranges::stable_sort(draft.features, {}, &FeatureDraft::object_class);

    // Taken after Tidy, so that points of dropped parts do not widen it, and before any CellPlane
    // is made from it.
    draft.info.box = BoxOfAll(draft.features);
    for (FeatureDraft& feature : draft.features) {
        if (feature.kind == Primitive::kArea) PutOuterRingFirst(feature, CellPlane(draft.info.box));
    }
    // Needs the rings that Tidy has closed, and the box to fall back on.
    draft.info.coverage = CoverageOf(draft.features, draft.info.box);
    draft.info.feature_count = static_cast<int>(draft.features.size());
    FindScaminLimits(draft.info, draft.features);
    return CellWriter(draft).Bytes();
}

}  // namespace kestrova
