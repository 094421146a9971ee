/// `pnDR`: says that own ship is dead-reckoned, and takes the course and speed to reckon with.
#pragma once

#include "widgets/windows/floating_panel.h"

class QLabel;

namespace kestrova {

class CorrectionField;
struct OwnShipState;

class ReckoningPanel : public FloatingPanel {
    Q_OBJECT

public:
    ReckoningPanel(PanelHost& host, OwnShipState& ship);

    /// Shows or hides itself as the state says, and follows compass and log as they come and go.
    void Refresh();
    /// A course stepped or typed, in whole degrees: the course to reckon with, or the correction to the compass.
    void udDRcrsChangingEx(int degrees);
    /// A speed stepped or typed, in 0.1 kn: the speed to reckon with, or the correction to the log.
    void udDRspdChangingEx(int tenths);

private:
    OwnShipState& ship_;
    QLabel* course_source_;
    QLabel* speed_source_;
    CorrectionField* course_;
    CorrectionField* speed_;
};

}  // namespace kestrova
