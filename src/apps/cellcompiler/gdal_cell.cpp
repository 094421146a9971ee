/*
 * Reads a base cell and its updates through GDAL's S-57 driver, out of files held in memory, and
 * turns the driver's layers into one GdalCell. ReadWithGdal first starts collecting GDAL's
 * messages, then opens the data set and passes each layer's features to the reader for that layer.
 * Nodes come before edges, because an edge takes its end points from the nodes already stored.
 * Features get only links to nodes and edges here, not points. A fault that GDAL reports, or a
 * header that cannot be used, ends in a Refusal.
 */
#include "apps/cellcompiler/gdal_cell.h"

#include <ogrsf_frmts.h>

#include "chartengine/s57/refusal.h"

namespace kestrova {
namespace {

// With tables that know next to no class, the driver gives all features in one layer and in one pass. Attributes
// come from the RecordLedger; only these two the driver needs to find.
constexpr char kClassTable[] =
    "\"Code\",\"ObjectClass\",\"Acronym\",\"Attribute_A\",\"Attribute_B\",\"Attribute_C\",\"Class\",\"Primitives\"\n"
    "0,None,NOCLAS,,,,G,Point;\n";
constexpr char kAttributeTable[] =
    "\"Code\",\"Attribute\",\"Acronym\",\"Attributetype\",\"Class\"\n"
    "401,Positional accuracy,POSACC,F,S\n"
    "402,Quality of position,QUAPOS,E,S\n";
// RETURN_PRIMITIVES brings the node and edge layers, RETURN_LINKAGES the fields that tie features
// to them, and LNAM_REFS the references between features. The readers below depend on all three.
// The null ends the list for GDAL.
constexpr const char* kOpenOptions[] = {"UPDATES=APPLY", "RETURN_PRIMITIVES=ON", "RETURN_LINKAGES=ON", "LNAM_REFS=ON",
                                        nullptr};

constexpr int kLatitudeAndLongitude = 1;  // COUN
constexpr int kReverse = 2;               // ORNT
constexpr int kCutByDataLimit = 3;        // USAG
constexpr int kMasked = 1;                // MASK
constexpr int kEndNode = 2;               // TOPI
constexpr int kSlave = 2;                 // RIND

/// Keeps the first message after which the cell cannot be trusted.
class GdalFaults {
public:
    // GDAL gets this object's address, so the object must not move while its handler is installed.
    // Handlers form a stack, which the destructor pops.
    GdalFaults() { CPLPushErrorHandlerEx(&Note, this); }
    ~GdalFaults() { CPLPopErrorHandler(); }

    void Check() const {
        if (!first_.isEmpty()) throw Refusal{"The cell is damaged: " + first_};
    }

private:
    static void Note(CPLErr level, CPLErrorNum /*number*/, const char* message) {
        QString& first = static_cast<GdalFaults*>(CPLGetErrorHandlerUserData())->first_;
        const QString text = QString::fromLatin1(message).simplified();
        // Updates that fail may raise no more than a warning, so a warning that mentions an update
        // counts like an error; other warnings are dropped. Only the first message is kept, as
        // later ones may just follow from it. Throwing is left to Check, so that no exception
        // passes through GDAL's own frames.
        const bool update_failed = level == CE_Warning && text.contains("update", Qt::CaseInsensitive);
        if (first.isEmpty() && (level >= CE_Failure || update_failed)) first = text;
    }

    QString first_;
};

// A table given as a char array becomes a view that ends before its terminating null, so the null
// does not get into the file.
void PutInMemory(const QString& name, QByteArrayView bytes) {
    VSILFILE* file = VSIFOpenL(qPrintable("/vsimem/" + name), "wb");
    VSIFWriteL(bytes.data(), 1, bytes.size(), file);
    VSIFCloseL(file);
}

// The tables and the configuration must be in place before Open, since the driver looks for them
// while it opens the cell.
GDALDatasetUniquePtr OpenDataSet(const std::map<QString, QByteArray>& sources) {
    PutInMemory("s57objectclasses.csv", kClassTable);
    PutInMemory("s57attributes.csv", kAttributeTable);
    CPLSetConfigOption("S57_CSV", "/vsimem");
    CPLSetConfigOption("S57_PROFILE", "");
    CPLSetConfigOption("OGR_S57_OPTIONS", "UPDATES=APPLY");
    // The driver looks for updates from .001 on, also when the base cell is a re-issue that includes the first few.
    int extension = 0;
    // The map's key order decides the numbering, so the base cell's name must sort first. Names
    // ending in .000, .004 and .005 become cell.000, cell.001 and cell.002, without the gap at
    // which the driver would stop looking.
    for (const auto& [name, bytes] : sources) PutInMemory(QString::asprintf("cell.%03d", extension++), bytes);
    RegisterOGRS57();
    return GDALDatasetUniquePtr(GDALDataset::Open("/vsimem/cell.000", GDAL_OF_VECTOR, nullptr, kOpenOptions));
}

// The span points into the feature's own storage and must not outlive it. A field that is not set
// gives an empty span.
std::span<const int> IntegerList(const OGRFeature& feature, const char* field) {
    int count = 0;
    const int* values = feature.GetFieldAsIntegerList(field, &count);
    return {values, static_cast<std::size_t>(count)};
}

// Record numbers use all 32 bits, while GDAL's integer is signed: a field read as -1 is number
// 4294967295.
std::uint32_t UnsignedField(const OGRFeature& feature, const char* field) {
    return static_cast<std::uint32_t>(feature.GetFieldAsInteger(field));
}

CellInfo ReadInfo(const OGRFeature& dsid) {
    const auto field = [&](const char* name) { return dsid.GetFieldAsInteger(name); };
    // A field that is missing reads as 0, so this refuses an absent scale as well as a senseless
    // one.
    if (field("DSPM_CSCL") <= 0) throw Refusal{"The cell states no compilation scale."};
    if (field("DSPM_COUN") != kLatitudeAndLongitude)
        throw Refusal{"The cell's positions are not latitudes and longitudes."};
    // A number beyond kBerthing becomes kUnknown below, not a band that does not exist.
    const int usage = field("DSID_INTU");
    return {
        .edition = field("DSID_EDTN"),
        .update = field("DSID_UPDN"),
        .scale = UnsignedField(dsid, "DSPM_CSCL"),
        .usage = usage <= static_cast<int>(UsageBand::kBerthing) ? static_cast<UsageBand>(usage) : UsageBand::kUnknown,
        .agency = field("DSID_AGEN"),
        .comment = QString::fromLatin1(dsid.GetFieldAsString("DSID_COMT")),
        .horizontal_datum = field("DSPM_HDAT"),
        .vertical_datum = field("DSPM_VDAT"),
        .sounding_datum = field("DSPM_SDAT"),
        .depth_unit = field("DSPM_DUNI"),
        .height_unit = field("DSPM_HUNI")};
}

// OGR keeps longitude in x and latitude in y, hence the swap. A point without a depth gets 0, and
// a null geometry or one of another type gives an empty list.
std::vector<Sounding> PointsOf(const OGRGeometry* geometry) {
    std::vector<Sounding> points;
    const auto add = [&](const OGRPoint& point) {
        points.push_back({ToGeoPoint(LatLon{point.getY(), point.getX()}), static_cast<float>(point.getZ())});
    };
    // Flattening takes the Z mark off the type, so that soundings with depths match the same cases
    // as plain points.
    const OGRwkbGeometryType type = geometry ? wkbFlatten(geometry->getGeometryType()) : wkbNone;
    if (type == wkbPoint) add(*geometry->toPoint());
    if (type == wkbMultiPoint) {
        for (const OGRPoint* point : *geometry->toMultiPoint()) add(*point);
    }
    if (type == wkbLineString) {
        for (const OGRPoint& point : *geometry->toLineString()) add(point);
    }
    return points;
}

void AddNode(const OGRFeature& node, GdalCell& cell) {
    // The kind belongs to the key because an isolated and a connected node may have the same
    // number.
    const RecordName name{static_cast<RecordKind>(node.GetFieldAsInteger("RCNM")), UnsignedField(node, "RCID")};
    cell.geometry[name] = PointsOf(node.GetGeometryRef());
}

/// An edge that lacks a node is left out; the cell is refused only if a feature needs it.
void AddEdge(const OGRFeature& edge, GdalCell& cell) {
    auto start = cell.geometry.find({RecordKind::kConnectedNode, UnsignedField(edge, "NAME_RCID_0")});
    auto end = cell.geometry.find({RecordKind::kConnectedNode, UnsignedField(edge, "NAME_RCID_1")});
    if (start == cell.geometry.end() || end == cell.geometry.end() || start->second.empty() || end->second.empty())
        return;
    // TOPI_0 tells which end the first node is. If it is the end node, the two change places, so
    // that the stored points run from start to end.
    if (edge.GetFieldAsInteger("TOPI_0") == kEndNode) std::swap(start, end);
    std::vector<Sounding> points = PointsOf(edge.GetGeometryRef());
    // The edge's own geometry holds only the points between its nodes. Three of them make a line
    // of five, and none still makes a line of two.
    points.insert(points.begin(), start->second.front());
    points.push_back(end->second.front());
    cell.geometry[{RecordKind::kEdge, UnsignedField(edge, "RCID")}] = std::move(points);
}

Primitive KindOf(const OGRFeature& feature, ObjectClass object_class) {
    const int primitive = feature.GetFieldAsInteger("PRIM");
    // S-57 writes 255 for a feature without geometry, which must not be cast to a Primitive.
    if (primitive > static_cast<int>(Primitive::kArea)) return Primitive::kNone;
    const auto kind = static_cast<Primitive>(primitive);
    return kind == Primitive::kPoint && object_class == ObjectClass::SOUNDG ? Primitive::kSoundings : kind;
}

/// GDAL writes agency, number and subdivision as sixteen hex digits.
std::uint64_t ProducerIdOf(const char* long_name) {
    // 02260000000A0001 is agency 550, number 10, subdivision 1. Text that is not hexadecimal gives
    // 0.
    return QByteArray(long_name).toULongLong(nullptr, 16);
}

void AddFeature(const OGRFeature& source, GdalCell& cell) {
    LinkedFeature& feature = cell.features.emplace_back();
    feature.number = UnsignedField(source, "RCID");
    feature.draft.object_class = static_cast<ObjectClass>(source.GetFieldAsInteger("OBJL"));
    feature.draft.kind = KindOf(source, feature.draft.object_class);
    feature.draft.producer_id = ProducerIdOf(source.GetFieldAsString("LNAM"));

    char** related = source.GetFieldAsStringList("LNAM_REFS");
    const auto relations = IntegerList(source, "FFPT_RIND");
    // The two lists run in parallel, and the names end with a null pointer; the loop stops at the
    // end of the shorter one. Relations other than to a slave are not kept.
    for (std::size_t i = 0; i < relations.size() && related && related[i]; ++i) {
        if (relations[i] == kSlave) feature.draft.slaves.push_back(ProducerIdOf(related[i]));
    }

    const auto kinds = IntegerList(source, "NAME_RCNM");
    const auto numbers = IntegerList(source, "NAME_RCID");
    const auto orientations = IntegerList(source, "ORNT");
    const auto usages = IntegerList(source, "USAG");
    const auto masks = IntegerList(source, "MASK");
    // Entry i of all five lists describes the same link, so the shortest list sets how many links
    // can be read.
    const std::size_t count =
        std::min({kinds.size(), numbers.size(), orientations.size(), usages.size(), masks.size()});
    for (std::size_t i = 0; i < count; ++i) {
        feature.links.push_back({.target = {static_cast<RecordKind>(kinds[i]), static_cast<std::uint32_t>(numbers[i])},
                                 .reversed = orientations[i] == kReverse,
                                 .flags = {.masked = masks[i] == kMasked, .cell_limit = usages[i] == kCutByDataLimit}});
    }
}

}  // namespace

GdalCell ReadWithGdal(const std::map<QString, QByteArray>& sources) {
    // Declared before the data set and so destroyed after it, which keeps the handler in place
    // while GDAL closes the cell.
    const GdalFaults faults;
    const GDALDatasetUniquePtr data_set = OpenDataSet(sources);
    // Comes before the null test, so that GDAL's own message wins over the general one.
    faults.Check();
    if (!data_set) throw Refusal{"The cell cannot be read as S-57."};

    GdalCell cell;
    using Reader = void (*)(const OGRFeature&, GdalCell&);
    const std::pair<const char*, Reader> layers[] = {
        {"DSID", [](const OGRFeature& dsid, GdalCell& into) { into.info = ReadInfo(dsid); }},
        {"IsolatedNode", AddNode},
        {"ConnectedNode", AddNode},
        {"Edge", AddEdge},
        {"Generic", AddFeature}};
    for (const auto& [name, read] : layers) {
        OGRLayer* layer = data_set->GetLayerByName(name);
        if (!layer) continue;
        for (const auto& feature : *layer) read(*feature, cell);
    }
    // The driver builds features while the layers are walked, so faults can still turn up after
    // the first check.
    faults.Check();
    return cell;
}

}  // namespace kestrova
