/// The fields that route files and the sentences of other systems have in common.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <optional>

#include "userdata/store/user_records.h"

namespace kestrova {

/// What a line is, by its first field.
enum class ExchangeLine { kOther, kRoute, kTrack, kPoint, kInfo, kSymbol, kMoveOnClash };
ExchangeLine ExchangeLineType(QStringView first_field);

/// The first value of a route's point line.
enum class PointLineKind {
    kDefaults = 8,
    kWaypoint = 9,
    kCriticalPoint = 10,
    kIndexLineStart = 11,
    kIndexLineEnd = 12,
    kGreatCirclePiece = 13,
};

/// Decodes a line, and mends the Nordic letters of senders that use the DOS code page.
QString DecodeExchangeLine(QByteArray line);

/// The four fields "5930.123", "N", "01045.000", "E", from `first` on. Nothing unless they are a place on earth.
std::optional<MinutePoint> ParsePosition(const QStringList& fields, qsizetype first);
/// Those fields with commas between them, rounded to 0.001 minute. Read back and written again they are the same.
QByteArray FormatPosition(MinutePoint position);

/// The colour for an index of a file; one that the table lacks is black.
int ExchangeColour(int index);

/// The object that a symbol line's code stands for: a symbol, or the beginning of a line, area or shape.
UserObjectRecord ObjectOfSymbolCode(int code, int colour, MinutePoint position);
/// Whether the code counts among the lines, and not the symbols.
bool IsLineCode(int code);
/// Whether the points that follow enclose an area.
bool IsAreaCode(int code);

}  // namespace kestrova
