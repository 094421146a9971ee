/*
 * Builds an entry for two coordinates, each with a degrees field, a minutes field and a button
 * that switches the side. SetValue splits a signed value over these three controls and Value puts
 * it together again, so the controls are the only store of the position. Changes to a field and
 * clicks on a side button leave the widget as Edited.
 */
#include "widgets/controls/position_entry.h"

#include "widgets/controls/controls.h"
#include "widgets/controls/number_field.h"

namespace kestrova {

PositionEntry::PositionEntry(const QString& name, Qt::Orientation orientation)
    : latitude_(MakeCoordinate(name + "Lat", 90, "N", "S")), longitude_(MakeCoordinate(name + "Lon", 180, "E", "W")) {
    setObjectName(name);
    const Coordinate& lat = latitude_;
    const Coordinate& lon = longitude_;
    if (orientation == Qt::Horizontal) {
        setLayout(Row({lat.degrees, lat.minutes, lat.side, lon.degrees, lon.minutes, lon.side}));
        return;
    }
    QGridLayout* grid = Form({{lat.degrees, lat.minutes, lat.side}, {lon.degrees, lon.minutes, lon.side}});
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 0);
    setLayout(grid);
}

PositionEntry::Coordinate PositionEntry::MakeCoordinate(const QString& name, int limit, const QString& positive,
                                                        const QString& negative) {
    const Coordinate coordinate{
        .degrees = new NumberField(name + "Deg", {.maximum = static_cast<double>(limit), .unit = "°"}),
        .minutes = new NumberField(name + "Min", {.maximum = 59.9999, .decimals = 4, .step = 0.01, .unit = "'"}),
        .side = MakeButton(name + "Side", positive),
        .positive = positive,
        .negative = negative};
    coordinate.side->setFixedWidth(kControlHeight + kMargin);
    for (NumberField* field : {coordinate.degrees, coordinate.minutes}) {
        field->setButtonSymbols(QAbstractSpinBox::NoButtons);
        connect(field, &NumberField::Edited, this, &PositionEntry::Edited);
    }
    // The lambda copies the coordinate, because the local one is gone by the time of a click. The
    // text changes before Edited goes out, so a listener that calls Position gets the new sign.
    connect(coordinate.side, &QPushButton::clicked, this, [this, coordinate] {
        coordinate.side->setText(coordinate.side->text() == coordinate.positive ? coordinate.negative
                                                                                : coordinate.positive);
        Q_EMIT Edited();
    });
    return coordinate;
}

MinutePoint PositionEntry::Position() const {
    return {.lon = longitude_.Value(), .lat = latitude_.Value()};
}

void PositionEntry::SetPosition(MinutePoint position) {
    latitude_.SetValue(position.lat);
    longitude_.SetValue(position.lon);
}

int PositionEntry::Coordinate::Value() const {
    const int limit = qRound(degrees->maximum()) * kMinuteUnitsPerDegree;
    // The minutes reach 59.9999 whatever the degrees are, so 90 degrees 30 minutes would pass the
    // pole. The sum is cut to the limit, while the fields keep their numbers.
    const int size = std::min(degrees->Scaled() * kMinuteUnitsPerDegree + minutes->Scaled(), limit);
    return side->text() == negative ? -size : size;
}

void PositionEntry::Coordinate::SetValue(int value) const {
    // The sign is held by the button alone: half a degree south becomes 0 degrees, 30 minutes and
    // "S". Division and remainder both round toward zero, so their absolute values fit together.
    degrees->SetScaled(std::abs(value / kMinuteUnitsPerDegree));
    minutes->SetScaled(std::abs(value % kMinuteUnitsPerDegree));
    side->setText(value < 0 ? negative : positive);
}

}  // namespace kestrova
