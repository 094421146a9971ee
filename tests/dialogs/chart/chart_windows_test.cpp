/*
 * Opens each chart window on a plain host and works it as the officer would, by key, mouse or list
 * choice. Most of what the windows show comes from objects the test owns and changes, such as the
 * legend's data sets, the class switches and the palette, and is read again on a refresh or the
 * next showing. What the windows report back arrives through signals, through a callback for the
 * chart video, or as changed switches and requests.
 */
#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>

#include "chartengine/data/drafts.h"
#include "chartview/display_choice.h"
#include "core/settings/settings.h"
#include "core/state/requests.h"
#include "dialogs/chart/cm93_inspector.h"
#include "dialogs/chart/int1_dic.h"
#include "dialogs/chart/legend.h"
#include "dialogs/chart/view_groups_dlg.h"
#include "support/test_support.h"
#include "widgets/windows/panel_host.h"

namespace kestrova {
namespace {

class ChartWindows : public testing::Test {
protected:
    // Reads the value beside a label in the window's table. The label has to be there, since at(0)
    // of an empty result is out of range.
    static QString ValueOf(const QWidget& window, const QString& label) {
        const auto* grid = window.findChild<QTableWidget*>();
        return grid->item(grid->findItems(label, Qt::MatchExactly).at(0)->row(), 1)->text();
    }

    // Starts hidden. isVisible() is true only if the parents are visible too, so the tests that
    // ask it show this surface first.
    QWidget surface_;
    PlainHost host_{&surface_};
};

TEST_F(ChartWindows, TheInspectorNamesTheChosenObjectAndHasItHighlighted) {
    using namespace drafts;
    const CellPtr cell =
        Compiled("SEA", 10000,
                 {Point(ObjectClass::BOYLAT, Deg(1, 1), {{Attribute::COLOUR, "4"}}), Water(Box(0, 0, 2, 4), "12")});
    TCM93Inspector inspector(host_);
    std::optional<ChartObject> highlighted;
    // The signal also reports that nothing is selected, which empties the optional; hiding the
    // window does so.
    QObject::connect(&inspector, &TCM93Inspector::ObjectSelected, [&](const auto& object) { highlighted = object; });

    std::vector<ChartObject> objects = {{"ENC", cell, 0}, {"ENC", cell, 1}};
    // The test sorts before it hands the objects over, which puts the buoy in row 0 and the water
    // area in row 1, whatever index each has in the cell.
    std::ranges::sort(objects, {}, &ChartObject::Kind);
    inspector.ShowObjectsAt(Deg(1, 1.5), objects);
    EXPECT_EQ(highlighted.value().Class(), ObjectClass::BOYLAT);
    EXPECT_EQ(ValueOf(inspector, "Colour"), "green");
    EXPECT_EQ(inspector.windowTitle(), "Chart Object Inspector at   01° 00.000' N   001° 30.000' E")
        << "the query's position, until an object is picked";

    // The water box spans 0 to 2 degrees north and 0 to 4 east, so its centre is 1 north, 2 east.
    // An area is titled by its centre, a point by its own position. Leaving row 0 first makes the
    // return to it a change of row.
    inspector.findChild<QListWidget*>()->setCurrentRow(1);
    EXPECT_EQ(inspector.windowTitle(), "Selected object center at   01° 00.000' N   002° 00.000' E");
    inspector.findChild<QListWidget*>()->setCurrentRow(0);
    EXPECT_EQ(inspector.windowTitle(), "Selected object at   01° 00.000' N   001° 00.000' E");
    inspector.hide();
    EXPECT_FALSE(highlighted);

    // An alert window's danger object is named but left to the alert window to mark.
    inspector.ShowObject(objects.back(), true);
    EXPECT_FALSE(highlighted);
    EXPECT_EQ(inspector.windowTitle(), "Selected object center at   01° 00.000' N   002° 00.000' E");

    // A query that found nothing names its position and highlights nothing.
    inspector.ShowObjectsAt(Deg(1, 3), {});
    EXPECT_EQ(inspector.windowTitle(), "Chart Object Inspector at   01° 00.000' N   003° 00.000' E");
    EXPECT_FALSE(highlighted);
}

TEST_F(ChartWindows, TheInspectorsKeysReportTheOperatorAndBringTheChartVideoBack) {
    using namespace drafts;
    const CellPtr cell = Compiled("SEA", 10000, {Water(Box(0, 0, 2, 4), "12")});
    TCM93Inspector inspector(host_);
    surface_.show();
    inspector.ShowObjectsAt(Deg(1, 1), {{"ENC", cell, 0}});
    int keys = 0;
    bool other_video = true;
    inspector.SetVideoReturn([&] {
        ++keys;
        // Answers true once and false from then on. True means that the key was spent on bringing
        // the chart back, so the window must not act on it as well.
        return std::exchange(other_video, false);
    });

    // The first key only switches the display back; Escape then closes, and it too counts as the officer's.
    QTest::keyClick(inspector.findChild<QListWidget*>(), Qt::Key_Escape);
    EXPECT_TRUE(inspector.isVisible());
    EXPECT_FALSE(other_video);
    QTest::keyClick(inspector.findChild<QListWidget*>(), Qt::Key_Escape);
    EXPECT_FALSE(inspector.isVisible());
    // Counts at least one call for each key; more than one for the same key is allowed.
    EXPECT_GE(keys, 2);
}

TEST_F(ChartWindows, TheLegendOpensAtTheChartInUseAndFollowsThePicture) {
    // Of two charts in use the later is shown.
    std::vector<TMapLegendData> data_sets = {{.data_set = "ABC.000", .edition = 1, .current = true},
                                             {.data_set = "GB5X01A.000", .edition = 7, .current = true}};
    TLegend legend(host_, data_sets);
    legend.show();
    EXPECT_EQ(legend.windowTitle(), "Chart legend, preslib 3.2, CMap 5.3") << "no notice overlay to name";
    const auto* tabs = legend.findChild<QTabBar*>();
    EXPECT_EQ(tabs->tabText(0) + ' ' + tabs->tabText(1), "ABC.000 GB5X01A");
    EXPECT_EQ(ValueOf(legend, "Edition number"), "7");
    // The legend refers to this vector and keeps no copy, so Refresh sees it empty. The label row
    // stays and only its value goes blank.
    data_sets.clear();
    legend.Refresh();
    EXPECT_EQ(ValueOf(legend, "Edition number"), "");
}

TEST_F(ChartWindows, TheLegendBringsTheChartVideoBackAndReportsTheOperator) {
    std::vector<TMapLegendData> data_sets = {{.data_set = "GB5X01A.000"}};
    TLegend legend(host_, data_sets);
    surface_.show();
    legend.show();
    int active = 0;
    QObject::connect(&legend, &TLegend::OperatorActive, [&] { ++active; });
    // A move with no button held, sent straight to the table's viewport: moving the mouse over the
    // table is enough to count as the officer at work.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), QPointF(20, 20), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(legend.findChild<QTableWidget*>()->viewport(), &move);
    EXPECT_GT(active, 0);

    // While another source is on the bridge display the key only brings the chart back.
    bool other_video = true;
    legend.SetVideoReturn([&] { return std::exchange(other_video, false); });
    QTest::keyClick(&legend, Qt::Key_Escape);
    EXPECT_TRUE(legend.isVisible());
    EXPECT_FALSE(other_video);
    QTest::keyClick(&legend, Qt::Key_F4);
    EXPECT_FALSE(legend.isVisible());
}

/// The viewing groups of the display selection in use, shown.
struct ShownViewGroups {
    explicit ShownViewGroups(PanelHost& host) : groups(host, classes, settings, requests) { groups.show(); }
    ClassSwitch SwitchOf(ObjectClass code) { return classes[SelectionOf(settings)].Get(static_cast<int>(code)); }

    // These three come before groups because its constructor is handed all of them. The structured
    // binding in the first test below takes the members by position, so a new order here needs the
    // same order there.
    const Settings settings;
    ObjectClassSettings classes;
    Requests requests;
    TViewGroupsDlg groups;
};

TEST_F(ChartWindows, UntickingAGroupHidesItsClassesInTheSelectionInUse) {
    ShownViewGroups shown(host_);
    auto& [settings, classes, requests, groups] = shown;
    // The word may also occur in a caption further up the tree, so the last match is taken.
    QTreeWidgetItem* landmarks =
        groups.findChild<QTreeWidget*>()->findItems("Landmarks", Qt::MatchContains | Qt::MatchRecursive).last();
    landmarks->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(classes[SelectionOf(settings)].Get(static_cast<int>(ObjectClass::LNDMRK)), ClassSwitch::kHide);
    // The parent loses its tick as soon as one of its groups is off, with no half-ticked state.
    EXPECT_EQ(landmarks->parent()->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(classes.ObjectClassSettingsChanged && requests.DisplaySettingsCountdown.IsRunning());

    // A reference into the live settings, so it also shows what Reset writes later.
    TObjectClassFlags& in_use = classes[SelectionOf(settings)];
    in_use.Set(static_cast<int>(ObjectClass::DEPARE), ClassSwitch::kHide);  // a class that no group holds
    groups.findChild<QPushButton*>("ButtonReset")->click();
    EXPECT_EQ(in_use.Get(static_cast<int>(ObjectClass::LNDMRK)), ClassSwitch::kChartDefault);
    EXPECT_EQ(in_use.Get(static_cast<int>(ObjectClass::DEPARE)), ClassSwitch::kHide) << "Reset is the tree's only";
    EXPECT_EQ(landmarks->checkState(0), Qt::Checked);
}

TEST_F(ChartWindows, EachShowingFoldsTheCategoriesBelowTheTwoBranchesAndHintsNameTheClasses) {
    ShownViewGroups shown(host_);
    auto* tree = shown.groups.findChild<QTreeWidget*>("GroupTree");
    // True only for exactly two top branches, both open, with each category below them closed.
    const auto folded_below_branches = [tree] {
        if (tree->topLevelItemCount() != 2) return false;
        for (int branch = 0; branch < 2; ++branch) {
            const QTreeWidgetItem* top = tree->topLevelItem(branch);
            if (!top->isExpanded()) return false;
            for (int category = 0; category < top->childCount(); ++category) {
                if (top->child(category)->isExpanded()) return false;
            }
        }
        return true;
    };
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Standard display");
    EXPECT_EQ(tree->topLevelItem(1)->text(0), "Other");
    EXPECT_TRUE(folded_below_branches());

    QTreeWidgetItem* coastal = tree->topLevelItem(0)->child(1);
    ASSERT_EQ(coastal->text(0), "Coastal features");
    EXPECT_EQ(coastal->toolTip(0), "");
    EXPECT_EQ(coastal->child(0)->toolTip(0), "CAUSWY, DAMCON, DYKCON, GATCON, LAKARE, SLOTOP");
    // Opened by hand so that the second showing has something to fold again.
    coastal->setExpanded(true);
    shown.groups.hide();
    shown.groups.show();
    EXPECT_TRUE(folded_below_branches());
}

TEST_F(ChartWindows, TheMiddleButtonTicksAsTheLeftOneDoesAndTheRightOneNever) {
    ShownViewGroups shown(host_);
    auto* tree = shown.groups.findChild<QTreeWidget*>();
    QTreeWidgetItem* swept = tree->findItems("Swept area", Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_TRUE(swept);
    const QRect row = tree->visualItemRect(swept);
    const auto hidden = [&] { return shown.SwitchOf(ObjectClass::SWPARE); };

    QTest::mouseClick(tree->viewport(), Qt::MiddleButton, {}, row.center());
    EXPECT_EQ(hidden(), ClassSwitch::kChartDefault) << "the caption is no tick box";
    std::optional<QPoint> box;
    // Where the tick box sits depends on the widget style, so the row is searched from its left
    // edge in steps of two pixels. At each spot the right button goes first and must change
    // nothing; then the middle one is tried. The first spot that hides the class is the box, and
    // the loop ends there so that a further click cannot tick it again.
    for (int x = row.left(); x < row.center().x() && !box; x += 2) {
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, {x, row.center().y()});
        ASSERT_EQ(hidden(), ClassSwitch::kChartDefault) << x;
        QTest::mouseClick(tree->viewport(), Qt::MiddleButton, {}, {x, row.center().y()});
        if (hidden() == ClassSwitch::kHide) box = QPoint(x, row.center().y());
    }
    ASSERT_TRUE(box) << "no tick box answered the middle button";
    EXPECT_EQ(swept->checkState(0), Qt::Unchecked);
    QTest::mouseClick(tree->viewport(), Qt::MiddleButton, {}, *box);
    EXPECT_EQ(hidden(), ClassSwitch::kChartDefault);
    EXPECT_EQ(swept->checkState(0), Qt::Checked);
}

TEST_F(ChartWindows, TheSymbolDictionaryShowsEverySymbolInTheChartsColours) {
    Palette palette = BuiltInPalette(Presentation::kS52, PaletteIndex::kDay);
    // The callback reads the local palette by reference, so the dictionary can pick up a new one
    // without being told.
    TInt1Dic dictionary(host_, [&] { return palette; });
    auto* tabs = dictionary.findChild<QTabWidget*>("tabSymbolGroups");
    ASSERT_GT(tabs->count(), 5);
    EXPECT_EQ(tabs->tabText(1), "Buoys and beacons, traditional");
    int symbols = 0;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        EXPECT_NE(tabs->tabText(tab), "Patterns");
        symbols += static_cast<QListWidget*>(tabs->widget(tab))->count();
    }
    EXPECT_GT(symbols, 100);

    const auto first = [&](int tab, int row) { return static_cast<QListWidget*>(tabs->widget(tab))->item(row); };
    EXPECT_EQ(first(1, 1)->text(), "Buoy: cone");
    // The corner of the icon shows its background, which has to be the chart's deep water colour.
    // The item is fetched anew on each call, so the check also holds if showing the window
    // rebuilds the lists.
    const auto colour_at_corner = [&] { return first(1, 1)->icon().pixmap(48).toImage().pixel(0, 0); };
    dictionary.show();
    EXPECT_EQ(colour_at_corner(), palette[ColourToken::DEPDW]);
    dictionary.hide();
    palette = BuiltInPalette(Presentation::kS52, PaletteIndex::kNight);
    dictionary.show();
    EXPECT_EQ(colour_at_corner(), palette[ColourToken::DEPDW]);
}

}  // namespace
}  // namespace kestrova
