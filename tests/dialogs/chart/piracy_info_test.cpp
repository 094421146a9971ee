/*
 * Feeds a small made-up cell of incidents to the piracy window and checks its tabs, width, type
 * boxes and periods. The window writes the officer's choices into a filter that it shares with the
 * test, so most results are read there. Today's date and the number of incidents drawn come from
 * callbacks, which keeps the periods independent of the real date and lets a test claim an empty
 * chart. The incidents are picked by their place in a list of ids that the fixture fills in a
 * fixed order.
 */
#include "dialogs/chart/piracy_info.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTimeZone>

#include "chartengine/data/drafts.h"
#include "chartview/supplementary_index.h"
#include "support/test_support.h"
#include "widgets/windows/panel_host.h"

namespace kestrova {
namespace {

constexpr auto kIncident = static_cast<ObjectClass>(kPiracyIncidentClass);
// Numbers without a name in Attribute. Of the values used below, 3 is listed as Armed Robbery and
// 6 as Attempted Attack.
constexpr auto kType = static_cast<Attribute>(58603);
constexpr auto kVesselName = static_cast<Attribute>(58600);

/// Three incidents and a buoy: an older one at midnight, a newer one at 14:35 with vessel data, one of today at 09:10.
class PiracyWindow : public testing::Test {
protected:
    PiracyWindow() {
        using namespace drafts;
        const CellPtr cell =
            Compiled("PIRACY", 22'000,
                     {Point(kIncident, Deg(1, 1),
                            {{kType, "3"}, {Attribute::DATSTA, "20260510"}, {Attribute::TIMSTA, "000000"}}),
                      Point(kIncident, Deg(1, 2),
                            {{kType, "6"},
                             {Attribute::DATSTA, "20260520"},
                             {Attribute::TIMSTA, "143500"},
                             {kVesselName, "Tern"},
                             {Attribute::NATION, "Malta"},
                             {Attribute::INFORM, "Skiffs approached."},
                             {static_cast<Attribute>(58602), "Centre"}}),
                      Point(kIncident, Deg(1, 3),
                            {{kType, "8"}, {Attribute::DATSTA, "20260601"}, {Attribute::TIMSTA, "091000"}}),
                      Point(ObjectClass::BOYLAT, Deg(1, 4))});
        // The window shows no tide stations, so it needs none of the installed tide data.
        manager_.SetTideData(HarmonicsFile{});
        manager_.AddDatabase(ChartDatabase::FromCells("Piracy", {cell}));
        // In the order of the drafts, whatever order the cell keeps them in.
        for (const char* day : {"20260510", "20260520", "20260601"}) {
            for (const Feature& feature : cell->FeaturesOf(kIncident))
                if (feature.Raw(Attribute::DATSTA) == day) ids_.push_back(feature.Id());
        }
        // The buoy comes last, so the ids are 0 for 10 May, 1 for 20 May, 2 for 1 June and 3 for
        // the object that is no incident.
        ids_.push_back(cell->FeaturesOf(ObjectClass::BOYLAT).at(0).Id());
    }

    template <typename Widget>
    Widget* Find(const QString& name) const {
        return window_.findChild<Widget*>(name);
    }
    int TypesOn() const { return static_cast<int>(std::ranges::count(filter_.types, true)); }

    QWidget surface_;
    PlainHost host_{&surface_};
    TempFolder folder_;
    MapManager manager_{folder_.Folder()};
    PiracyFilter filter_;
    std::vector<ChartObjectId> ids_;
    std::vector<ChartObjectId> highlighted_;
    // How many incidents the chart is said to show. A test sets it to 0 by hand; nothing here
    // counts them.
    int drawn_ = 1;
    // Declared last because it takes references to the members above. The constructor's body runs
    // later still, so the database joins the manager after the window has been built.
    TPiracyInfo window_{host_, manager_, filter_, [] { return QDate(2026, 6, 1); }, [this] { return drawn_; }};
};

TEST_F(PiracyWindow, TheIncidentsOfAClickAreTabbedNewestFirst) {
    QObject::connect(&window_, &TPiracyInfo::HighlightWanted, &window_,
                     [this](const ChartObjectId& id) { highlighted_.push_back(id); });
    surface_.resize(1200, 700);
    surface_.show();
    // Given oldest first and with the buoy among them, so both the sorting and the filtering have
    // work to do.
    window_.ShowIncidents({ids_[0], ids_[1], ids_[3]});
    ASSERT_EQ(window_.Incidents().size(), 2u) << "the buoy is no incident";
    auto* tabs = Find<QTabBar>("TabControlInfo");
    ASSERT_EQ(tabs->count(), 2);
    QCoreApplication::processEvents();
    EXPECT_GT(tabs->height(), 0) << "the memo leaves the tabs their room";
    EXPECT_EQ(tabs->tabText(0), "20.05.2026  Attempted Attack");
    EXPECT_EQ(tabs->tabText(1), "10.05.2026  Armed Robbery");
    EXPECT_EQ(Find<QLabel>("LabelInfoTop")->text(), "Vessel Name: Tern         Flag State: Malta         Time: 14:35");
    EXPECT_EQ(Find<QPlainTextEdit>("MemoInfo")->toPlainText(),
              "Skiffs approached.\n\nFor more information, see:\nCentre");
    ASSERT_FALSE(highlighted_.empty());
    EXPECT_EQ(highlighted_.back(), ids_[1]);

    tabs->setCurrentIndex(1);
    EXPECT_EQ(Find<QLabel>("LabelInfoTop")->text(), "") << "at midnight no time, and no vessel data";
    EXPECT_EQ(highlighted_.back(), ids_[0]);
    EXPECT_TRUE(window_.DetailsShown());
    Find<QPushButton>("ButtonHideDetails")->click();
    EXPECT_FALSE(window_.DetailsShown());
    // Hiding the details sends a null id, which takes the highlight off the chart.
    EXPECT_TRUE(highlighted_.back().IsNull());
}

TEST_F(PiracyWindow, TheDetailsWidenOnlyTheNarrowWindow) {
    surface_.resize(1200, 700);
    surface_.show();
    window_.ShowIncidents({ids_[0]});
    const int wide = window_.width();
    EXPECT_GT(wide, 800) << "as wide as the chart";
    // Narrower than the details asked for. A second incident must not undo the officer's 900 while
    // the details are open, but once they have been closed the next incident brings back the first
    // width, not the 900.
    window_.resize(900, window_.height());
    window_.ShowIncidents({ids_[1]});
    EXPECT_EQ(window_.width(), 900) << "the operator's width stays while the details show";

    window_.HideDetails(false);
    EXPECT_LT(window_.width(), 900);
    window_.ShowIncidents({ids_[2]});
    EXPECT_EQ(window_.width(), wide);
}

TEST_F(PiracyWindow, NoIncidentAmongTheObjectsLeavesTheFilterAlone) {
    window_.ShowIncidents({ids_[3]});
    EXPECT_TRUE(window_.Incidents().empty());
    EXPECT_FALSE(window_.DetailsShown());
    EXPECT_EQ(Find<QTabBar>("TabControlInfo")->count(), 0);
    EXPECT_TRUE(Find<QPushButton>("ButtonHideDetails")->isHidden());
}

TEST_F(PiracyWindow, SelectAllSwitchesAllOnOrAllOff) {
    window_.ShowIncidents();
    auto* select_all = Find<QPushButton>("ButtonSelectAll");
    // The button goes by the majority of the eight types. With 5 on it switches all off and then
    // offers Select All; with 4, exactly half, it switches all on and offers Select None.
    for (const int on : {5, 4}) {
        for (int type = 1; type <= kPiracyTypes; ++type)
            Find<QCheckBox>(QString("CheckBoxType%1").arg(type))->setChecked(type <= on);
        ASSERT_EQ(TypesOn(), on);
        select_all->click();
        EXPECT_EQ(TypesOn(), on > 4 ? 0 : 8) << on;
        EXPECT_EQ(select_all->text(), on > 4 ? "Select All" : "Select None") << on;
    }
}

TEST_F(PiracyWindow, ThePeriodsTakeWholeDays) {
    window_.ShowIncidents();
    // 1 June less 28 days is 4 May, so the month on offer is May. Value 1 then gives June 2025,
    // the first of the twelve months that end with May 2026.
    EXPECT_EQ(Find<QRadioButton>("RadioButtonMonth")->text(), "May 2026") << "the month of today less 28 days";
    Find<QSpinBox>("UpDownMonth")->setValue(1);
    EXPECT_EQ(Find<QRadioButton>("RadioButtonMonth")->text(), "June 2025");
    EXPECT_EQ(filter_.from, QDateTime(QDate(2025, 6, 1), QTime(0, 0), QTimeZone::utc()));

    // Changing the number also selects its radio button, so the period applies without a second
    // click.
    Find<QSpinBox>("UpDownWeeks")->setValue(2);
    EXPECT_EQ(Find<QRadioButton>("RadioButtonLastWeeks")->text(), "Latest 2 weeks");
    EXPECT_TRUE(Find<QRadioButton>("RadioButtonLastWeeks")->isChecked());
    const QDateTime today(QDate(2026, 6, 1), QTime(9, 10), QTimeZone::utc());
    EXPECT_TRUE(filter_.from <= today && today <= filter_.to) << "today's incidents are in the latest weeks";
    // Fifteen days back is 17 May at 09:10, which two weeks must no longer reach, even when
    // widened to whole days.
    EXPECT_LT(today.addDays(-15), filter_.from);
}

TEST_F(PiracyWindow, ClosingWithNothingShownBringsEveryIncidentBack) {
    window_.ShowIncidents();
    Find<QSpinBox>("UpDownWeeks")->setValue(1);
    for (int type = 1; type <= kPiracyTypes; ++type)
        Find<QCheckBox>(QString("CheckBoxType%1").arg(type))->setChecked(false);
    // Set before the window is hidden, because closing is when the count matters: with nothing
    // drawn, all eight types come back on and the period returns to everything since 2000.
    drawn_ = 0;
    window_.hide();
    EXPECT_EQ(TypesOn(), 8);
    EXPECT_TRUE(Find<QRadioButton>("RadioButtonAll")->isChecked());
    EXPECT_EQ(filter_.from.date(), QDate(2000, 1, 1));
    EXPECT_GE(window_.minimumHeight(), 258) << "no lower than that";
}

}  // namespace
}  // namespace kestrova
