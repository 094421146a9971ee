/// The depth, wind and drift boxes of the side panel. Each is one line, and one at a time unfolds its picture.
#pragma once

#include <QObject>
#include <array>

class QAbstractButton;
class QLabel;
class QLayout;
class QToolButton;
class QWidget;

namespace kestrova {

class DepthHistory;
class MessageTexts;
class Readout;
class SidePanel;
class WindRose;
struct OwnShipState;
struct Settings;

class InstrumentBoxes : public QObject {
    Q_OBJECT

public:
    InstrumentBoxes(SidePanel& side_panel, const OwnShipState& ship, const Settings& settings,
                    const DepthHistory& depths, const MessageTexts& messages);

    /// Cheap enough for every tick.
    void ShowDepth();
    /// Once a second. The wind box shows only while there is a wind sensor.
    void Refresh();

Q_SIGNALS:
    void OdometerClicked();

private:
    enum Instrument { kDepth, kWind, kDrift, kNone };

    struct Box {
        QWidget* whole;
        QWidget* picture;
        QToolButton* fold_button;
    };

    void MakeBox(Instrument instrument, const QString& name, const QString& hint, QLayout* line, QLayout* picture);
    void UpdatePanelVisibility(Instrument unfolded);
    /// The fold buttons of the wind and drift boxes, while a picture is shown: every box folds up.
    void btnWindUpClick() { UpdatePanelVisibility(kNone); }
    void btnDriftUpClick() { UpdatePanelVisibility(kNone); }
    void ShowWind();

    const OwnShipState& ship_;
    const Settings& settings_;
    const MessageTexts& messages_;
    std::array<Box, kNone> boxes_{};
    Instrument unfolded_ = kNone;
    bool WindUnitKnots = false;
    bool wind_relative_ = false;

    QLabel* depth_;
    QLabel* wind_direction_;
    QLabel* wind_speed_;
    QToolButton* wind_unit_;
    QToolButton* wind_reference_;
    WindRose* rose_;
    Readout* rose_direction_;
    Readout* rose_speed_;
    QLabel* set_;
    QLabel* drift_;
    Readout* odometer_;
};

}  // namespace kestrova
