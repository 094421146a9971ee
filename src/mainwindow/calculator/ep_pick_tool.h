/// While "Select EP for DR" is down, a click on an estimated-position mark starts dead reckoning from it; a click on
/// anything else is a query as usual.
#pragma once

#include <QObject>

#include "mainwindow/objects/object_tool.h"

namespace kestrova {

/// The symbol of an estimated position.
inline constexpr int kEpSymbolCode = 54;
inline constexpr int kEpSymbolColour = 4;

class EpPickTool : public QObject, public ObjectTool {
    Q_OBJECT

public:
    explicit EpPickTool(const EditingContext& context) : ObjectTool(context) {}

    void Arm(bool armed) { armed_ = armed; }
    bool Armed() const { return armed_; }

    ClickResult Click(const ChartClick& click) override;

Q_SIGNALS:
    void EpChosen(kestrova::GeoPoint position);

private:
    bool armed_ = false;
};

}  // namespace kestrova
