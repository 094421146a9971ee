/// The position of the pointer on the chart.
#pragma once

#include <QWidget>

#include "geo/position.h"

class QAbstractButton;
class QLabel;

namespace kestrova {

class CursorPanel : public QWidget {
public:
    /// The side panel has one and `SlavePanel` another: `suffix` ends the names of its labels.
    explicit CursorPanel(const QString& suffix = {});

    void ShowCursorPosition(GeoPoint position);
    /// The toggle that opens the window for typing a position.
    QAbstractButton& PositionButton() const { return *position_button_; }

private:
    QAbstractButton* position_button_;
    QLabel* latitude_;
    QLabel* longitude_;
};

}  // namespace kestrova
