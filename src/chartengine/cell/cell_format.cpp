/*
 * Carries a cell's header between its stored record and CellInfo, and copies finished builder
 * output into a byte array. ReadHeader and StoreHeader mirror each other field by field, so a
 * field added to one needs its counterpart in the other. Dates pass through the two day
 * converters, which have to agree on the value for a missing date.
 */
#include "chartengine/cell/cell_format.h"

namespace kestrova {
namespace {

/// Day 0 stands for no date.
std::int64_t ToStoredDay(QDate date) {
    // Julian day 0 itself cannot be told from a missing date: it comes back as an invalid one.
    return date.isValid() ? date.toJulianDay() : 0;
}

QDate FromStoredDay(std::int64_t day) {
    return day != 0 ? QDate::fromJulianDay(day) : QDate();
}

}  // namespace

CellInfo ReadHeader(const stored::Header& header) {
    // A stored usage of 7 or more lies outside the enum and becomes kUnknown, for which UsageOf
    // falls back on the scale.
    CellInfo info{.name = QString::fromUtf8(header.name()->c_str()),
                  .edition = header.edition(),
                  .update = header.update(),
                  .issue_date = FromStoredDay(header.issue_day()),
                  .update_date = FromStoredDay(header.update_day()),
                  .scale = header.scale(),
                  .usage = header.usage() <= static_cast<int>(UsageBand::kBerthing) ? UsageBand{header.usage()}
                                                                                    : UsageBand::kUnknown,
                  .agency = header.agency(),
                  .comment = QString::fromUtf8(header.comment()->c_str()),
                  .horizontal_datum = header.horizontal_datum(),
                  .vertical_datum = header.vertical_datum(),
                  .sounding_datum = header.sounding_datum(),
                  .depth_unit = header.depth_unit(),
                  .height_unit = header.height_unit(),
                  .feature_count = header.feature_count(),
                  .soundings_scamin = header.soundings_scamin(),
                  .aids_scamin = header.aids_scamin(),
                  .box = ToGeoRect(*header.box())};
    for (const stored::Ring* ring : *header.coverage()) {
        const auto points = SpanOf<GeoPoint>(ring->points());
        // Four points are the least for a closed ring: a triangle with its first corner repeated.
        // Shorter or open rings are dropped.
        if (points.size() > 3 && points.front() == points.back())
            info.coverage.emplace_back(points.begin(), points.end());
    }
    return info;
}

flatbuffers::Offset<stored::Header> StoreHeader(flatbuffers::FlatBufferBuilder& builder, const CellInfo& info) {
    // FlatBuffers cannot build one object inside another, so the rings are written first and the
    // header refers to them by offset.
    std::vector<flatbuffers::Offset<stored::Ring>> rings;
    for (const GeoRing& ring : info.coverage) {
        rings.push_back(stored::CreateRing(builder, StoreStructs<stored::Point>(builder, ring)));
    }
    const stored::Box box = ToStored(info.box);
    // The toUtf8 temporaries live until the end of this statement, by which time the builder has
    // copied their text.
    return stored::CreateHeaderDirect(
        builder, info.name.toUtf8().constData(), info.edition, info.update, ToStoredDay(info.issue_date),
        ToStoredDay(info.update_date), info.scale, static_cast<std::uint8_t>(info.usage), info.agency,
        info.comment.toUtf8().constData(), info.horizontal_datum, info.vertical_datum, info.sounding_datum,
        info.depth_unit, info.height_unit, info.feature_count, &box, &rings, info.soundings_scamin, info.aids_scamin);
}

QByteArray FinishedBytes(const flatbuffers::FlatBufferBuilder& builder) {
    // The builder must have been finished before this. The bytes are copied, so the result
    // outlives the builder.
    return {reinterpret_cast<const char*>(builder.GetBufferPointer()), static_cast<qsizetype>(builder.GetSize())};
}

}  // namespace kestrova
