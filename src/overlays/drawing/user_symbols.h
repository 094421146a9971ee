/// The symbols that the operator puts on the chart.
#pragma once

#include <cstdint>

#include "overlays/paint_context.h"

namespace kestrova {

/// Codes from 0 to below this are pictures to choose from. The numbers are stored.
inline constexpr int kPictureSymbolCount = 50;
inline constexpr int kSymbolHandle = 10;  ///< A point of a selected shape.
inline constexpr int kSymbolAnchorHandle = 12;
inline constexpr int kSymbolEvent = 50;
inline constexpr int kSymbolFix = 51;
inline constexpr int kSymbolCaution = 52;
inline constexpr int kSymbolInformation = 53;
inline constexpr int kSymbolEstimatedPosition = 54;
inline constexpr int kSymbolDeadReckoning = 55;
inline constexpr int kSymbolSelection = 60;  ///< Frames the symbol that has been picked.

/// The role number in a stored colour code, which may have 100 added to it.
constexpr int RoleOfColourCode(int code) {
    return code > 99 ? code - 100 : code;
}

/// Events and positions are labelled with `time` (seconds since 1970) on the ship's clock.
void DrawUserSymbol(const PaintContext& context, int code, int colour_code, QPointF centre, std::int64_t time = 0);

/// The bare picture, 16 pixels across: for a button as well as for the chart.
void DrawSymbolPicture(QPainter& painter, int code, const QColor& colour, QPointF centre);

}  // namespace kestrova
