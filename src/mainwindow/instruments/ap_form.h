/// The autopilot panel: heading, the set course and the set rate of turn; a knob that sets the course relative to the
/// one the autopilot last reported, arrows that nudge it by a degree, and a slider for the rate of turn. Its orders
/// leave as heading-steering and turn-rate sentences on the track-control port.
#pragma once

#include <QImage>
#include <QTimer>
#include <functional>

#include "navigation/tools/autopilot_orders.h"
#include "widgets/windows/skinned_panel.h"

class QDial;
class QPushButton;
class QSlider;

namespace kestrova {

class Readout;

class TAPForm : public SkinnedPanel {
    Q_OBJECT

public:
    TAPForm(PanelHost& host, AutopilotFeedback& autopilot, AutopilotOrders::Send send);
    ~TAPForm() override;

    /// At start-up: the slider reaches ten times the track-control rate limit, at most 100.
    void SetRateLimit(int tc_rot_max);
    /// Own ship's heading, from the heading sensor.
    void ShowHeading(float heading);
    /// The autopilot has reported; its course is shown unless the operator is changing it.
    void ShowReportedCourse();
    /// The operator keyboard's port and starboard keys.
    void TurnKnob(int step);
    const AutopilotOrders& Orders() const { return orders_; }

Q_SIGNALS:
    /// A control is held or let go: the 1-s repeat sends the reported course meanwhile.
    void HoldChanged(bool held);

protected:
    void changeEvent(QEvent* event) override;

private:
    void Refresh();
    void Hold(bool held);
    QPushButton* MakeArrow(const QString& name, const QString& glyph, int step, QTimer& repeat);

    AutopilotFeedback& autopilot_;
    AutopilotOrders orders_;
    QTimer countdown_;  ///< 100 ms.
    QTimer starboard_repeat_;
    QTimer port_repeat_;
    Readout* iHdg;
    Readout* iSetCourse;
    Readout* iSetRot;
    QDial* iKnob;
    QSlider* iSlider1;
    bool updating_ = false;
};

}  // namespace kestrova
