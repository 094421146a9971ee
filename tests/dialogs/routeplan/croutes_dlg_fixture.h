/// The route generator's window over a manager attached to the demo chart.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "demochart/demo_coast.h"
#include "dialogs/routeplan/croutes_dlg.h"
#include "routeservices/demo_database.h"
#include "routeservices/generated_route.h"
#include "support/test_support.h"
#include "widgets/theme/theme.h"

namespace kestrova {

/// The demo chart, and the window over a manager attached to it.
class CRoutesDlgTest : public DemoChartTest {
protected:
    // The port file has to be in the folder before the database is attached. The checks here are
    // EXPECT and not ASSERT, because the latter returns from the function, which a constructor
    // does not allow.
    CRoutesDlgTest() {
        ApplyColourScheme(ChartColours());
        folder_.AddShippedFiles();
        EXPECT_TRUE(AddDemoPort(folder_.Path()));
        EXPECT_EQ(manager_.AttachDatabase(demo), kResultOk);
        surface_.resize(1600, 1000);
        surface_.show();
        window_.show();
    }

    template <typename Control>
    Control* Find(const char* name) const {
        return window_.findChild<Control*>(name);
    }
    // An editable combo box: typing in it searches, and its index chooses among the ports listed.
    QComboBox* PortField() const { return Find<QComboBox>("ComboBoxToPort"); }
    void Type(const QString& text) {
        // As from the keyboard: the combo has the focus and hands the keys on to its line edit.
        PortField()->setFocus();
        QTest::keyClicks(PortField(), text);
    }
    // "POR" narrows the list to the one port, so index 0 is Port Alder. The destination choice
    // must be on ports when this is called.
    void AddPortAlder() {
        Type("POR");
        PortField()->setCurrentIndex(0);
        window_.ButtonAddWPClick();
    }

    TempFolder folder_;
    ChartColours colours_;
    CRoutesManager manager_{folder_.Folder()};
    RecordedPrompts prompts_;
    // This and the draught are read through lambdas at each call, so a test changes them by plain
    // assignment. The draught is in tenths of a metre: 60 means 6.0 m.
    GeoPoint own_ship_ = ToGeoPoint(Spot{-2.8, -4});
    int draught_tenths_ = 60;
    // The three vectors grow together, one entry for each route handed over, so the same index in
    // each belongs to the same route.
    std::vector<std::pair<QString, std::vector<TCRoutesWaypoint>>> created_;
    std::vector<std::optional<GeoPoint>> planned_from_;
    std::vector<QStringList> reviews_;
    QWidget surface_;
    PlainHost host_{&surface_};
    // Declared last, since the callbacks point at the members above, which must outlive the
    // window.
    TCRoutesDlg window_{host_,
                        {.manager = &manager_,
                         .prompts = &prompts_,
                         .colours = &colours_,
                         .own_ship = [this] { return own_ship_; },
                         .draught_tenths = [this] { return draught_tenths_; },
                         .chart_centre =
                             [] {
                                 return std::optional(ToGeoPoint(Spot{0, 0}));
                             },
                         .centre_chart = [](GeoPoint) { return true; },
                         .chart_redraw = [] {},
                         .language_name = [] { return QString("English"); },
                         .create_route =
                             [this](const QString& name, std::vector<TCRoutesWaypoint> waypoints,
                                    std::optional<GeoPoint> from_ship, QStringList review, std::function<void()> then) {
                                 created_.emplace_back(name, std::move(waypoints));
                                 reviews_.push_back(std::move(review));
                                 planned_from_.push_back(from_ship);
                                 // Continues at once, as if the route had been accepted without
                                 // any further question.
                                 then();
                             }}};
};

}  // namespace kestrova
