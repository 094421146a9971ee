/// The sentences with which a remote viewer asks for pictures.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <optional>
#include <variant>
#include <vector>

#include "chartview/view_settings.h"
#include "core/colours/colour_scheme.h"
#include "presentation/object_class_flags.h"

namespace kestrova {

struct ScreenDumpCommand {};

struct CentreCommand {
    enum class On { kOwnShip, kMainChart, kPosition };

    On on = On::kOwnShip;
    GeoPoint position;
};

struct FormatCommand {
    Presentation presentation = Presentation::kS52;
    ColourScheme palette = ColourScheme::kDay;
    QSize size;
    int scale = 0;
    int angle = 0;
};

struct MarinerCommand {
    TMapMarinerSettings settings;
    TObjectClassFlags classes;
};

struct PointCommand {
    QPoint pixel;
    std::optional<int> scale;
};

using ViewCommand = std::variant<ScreenDumpCommand, CentreCommand, FormatCommand, MarinerCommand, PointCommand>;

/// The first sentence of the chunk. Nothing when it is no such command, lacks a field, or asks for an absurd picture.
std::optional<ViewCommand> ParseViewCommand(const QByteArray& chunk);

/// "$PZWQZ,8,<id>", or "$PZWQZ,8,<id>,<tag>" between consoles that share a replication key.
struct RouteAcknowledgement {
    std::int32_t route_id = 0;
    QByteArray tag;  ///< 64 hexadecimal digits, or empty.

    bool operator==(const RouteAcknowledgement&) const = default;
};

/// Every route acknowledgement of a chunk that begins with one, in order.
std::vector<RouteAcknowledgement> ParseRouteAcknowledgements(const QByteArray& chunk);

}  // namespace kestrova
