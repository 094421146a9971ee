/// Chart objects and cells in words, for the object inspector and the chart legend.
#pragma once

#include <vector>

#include "chartengine/query/chart_object.h"

namespace kestrova {

struct AttributeDescription {
    Attribute code{};
    QString acronym;          ///< "COLOUR"; the number for an attribute that the catalogue does not list.
    QString name;             ///< "Colour"
    QString value;            ///< "red, white"; "12.5 m"; "unknown" for an empty one.
    bool names_file = false;  ///< The value is a name for Cell::File.
};

struct ObjectDescription {
    QString acronym;     ///< "BOYLAT"
    QString class_name;  ///< "Buoy, lateral"
    QString name;        ///< OBJNAM; may be empty.
    std::vector<AttributeDescription> attributes;
};

ObjectDescription Describe(const ChartObject& object);

/// The class's acronym, or its number when the catalogue does not list it.
QString ClassAcronym(ObjectClass object_class);

/// What a paper chart says in its title block, for one place: meta objects there override the cell's own values.
struct ChartLegend {
    QString cell_name;
    int edition = 0;
    int update = 0;
    QDate issue_date;
    QDate update_date;
    std::uint32_t scale = 0;
    QString usage;
    QString depth_unit;
    QString height_unit;
    QString horizontal_datum;
    QString sounding_datum;
    QString vertical_datum;
    QString data_quality;                      ///< The zone of confidence; empty when not given.
    std::optional<double> magnetic_variation;  ///< Degrees, east positive, in `variation_year`.
    std::optional<double> annual_change;       ///< Minutes of arc.
    std::optional<int> variation_year;
};

ChartLegend LegendAt(const Cell& cell, GeoPoint point);

}  // namespace kestrova
