/*
 * Takes routes from the list window, writes them to files and reads them back, and edits and saves
 * listings. Choosing a route in the list emits a signal, and the fixture answers it by loading
 * that route as the current one; exporting and the route listing work on that route, so the tests
 * select before they export. File names are typed into the file window that opens with the focus,
 * and the boxes shown are kept in order in prompts.
 */
#include "dialogs/routes/route_files.h"

#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "dialogs/routes/db_obj.h"
#include "dialogs/routes/dlg_file_edit.h"
#include "route_windows_fixture.h"

namespace kestrova {
namespace {

// Sorted by name, as the list opens, the rows are Harbour rotation, Oslo, Rotterdam, not the order
// in which they are added here. The signal is connected before a route can be chosen, and files is
// declared before the window that refers to it.
struct RouteSelection : RouteWindowsTest {
    RouteSelection() {
        NewRoute({At(51, 4), At(52, 3)}, "Rotterdam");
        NewRoute({At(59, 10), At(58, 10)}, "Oslo");
        NewRoute({At(-33, 151), At(-34, 152), At(-35, 152)}, "Harbour rotation");
        QObject::connect(&window, &TDbObj::RouteChosen,
                         [this](std::int32_t id, RouteDirection direction) { route = Loaded(id, direction); });
        window.Open(ObjectKind::kRoute);
    }

    QListWidget& List() { return Find<QListWidget>("lbListObj"); }
    void ExportFirstAs(const QString& name) {
        List().setCurrentRow(0);
        // Export is disabled until a route has been taken; marking its row is not enough.
        Find("btnSelect").click();
        Find("btnExport").click();
        Type(name + '\n');
    }

    RouteFiles files{host, context};
    TDbObj window{host, context, files};
};

TEST_F(RouteSelection, KeysInTheListTakeTheRouteAndTellThatTheOfficerIsThere) {
    int activity = 0;
    QObject::connect(&window, &TDbObj::OperatorActive, [&activity] { ++activity; });
    List().setCurrentRow(0);
    List().setFocus();
    QTest::keyClick(&List(), Qt::Key_Left);
    EXPECT_EQ(activity, 1);
    EXPECT_EQ(route.name, "Harbour rotation (Retour)") << "Left takes the route from its end";
    // Return takes the route from its start, without the "(Retour)" that Left adds. Each key
    // counts once as activity.
    List().setCurrentRow(1);
    QTest::keyClick(&List(), Qt::Key_Return);
    EXPECT_EQ(activity, 2);
    EXPECT_EQ(route.name, "Oslo");
}

TEST_F(RouteSelection, ASearchedRouteIsTakenReversed) {
    Find("rbSearch").click();
    Type("rot");
    // The search ignores case and looks inside the name: "rot" finds both "Harbour rotation" and
    // "Rotterdam", the latter in row 1.
    ASSERT_EQ(List().count(), 2);
    List().setCurrentRow(1);
    Find("btnRetour").click();
    EXPECT_EQ(Positions(route), (std::vector{At(52, 3), At(51, 4)}));
}

TEST_F(RouteSelection, AMarkedRowIsTakenOrLeftBeforeAFileIsReadOrWritten) {
    const auto enabled = [this] {
        std::vector<bool> states;
        for (const char* name : {"btnSelect", "btnRetour", "btnImport", "btnExport"})
            states.push_back(Find(name).isEnabled());
        return states;
    };
    // The buttons stand for take, take reversed, import and export. With no row marked and no
    // route taken, only import is open; a marked row closes the file buttons, and taking it opens
    // both.
    EXPECT_THAT(enabled(), testing::ElementsAre(false, false, true, false));
    List().setCurrentRow(1);
    EXPECT_THAT(enabled(), testing::ElementsAre(true, true, false, false));
    Find("btnSelect").click();
    EXPECT_THAT(enabled(), testing::ElementsAre(false, false, true, true));
}

// Sorted by the distance of their start from the chart's centre, the routes follow the chart; the marked one stays.
TEST_F(RouteSelection, TheListSortedByDistanceFollowsTheChart) {
    const auto centre_on = [this](GeoPoint at) {
        view.ViewGeoRect = {at.La - 1000, at.Fi - 1000, at.La + 1000, at.Fi + 1000};
    };
    centre_on(At(59, 10));
    auto& order = Find<QComboBox>("cmbSort");
    order.setCurrentIndex(1);
    // Setting the index from code does not emit activated(), which Qt keeps for a choice made by
    // the user, so the test emits it itself.
    Q_EMIT order.activated(1);
    ASSERT_TRUE(List().item(0)->text().contains("Oslo"));
    List().setCurrentRow(2);
    const std::int32_t marked = interaction.HighlightedObjectId;
    // An id of 0 would mean that nothing is marked, and the comparison below would then prove
    // nothing.
    ASSERT_NE(marked, 0);

    centre_on(At(51, 4));
    window.ChartCentreMoved();
    EXPECT_TRUE(List().item(0)->text().contains("Rotterdam"));
    EXPECT_EQ(interaction.HighlightedObjectId, marked);
    EXPECT_TRUE(List().currentItem()->isSelected());

    order.setCurrentIndex(0);
    Q_EMIT order.activated(0);
    const QString first = List().item(0)->text();
    centre_on(At(59, 10));
    window.ChartCentreMoved();
    EXPECT_EQ(List().item(0)->text(), first) << "sorted by name, the list stays as it is";
}

TEST_F(RouteSelection, TheListLosesAGoneRouteAndStartsAfreshForAnotherSet) {
    Find("rbSearch").click();
    Type("rot");
    ASSERT_EQ(List().count(), 2);
    List().setCurrentRow(0);
    const auto id_of = [&](const QString& name) {
        for (const UserObjectRecord& object : All(ObjectKind::kRoute)) {
            if (object.name == name) return object.id;
        }
        return 0;
    };
    database.DeleteUserObject(id_of("Rotterdam"));
    // The deleted route leaves the filtered list without a new search, and the marked route next
    // to it stays marked, so it can still be taken.
    ASSERT_EQ(List().count(), 1);
    EXPECT_TRUE(List().item(0)->text().startsWith("Harbour rotation"));
    EXPECT_TRUE(Find("btnSelect").isEnabled());

    data.OpenUserDataSet(DataSet::kB);
    EXPECT_EQ(List().count(), 0);
    EXPECT_TRUE(Find<QRadioButton>("rbSort").isChecked());
    data.OpenUserDataSet(DataSet::kA);
    // The three routes less the deleted one. Were the search for "rot" still on, only one would
    // show.
    EXPECT_EQ(List().count(), 2);
}

TEST_F(RouteSelection, AnExportedRouteIsImportedAgain) {
    ExportFirstAs("trip");
    EXPECT_EQ(prompts.shown.back().title, "Saved");
    // The current route is emptied and the stored one deleted, so the positions compared below can
    // come only from the file.
    const R_typ exported = std::exchange(route, {});
    database.DeleteUserObject(exported.id);

    window.Open(ObjectKind::kRoute);
    Find("btnImport").click();
    // The name was typed as "trip" for the export; the file type added ".lst".
    Type("trip.lst\n");
    EXPECT_EQ(Positions(route), Positions(exported));
    EXPECT_TRUE(window.isHidden());
    EXPECT_EQ(prompts.shown.back().title, "Import");

    // The undo's own copy is read back without a box.
    folder.Write("Data/RouteSnapshot.lst", folder.Read("Data/trip.lst"));
    const std::size_t boxes = prompts.shown.size();
    route = {};
    window.Open(ObjectKind::kRoute);
    Find("btnImport").click();
    Type("RouteSnapshot.lst\n");
    EXPECT_EQ(Positions(route), Positions(exported));
    EXPECT_EQ(prompts.shown.size(), boxes);
}

TEST_F(RouteSelection, ANameOfAnotherTypeIsQuestioned) {
    ExportFirstAs("trip.csv");
    EXPECT_EQ(prompts.shown.back().title, "Change route filename?");
    prompts.Answer(PromptAnswer::No);
    // Answering No keeps the name as typed, and the route is still written, as a table.
    EXPECT_TRUE(folder.Read("Data/trip.csv").startsWith("WP;Lat.;"));
}

TEST_F(RouteSelection, TheOfferedFileIsNamedAfterTheRouteOrNotAtAll) {
    List().setCurrentRow(0);
    Find("btnSelect").click();
    Find("btnExport").click();
    EXPECT_EQ(Find<QLineEdit>("edName").text(), context.Route().name + ".lst");
    Find("btnCancel").click();

    // Not the hidden file ".lst"; a name that would lead into another folder stays in this one.
    const std::pair<const char*, const char*> kNames[] = {{"", ""}, {"id: 7", "id# 7.lst"}, {"../up", "..#up.lst"}};
    for (const auto& [name, offered] : kNames) {
        context.Route().name = name;
        files.Export(folder.Path("Data"));
        EXPECT_EQ(Find<QLineEdit>("edName").text(), offered) << name;
        Find("btnCancel").click();
    }
}

TEST_F(RouteSelection, ATableOfARouteWithoutDefaultsGivesAndLeavesTheUsualOnes) {
    List().setCurrentRow(0);
    Find("btnSelect").click();
    R_typ& chosen = context.Route();
    chosen.defaults = {};
    // The waypoints lose their own values as well, so the figures in the table can come only from
    // the usual defaults.
    for (WP_typ& waypoint : chosen.waypoints) waypoint.Speed = waypoint.Lane = waypoint.TurnRadius = 0;
    Find("btnExport").click();
    Type("plain.csv\n");
    prompts.Answer(PromptAnswer::No);
    // Speed is kept in tenths and the other two in hundredths, so 80, 10 and 10 are written as 8,0
    // and 0,10 and 0,10. The decimal sign is a comma, as semicolons part the columns.
    EXPECT_TRUE(folder.Read("Data/plain.csv").contains(";8,0;0,10;0,10;"));
    EXPECT_EQ(chosen.defaults, (RouteDefaults{80, 10, 10}));
}

TEST_F(RouteSelection, ThePointerGoesWhereTheNextClickIs) {
    const auto over = [](QWidget& control) {
        return QRect(control.mapToGlobal(QPoint()), control.size()).contains(QCursor::pos());
    };
    List().setCurrentRow(1);
    EXPECT_TRUE(over(Find("btnSelect")));
    Find("btnSelect").click();
    EXPECT_TRUE(over(Find("btnOK")));
    Find<QRadioButton>("rbSearch").click();
    Type("o");
    // While searching, the pointer goes to a fixed place in the window instead of a button.
    EXPECT_EQ(window.mapFromGlobal(QCursor::pos()), QPoint(100, 110));
}

TEST_F(RouteSelection, AFailedWriteIsNotCalledSaved) {
    {
        const BrokenDisk broken;
        ExportFirstAs("trip");
    }
    // Exactly one box: a "Saved" shown besides the failure would also be wrong.
    ASSERT_EQ(prompts.shown.size(), 1U);
    EXPECT_EQ(prompts.shown[0].title, "Not saved");
}

TEST_F(RouteSelection, TheListingShowsItsFileAndEscCancelsIt) {
    TDlgFileEdit listing(host, context, files);
    ASSERT_TRUE(listing.Open({.path = folder.Write("log/logNoon.txt", "Noon\r\n12:00 59N 010E\r\n")}));
    EXPECT_EQ(listing.windowTitle(), folder.Path("log/logNoon.txt"));
    auto& memo = Find<QPlainTextEdit>("Memo");
    EXPECT_EQ(memo.toPlainText(), "Noon\n12:00 59N 010E");
    EXPECT_TRUE(memo.isReadOnly());
    memo.setFocus();
    // The key goes to the text field, which has the focus, and must still close the listing around
    // it.
    QTest::keyClick(&memo, Qt::Key_Escape);
    EXPECT_TRUE(listing.isHidden());
}

// The chart's corner is the main window's, in its own coordinates: a tool bar down the left edge is already counted.
TEST_F(RouteSelection, TheRouteListingOpensAtItsSizeInTheChartsLowerRightCorner) {
    struct BarredHost : PanelHost {
        explicit BarredHost(QWidget& surface) : surface(surface) {}
        QWidget* Surface() override { return &surface; }
        QRect ChartArea() const override { return {60, 0, 920, 1024}; }
        void ArrangePanels() override {}
        QWidget& surface;
    } barred(surface);
    List().setCurrentRow(0);
    Find("btnSelect").click();
    TDlgFileEdit listing(barred, context, files);
    ASSERT_TRUE(listing.RtPrintExecute());
    // The chart's right edge is 60 + 920 = 980 and its lower edge 1024, so a listing of 755 by 400
    // starts at 225, 624.
    EXPECT_EQ(listing.geometry(), QRect(980 - 755, 1024 - 400, 755, 400));
    EXPECT_FALSE(Find<QPlainTextEdit>("Memo").isReadOnly());
}

// A route listing saved as text is that file from then on: its next save begins in the folder it went to.
TEST_F(RouteSelection, ARouteListingSavedAsTextIsSavedNextWhereItWent) {
    List().setCurrentRow(0);
    Find("btnSelect").click();
    TDlgFileEdit listing(host, context, files);
    ASSERT_TRUE(listing.RtPrintExecute());
    ASSERT_TRUE(QDir().mkpath(folder.Path("stick")));
    Find("OKBtn").click();
    auto& types = Find<QComboBox>("cmbType");
    types.setCurrentIndex(2);
    // As with the sort order, activated() has to be emitted by hand after the index is set.
    Q_EMIT types.activated(2);
    Find<QLineEdit>("edName").setFocus();
    // Drops the offered name, so that the full path typed next stands alone and leads to the other
    // folder.
    Find<QLineEdit>("edName").clear();
    Type(folder.Path("stick/trip.txt") + '\n');
    ASSERT_TRUE(QFileInfo::exists(folder.Path("stick/trip.txt")));
    EXPECT_TRUE(listing.isVisible());

    Find("OKBtn").click();
    EXPECT_EQ(QDir::cleanPath(Find<QLineEdit>("edFolder").text()), QDir::cleanPath(folder.Path("stick")));
}

TEST(Listing, EveryPageRepeatsTheHeader) {
    QStringList lines;
    for (int line = 0; line < 105; ++line) lines.append(QString::number(line));
    const QList<QStringList> pages = Paginate(lines, 5);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0], lines.mid(0, 67));
    EXPECT_EQ(pages[1], lines.mid(0, 5) + lines.mid(67));
}

}  // namespace
}  // namespace kestrova
