/// The weather window over a chart of the east Atlantic, for its alarm, graph and grid pages.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <cmath>

#include <gtest/gtest.h>

#include "chartengine/portrayal/palette.h"
#include "chartview/map_manager.h"
#include "chartview/map_view.h"
#include "dialogs/weather/weather_alarm_page.h"
#include "dialogs/weather/weather_dlg2.h"
#include "dialogs/weather/weather_graph.h"
#include "dialogs/weather/weather_graph_page.h"
#include "dialogs/weather/weather_graph_source.h"
#include "support/test_support.h"
#include "weather/weather_manager.h"
#include "weather/weather_picture.h"
#include "widgets/windows/panel_host.h"

namespace kestrova {

// Path below the test data folder. Tests that load it start with SKIP_WITHOUT_TEST_DATA.
constexpr char kGfs[] = "grib/gfs-20130214-east-atlantic.grb";

/// The weather window over a chart of the east Atlantic, with its alarm and graph pages.
class WeatherAlarmsTest : public testing::Test {
protected:
    // The window already exists here, being a member, but it is shown last, after the view has a
    // size and a place and the manager knows the view. Tests rely on the centre at 40 N, 20 W.
    WeatherAlarmsTest() {
        view_.SetSize({400, 300});
        TMapViewInitialValues start;
        start.position = {.scale = 3'000'000, .centre = ToGeoPoint(LatLon{40, -20})};
        charts_.AddView(view_, start);
        surface_.resize(1600, 900);
        surface_.show();
        manager_.Init(&view_);
        window_.show();
    }

    bool LoadGfs() {
        if (manager_.LoadForecastFile(TestDataPath(kGfs)) != WeatherResult::kOk) return false;
        // The file was loaded through the manager, behind the window's back, so the window is told
        // to look again.
        window_.RefreshStatus();
        return manager_.IsDataLoaded();
    }

    // The default type suits the many lookups of push buttons; other controls need their type
    // named, or findChild returns null.
    template <typename Widget = QPushButton>
    Widget* Find(const QString& name) const {
        auto* widget = window_.findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QListWidget* Sets() const { return Find<QListWidget>("WAclbSets"); }
    QListWidget* Terms() const { return Find<QListWidget>("WAlstTerms"); }
    QStringList SetTexts() const {
        QStringList texts;
        for (int i = 0; i < Sets()->count(); ++i) texts << Sets()->item(i)->text();
        return texts;
    }

    /// Fills the editor row and presses its button, as the officer does.
    void Commit(const QString& parameter, bool above, const QString& value, const QString& unit = {}) {
        auto* params = Find<QComboBox>("WAcmbCondParam");
        const int index = params->findText(parameter);
        ASSERT_GE(index, 0) << parameter.toStdString();
        params->setCurrentIndex(index);
        // Setting the index from code does not emit activated, so the signal is sent by hand for
        // the page to react.
        Q_EMIT params->activated(index);
        Find<QRadioButton>(above ? "WArbtCondAbove" : "WArbtCondBelow")->click();
        Find<QLineEdit>("WAedtCondValue")->setText(value);
        if (!unit.isEmpty()) {
            auto* units = Find<QComboBox>("WAcmbCondUnit");
            const int at = units->findText(unit);
            ASSERT_GE(at, 0) << unit.toStdString();
            units->setCurrentIndex(at);
            Q_EMIT units->activated(at);
        }
        // click() on a disabled button would do nothing without a word; the check turns a refused
        // input into a failure.
        ASSERT_TRUE(Find("WAbtnCondOk")->isEnabled());
        Find("WAbtnCondOk")->click();
    }

    /// A new set of one term, left in the browsing state.
    void AddSet(const QString& parameter, bool above, const QString& value, const QString& unit = {}) {
        // The button stays down while a set is being made. Pressing it when it is down already
        // would end that mode.
        if (!Find("WAsbtAddSet")->isChecked()) Find("WAsbtAddSet")->click();
        Commit(parameter, above, value, unit);
        Find("WAsbtAddSet")->click();
    }

    /// One set in force: wind above the force.
    void AddWindAlarm(double force) {
        TWAlarmCondition& model = manager_.GetAlarmCondition();
        model.sets.push_back({.condition = &model});
        model.sets.back().terms.push_back({.condition = &model,
                                           .parameter = 4,
                                           .quantity = quantity::kSpeed,
                                           .name = "Wind Speed",
                                           .relation = kAbove,
                                           .value = force,
                                           .unit = kUnitBeaufort});
        // The terms were put in by hand, so their validity has to be worked out by hand too.
        model.ValidateSets();
    }

    /// A click on the item.
    static void Choose(QListWidget* list, int row) {
        // setCurrentRow moves the selection but does not emit itemClicked, so both halves of a
        // click are made here.
        list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        Q_EMIT list->itemClicked(list->item(row));
    }

    void Tick(int row, bool ticked) { Sets()->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked); }

    QString Settings() const {
        QFile file(folder_.filePath("Weather.ini"));
        // A file that does not exist yet gives an empty text, so a check that something was not
        // saved also holds before the first save.
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

    // Declared first because the manager's settings file and the screens folder are named from it.
    QTemporaryDir folder_;
    TempFolder chart_folder_;
    MapManager charts_{chart_folder_.Folder()};
    MapView view_{ViewId::kMain};
    WeatherManager2 manager_{folder_.filePath("Weather.ini")};
    QWidget surface_;
    PlainHost host_{&surface_};
    // The window reads this through a callback, so a test can change the time while the window is
    // open.
    QDateTime now_{QDate(2013, 2, 15), QTime(12, 0), QTimeZone::utc()};
    WeatherFrames frames_;
    // Empty means that there is no scheduled route; a test fills it before opening the page that
    // analyses it.
    std::optional<std::vector<TWRoutePoint>> route_;
    // The last place the window asked to have marked, or empty once the mark is taken away.
    std::optional<GeoPoint> mark_;
    QString screens_ = folder_.filePath("Screens");
    // Last of the members, so it is built after what it refers to and destroyed before it.
    TWeatherDlg2 window_{
        host_,
        manager_,
        nullptr,
        {.now = [this] { return now_; },
         .weather_folder = folder_.path(),
         .frames = &frames_,
         .chart_redraw = [] {},
         .route_schedule = [this](RouteSlot slot,
                                  TimeSpan) { return slot == RouteSlot::kPrimary ? route_ : std::nullopt; },
         .chart_mark = [this](std::optional<GeoPoint> place) { mark_ = place; },
         .screens_folder = screens_}};
};

}  // namespace kestrova
