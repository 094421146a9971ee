/// The routing window's request page: the route, its departure, what to optimise for, the loading conditions, the
/// optimiser's limits and the costs, as they go into a request to the routing service.
#pragma once

#include <QDateTime>
#include <QWidget>

#include "weatherrouting/routing_request.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimeEdit;

namespace kestrova {

class IniFile;

class RoutingRequestPage : public QWidget {
    Q_OBJECT

public:
    RoutingRequestPage();

    /// As the page opens: departure an hour from now, the target arrival a week later, the route's name.
    void Prepare(const QDateTime& now, const QString& route_name);
    /// The console's own draught, in metres, as the mean draught of the request.
    void TakeDraught(double metres);
    RoutingRequestForm RequestForm() const;
    void cmbReqPriorityChange();

    /// The page's values in "SWRouting.ini", and their defaults.
    void LoadSettings(const IniFile& ini);
    void SaveSettings(IniFile& ini) const;

Q_SIGNALS:
    void SendClicked();
    void CancelClicked();

private:
    bool UseContainers = false;

    QLineEdit* edtReqRtName;
    QDateEdit* dtpReqDepartDate;
    QTimeEdit* dtpReqDepartTime;
    QComboBox* cmbReqPriority;
    QTabWidget* PageControlReqSet;
    QWidget* TabReqLoadCond;
    QWidget* TabReqOptSettings;
    QWidget* TabReqCosts;
    QLineEdit* edtReqDraught;
    QLineEdit* edtReqTrim;
    QLineEdit* edtReqDispl;
    QLineEdit* edtReqLCG;
    QLineEdit* edtReqTPI;
    QLineEdit* edtReqContainers;
    QLabel* lblReqContainers;
    QLabel* lblReqArrival;
    QDateEdit* dtpReqArriveDate;
    QTimeEdit* dtpReqArriveTime;
    QCheckBox* chbReqMaxWaves;
    QSpinBox* udReqMaxWaves;
    QSpinBox* udReqSpeedMin;
    QSpinBox* udReqSpeedMax;
    QComboBox* cmbReqAccuracy;
    QComboBox* cmbReqGeoSpread;
    QLineEdit* edtReqFuelCosts;
    QLineEdit* edtReqDayCosts;
    QLineEdit* edtReqEarlyCosts;
    QLineEdit* edtReqLateCosts;
    QPushButton* btnReqSend;
    QPushButton* btnReqCancel;
};

}  // namespace kestrova
