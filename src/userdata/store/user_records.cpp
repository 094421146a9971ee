/*
 * Turns user objects, points and notes into the byte records of the database files and back, and
 * settles what an object's shared number fields mean for its kind. Path, Symbol and Shape build an
 * object, the setters change it, and Encode lays it out; DecodeObject reads the same fields in the
 * same order. The file definitions find their keys by byte offset in that layout, so a field that
 * moves must move in encoder, decoder and definition together.
 */
#include "userdata/store/user_records.h"

#include "geo/geodesy.h"
#include "geo/units.h"
#include "platform/byte_io.h"
#include "platform/text.h"

namespace kestrova {
namespace {

// These two bytes open a record: written as 0, skipped on reading, and counted in the key offsets
// below.
constexpr int kRecordMarkSize = 2;
constexpr int kNameFieldSize = 30;
// In miles. 6500 becomes 65000 tenths, which still fits the 16-bit length with its limit of 65535.
constexpr double kLongestInTenths = 6500;

// The type of a line, zone or field is its colour, from 1 to 10, plus a style in its tens. A closed line of a type
// from 10 to 19 is hatched, so colour 10 hatched is type 10; types 20 and up are outlines, and colour 10 outlined
// is 20 or 30. An open line is drawn alike whatever its style. Zones and fields are hatched up to type 20.
constexpr int kStyleStep = 10;
constexpr int kHatchedLine = 10;
constexpr int kLastHatchedLine = 19;
constexpr int kLastHatchedShape = 20;
constexpr int kOutline = 20;
/// Some senders add this to a type; it makes no difference here.
constexpr int kTypeMark = 100;

int PlainType(const UserObjectRecord& object) {
    return object.type >= kTypeMark ? object.type - kTypeMark : object.type;
}

void WritePosition(ByteWriter& writer, MinutePoint position) {
    writer.Write<std::int32_t>(position.lat).Write<std::int32_t>(position.lon);
}

MinutePoint ReadPosition(ByteReader& reader) {
    MinutePoint position;
    position.lat = reader.Read<std::int32_t>();
    position.lon = reader.Read<std::int32_t>();
    return position;
}

// The bytes are wrapped without a copy, so they must outlive the reader.
ByteReader ReaderAfterMark(QByteArrayView bytes) {
    ByteReader reader(QByteArray::fromRawData(bytes.data(), bytes.size()));
    reader.Skip(kRecordMarkSize);
    return reader;
}

}  // namespace

UserObjectRecord UserObjectRecord::Path(ObjectKind kind, GeoPoint start, int type, std::int64_t time) {
    return {.kind = kind,
            .start = ToMinutePoint(start),
            .time = static_cast<std::uint32_t>(time),
            .type = static_cast<std::uint16_t>(type)};
}

UserObjectRecord UserObjectRecord::Symbol(GeoPoint position, int code, int colour, std::int64_t time) {
    UserObjectRecord symbol = Path(ObjectKind::kSymbol, position, colour, time);
    symbol.SetSymbolCode(code);
    return symbol;
}

UserObjectRecord UserObjectRecord::Shape(ObjectKind kind, GeoPoint start, GeoPoint end, int colour, std::int64_t time) {
    UserObjectRecord shape = Path(kind, start, colour, time);
    shape.end = ToMinutePoint(end);
    // The rhumb line bearing in tenths of a degree, which Bearing() divides again: 123.4 degrees
    // is kept as 1234.
    shape.length = Round<std::uint16_t>(RL_InvPosComputation(start, end).bearing * 10);
    return shape;
}

// One is taken off before the remainder so that 10 stays a colour: type 10 gives 9 % 10 + 1 = 10,
// and type 11 gives 1. Type 0 is clamped and reads as colour 1.
int UserObjectRecord::Colour() const {
    return std::max(PlainType(*this) - 1, 0) % kStyleStep + 1;
}

void UserObjectRecord::SetColour(int colour) {
    if (colour == Colour() && type < kTypeMark) return;
    // Lines need their own sum because their styles begin at 10, not 11. An outlined line of type
    // 20 would get style 10 from the sum further down, and colour 5 would make it 15, which is
    // hatched; here it becomes 25.
    if (kind == ObjectKind::kLine && PlainType(*this) >= kHatchedLine) {
        const bool hatched = IsFilled();
        type = static_cast<std::uint16_t>(colour + (hatched ? kHatchedLine : kOutline));
        // Colour 10 plus 10 would be 20, an outline on a line, so hatched colour 10 is stored as
        // plain 10.
        if (hatched && colour == kStyleStep) type = kHatchedLine;
        return;
    }
    // Type 23 has style 20, so colour 5 makes it 25. A type of 100 or more loses its extra hundred
    // here.
    const int style = std::max(PlainType(*this) - 1, 0) / kStyleStep * kStyleStep;
    type = static_cast<std::uint16_t>(style + colour);
}

bool UserObjectRecord::IsDanger() const {
    const bool can_be = kind == ObjectKind::kLine || kind == ObjectKind::kZone || kind == ObjectKind::kField;
    // Type 0 must be ruled out, since Colour() reports it as red. The style does not matter: 1, 11
    // and 21 are equally a danger.
    return can_be && type != 0 && Colour() == user_colour::kRed;
}

bool UserObjectRecord::IsArea() const {
    return kind == ObjectKind::kZone || kind == ObjectKind::kField;
}

// Type 20 is where the kinds differ: an outline on a line, but hatched on a zone or field.
bool UserObjectRecord::IsFilled() const {
    const int plain = PlainType(*this);
    if (kind == ObjectKind::kLine) return plain >= kHatchedLine && plain <= kLastHatchedLine;
    return IsArea() && plain <= kLastHatchedShape;
}

void UserObjectRecord::SetFilled(bool filled) {
    const int colour = Colour();
    if (kind == ObjectKind::kLine && filled) {
        type = static_cast<std::uint16_t>(colour == kStyleStep ? kHatchedLine : colour + kHatchedLine);
        return;
    }
    // Adding 20 takes even colour 1 past the last hatched type of a zone or field, and colour 10
    // to 30.
    type = static_cast<std::uint16_t>(colour + (filled ? 0 : kOutline));
}

double UserObjectRecord::LengthMiles() const {
    return kind == ObjectKind::kRoute && type == route_type::kWholeMiles ? length : length / 10.0;
}

// A route of 7000 miles is stored as 7000 with the whole-mile type, one of 123.4 miles as 1234
// with its type kept. Crossing the limit replaces the route's type, so a transfer mark set before
// is lost; on the way back down the type becomes plain.
void UserObjectRecord::SetLengthMiles(double miles) {
    const bool whole = kind == ObjectKind::kRoute && miles > kLongestInTenths;
    if (whole) {
        type = route_type::kWholeMiles;
    } else if (kind == ObjectKind::kRoute && type == route_type::kWholeMiles) {
        type = route_type::kPlain;
    }
    length = Round<std::uint16_t>(whole ? miles : miles * 10);
}

std::optional<double> UserObjectRecord::DepthMetres() const {
    if (length == 0) return std::nullopt;
    // A sounding in centimetres repeats its latitude in the end position.
    return end.lat == start.lat && end != MinutePoint{} ? length / 100.0 : length / 10.0;
}

void UserObjectRecord::SetDepthMetres(double metres) {
    // Clearing the end makes DepthMetres() read the length as tenths, even if the symbol held
    // centimetres before.
    end = {};
    // Further decimals are cut off, so 2.39 m is kept as 23. The small addition saves a product
    // just under a whole number, such as 22.9999999, from dropping to 22.
    length = Truncate<std::uint16_t>(metres * 10 + 1e-6);
}

IndexLine IndexLine::FromRecord(const UserObjectRecord& record) {
    // The order is that of IndexLine's fields: type is the leg, count the offset and length the
    // course.
    return {record.id, record.start, record.end, record.type, record.count, record.length};
}

// The time field carries the route's id, which RouteId() casts back. Leg, course and offset must
// lie within 0 to 65535 to survive the 16-bit fields, and the course is in whole degrees, not the
// tenths that Bearing() expects.
UserObjectRecord IndexLine::ToRecord(std::int32_t route_id) const {
    return {.kind = ObjectKind::kIndexLine,
            .id = id,
            .start = start,
            .end = end,
            .time = static_cast<std::uint32_t>(route_id),
            .type = static_cast<std::uint16_t>(leg),
            .length = static_cast<std::uint16_t>(course),
            .count = static_cast<std::uint16_t>(offset)};
}

QByteArray Encode(const UserObjectRecord& object) {
    ByteWriter writer;
    writer.Write<std::int16_t>(0).Write<ObjectKind>(object.kind).Write<std::int32_t>(object.id);
    WritePosition(writer, object.start);
    WritePosition(writer, object.end);
    writer.Write<std::uint32_t>(object.time).Write<std::uint16_t>(object.type).Write<std::uint16_t>(object.length);
    return writer.Write<std::uint16_t>(object.count).WriteText(object.name, kNameFieldSize).Bytes();
}

// Initialisers in braces run from left to right, so the reads follow the byte layout only while
// they stand in this order.
UserObjectRecord DecodeObject(QByteArrayView bytes) {
    ByteReader reader = ReaderAfterMark(bytes);
    return {.kind = reader.Read<ObjectKind>(),
            .id = reader.Read<std::int32_t>(),
            .start = ReadPosition(reader),
            .end = ReadPosition(reader),
            .time = reader.Read<std::uint32_t>(),
            .type = reader.Read<std::uint16_t>(),
            .length = reader.Read<std::uint16_t>(),
            .count = reader.Read<std::uint16_t>(),
            .name = reader.ReadText(kNameFieldSize)};
}

QByteArray Encode(const UserPointRecord& point) {
    ByteWriter writer;
    writer.Write<std::int16_t>(0).Write<std::int32_t>(point.object_id).Write<std::int16_t>(point.number);
    WritePosition(writer, point.position);
    writer.Write<std::uint32_t>(point.time);
    for (const std::int16_t value : point.values) writer.Write<std::int16_t>(value);
    return writer.Bytes();
}

UserPointRecord DecodePoint(QByteArrayView bytes) {
    ByteReader reader = ReaderAfterMark(bytes);
    UserPointRecord point{.object_id = reader.Read<std::int32_t>(),
                          .number = reader.Read<std::int16_t>(),
                          .position = ReadPosition(reader),
                          .time = reader.Read<std::uint32_t>()};
    for (std::int16_t& value : point.values) value = reader.Read<std::int16_t>();
    return point;
}

QByteArray InfoHead(std::int32_t id, std::int16_t number) {
    ByteWriter writer;
    return writer.Write<std::int16_t>(0).Write<std::int32_t>(id).Write<std::int16_t>(number).Bytes();
}

// Text beyond the longest note is cut off. The text field is one longer than the text, so an empty
// note still has a field of 1.
QByteArray Encode(const UserInfoRecord& info) {
    ByteWriter writer;
    return InfoHead(info.object_id, info.number) +
           writer.WriteText(info.text, std::min<qsizetype>(info.text.size(), kMaxNoteLength) + 1).Bytes();
}

UserInfoRecord DecodeInfo(QByteArrayView bytes) {
    ByteReader reader = ReaderAfterMark(bytes);
    UserInfoRecord info{.object_id = reader.Read<std::int32_t>(), .number = reader.Read<std::int16_t>()};
    // A record that ends after its head leaves the text empty.
    if (reader.Remaining() > 0)
        info.text = reader.ReadText(std::min<qsizetype>(reader.Remaining(), kMaxNoteLength + 1));
    return info;
}

// Segments are offset and length: kind at 2, id at 4, latitude at 8, longitude at 12. The keys
// stand in the order of ObjectKey, whose values are their indexes. The 64 bytes are 34 of numbers
// and 30 of name.
const FileDefinition& ObjectFileDefinition() {
    static const FileDefinition kDefinition{
        .record_length = 64,
        .keys = {{.segments = {{2, 2}, {4, 4}}}, {.segments = {{2, 2}, {8, 4}, {12, 4}}}, {.segments = {{4, 4}}}}};
    return kDefinition;
}

// The 38 bytes are 20 up to the time and 18 for nine values. The key puts the object's id before
// the point's number.
const FileDefinition& PointFileDefinition() {
    static const FileDefinition kDefinition{.record_length = 38, .keys = {{.segments = {{2, 4}, {6, 2}}}}};
    return kDefinition;
}

// The fixed length of 8 is what InfoHead() writes; the text follows it.
const FileDefinition& InfoFileDefinition() {
    static const FileDefinition kDefinition{
        .record_length = 8, .variable_length = true, .keys = {{.segments = {{2, 4}, {6, 2}}}}};
    return kDefinition;
}

// Mark, row and column make up the 6 fixed bytes, and the cells of the tile follow.
const FileDefinition& SeabedFileDefinition() {
    static const FileDefinition kDefinition{
        .record_length = 6, .variable_length = true, .keys = {{.segments = {{2, 2}, {4, 2}}}}};
    return kDefinition;
}

}  // namespace kestrova
