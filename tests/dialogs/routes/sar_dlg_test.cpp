/*
 * Works the controls of TSarDlg by name and checks two results: the SarState it writes, and the
 * signals it sends when a route or line is laid or a colour is chosen. The fixture owns the state,
 * the colours and the chart centre, so a test can change them while the window lives and watch it
 * respond. Laying a route hides the window, so a test that goes on afterwards has to show it again
 * before it can find a control.
 */
#include "dialogs/routes/sar_dlg.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QWheelEvent>

#include "route_windows_fixture.h"
#include "widgets/theme/theme.h"

namespace kestrova {

struct SarDlgTest : RouteWindowsTest {
    SarState sar;
    ChartColours colours;
    GeoPoint centre = At(59, 10);
    int line_colour = 3;
    // The centre goes in as a callback that reads the member, so a later assignment to centre
    // reaches the next grid.
    TSarDlg window{host, {sar, requests, ship, colours, [this] { return centre; }, line_colour}};
};

TEST_F(SarDlgTest, QrsSetsUpAGridAtTheChartCentreAndLaysNoPattern) {
    window.show();
    std::vector<std::vector<GeoPoint>> routes_laid;
    QStringList names;
    QObject::connect(&window, &TSarDlg::RouteLaid, [&](const std::vector<GeoPoint>& points, const QString& name) {
        routes_laid.push_back(points);
        names << name;
    });
    Find<QRadioButton>("Extended square").click();
    Find("btnRoute").click();
    ASSERT_EQ(routes_laid.size(), 1u);
    // Eight legs join nine points, the start included.
    EXPECT_EQ(routes_laid[0].size(), 9u) << "two iterations of four legs";
    EXPECT_EQ(names, QStringList{"S.A.R."});
    EXPECT_FALSE(window.isVisible());

    window.show();
    Find<QRadioButton>("QRS").click();
    EXPECT_EQ(sar.course, 180);
    EXPECT_EQ(sar.distance, 10);
    EXPECT_EQ(sar.width, 110);
    EXPECT_EQ(sar.iterations, 16);
    EXPECT_TRUE(sar.from_chart_centre);
    EXPECT_TRUE(Find<QCheckBox>("ckQrs1").isChecked());
    // The selected grid is counted from 1 and the array from 0, so selection 1 belongs to
    // Quadrants[0].
    EXPECT_EQ(sar.QrsSelected, 1);
    EXPECT_EQ(sar.Quadrants[0].origin, centre);
    // With no pattern to lay, both laying buttons are off and the button that cancelled now closes
    // with OK.
    EXPECT_FALSE(Find("btnRoute").isEnabled());
    EXPECT_FALSE(Find("btnLine").isEnabled());
    EXPECT_EQ(Find("btnCancel").text(), "OK");

    // The wheel steps by a degree, the buttons by ten, wrapping.
    QWheelEvent up({5, 5}, {5, 5}, {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Find<QSpinBox>("edCourse"), &up);
    EXPECT_EQ(sar.course, 181);
    // One button step from 350 reaches 360, which is held as 0.
    Find<QSpinBox>("edCourse").setValue(350);
    Find<QSpinBox>("edCourse").stepUp();
    EXPECT_EQ(sar.course, 0);

    // The course of the selected grid follows its up-down; a second grid starts afresh.
    Find<QSpinBox>("edCourse").setValue(90);
    EXPECT_EQ(sar.Quadrants[0].course, 90);
    // The centre moves before the second tick, which shows that each grid takes its origin when it
    // is ticked: the first stays at its own place and keeps course 90.
    centre = At(60, 11);
    Find<QCheckBox>("ckQrs2").click();
    EXPECT_EQ(sar.Quadrants[1].origin, centre);
    EXPECT_EQ(sar.Quadrants[1].course, 180);
    EXPECT_EQ(sar.Quadrants[0].course, 90);
    EXPECT_TRUE(sar.Quadrants[0].checked && sar.Quadrants[1].checked);
}

TEST_F(SarDlgTest, ALineTakesTheLineToolsColourAndAPanelChoosesIt) {
    window.show();
    std::vector<int> chosen;
    std::vector<int> laid;
    QObject::connect(&window, &TSarDlg::LineColourChosen, [&](int colour) { chosen.push_back(colour); });
    QObject::connect(&window, &TSarDlg::LineLaid,
                     [&](const std::vector<GeoPoint>&, int colour) { laid.push_back(colour); });
    Find("btnLine").click();
    EXPECT_EQ(laid, std::vector<int>{3}) << "the colour the line tool has, green";
    // Find accepts visible controls only, so the window is shown again in case laying the line has
    // hidden it.
    window.show();
    QTest::mouseClick(&Find<QWidget>("pMagenta"), Qt::LeftButton);
    EXPECT_EQ(chosen, std::vector<int>{5});
}

TEST_F(SarDlgTest, EachColourPanelSaysWhichLineColourItChooses) {
    window.show();
    std::vector<int> chosen;
    QObject::connect(&window, &TSarDlg::LineColourChosen, [&](int colour) { chosen.push_back(colour); });
    // The order matters: the colour number expected from a panel is its place in this list,
    // counted from 1, so pGreen gives 3.
    const std::pair<const char*, const char*> panels[] = {{"pRed", "Red"},         {"pBlue", "Blue"},
                                                          {"pGreen", "Green"},     {"pYellow", "Yellow"},
                                                          {"pMagenta", "Magenta"}, {"pBlack", "Black"}};
    for (const auto& [name, colour] : panels) {
        auto& panel = Find<QWidget>(name);
        EXPECT_EQ(panel.toolTip(), colour) << name;
        QTest::mouseClick(&panel, Qt::LeftButton);
    }
    EXPECT_EQ(chosen, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Find<QLabel>("txColour").text(), "Line colour");
    EXPECT_FALSE(Find<QWidget>("pCol").toolTip().isEmpty());
}

TEST_F(SarDlgTest, TheColourPanelsFollowAChangeOfSchemeWhileTheWindowIsOpen) {
    window.show();
    colours = ChartColours({.scheme = ColourScheme::kNight});
    ApplyColourScheme(colours);
    // The event loop runs once so that change events waiting in the queue reach the panels before
    // their palettes are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(Find<QWidget>("pRed").palette().color(QPalette::Window), colours[ColourRole::kRed]);
    EXPECT_EQ(Find<QWidget>("pBlack").palette().color(QPalette::Window), colours[ColourRole::kBlack]);
    // The member is assigned before the call receives it, so the window and the application work
    // from the same default colours.
    ApplyColourScheme(colours = ChartColours());
    QCoreApplication::processEvents();
    EXPECT_EQ(Find<QWidget>("pRed").palette().color(QPalette::Window), colours[ColourRole::kRed]);
}

TEST_F(SarDlgTest, ADistanceMayBeTypedWithAPointOrAComma) {
    window.show();
    auto& distance = Find<QDoubleSpinBox>("edDistance");
    for (const char* typed : {"2.5", "2,5"}) {
        distance.selectAll();
        QTest::keyClicks(&distance, typed);
        QTest::keyClick(&distance, Qt::Key_Return);
        // The state holds tenths, so 2.5 is stored as 25.
        EXPECT_EQ(sar.distance, 25) << typed;
        // Moves the value away from 2.5, so the second spelling cannot pass on what the first one
        // left behind.
        distance.setValue(0.5);
    }
}

}  // namespace kestrova
