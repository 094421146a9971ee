/*
 * Checks the routing window from its settings file to its route tables: the request page, the
 * sending of a request, the taking in of an answer, the limits, the marks and the docking. The
 * window tests work named child controls or public methods, then read the outcome from the
 * manager, the exchange, the files on disk or the fixture's fields. Settings have to be on disk
 * before Open and are written back when the window hides. An answer arrives either by loading a
 * pair straight into a slot of the manager, or by placing it in the exchange folder and waiting
 * while CheckForResponses has it fetched.
 */
#include "dialogs/routing/sw_routing_dlg.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/ini_file.h"
#include "userdata/user_data_fixture.h"
#include "weatherrouting/routing_fixture.h"
#include "widgets/windows/panel_host.h"

namespace kestrova {
namespace {

// The links read the fixture's fields when they are called, so a test can change route, free_slot
// or draught after Open and the window sees the new value on its next call.
struct RoutingWindowTest : UserDataTest {
    RoutingWindowTest() {
        surface.resize(1400, 900);
        surface.show();
    }

    // local_exchange names the same folder that the exchange member is given below, so the window
    // and the exchange agree on where requests and answers lie.
    RoutingPlaces Places() const {
        return {.settings_file = folder.Path("SWRouting.ini"),
                .demo_folder = folder.Path("Routing Demo"),
                .screens_folder = folder.Path("Screens"),
                .local_exchange = folder.Path("Routing Pellmast Directory")};
    }
    std::unique_ptr<TSWRoutingDlg> Open() {
        RoutingWindowLinks links{
            .now = [] { return QDateTime(QDate(2026, 3, 4), QTime(8, 30)); },
            .current_route = [this]() -> const R_typ& { return route; },
            .list_defaults = [] { return RouteListDefaults{.lane = 10, .speed = 120, .turn_radius = 10}; },
            .show_message = [this](const RoutingNotice& notice) { notices.push_back(notice); },
            .free_route_slot = [this] { return free_slot; },
            .draught_tenths = [this] { return draught; },
            .select_route =
                [this](int slot, std::int32_t id, const QString&) {
                    // Keeps the slot and the route's id and drops the name. Both parts are zero
                    // until an offered route has been accepted.
                    selected = {slot, id};
                },
            .time_markers = [this](std::optional<DayCount> time) { marker_time = time; },
        };
        return std::make_unique<TSWRoutingDlg>(host, manager, exchange, Places(), links);
    }
    template <class Control>
    Control* Find(const TSWRoutingDlg& window, const char* name) const {
        // Gives null unless a child has both this name and this type, and the callers use the
        // result directly, so the template argument has to match the real control.
        return window.findChild<Control*>(name);
    }

    QWidget surface;
    PlainHost host{&surface};
    SWRoutingManager manager;
    RoutingExchange exchange{{.exchange = folder.Path("Routing Pellmast Directory"), .routing = folder.Path("Routing")},
                             data.importer};
    R_typ route = StoredRoute();
    std::vector<RoutingNotice> notices;
    // The slot offered to the next answer; 0 means that none is free.
    int free_slot = 1;
    int draught = 50;  ///< The console's, 0.1 m.
    std::pair<int, std::int32_t> selected{};
    std::optional<DayCount> marker_time;
};

TEST(RoutingFolders, WhereTheExchangeFolderIs) {
    TempFolder folder;
    // Drive letters are mapped to folders of this machine. The folder for C does not exist yet,
    // which the steps without a setting depend on.
    RoutingPlaces places{.local_exchange = folder.Path("Routing Pellmast Directory"),
                         .drives = {{'D', "/media/usb"}, {'C', folder.Path("c")}}};
    bool local = true;
    // The letter D is replaced by its folder and the backslash turned: D:\Exchange becomes
    // /media/usb/Exchange. The flag starts as true so that the call has to clear it.
    EXPECT_EQ(ResolveExchangeFolder("D:\\Exchange", places, local), "/media/usb/Exchange");
    EXPECT_FALSE(local);
    // A folder counts as local by its own name, without regard to case, even when it lies
    // somewhere else than local_exchange.
    EXPECT_EQ(ResolveExchangeFolder("/srv/ROUTING PELLMAST directory", places, local),
              "/srv/ROUTING PELLMAST directory");
    EXPECT_TRUE(local);
    // Without a setting: the box's folder on drive C when it is there, else one of our own.
    EXPECT_EQ(ResolveExchangeFolder("", places, local), places.local_exchange);
    EXPECT_TRUE(local);
    // Falling back to the local folder also creates it. Once the folder on C exists, the same
    // empty setting gives that one instead and the flag turns false.
    EXPECT_TRUE(QFileInfo(places.local_exchange).isDir());
    QDir().mkpath(folder.Path("c/Pellmast/Routing"));
    EXPECT_EQ(ResolveExchangeFolder("", places, local), folder.Path("c") + "/Pellmast/Routing");
    EXPECT_FALSE(local);

    // Each slash or backslash becomes one hyphen, while dots and spaces stay as they are.
    EXPECT_EQ(SafeFileNamePart("../../etc/passwd\\x routing data"), "..-..-etc-passwd-x routing data");
}

TEST_F(RoutingWindowTest, WithoutSettingsTheDefaultsShowAndNoFileIsMade) {
    const auto window = Open();
    EXPECT_FALSE(window->IsRoutingEnabled());
    EXPECT_TRUE(window->IsLocalExchangeFolder());
    window->ShowRequestPage();
    const RoutingRequestForm form = window->RequestForm();
    // The ship's draught is the console's; no figures of another ship stand in for what was never given.
    EXPECT_EQ(form.draught, "5.0");
    EXPECT_EQ(form.displacement, "");
    EXPECT_EQ(form.lcg, "");
    EXPECT_EQ(form.tpi, "");
    EXPECT_EQ(Find<QSpinBox>(*window, "udReqSpeedMin")->text(), "16.0 kn");
    EXPECT_EQ(Find<QSpinBox>(*window, "udReqSpeedMax")->text(), "19.0 kn");
    EXPECT_EQ(Find<QSpinBox>(*window, "udReqMaxWaves")->text(), "8.0 m");
    EXPECT_EQ(Find<QComboBox>(*window, "cmbReqAccuracy")->currentText(), "High");
    EXPECT_EQ(Find<QComboBox>(*window, "cmbReqGeoSpread")->currentText(), "Normal");
    EXPECT_EQ(Find<QSpinBox>(*window, "udWindAlarm")->text(), "40 kn");
    EXPECT_EQ(form.route_name, "Skagen - Lindesnes");
    // The departure proposed is one hour after the clock of the links: 08:30 becomes 09:30.
    EXPECT_EQ(form.departure, QDateTime(QDate(2026, 3, 4), QTime(9, 30)));
    // Hiding is the moment at which settings are saved, so the absence of the file is only worth
    // checking after it.
    window->hide();
    EXPECT_FALSE(QFile::exists(folder.Path("SWRouting.ini")));
}

TEST_F(RoutingWindowTest, SettingsAreReadAndWrittenBack) {
    // Covers values as they may stand in an edited file: a decimal comma, 9,5, is read as 9.5, and
    // a count with a fraction, 3.7, is cut to 3.
    folder.Write("SWRouting.ini",
                 "[Settings]\r\nEnabled=1\r\n[LoadingConditions]\r\nMeanDraught=9,5\r\nUseContainers=1\r\n"
                 "NumContainers=3.7\r\n[Limits]\r\nWindLimitKn=35\r\n");
    draught = 0;  // Setup holds none: the page keeps its own.
    const auto window = Open();
    EXPECT_TRUE(window->IsRoutingEnabled());
    EXPECT_EQ(manager.GetWindLimit(), 35);
    window->ShowRequestPage();
    Find<QLineEdit>(*window, "edtReqTrim")->setText("not a number");
    window->hide();
    const IniFile saved(folder.Path("SWRouting.ini"));
    EXPECT_EQ(saved.ReadReal("LoadingConditions", "MeanDraught", 0), 9.5);
    // The fallback of 1 differs from the expected 0 on purpose: it proves that the unreadable trim
    // was written as 0 and not merely left out.
    EXPECT_EQ(saved.ReadReal("LoadingConditions", "Trim", 1), 0);
    EXPECT_EQ(saved.ReadString("LoadingConditions", "NumContainers"), "3");
    EXPECT_EQ(saved.ReadReal("Limits", "WindLimitKn", 0), 35);
}

TEST_F(RoutingWindowTest, ARequestIsSentAndItsAnswerOffered) {
    folder.Write("SWRouting.ini", "[Settings]\r\nEnabled=1\r\n");
    const auto window = Open();
    window->ShowRequestPage();
    QString path;
    ASSERT_TRUE(window->CreateRequestFile(path));
    // The file's base name is the request's id. The answer has to carry the same id to be matched
    // with the request, so it is kept for the pair written later.
    const QString id = QFileInfo(path).completeBaseName();
    EXPECT_TRUE(IsRequestId(id));
    EXPECT_TRUE(exchange.IsOutstanding(id));
    QString error;
    // What was written is read back with the parser for requests, so the two stay in agreement on
    // the format.
    EXPECT_TRUE(ParseRequestText(*ReadRoutingTextFile(path), error)) << error.toStdString();

    // A route of one waypoint is not sent.
    route = StoredRoute(1);
    // The route was exchanged after the window opened, and the link hands over the new one. The
    // failure is reported by a notice and the window closes, while the first request stays
    // outstanding.
    Find<QPushButton>(*window, "btnReqSend")->click();
    EXPECT_EQ(notices.back().line1, "Request was not saved successfully");
    EXPECT_FALSE(window->isVisible());

    WritePair(exchange.Folders().exchange, id, *MakeResponse(StormWeather()));
    window->CheckForResponses(false);
    // The search runs on after CheckForResponses returns, so the notices can only be read once the
    // exchange has stopped looking.
    ASSERT_TRUE(WaitUntil([&] { return !exchange.IsLooking(); }));
    // An ASSERT, because the lines below index the second notice; the first is the failed request.
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_TRUE(notices[1].line1.startsWith("Route 'Skagen - Lindesnes"));
    EXPECT_EQ(notices[1].line2, "received from SeaWare. Select this route as primary now?");
    EXPECT_EQ(notices[1].countdown, 300);
    ASSERT_TRUE(notices[1].yes);
    // Nothing is selected until this callback runs. It passes on the slot that was free, 1, and
    // the id given to the new route.
    notices[1].yes();
    EXPECT_EQ(selected.first, 1);
    EXPECT_NE(selected.second, 0);

    // With no slot free the answer is still announced, but the notice asks no question and carries
    // no callback.
    free_slot = 0;
    // This id was never sent by the window, so it is noted as a request first for its answer to be
    // expected.
    exchange.NoteRequestSent(kAnswerId);
    WritePair(exchange.Folders().exchange, kAnswerId, *MakeResponse(StormWeather()));
    window->CheckForResponses(true);  // the panel is busy: nothing is taken
    EXPECT_FALSE(exchange.IsLooking());
    window->CheckForResponses(false);
    ASSERT_TRUE(WaitUntil([&] { return !exchange.IsLooking(); }));
    EXPECT_EQ(notices.back().line2, "received from SeaWare.");
    EXPECT_FALSE(notices.back().yes);
}

TEST_F(RoutingWindowTest, ARequestCarriesTheConsolesDraughtAndNoOtherShipsFigures) {
    // The file's draught of 9.29 loses to the console's 50 tenths, sent as 5.0, whereas the
    // displacement has no such source and goes out as the file gives it. With a console draught of
    // 0 the file's figure would stand, as in the settings test.
    folder.Write("SWRouting.ini",
                 "[Settings]\r\nEnabled=1\r\n[LoadingConditions]\r\nMeanDraught=9.29\r\nDisplacement=12000\r\n");
    const auto window = Open();
    window->ShowRequestPage();
    QString path;
    ASSERT_TRUE(window->CreateRequestFile(path));
    const QString sent = QString::fromStdString(*ReadRoutingTextFile(path));
    EXPECT_TRUE(sent.contains("<MeanDraught>5.0</MeanDraught>")) << sent.toStdString();
    EXPECT_TRUE(sent.contains("<Displacement>12000.0</Displacement>"));
    // What was never given goes as none: 0.
    EXPECT_TRUE(sent.contains("<Lcg>0.0</Lcg>") && sent.contains("<TPI>0.0</TPI>")) << sent.toStdString();
}

TEST_F(RoutingWindowTest, TheTablesAreMarkedAndSaved) {
    const auto window = Open();
    // Each pair is wind and waves for one leg. The first wind stays just under the default limit
    // of 40 and the second meets it exactly.
    auto response = MakeResponse({{39.9, 2}, {40.0, 3}, {12.5, 2}, {15, 1}});
    WritePair(folder.Path("Routing"), kAnswerId, *response);
    ASSERT_TRUE(manager.LoadResponse(folder.Path(QString("Routing/") + kAnswerId + ".rsp"), 1));
    window->ShowRouteTables();
    ASSERT_TRUE(window->isVisible());
    EXPECT_FALSE(window->IsRequestPageActive());
    const QTableWidget& legs = *Find<QTableWidget>(*window, "sgRouteTab");
    ASSERT_EQ(legs.rowCount(), 4);
    // Column 5 is the wind speed, as the header of the saved table below shows. Only the leg at
    // 40.0 may differ from its neighbour.
    EXPECT_NE(legs.item(1, 5)->background(), legs.item(0, 5)->background());
    ASSERT_TRUE(marker_time);
    EXPECT_EQ(*marker_time, manager.GetWaypointTime(0));

    const QString csv = folder.Path("Screens/table.csv");
    QDir().mkpath(folder.Path("Screens"));
    ASSERT_TRUE(window->SaveTablesToFile(csv));
    const QStringList lines = *ReadTextLines(csv);
    EXPECT_EQ(lines[0], "WP;ETA;Speed (kn);HFO (t);HFO (t/24hr);Wind speed (kn);Wind dir (R);Total waves (m);");
    EXPECT_TRUE(lines[3].contains(";12,5;")) << lines[3].toStdString();
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], ";Route 1 (Optimized);");
    // value(0) gives an empty string when no line matches, so a missing line fails the next check
    // instead of reading past the list. The comma belongs to numbers and must not turn up in the
    // date.
    const QString departure = lines.filter("Departure").value(0);
    EXPECT_FALSE(departure.isEmpty());
    EXPECT_FALSE(departure.contains(','));
    EXPECT_TRUE(lines.contains("Distance;45,20 NM;"));

    // A limit switched off marks nothing.
    Find<QSpinBox>(*window, "udWindAlarm")->setValue(0);
    EXPECT_EQ(manager.GetWindLimit(), SWRoutingManager::kNoLimit);
    EXPECT_EQ(legs.item(1, 5)->background(), legs.item(0, 5)->background());
    window->hide();
    EXPECT_FALSE(marker_time);
}

// The limits' edits say the limit as the manager holds it, also none (99) beyond the up-down's range; the up-down
// then stands at the end of its range and steps on from there.
TEST_F(RoutingWindowTest, TheLimitEditsSayTheLimitAndNoneReadsNinetyNine) {
    const auto window = Open();
    auto* wind = Find<QSpinBox>(*window, "udWindAlarm");
    auto* wave = Find<QSpinBox>(*window, "udWaveAlarm");
    auto* graph_wave = Find<QSpinBox>(*window, "udGWaveAlarm");
    auto* limits = Find<QPushButton>(*window, "sbTableLimits");
    EXPECT_EQ(wind->maximum(), 80);
    EXPECT_EQ(wave->maximum(), 40);
    EXPECT_EQ(wind->text(), "40 kn");
    // One position of the wave control is half a metre, so 16 is 8.0 m and the maximum of 40 is 20
    // m.
    EXPECT_EQ(wave->value(), 16) << "position 16 stands for 8.0 m";
    EXPECT_EQ(wave->text(), "8.0 m");

    wind->setValue(0);
    wave->setValue(0);
    EXPECT_EQ(manager.GetWindLimit(), SWRoutingManager::kNoLimit);
    EXPECT_EQ(manager.GetWaveLimit(), SWRoutingManager::kNoLimit);
    // Right after the change the edits still say the 0 that was set, although the manager already
    // holds no limit. Pressing the limits button twice makes them read the manager again, and then
    // they say 99.
    EXPECT_EQ(wind->text(), "0 kn");
    EXPECT_EQ(graph_wave->text(), "0.0 m");
    limits->click();
    limits->click();
    EXPECT_EQ(wind->text(), "99 kn");
    EXPECT_EQ(wind->value(), 80);
    EXPECT_EQ(wave->text(), "99.0 m");
    EXPECT_EQ(graph_wave->text(), "99.0 m");

    // From the end of the range, 40, one step down gives 39, and 39 halves are 19.5 m. So the step
    // starts at the control's position and not at the 99 in its text.
    wave->stepBy(-1);
    EXPECT_EQ(manager.GetWaveLimit(), 19.5);
    EXPECT_EQ(wave->text(), "19.5 m");
    wind->stepBy(1);
    EXPECT_EQ(wind->value(), 0) << "80 wraps to 0";
    EXPECT_EQ(manager.GetWindLimit(), SWRoutingManager::kNoLimit);
}

// A cell that reaches a limit stays marked in the selected row; the summary's column of the route that the leg table
// does not show is shaded.
TEST_F(RoutingWindowTest, TheSelectedRowKeepsItsMarksAndTheOtherRouteIsShaded) {
    const auto window = Open();
    auto response = MakeResponse({{39.9, 2}, {40.0, 3}, {12.5, 2}, {15, 1}});
    WritePair(folder.Path("Routing"), kAnswerId, *response);
    const QString answer = folder.Path(QString("Routing/") + kAnswerId + ".rsp");
    ASSERT_TRUE(manager.LoadResponse(answer, 1));
    // The same answer goes into both slots, which gives the summary its three columns: the labels
    // and two routes.
    ASSERT_TRUE(manager.LoadResponse(answer, 2));
    window->ShowRouteTables();
    QTableWidget& legs = *Find<QTableWidget>(*window, "sgRouteTab");
    legs.setCurrentCell(1, 0);
    ASSERT_TRUE(legs.item(1, 5)->isSelected());
    QCoreApplication::processEvents();
    const QImage picture = legs.viewport()->grab().toImage();
    const QRect cell = legs.visualItemRect(legs.item(1, 5));
    // A point near the cell's corner is sampled so that the ground is compared and not the text.
    // The cell to its left, in the same selected row but without a mark, has to look different.
    EXPECT_EQ(picture.pixelColor(cell.topLeft() + QPoint(2, 2)), legs.item(1, 5)->background().color())
        << "the wind that reaches 40 kn";
    EXPECT_NE(picture.pixelColor(cell.topLeft() + QPoint(2, 2)),
              picture.pixelColor(legs.visualItemRect(legs.item(1, 4)).topLeft() + QPoint(2, 2)));

    // Route 2 is shaded while route 1 is shown, and route 1 once route 2 is.
    const QTableWidget& summary = *Find<QTableWidget>(*window, "sgRouteSum");
    ASSERT_EQ(summary.columnCount(), 3);
    const auto grounds = [&summary](int column) {
        QList<QColor> colours;
        for (int row = 0; row < summary.rowCount(); ++row) colours << summary.item(row, column)->background().color();
        return colours;
    };
    // Takes 23 from each colour channel and stops at 0, so white, 255, turns into 232.
    const auto shaded = [](const QColor& colour) {
        return QColor(std::max(colour.red() - 23, 0), std::max(colour.green() - 23, 0),
                      std::max(colour.blue() - 23, 0));
    };
    // The colours are copied before the slot changes, since selecting the other route recolours
    // the table. Each column is then compared with itself in its two states, which holds whatever
    // ground a row has.
    const QList<QColor> first_shown = grounds(1);
    const QList<QColor> second_shaded = grounds(2);
    window->SelectRouteSlot(2);
    const QList<QColor> first_shaded = grounds(1);
    const QList<QColor> second_shown = grounds(2);
    for (int row = 0; row < summary.rowCount(); ++row) {
        const std::string label = summary.item(row, 0)->text().toStdString();
        EXPECT_EQ(second_shaded[row], shaded(second_shown[row])) << label;
        EXPECT_EQ(first_shaded[row], shaded(first_shown[row])) << label;
    }
}

TEST_F(RoutingWindowTest, SelectingASlotMovesOrHidesTheWindow) {
    const auto window = Open();
    // Slot 2 holds no answer. Selecting it still makes it the active slot, but there is nothing to
    // show and the window stays hidden.
    window->SelectRouteSlot(2);
    EXPECT_EQ(manager.GetActiveSlot(), 2);
    EXPECT_FALSE(window->isVisible());

    auto response = MakeResponse({{12.5, 2}, {15, 1}});
    WritePair(folder.Path("Routing"), kAnswerId, *response);
    ASSERT_TRUE(manager.LoadResponse(folder.Path(QString("Routing/") + kAnswerId + ".rsp"), 1));
    window->ShowRequestPage();
    ASSERT_TRUE(window->IsRequestPageActive());
    // Slot 1 has an answer by now, so selecting it leaves the request page for the tables.
    window->SelectRouteSlot(1);
    ASSERT_TRUE(window->isVisible());
    EXPECT_FALSE(window->IsRequestPageActive());
    // The height taken here is the docked one; both later checks measure against it.
    const int docked = window->height();

    // A table window made taller stays so when it is shown again; from the request page it is docked anew.
    window->resize(window->width(), docked + 120);
    window->ShowRouteTables();
    EXPECT_EQ(window->height(), docked + 120);
    window->ShowRequestPage();
    window->ShowRouteTables();
    EXPECT_EQ(window->height(), docked);

    window->SelectRouteSlot(2);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(manager.GetActiveSlot(), 2);
}

}  // namespace
}  // namespace kestrova
