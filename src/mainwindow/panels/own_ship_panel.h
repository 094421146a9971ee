/// The box of the side panel that shows own ship's position, course and speed.
#pragma once

#include <QWidget>

class QLabel;

namespace kestrova {

class Readout;

struct ReadoutText {
    QString value = "---";
    QString source{};   ///< Such as "(btm)".
    bool live = false;  ///< Greyed when its sensor has stopped.

    bool operator==(const ReadoutText&) const = default;
};

struct OwnShipTexts {
    QString fix_type = "none";  ///< `txGPS`
    QString fix_hint{};
    bool fix_warning = false;  ///< The navigational status is in doubt.
    QString satellites{};      ///< `txSats`
    QString satellites_hint{};
    QString latitude = "---";
    QString longitude = "---";
    bool position_live = false;
    ReadoutText cog{}, sog{}, heading{}, stw{};  ///< Courses carry their degree sign; speeds no unit.

    bool operator==(const OwnShipTexts&) const = default;
};

/// A click folds the position away, which leaves `GpsPanelX`: courses and speeds alone.
class OwnShipPanel : public QWidget {
    Q_OBJECT

public:
    OwnShipPanel();

    void Show(const OwnShipTexts& texts);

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
