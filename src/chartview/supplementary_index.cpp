/*
 * Works out which supplementary data a chart database can offer, and turns piracy incident objects
 * into plain records. The offer rests on a scan of the cells, the caller's word about tide
 * stations and the database's name. Records are built from attribute values, with a placeholder
 * date and type 0 where nothing usable is stated. The functions for stated values return none
 * instead, so that a filter can tell a missing value from a real one.
 */
#include "chartview/supplementary_index.h"

#include <QTimeZone>

#include "chartview/chart_scales.h"
#include "chartview/map_manager.h"

namespace kestrova {
namespace {

// Stops at the first cell with an incident or a note, but tries every cell when there is none.
bool HoldsPiracyData(const ChartDatabase& database) {
    for (std::size_t i = 0; i < database.Cells().size(); ++i) {
        const CellPtr cell = database.OpenCell(i);
        if (!cell) continue;
        if (!cell->FeaturesOf(static_cast<ObjectClass>(kPiracyIncidentClass)).empty() ||
            !cell->FeaturesOf(static_cast<ObjectClass>(kPiracyNoteClass)).empty()) {
            return true;
        }
    }
    return false;
}

// Attribute numbers are a separate series from object classes, so 58600 here does not clash with
// kPiracyIncidentClass.
constexpr auto kVesselName = static_cast<Attribute>(58600);
constexpr auto kVesselType = static_cast<Attribute>(58601);
constexpr auto kSource = static_cast<Attribute>(58602);
constexpr auto kIncidentType = static_cast<Attribute>(58603);
constexpr int kIncidentTypes = 8;

QString Text(const Feature& feature, Attribute attribute) {
    const std::string_view raw = feature.Raw(attribute);
    return QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size()));
}

// Only the first eight characters count: 20240315 gives 15 March 2024, and a shorter or empty text
// gives an invalid date.
QDate StatedDay(const Feature& feature) {
    return QDate::fromString(Text(feature, Attribute::DATSTA).left(8), "yyyyMMdd");
}

/// DATSTA gives the day; TIMSTA, where it is there, the day and the time of day ("yyyyMMddhhmmss"), or the time of
/// day alone ("hhmmss").
QDateTime IncidentDate(const Feature& feature) {
    // This placeholder day stays when no valid day is found; a bare time of day is then set on it.
    QDateTime date(QDate(1899, 12, 31), QTime(0, 0), QTimeZone::utc());
    const QDate day = StatedDay(feature);
    if (day.isValid()) date = QDateTime(day, QTime(0, 0), QTimeZone::utc());
    const QString stamp = Text(feature, Attribute::TIMSTA);
    // With DATSTA 20240315, a TIMSTA of 101500 gives 10:15 on that day, whereas a valid one of 14
    // characters replaces the day as well.
    if (stamp.size() == 14) {
        const QDateTime full = QDateTime::fromString(stamp, "yyyyMMddHHmmss");
        // The parsed value is in local time, so its day and clock time are put together again as
        // UTC, without conversion.
        if (full.isValid()) date = QDateTime(full.date(), full.time(), QTimeZone::utc());
    } else if (stamp.size() == 6) {
        const QTime time = QTime::fromString(stamp, "HHmmss");
        if (time.isValid()) date.setTime(time);
    }
    return date;
}

}  // namespace

std::optional<QDateTime> StatedIncidentDate(const Feature& incident) {
    // IncidentDate returns a date in any case, so without this check the placeholder would pass
    // for a stated day.
    if (!StatedDay(incident).isValid()) return std::nullopt;
    return IncidentDate(incident);
}

// A stored 65539 (0x10003) comes out as type 3.
std::optional<int> StatedIncidentType(const Feature& incident) {
    const std::optional<int> type = incident.Integer(kIncidentType);
    // Only the low 16 bits are the type.
    return type ? std::optional(*type & 0xFFFF) : std::nullopt;
}

std::optional<TMapPiracy> ReadPiracyIncident(const Feature& feature) {
    if (static_cast<int>(feature.Class()) != kPiracyIncidentClass) return std::nullopt;
    TMapPiracy incident;
    incident.objectId = feature.Id();
    if (feature.Kind() == Primitive::kPoint) incident.position = feature.Position();
    const int type = StatedIncidentType(feature).value_or(0);
    // A type outside the range is recorded like a missing one: 9 becomes 0.
    incident.type = type >= 1 && type <= kIncidentTypes ? type : 0;
    incident.date = IncidentDate(feature);
    incident.information = Text(feature, Attribute::INFORM);
    incident.text1 = Text(feature, kVesselName);
    incident.text2 = Text(feature, kVesselType);
    incident.text3 = Text(feature, Attribute::NATION);
    incident.text4 = Text(feature, kSource);
    return incident;
}

std::vector<int> OfferedCodes(const ChartDatabase& database, bool has_tide_stations) {
    // Nothing sorts the codes afterwards, so the order of these tests is the order of the result.
    std::vector<int> codes;
    if (has_tide_stations) codes.push_back(kTideDataCode);
    if (HoldsPiracyData(database)) codes.push_back(kPiracyDataCode);
    if (IsProfessionalSet(database.Name())) codes.push_back(kProfessionalDataCode);
    return codes;
}

std::optional<SupplementaryDataSet> DescribeSupplementaryCode(int code) {
    switch (code) {
        case kTideDataCode:
            return SupplementaryDataSet{code, QStringLiteral("Tide information"),
                                        QStringLiteral("Tide and tidal-stream stations, predicted from published "
                                                       "harmonic constants. Not for navigation.")};
        case kProfessionalDataCode:
            return SupplementaryDataSet{
                code, QStringLiteral("Professional data"),
                QStringLiteral("The chart set's professional data; the zoom scale stops at 1:7,200,002.")};
        case kPiracyDataCode:
            return SupplementaryDataSet{code, QStringLiteral("Piracy information"),
                                        QStringLiteral("Reported piracy incidents and the piracy note.")};
        default: return std::nullopt;
    }
}

}  // namespace kestrova
