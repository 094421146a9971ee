/// The calculator's Calculations page: distance and bearing between two positions in any datum, the position reached
/// on a course, and the time a passage takes.
#pragma once

#include <QDateTime>
#include <QWidget>
#include <functional>

#include "navigation/tools/marine_calculator.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimeEdit;

namespace kestrova {

struct OwnShipState;

class CalculationsPage : public QWidget {
    Q_OBJECT

public:
    struct Links {
        const OwnShipState& ship;
        /// Local time now.
        std::function<QDateTime()> now;
        std::function<GeoPoint()> chart_centre;
    };

    explicit CalculationsPage(Links links);

    /// As the window opens: own ship as From, WGS 84 in both lists, the times of now.
    void Reset();

Q_SIGNALS:
    void PanWanted(kestrova::GeoPoint position);

private:
    /// Both fields of the From (or To) position hold text.
    bool IsGiven(bool from) const;
    CalculatorPositions ReadPositions();
    CalculatorMethod Method() const;
    void btnCalcDistClick();
    void btnCalcToClick();
    void rbRLClick();
    void edSpeedChange();
    void PickerChange(bool departure, bool from_operator);
    /// The arrival pickers, or the reason why there is no arrival.
    void ShowArrival(bool arrives);
    void btnCenterClick(bool from);
    void btnShowClick(bool from);

    Links links_;
    MarineCalculator calculator_;
    double KeptDistance = 0;  ///< NM
    double KeptBearing = 0;
    bool updating_times_ = false;

    QLineEdit* edFromLat;
    QLineEdit* edFromLon;
    QLineEdit* edToLat;
    QLineEdit* edToLon;
    QComboBox* cbFromDatum;
    QComboBox* cbToDatum;
    QRadioButton* rbRL;
    QRadioButton* rbGC;
    QLineEdit* edLoxDst;
    QLineEdit* edGcDst;
    QLineEdit* edLoxBrg;
    QLineEdit* edGcBrg;
    QLineEdit* edRetBrg;
    QCheckBox* ckMeter;
    QLabel* Label5;
    QLabel* Label6;
    QDateEdit* dtFromD;
    QTimeEdit* dtFromH;
    QDateEdit* dtToD;
    QTimeEdit* dtToH;
    QLabel* txNoArrival;  ///< In place of the arrival while the ship makes no way.
    QLineEdit* edSpeed;
    QLineEdit* edDistTime;
};

}  // namespace kestrova
