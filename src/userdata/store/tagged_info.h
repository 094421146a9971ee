/// The parts of a stored note: lines such as "{FR}Bergen" that carry named values, and the free text after them.
#pragma once

#include <QString>

namespace kestrova {

/// What the note of a route's first stored waypoint says about the whole route.
struct RouteTags {
    QString from;
    QString to;
    QString owner;
    QString tag;
    QString routing_reference;  ///< It may come from an imported file: make a path only of RoutingFileName().

    bool operator==(const RouteTags&) const = default;
    /// The name, without extension, of the route's weather-routing files. Empty unless it is a plain name.
    QString RoutingFileName() const;
};

struct TaggedInfo {
    RouteTags route;
    QString picture;  ///< The path of a picture file.
    QString text;

    bool operator==(const TaggedInfo&) const = default;

    /// For the note of a route's first stored waypoint.
    static TaggedInfo ParseRouteInfo(const QString& note);
    /// For every other note: only the picture is taken out.
    static TaggedInfo Parse(const QString& note);
    QString Compose() const;
};

/// The scale that a text beginning "Scale 1:25000" asks for; 0 when it asks for none, or for one out of range.
int ScaleDirective(const QString& text);

}  // namespace kestrova
