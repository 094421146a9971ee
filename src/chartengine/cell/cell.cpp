/*
 * Opens the bytes of a compiled cell, checks them, and answers queries from them in place. Open
 * and FromBytes both end in Adopt, which constructs a Cell only once Verify has set the spans over
 * the bytes and checked the ranges that tie the arrays together. The queries rely on that one
 * check and on the features being sorted by class. Files and sources are read through the root
 * instead of through spans.
 */
#include "chartengine/cell/cell.h"

#include <QFile>
#include <algorithm>

#include "chartengine/cell/cell_storage.h"

namespace kestrova {
namespace {

using NamedFiles = flatbuffers::Vector<flatbuffers::Offset<stored::NamedFile>>;

// The sum is taken in 64 bits because in 32 it could wrap: first 4294967295 with count 2 would
// come to 1 and pass.
bool Fits(const stored::Range& range, std::size_t size) {
    return std::uint64_t{range.first()} + range.count() <= size;
}

QStringList NamesOf(const NamedFiles& files) {
    QStringList names;
    for (const stored::NamedFile* file : files) names << QString::fromUtf8(file->name()->c_str());
    return names;
}

// The first file whose name matches wins. The bytes are copied, so the result may outlive the
// cell. An empty file gives an empty array, and only an unknown name gives none.
std::optional<QByteArray> ContentOf(const NamedFiles& files, const QString& name) {
    for (const stored::NamedFile* file : files) {
        if (name.compare(QString::fromUtf8(file->name()->c_str()), Qt::CaseInsensitive) != 0) continue;
        return QByteArray(reinterpret_cast<const char*>(file->bytes()->data()), file->bytes()->size());
    }
    return std::nullopt;
}

}  // namespace

// The spans set here point into bytes, which must stay unchanged for as long as the storage is
// read.
bool Cell::Storage::Verify() {
    root = VerifiedRoot<stored::CellFile>(bytes, kCellFileIdentifier);
    if (!root) return false;
    features = SpanOf<stored::Feature>(root->features());
    extents = SpanOf<FeatureExtent>(root->extents());
    attributes = SpanOf<stored::Attribute>(root->attributes());
    texts = {root->texts()->data(), root->texts()->size()};
    paths = SpanOf<stored::Path>(root->paths());
    points = SpanOf<GeoPoint>(root->points());
    weights = SpanOf<std::uint8_t>(root->weights());
    soundings = SpanOf<Sounding>(root->soundings());
    sounding_id_parts = SpanOf<std::uint32_t>(root->sounding_id_parts());
    depth_edges = SpanOf<stored::DepthEdge>(root->depth_edges());

    const auto sound_path = [&](const stored::Path& path) {
        // A path needs two points to have any length, and the cell writer stores none shorter.
        return path.points().count() >= 2 && Fits(path.points(), points.size());
    };
    const auto sound_attribute = [&](const stored::Attribute& attribute) {
        return Fits(attribute.text(), texts.size());
    };
    const auto sound_feature = [&](const stored::Feature& feature) {
        // A feature without a master stores index 0, which passes the master test too, since the
        // feature itself makes the array at least one long.
        return feature.kind() <= static_cast<int>(Primitive::kSoundings) && feature.master() < features.size() &&
               Fits(feature.attributes(), attributes.size()) && Fits(feature.parts(), paths.size()) &&
               Fits(feature.edges(), paths.size()) && Fits(feature.soundings(), soundings.size());
    };
    // Extents run parallel to features, weights to points and id parts to soundings, so one index
    // must be valid in both arrays of each pair. The order by class is checked because FeaturesOf
    // searches by halves and would miss features in an unsorted array.
    return extents.size() == features.size() && weights.size() == points.size() &&
           sounding_id_parts.size() == soundings.size() && std::ranges::all_of(features, sound_feature) &&
           std::ranges::is_sorted(features, {}, &stored::Feature::object_class) &&
           std::ranges::all_of(attributes, sound_attribute) && std::ranges::all_of(paths, sound_path) &&
           std::ranges::all_of(depth_edges, sound_path, &stored::DepthEdge::path);
}

// One range picks both the points and their weights, which works because Verify holds the two
// arrays to equal length.
GeoPath Cell::Storage::PathOf(const stored::Path& path) const {
    return {.points = Slice(points, path.points()),
            .weights = Slice(weights, path.points()),
            .box = ToGeoRect(path.box()),
            .flags = {.masked = (path.flags() & stored::PathFlags_Masked) != 0,
                      .cell_limit = (path.flags() & stored::PathFlags_CellLimit) != 0,
                      .approximate = (path.flags() & stored::PathFlags_Approximate) != 0}};
}

CellPtr Cell::Open(const QString& path) {
    // Read whole, not mapped: a file that another program truncates or writes into in place would end a mapping's
    // reader with SIGBUS, or change what has been verified under it.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    return FromBytes(file.readAll());
}

// The bytes move into the storage before Adopt verifies it, since the spans must point at the
// bytes the cell keeps.
CellPtr Cell::FromBytes(QByteArray bytes) {
    auto storage = std::make_unique<Storage>();
    storage->bytes = std::move(bytes);
    return Adopt(std::move(storage));
}

CellPtr Cell::Adopt(std::unique_ptr<Storage> storage) {
    return storage->Verify() ? CellPtr(new Cell(std::move(storage))) : nullptr;
}

// The header is read through storage_, not through the parameter, which has already been moved
// from. This needs storage_ to be declared before info_.
Cell::Cell(std::unique_ptr<Storage> storage)
    : storage_(std::move(storage)), info_(ReadHeader(*storage_->root->header())) {
    storage_->cell_key = ChartObjectId::CellKeyOf(info_.name);
}

Cell::~Cell() = default;

std::uint32_t Cell::FeatureCount() const {
    return static_cast<std::uint32_t>(storage_->features.size());
}

std::vector<Feature> Cell::FeaturesIn(const GeoRect& box, std::uint32_t scale) const {
    // A cell has some thousand features: one pass over their boxes takes microseconds, and beats a tree.
    std::vector<Feature> found;
    for (std::uint32_t index = 0; index < storage_->extents.size(); ++index) {
        const FeatureExtent& extent = storage_->extents[index];
        // A feature without SCAMIN carries UINT32_MAX here and passes at each scale. With SCAMIN
        // 30000 it is found at scale 22000 but not at 50000, and the default scale 0 hides
        // nothing. Features of kind kNone have no points and so no meaningful box.
        if (scale <= extent.minimum_scale && extent.box.Intersects(box) && At(index).Kind() != Primitive::kNone) {
            found.push_back(At(index));
        }
    }
    return found;
}

std::vector<Feature> Cell::FeaturesOf(ObjectClass object_class) const {
    std::vector<Feature> found;
    const auto features = storage_->features;
    const auto code = static_cast<std::uint16_t>(object_class);
    // Lands on the first feature of the class, or on the first of a later class when there is
    // none, in which case the loop ends at once.
    auto feature = std::ranges::lower_bound(features, code, {}, &stored::Feature::object_class);
    for (; feature != features.end() && feature->object_class() == code; ++feature) {
        found.push_back(At(static_cast<std::uint32_t>(feature - features.begin())));
    }
    return found;
}

std::vector<DepthEdge> Cell::SafetyContour(double safety_contour, const GeoRect& box) const {
    std::vector<DepthEdge> contour;
    for (const stored::DepthEdge& record : storage_->depth_edges) {
        const DepthEdge edge{storage_->PathOf(record.path()), record.shoal_side(), record.deep_side()};
        // With a safety contour of 10, an edge from 5 to 10 is taken, since 10 is not less than
        // 10, while one from 10 to 20 is not.
        if (edge.IsSafetyContour(safety_contour) && edge.path.box.Intersects(box)) contour.push_back(edge);
    }
    return contour;
}

QStringList Cell::FileNames() const {
    return NamesOf(*storage_->root->files());
}

std::optional<QByteArray> Cell::File(const QString& name) const {
    return ContentOf(*storage_->root->files(), name);
}

QStringList Cell::SourceNames() const {
    return NamesOf(*storage_->root->sources());
}

std::optional<QByteArray> Cell::Source(const QString& name) const {
    return ContentOf(*storage_->root->sources(), name);
}

}  // namespace kestrova
