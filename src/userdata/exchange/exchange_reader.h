/// Reads a route list file (".lst"): routes, tracks, symbols, lines and zones, one sentence to a line.
#pragma once

#include <QByteArray>
#include <map>
#include <vector>

#include "userdata/store/user_records.h"

namespace kestrova {

/// What an import selects and counts by.
enum class ExchangeGroup { kTracks, kRoutes, kSymbols, kLines };

/// An object of the file, ready to be stored but for its id.
struct ExchangeObject {
    ExchangeGroup group = ExchangeGroup::kSymbols;
    UserObjectRecord record;
    std::vector<UserPointRecord> points;  ///< A line that was skipped leaves a gap in their numbers.
    std::map<int, QString> notes;
    std::vector<IndexLine> index_lines;
    bool move_on_clash = false;  ///< Stored beside an object that starts at the same position, not in its place.
    bool closed = false;         ///< A line whose points enclose an area.
};

struct ExchangeContent {
    std::vector<ExchangeObject> objects;
    int skipped_lines = 0;
    bool unreadable = false;  ///< The file could not be opened or read.
};

/// Takes any bytes at all. An object whose name gives no date gets `default_time`; a date is in the ship's zone.
ExchangeContent ParseRouteExchangeFile(const QByteArray& content, std::int64_t default_time, int time_zone);

/// A recorded depth of a "$PZWQD" line.
struct ExchangeDepth {
    MinutePoint position;
    double metres = 0;

    bool operator==(const ExchangeDepth&) const = default;
};

/// The depth lines of a route list file; a line whose depth or position does not parse is left out.
std::vector<ExchangeDepth> ParseDepthLines(const QByteArray& content);

}  // namespace kestrova
