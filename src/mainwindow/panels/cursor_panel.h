/// The position of the pointer on the chart.
#pragma once

#include <QWidget>

#include "geo/position.h"

class QLabel;

namespace kestrova {

class CursorPanel : public QWidget {
public:
    /// The side panel has one and `SlavePanel` another: `suffix` ends the names of its labels.
    explicit CursorPanel(const QString& suffix = {});

    void ShowCursorPosition(GeoPoint position);

private:
    QLabel* latitude_;
    QLabel* longitude_;
};

}  // namespace kestrova
