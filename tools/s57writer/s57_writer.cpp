/*
 * Turns chart drafts into the bytes of S-57 cells and updates, and saves files with a catalogue as
 * an exchange set. A CellWriter serves one cell: its constructor builds the Topology of the
 * features, and Write then adds identification, spatial records and features. Records refer to
 * each other by number: the index of a feature, node or edge plus the number of the first record.
 * Iso8211Writer drops fields without data, so optional ones are simply passed empty.
 */
#include "s57writer/s57_writer.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include <zlib.h>

#include "geo/units.h"
#include "platform/byte_io.h"
#include "platform/files.h"
#include "platform/text.h"
#include "s57writer/iso8211_writer.h"
#include "s57writer/topology.h"

namespace kestrova {
namespace {

// The formats must agree, subfield by subfield, with the bytes that CellWriter puts together: b11
// is written by B1, b12 by B2, b14 and b24 by B4, and A without a width by Text. B(40) is the five
// bytes of Name and B(64) the eight of LongName. A star starts a group that repeats to the end of
// the field.
constexpr FieldDefinition kCellFields[] = {
    {"0001", nullptr, "0500;&   ", "ISO/IEC 8211 Record Identifier", "", "(b12)"},
    {"DSID", "0001", "1600;&   ", "Data set identification field",
     "RCNM!RCID!EXPP!INTU!DSNM!EDTN!UPDN!UADT!ISDT!STED!PRSP!PSDN!PRED!PROF!AGEN!COMT",
     "(b11,b14,2b11,3A,2A(8),R(4),b11,2A,b11,b12,A)"},
    {"DSSI", "DSID", "1600;&   ", "Data set structure information field",
     "DSTR!AALL!NALL!NOMR!NOCR!NOGR!NOLR!NOIN!NOCN!NOED!NOFA", "(3b11,8b14)"},
    {"DSPM", "0001", "1600;&   ", "Data set parameter field",
     "RCNM!RCID!HDAT!VDAT!SDAT!CSCL!DUNI!HUNI!PUNI!COUN!COMF!SOMF!COMT", "(b11,b14,3b11,b14,4b11,2b14,A)"},
    {"VRID", "0001", "1600;&   ", "Vector record identifier field", "RCNM!RCID!RVER!RUIN", "(b11,b14,b12,b11)"},
    {"VRPT", "VRID", "2600;&   ", "Vector record pointer field", "*NAME!ORNT!USAG!TOPI!MASK", "(B(40),4b11)"},
    {"SG2D", "VRID", "2500;&   ", "2-D coordinate field", "*YCOO!XCOO", "(2b24)"},
    {"SG3D", "VRID", "2500;&   ", "3-D coordinate (sounding array) field", "*YCOO!XCOO!VE3D", "(3b24)"},
    {"FRID", "0001", "1600;&   ", "Feature record identifier field", "RCNM!RCID!PRIM!GRUP!OBJL!RVER!RUIN",
     "(b11,b14,2b11,2b12,b11)"},
    {"FOID", "FRID", "1600;&   ", "Feature object identifier field", "AGEN!FIDN!FIDS", "(b12,b14,b12)"},
    {"ATTF", "FRID", "2600;&-A ", "Feature record attribute field", "*ATTL!ATVL", "(b12,A)"},
    {"FFPT", "FRID", "2600;&   ", "Feature record to feature object pointer field", "*LNAM!RIND!COMT", "(B(64),b11,A)"},
    {"FSPT", "FRID", "2600;&   ", "Feature record to spatial record pointer field", "*NAME!ORNT!USAG!MASK",
     "(B(40),3b11)"}};

constexpr FieldDefinition kCatalogueFields[] = {
    {"0001", nullptr, "0100;&   ", "ISO/IEC 8211 Record Identifier", "", "(I(5))"},
    {"CATD", "0001", "1600;&   ", "Catalogue Directory Field",
     "RCNM!RCID!FILE!LFIL!VOLM!IMPL!SLAT!WLON!NLAT!ELON!CRCS!COMT", "(A(2),I(10),3A,A(3),4R,2A)"}};

enum RecordName { kDataSet = 10, kParameters = 20, kFeature = 100, kIsolatedNode = 110, kNode = 120, kEdge = 130 };
enum Instruction { kInsert = 1, kDelete = 2, kModify = 3 };
constexpr int kNull = 255;
constexpr int kSoundingUnitsPerMetre = 10;
constexpr int kRecordsPerUpdate = 100'000;  // keeps the records of each update apart from those before
// Meta classes are 300 to 399 and collections 400 to 499; the classes of overlays and other products lie above.
constexpr int kFirstMetaClass = 300;
constexpr int kFirstCollectionClass = 400;

bool IsMetaClass(ObjectClass object_class) {
    const int code = static_cast<int>(object_class);
    return code >= kFirstMetaClass && code < kFirstCollectionClass;
}

/// The IMPL of a catalogue entry: data sets are ISO 8211, the rest texts or pictures by their extension.
const char* ImplementationOf(const QString& suffix) {
    if (ParseInt(suffix)) return "BIN";
    return suffix.compare("TIF", Qt::CaseInsensitive) == 0 ? "TIF" : "TXT";
}

// Values are written in the order given. The cast keeps the low bits, so a negative coordinate
// passes through an unsigned type as its two's complement: -1 becomes FFFFFFFF in four bytes.
template <typename Integer>
QByteArray Binary(std::integral auto... values) {
    ByteWriter writer;
    (writer.Write<Integer>(static_cast<Integer>(values)), ...);
    return writer.Bytes();
}
// B1 and B2 go through int because enumerators do not satisfy std::integral. B4 takes integers
// only.
QByteArray B1(auto... values) {
    return Binary<std::uint8_t>(static_cast<int>(values)...);
}
QByteArray B2(auto... values) {
    return Binary<std::uint16_t>(static_cast<int>(values)...);
}
QByteArray B4(auto... values) {
    return Binary<std::uint32_t>(values...);
}
QByteArray Text(const QString& text) {
    return text.toLatin1() + kUnitEnd;
}
// A null date gives eight spaces, since the subfield has a fixed width and no terminator.
QByteArray Date(QDate date) {
    return date.toString("yyyyMMdd").toLatin1().leftJustified(8);
}

QByteArray AttributeField(const std::map<Attribute, std::string>& attributes) {
    QByteArray field;
    for (const auto& [code, value] : attributes) field += B2(code) + Text(QString::fromStdString(value));
    return field;
}

// Soundings count as a point because a whole group shares one isolated node. AddIdentification and
// SpatialPointers rely on code 1 standing for just those kinds for which AddIsolatedNode writes a
// record.
int PrimitiveCode(Primitive kind) {
    switch (kind) {
        case Primitive::kPoint:
        case Primitive::kSoundings: return 1;
        case Primitive::kLine: return 2;
        case Primitive::kArea: return 3;
        default: return kNull;
    }
}

/// Group 1 is the skin of the earth: the areas that together cover the cell once.
int GroupOf(const FeatureDraft& feature) {
    using enum ObjectClass;
    constexpr ObjectClass kSkin[] = {DEPARE, DRGARE, FLODOC, HULKES, LNDARE, PONTON, UNSARE};
    return feature.kind == Primitive::kArea && std::ranges::count(kSkin, feature.object_class) > 0 ? 1 : 2;
}

// Holds references to the info and the features, so both must outlive it. Write may be called once
// per object, as the file and the record count go on growing.
class CellWriter {
public:
    CellWriter(const CellInfo& info, const std::vector<FeatureDraft>& features, bool is_update)
        : info_(info),
          features_(features),
          topology_(features),
          is_update_(is_update),
          first_record_(1 + (is_update ? info.update * kRecordsPerUpdate : 0)) {}

    // Spatial records come before the features that point to them, and nodes before edges. Datums,
    // scale and factors go into the base cell alone.
    QByteArray Write(const std::vector<CellUpdate::Change>& changes) {
        AddIdentification(changes.size());
        if (!is_update_) AddParameters();
        for (std::size_t i = 0; i < features_.size(); ++i) AddIsolatedNode(i);
        AddNodesAndEdges();
        for (std::size_t i = 0; i < features_.size(); ++i) AddFeature(i);
        for (const CellUpdate::Change& change : changes) AddChange(change);
        return file_.Bytes();
    }

private:
    void Add(std::vector<Iso8211Writer::Field> fields) {
        fields.insert(fields.begin(), {"0001", B2(++records_)});
        file_.AddRecord(fields);
    }
    QByteArray Name(RecordName kind, std::size_t index) const { return B1(kind) + B4(first_record_ + index); }
    QByteArray NewVector(RecordName kind, std::size_t index) const { return Name(kind, index) + B2(1) + B1(kInsert); }
    QByteArray LongName(std::uint64_t id) const { return B2(info_.agency) + B4(id) + B2(1); }
    static QByteArray Coordinates(Topology::Vertex vertex) { return B4(vertex.lat, vertex.lon); }

    void AddIdentification(std::size_t changes) {
        const int purpose = is_update_ ? 2 : 1;
        const QString file_name = Format("%s.%03d", info_.name, is_update_ ? info_.update : 0);
        // An update leaves the first of the two dates blank and gives its own as the second; a
        // base cell repeats its issue date.
        const QByteArray dates = is_update_ ? Date({}) + Date(info_.update_date) : Date(info_.issue_date).repeated(2);
        const std::size_t meta =
            std::ranges::count_if(features_, [](const FeatureDraft& f) { return IsMetaClass(f.object_class); });
        const auto points =
            std::ranges::count_if(features_, [](const FeatureDraft& f) { return PrimitiveCode(f.kind) == 1; });
        // The counts must match the records that Write adds afterwards. Changes carry no class and
        // are counted with the features that are not meta: 10 inserted features, 2 of them meta,
        // and 3 changes give 2 and 11.
        Add({{"DSID", B1(kDataSet) + B4(1) + B1(purpose, info_.usage) + Text(file_name) +
                          Text(QString::number(info_.edition)) + Text(QString::number(info_.update)) + dates + "03.1" +
                          B1(1) + Text("") + Text("2.0") + B1(purpose) + B2(info_.agency) + Text(info_.comment)},
             {"DSSI", B1(2, 1, 1) + B4(meta, 0, features_.size() - meta + changes, 0, points, topology_.Nodes().size(),
                                       topology_.Edges().size(), 0)}});
    }

    void AddParameters() {
        constexpr int kWgs84 = 2;
        constexpr int kMetres = 1;
        constexpr int kLatitudeAndLongitude = 1;
        // The two factors at the end are those by which ToVertex and AddIsolatedNode scale their
        // numbers; a reader divides by them.
        Add({{"DSPM", B1(kParameters) + B4(1) + B1(kWgs84, info_.vertical_datum, info_.sounding_datum) +
                          B4(info_.scale) + B1(kMetres, kMetres, kMetres, kLatitudeAndLongitude) +
                          B4(Topology::kUnitsPerDegree, kSoundingUnitsPerMetre) + Text("")}});
    }

    void AddIsolatedNode(std::size_t index) {
        const FeatureDraft& feature = features_[index];
        if (feature.kind == Primitive::kPoint) {
            // The node takes the feature's index as its number, so SpatialPointers can name it
            // without a lookup; lines and areas leave gaps in the numbering. A point without a
            // position throws here, from at().
            Add({{"VRID", NewVector(kIsolatedNode, index)},
                 {"SG2D", Coordinates(Topology::ToVertex(feature.parts.at(0).points.at(0)))}});
        } else if (feature.kind == Primitive::kSoundings) {
            QByteArray field;
            // All soundings of a feature go into one repeating field; a depth of 12.3 m is stored
            // as 123.
            for (const Sounding& sounding : feature.soundings) {
                field += Coordinates(Topology::ToVertex(sounding.position)) +
                         B4(Round(sounding.depth * kSoundingUnitsPerMetre));
            }
            Add({{"VRID", NewVector(kIsolatedNode, index)}, {"SG3D", field}});
        }
    }

    void AddNodesAndEdges() {
        for (const auto& [vertex, index] : topology_.Nodes()) {
            Add({{"VRID", NewVector(kNode, index)}, {"SG2D", Coordinates(vertex)}});
        }
        const auto end_pointer = [&](Topology::Vertex vertex, int which_end) -> QByteArray {
            return Name(kNode, topology_.Nodes().at(vertex)) + B1(kNull, kNull, which_end, kNull);
        };
        for (std::size_t index = 0; const Topology::Path& edge : topology_.Edges()) {
            QByteArray between;
            // The nodes already hold the two end vertices, so these are not repeated: an edge of
            // five vertices stores three, and one of two stores none, which leaves out its SG2D.
            for (std::size_t i = 1; i + 1 < edge.size(); ++i) between += Coordinates(edge[i]);
            Add({{"VRID", NewVector(kEdge, index++)},
                 {"VRPT", end_pointer(edge.front(), 1) + end_pointer(edge.back(), 2)},
                 {"SG2D", between}});
        }
    }

    /// Whether the edge runs along the side of the cell's box, where areas are merely cut off.
    bool IsOnLimit(const Topology::Path& edge) const {
        const Topology::Vertex low = Topology::ToVertex({info_.box.west, info_.box.south});
        const Topology::Vertex high = Topology::ToVertex({info_.box.east, info_.box.north});
        const auto on_side = [&](Topology::Vertex v) {
            return v.lat == low.lat || v.lat == high.lat || v.lon == low.lon || v.lon == high.lon;
        };
        // With a default box there are no limits to compare with, and no edge counts as cut off.
        return info_.box != GeoRect{} && std::ranges::all_of(edge, on_side);
    }

    QByteArray SpatialPointers(std::size_t index) const {
        const Primitive kind = features_[index].kind;
        if (PrimitiveCode(kind) == 1) return Name(kIsolatedNode, index) + B1(kNull, kNull, kNull);
        enum Usage { kOutline = 1, kHole = 2, kCutOff = 3 };
        QByteArray field;
        for (const Topology::EdgeUse& use : topology_.EdgesOf(index)) {
            // A hole's edge keeps its usage even where it runs along the box. Lines have no usage
            // and write null.
            const int usage = use.in_hole ? kHole : IsOnLimit(topology_.Edges()[use.edge]) ? kCutOff : kOutline;
            field += Name(kEdge, use.edge) + B1(use.reversed ? 2 : 1, kind == Primitive::kArea ? usage : kNull, kNull);
        }
        return field;
    }

    void AddFeature(std::size_t index) {
        const FeatureDraft& feature = features_[index];
        constexpr int kSlave = 2;
        QByteArray slaves;
        for (const std::uint64_t id : feature.slaves) slaves += LongName(id) + B1(kSlave) + Text("");
        // A producer_id of 0 means none, and the record number then serves as the id in FOID.
        Add({{"FRID", Name(kFeature, index) + B1(PrimitiveCode(feature.kind), GroupOf(feature)) +
                          B2(feature.object_class, 1) + B1(kInsert)},
             {"FOID", LongName(feature.producer_id != 0 ? feature.producer_id : first_record_ + index)},
             {"ATTF", AttributeField(feature.attributes)},
             {"FFPT", slaves},
             {"FSPT", SpatialPointers(index)}});
    }

    // The record number alone tells which feature is meant, so primitive and group are written as
    // null and the class as 0. Without attributes the change becomes a deletion, and ATTF is left
    // out.
    void AddChange(const CellUpdate::Change& change) {
        Add({{"FRID", B1(kFeature) + B4(change.record) + B1(kNull, kNull) + B2(0, change.version) +
                          B1(change.attributes.empty() ? kDelete : kModify)},
             {"ATTF", AttributeField(change.attributes)}});
    }

    const CellInfo& info_;
    const std::vector<FeatureDraft>& features_;
    const Topology topology_;
    const bool is_update_;
    // This is 1 in a base cell and 300001 in update 3, so a feature inserted there at index 4 is
    // record 300005.
    const std::size_t first_record_;
    Iso8211Writer file_{kCellFields};
    int records_ = 0;
};

}  // namespace

QByteArray WriteBaseCell(const CellDraft& cell) {
    return CellWriter(cell.info, cell.features, false).Write({});
}

QByteArray WriteUpdate(const CellUpdate& update) {
    return CellWriter(update.info, update.inserted, true).Write(update.changed);
}

bool WriteExchangeSet(const QString& root, const std::map<QString, QByteArray>& files) {
    Iso8211Writer catalogue(kCatalogueFields);
    int record = 0;
    // The path is a copy because replace changes it in place. IMPL has a fixed width of three and
    // so no terminator, while the four limits after it are left open, each by a terminator alone.
    const auto list = [&](QString path, const char* kind, const QString& crc) {
        ++record;
        catalogue.AddRecord({{"0001", FormatBytes("%05d", record)},
                             {"CATD", FormatBytes("CD%010d", record) + Text(path.replace('/', '\\')) + Text("") +
                                          Text("V01X01") + kind + Text("").repeated(4) + Text(crc) + Text("")}});
    };
    const QString catalogue_name = "CATALOG.031";
    // The catalogue lists itself first and without a CRC, since its content is complete only after
    // the last file.
    list(catalogue_name, "ASC", "");
    for (const auto& [relative, content] : files) {
        const QFileInfo file(root + '/' + relative);
        // The first failure ends the run: files saved before it stay, but the catalogue is not
        // written.
        if (!QDir().mkpath(file.path()) || !SaveFile(file.filePath(), content)) return false;
        const auto crc = ::crc32_z(0, reinterpret_cast<const Bytef*>(content.constData()), content.size());
        list(relative, ImplementationOf(file.suffix()), Format("%08X", crc));
    }
    return SaveFile(root + '/' + catalogue_name, catalogue.Bytes());
}

}  // namespace kestrova
