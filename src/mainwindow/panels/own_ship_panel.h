/// The box of the side panel that shows own ship's position, course and speed.
#pragma once

#include <QWidget>

#include "navigation/own_ship/own_ship_texts.h"

class QLabel;

namespace kestrova {

class Readout;

/// A click folds the position away, which leaves `GpsPanelX`: courses and speeds alone.
class OwnShipPanel : public QWidget {
    Q_OBJECT

public:
    OwnShipPanel();

    void Show(const OwnShipTexts& texts);
    /// Compact, courses and speeds have their captions beside them: for a low screen that shows much besides.
    void SetCompact(bool compact);

private:
    QLabel* fix_type_;
    QLabel* satellites_;
    QLabel* latitude_;
    QLabel* longitude_;
    Readout* cog_;
    Readout* sog_;
    Readout* heading_;
    Readout* stw_;
};

}  // namespace kestrova
