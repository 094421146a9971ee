/// The records of the user database: one for each object, one for each of its points, and its notes.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "geo/position.h"
#include "platform/records/record_definition.h"

namespace kestrova {

enum class ObjectKind : std::int16_t {
    kTrack = 1,
    kRoute = 2,
    kLine = 3,
    kSymbol = 5,
    kZone = 6,          ///< A circle: the start is its centre, the end lies on its edge.
    kField = 7,         ///< A rectangle between two corners.
    kPositionLine = 8,  ///< From start to end, like the two kinds below.
    kCurrentArrow = 9,
    kIndexLine = 10,  ///< A parallel index line of a route. One that belongs to no route is a second current arrow.
};

/// The colours that the mariner can choose from.
namespace user_colour {
inline constexpr int kRed = 1;  ///< Marks a line, zone or field as a danger.
inline constexpr int kBlue = 2;
inline constexpr int kGreen = 3;
inline constexpr int kYellow = 4;
inline constexpr int kMagenta = 5;
inline constexpr int kBlack = 6;
}  // namespace user_colour

/// The `type` of a route.
namespace route_type {
inline constexpr std::uint16_t kPlain = 2;
inline constexpr std::uint16_t kToTransfer = 27;   ///< Changed, and still to be passed on to the other consoles.
inline constexpr std::uint16_t kTransferred = 28;  ///< Received from another console.
inline constexpr std::uint16_t kWholeMiles = 30;   ///< Too long for a length in tenths.
}  // namespace route_type

inline constexpr int kMaxObjectNameLength = 29;
inline constexpr int kMaxNoteLength = 4791;
/// The number of an object's own note. The points of a route have notes under their own numbers.
inline constexpr int kObjectNote = 0;
inline constexpr int kMaxPointNumber = INT16_MAX;
inline constexpr int kManOverboardSymbol = 50;
/// A symbol whose name begins with this shows its depth in place of its name.
inline constexpr char kDepthMarkSign = '@';

/// One stored object. Four fields mean something else for each kind: read and set them through the functions below.
struct UserObjectRecord {
    ObjectKind kind = ObjectKind::kSymbol;
    std::int32_t id = 0;
    MinutePoint start;  ///< No two objects of a kind share it.
    MinutePoint end;
    std::uint32_t time = 0;  ///< Of its creation or last change, seconds since 1970.
    std::uint16_t type = 0;
    std::uint16_t length = 0;
    std::uint16_t count = 0;  ///< Of the points of a track, route or line.
    QString name;

    bool operator==(const UserObjectRecord&) const = default;

    static UserObjectRecord Symbol(GeoPoint position, int code, int colour, std::int64_t time);
    /// A zone, field, position line or current arrow.
    static UserObjectRecord Shape(ObjectKind kind, GeoPoint start, GeoPoint end, int colour, std::int64_t time);
    /// A track, route or line, whose points are stored apart.
    static UserObjectRecord Path(ObjectKind kind, GeoPoint start, int type, std::int64_t time);

    bool HasPoints() const { return kind <= ObjectKind::kLine; }

    // Everything but routes and index lines.
    int Colour() const;  ///< A user_colour; objects from elsewhere may have others, up to 10.
    void SetColour(int colour);
    bool IsDanger() const;

    // Lines, zones and fields.
    /// A zone or field. Whether a line encloses an area is told by the mark on its points (line_store.h).
    bool IsArea() const;
    /// Hatched, if it is an area; a line keeps its style while it is open, for when it is closed.
    bool IsFilled() const;
    void SetFilled(bool filled);

    // Tracks, routes and lines.
    double LengthMiles() const;
    void SetLengthMiles(double miles);

    // Symbols.
    int SymbolCode() const { return count; }
    void SetSymbolCode(int code) { count = static_cast<std::uint16_t>(code); }
    std::optional<double> DepthMetres() const;
    void SetDepthMetres(double metres);

    // Position lines and current arrows.
    double Bearing() const { return length / 10.0; }

    // Index lines. IndexLine has them in full.
    std::int32_t RouteId() const { return static_cast<std::int32_t>(time); }
};

/// A parallel index line: a line beside one leg of a route.
struct IndexLine {
    std::int32_t id = 0;  ///< 0 until it is stored.
    MinutePoint start;
    MinutePoint end;
    int leg = 0;     ///< In stored order: leg 0 runs from the first stored waypoint to the second.
    int offset = 0;  ///< From the leg, 0.01 NM.
    int course = 0;  ///< Of the leg, degrees.

    bool operator==(const IndexLine&) const = default;

    static IndexLine FromRecord(const UserObjectRecord& record);
    UserObjectRecord ToRecord(std::int32_t route_id) const;
};

/// One stored point. What its values mean is known to stored_route.h, track_points.h and line_store.h.
struct UserPointRecord {
    std::int32_t object_id = 0;
    std::int16_t number = 0;
    MinutePoint position;
    std::uint32_t time = 0;
    std::array<std::int16_t, 9> values{};

    bool operator==(const UserPointRecord&) const = default;
};

struct UserInfoRecord {
    std::int32_t object_id = 0;
    std::int16_t number = 0;
    QString text;
};

QByteArray Encode(const UserObjectRecord& object);
QByteArray Encode(const UserPointRecord& point);
QByteArray Encode(const UserInfoRecord& info);
/// The bytes of an Info record before its text.
QByteArray InfoHead(std::int32_t id, std::int16_t number = 0);
UserObjectRecord DecodeObject(QByteArrayView bytes);
UserPointRecord DecodePoint(QByteArrayView bytes);
UserInfoRecord DecodeInfo(QByteArrayView bytes);

/// The keys of the object file. The other three files have one key each.
enum ObjectKey { kByKindAndId, kByKindAndStart, kById };

const FileDefinition& ObjectFileDefinition();
const FileDefinition& PointFileDefinition();
const FileDefinition& InfoFileDefinition();
const FileDefinition& SeabedFileDefinition();

}  // namespace kestrova
