/// Entry of a position in degrees and decimal minutes.
#pragma once

#include <QWidget>

#include "geo/position.h"

class QPushButton;

namespace kestrova {

class NumberField;

/// Its controls are named `name` + "LatDeg", "LatMin", "LatSide", and likewise with "Lon".
class PositionEntry : public QWidget {
    Q_OBJECT

public:
    /// Horizontal puts latitude and longitude on one line.
    explicit PositionEntry(const QString& name, Qt::Orientation orientation = Qt::Vertical);

    /// Exact to 1/10000 minute, so a position that is not edited comes back as it was given.
    MinutePoint Position() const;
    void SetPosition(MinutePoint position);

Q_SIGNALS:
    void Edited();

private:
    struct Coordinate {
        NumberField* degrees;
        NumberField* minutes;
        QPushButton* side;
        QString positive, negative;

        int Value() const;
        void SetValue(int value) const;
    };

    Coordinate MakeCoordinate(const QString& name, int limit, const QString& positive, const QString& negative);

    Coordinate latitude_;
    Coordinate longitude_;
};

}  // namespace kestrova
