/// The details page of the route generator's window: a port's country, depth, size, addresses and facilities.
#pragma once

#include <QWidget>
#include <array>

#include "routeservices/croutes_manager.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace kestrova {

class PortDetailsPage : public QWidget {
public:
    PortDetailsPage();

    void ShowPortDetails(const TCRoutesPortDetails& details);
    /// "Chart": shows the port on the chart.
    QPushButton* ChartButton() const { return ButtonPortChart; }

private:
    QGroupBox* GroupBoxInfo;
    QLabel* DetailCountry;
    QLabel* DetailDepth;
    QLabel* DetailSize;
    QLabel* DetailWeb;
    QLabel* DetailEmail;
    std::array<QLabel*, 6> Facilities{};
    QPushButton* ButtonPortChart;
};

}  // namespace kestrova
