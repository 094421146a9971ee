/*
 * Drives the notice window over a drawn demo chart: the layer draws the notices, the fixture reads
 * them back and hands them to the window, and the tests press controls that they find by object
 * name. The chart folder is installed once for the suite, while map, layer, window and permit list
 * are built anew for each test. The constructor waits until the view has finished drawing and then
 * paints it once, which has to happen before a test asks for a notice. Results are read from the
 * controls, the layer's mark and visibility, the window's signals and the requests. The sizing
 * rules are checked apart, without a window.
 */
#include "dialogs/aio/aio_inspector.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include <gmock/gmock.h>

#include "aio/aio_view_layer.h"
#include "aio/demo_notices.h"
#include "chartview/map_manager.h"
#include "core/state/requests.h"
#include "demochart/demo_chart.h"
#include "demochart/demo_coast.h"
#include "dialogs/aio/notice_picture_view.h"
#include "noticeset/notice_set.h"
#include "support/test_support.h"
#include "support/window_check.h"
#include "widgets/theme/theme.h"
#include "widgets/windows/panel_host.h"

namespace kestrova {
namespace {

using testing::ElementsAre;

TEST(AioInspectorLayout, TheListKeepsItsColumnRules) {
    // In these three cases the widths add up to the first argument less the last, less 7: 600
    // gives 593, and 900 with 16 gives 877. Columns one, three and four stay at 100, 45 and 45.
    // The second takes 325, or the longest description plus 10 if that is more, and the last gets
    // the rest: 400 becomes 410 and leaves 277. At 400 wide only 203 remain for the second, so the
    // last drops to 0.
    EXPECT_THAT(FeatureGridColumnWidths(600, {120, 200}, 0), ElementsAre(100, 325, 45, 45, 78));
    EXPECT_THAT(FeatureGridColumnWidths(400, {}, 0), ElementsAre(100, 203, 45, 45, 0)) << "narrower than wanted";
    EXPECT_THAT(FeatureGridColumnWidths(900, {400}, 16), ElementsAre(100, 410, 45, 45, 277)) << "a long description";

    // The second argument comes off before the split, which leaves 290 and 490. 175 is 35 percent
    // of 500; the same share of 300 would be 105, but the column gets 140.
    EXPECT_THAT(AttributeListColumnWidths(300, 10), ElementsAre(140, 150));
    EXPECT_THAT(AttributeListColumnWidths(500, 10), ElementsAre(175, 315));

    // The zoom shows below the options only while the window has room for both.
    EXPECT_EQ(ChooseOptionsParts(true, true, 307, 308), (OptionsParts{.options = true, .zoom = false}));
    // One pixel decides: at 307 of 308 the zoom gives way, at exactly 308 both show.
    EXPECT_EQ(ChooseOptionsParts(true, true, 308, 308), (OptionsParts{.options = true, .zoom = true}));
    EXPECT_EQ(ChooseOptionsParts(false, true, 100, 308), (OptionsParts{.options = false, .zoom = true}));
    EXPECT_EQ(ChooseOptionsParts(false, false, 900, 308), (OptionsParts{}));
}

/// The demo chart with its notices, a main view at the approach scale, and the window over them.
class AioInspectorTest : public testing::Test {
protected:
    // Runs before the first fixture object is built, as it must: the initializer of manager_
    // already reads home_.
    static void SetUpTestSuite() {
        home_ = new TempFolder;
        InstallDemoChartAndNotices(*home_);
    }
    static void TearDownTestSuite() { delete home_; }

    AioInspectorTest() {
        ShowApproach(manager_, view_);
        layer_.InitAioLayer();
        EXPECT_TRUE(WaitUntil([this] { return !view_.IsDrawing(); }));
        // The notices of the picture that is shown are the ones that the window is given.
        QImage shown(view_.ShownViewport().size, QImage::Format_RGB32);
        QPainter painter(&shown);
        view_.Paint(painter);
        surface_.resize(1280, 1024);
        // The scheme is set through a free function and can outlast a test, so each test begins by
        // putting the default one back.
        ApplyColourScheme(ChartColours());
    }

    template <typename Control>
    Control* Find(const char* name) const {
        auto* control = window_.findChild<Control*>(name);
        EXPECT_TRUE(control) << name;
        return control;
    }
    std::vector<AioFeature> Drawn() const {
        std::vector<AioFeature> drawn;
        std::optional<AioFeatureId> none;
        layer_.GetAioFeaturesAt({}, drawn, none);
        return drawn;
    }
    // Finds a drawn notice by the start of its name, so 101 matches NM 101(T)/26 Firing range. The
    // list is static so that the returned reference outlives the call, but the next call replaces
    // the list: whoever needs two notices must copy the first.
    const AioFeature& Notice(const char* number) const {
        static std::vector<AioFeature> drawn;
        drawn = Drawn();
        const auto found = std::ranges::find_if(drawn, [number](const AioFeature& notice) {
            return notice.feature.Text(Attribute::OBJNAM).startsWith(QString("NM ") + number);
        });
        if (found == drawn.end()) throw std::runtime_error(std::string("not drawn: ") + number);
        return *found;
    }
    // Names the notice as the one pointed at, which opens the details at once; without such an id
    // the window starts with the whole list.
    void Open(const char* number) {
        const AioFeature notice = Notice(number);
        window_.ShowFeatures({notice}, {}, notice.feature.Id());
        window_.show();
    }
    QStringList Tabs() const {
        QStringList tabs;
        const auto* bar = Find<QTabBar>("TabControl");
        for (int tab = 0; tab < bar->count(); ++tab) tabs << bar->tabText(tab);
        return tabs;
    }
    // Serves check boxes as well as push buttons. A hidden button still answers click(), a
    // disabled one ignores it.
    void Click(const char* name) { Find<QAbstractButton>(name)->click(); }

    static inline TempFolder* home_ = nullptr;
    // The order of these members matters: aio_ reads manager_, layer_ takes view_ and aio_, and
    // window_ comes last because it is handed the others. It is therefore also destroyed first.
    MapManager manager_{home_->Folder()};
    KetrellAIOManager aio_{manager_.Library()};
    MapView view_{ViewId::kMain};
    AioViewLayer layer_{view_, &aio_};
    Requests requests_;
    // The window gets a callback that reads this list, so a test can take the permits away while
    // the window is open.
    QStringList permitted_ = {"ZZ3ALDER", "ZZ4ALDER", "ZZ5ALDER"};
    QWidget surface_;
    PlainHost host_{&surface_};
    TKetrellAIOInspector window_{host_, layer_, aio_, [this] { return permitted_; }, requests_};
};

TEST_F(AioInspectorTest, AQueriedNoticeShowsItsRowsTextAndPicture) {
    Open("101");
    EXPECT_EQ(layer_.SelectedFeature(), Notice("101").feature.Id()) << "marked on the chart";
    EXPECT_TRUE(Find<QPushButton>("ButtonDetails")->isChecked());
    EXPECT_THAT(Tabs(), ElementsAre("Attributes", "Text", "Image"));
    EXPECT_EQ(Find<QTabBar>("TabControl")->currentIndex(), 1) << "the first text, as a new window starts";
    EXPECT_THAT(Find<QPlainTextEdit>("TextMemo")->toPlainText().split('\n'),
                ElementsAre("FIRING RANGE", "Live firing takes place by day within 5 miles of 56° 00' N.",
                            "Vessels are requested to keep clear – a guard boat keeps watch."));

    const auto* attributes = Find<QTableWidget>("AttributeListView");
    ASSERT_EQ(attributes->rowCount(), 7);
    EXPECT_EQ(attributes->item(0, 1)->text(), "NM 101(T)/26 Firing range");
    EXPECT_EQ(attributes->item(3, 1)->text(), "ZZ, ZZ, ntm, 101/26");
    EXPECT_EQ(attributes->item(4, 1)->text(), "ZZ3ALDER ZZ4ALDER");

    // The picture tab brings the zoom; it goes in steps of ten and never below its floor.
    Find<QTabBar>("TabControl")->setCurrentIndex(2);
    auto* picture = Find<NoticePictureView>("mXPICREPView");
    EXPECT_EQ(Find<QStackedWidget>("PageControl")->currentWidget(), picture);
    EXPECT_FALSE(picture->Shown().isNull());
    EXPECT_TRUE(Find<QWidget>("PanelZoom")->isVisibleTo(&window_));
    Click("ButtonZoomIn");
    Click("ButtonZoomIn");
    EXPECT_EQ(Find<QLabel>("LabelZoomPercent")->text(), "120%");
    // From 120 percent, fifteen steps of ten would end at -30, so the floor has to stop the zoom
    // on the way.
    for (int press = 0; press < 15; ++press) Click("ButtonZoomOut");
    EXPECT_EQ(picture->Zoom(), NoticePictureView::kLeastZoom);

    // At night the picture is dimmed.
    const QRgb day = picture->Shown().pixel(0, 0);
    ApplyColourScheme(ChartColours({.scheme = ColourScheme::kDusk}));
    EXPECT_NEAR(qRed(picture->Shown().pixel(0, 0)), qRed(day) / 4.0, 1);
    ApplyColourScheme(ChartColours({.scheme = ColourScheme::kNight}));
    EXPECT_NEAR(qRed(picture->Shown().pixel(0, 0)), qRed(day) / 10.0, 2) << "within an 8-bit opacity's rounding";
    ApplyColourScheme(ChartColours());
    // An exact match shows that each scheme starts from the original picture; dimming the last
    // dimmed one could not bring lost shades back.
    EXPECT_EQ(picture->Shown().pixel(0, 0), day);

    EXPECT_THAT(FaultsOf(window_, {.room = surface_.rect()}), ElementsAre());
    window_.hide();
    EXPECT_FALSE(layer_.SelectedFeature()) << "hiding takes the mark off";
}

TEST_F(AioInspectorTest, AnXInTheListOpensThatTextOrPicture) {
    const AioFeature range = Notice("101");
    window_.ShowFeatures({range, Notice("104")}, {}, std::nullopt);
    window_.show();
    EXPECT_FALSE(Find<QPushButton>("ButtonDetails")->isChecked()) << "no notice pointed at: the whole list";
    auto* grid = Find<QTableWidget>("FeatureGrid");
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 0)->text(), "NM 101(T)/26 Firing range");
    EXPECT_EQ(grid->item(0, 3)->text(), "X");

    // Item views take mouse events on their viewport, and visualItemRect gives its rectangle in
    // viewport coordinates.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0, 3)).center());
    EXPECT_TRUE(Find<QPushButton>("ButtonDetails")->isChecked());
    EXPECT_EQ(Tabs().at(Find<QTabBar>("TabControl")->currentIndex()), "Image");
}

TEST_F(AioInspectorTest, ClosingTheDetailsSpreadsTheListWithItsSources) {
    // As at the foot of a wide chart.
    surface_.show();
    Open("101");
    window_.resize(1200, window_.height());
    Click("ButtonDetails");
    QCoreApplication::processEvents();
    const auto* grid = Find<QTableWidget>("FeatureGrid");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_GE(grid->columnWidth(4), grid->fontMetrics().horizontalAdvance(grid->item(0, 4)->text()))
        << "the sources are read whole";
}

TEST_F(AioInspectorTest, TheOptionsKeepOneCategoryAndAreasOrNamesOn) {
    Open("101");
    Click("ButtonOptions");
    auto* t = Find<QCheckBox>("CheckBoxT");
    auto* areas = Find<QCheckBox>("CheckBoxArea");
    auto* fill = Find<QCheckBox>("CheckBoxFill");
    auto* texts = Find<QCheckBox>("CheckBoxText");
    for (const char* name : {"CheckBoxP", "CheckBoxEP", "CheckBoxNI"}) Click(name);
    // The click itself unticks the box, so to refuse it the window has to tick the box again.
    Click("CheckBoxT");
    EXPECT_TRUE(t->isChecked()) << "the last category stays on";

    Click("CheckBoxArea");
    EXPECT_FALSE(fill->isChecked());
    EXPECT_FALSE(fill->isEnabled());
    Click("CheckBoxText");
    EXPECT_TRUE(texts->isChecked()) << "areas or names stay on";
    // The fill was on before the areas went off, and it returns with them without a click of its
    // own.
    Click("CheckBoxArea");
    EXPECT_TRUE(fill->isChecked());
    EXPECT_TRUE(fill->isEnabled());
    // With the areas on again the names may go; then the areas are the last of the two and refuse
    // in turn.
    Click("CheckBoxText");
    Click("CheckBoxArea");
    EXPECT_TRUE(areas->isChecked());
    EXPECT_TRUE(fill->isChecked());

    const AioVisibility& shown = layer_.Visibility();
    EXPECT_EQ(shown, (AioVisibility{true, false, false, false, true, true, false}));
    EXPECT_EQ(requests_.DisplaySettingsCountdown.Left(), 2);
}

TEST_F(AioInspectorTest, FindNoticeCentresOnTheNoticeFoundByItsExactName) {
    window_.show();
    Click("ButtonOptions");
    QSignalSpy found(&window_, &TKetrellAIOInspector::NoticeFound);
    auto* find = Find<QLineEdit>("EditFind");
    // Letter case counts: this finds nothing, while NM 103 finds the notice listed as NM
    // 103(EP)/26 Buoy moved.
    find->setText("nm 103");
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(found.count(), 0);

    find->setText("NM 103");
    QTest::keyClick(find, Qt::Key_Return);
    ASSERT_EQ(found.count(), 1);
    EXPECT_GT(found.at(0).at(1).toDouble(), 0);
    EXPECT_EQ(window_.ClickPoint, qvariant_cast<GeoPoint>(found.at(0).at(0)));
    EXPECT_EQ(Find<QTableWidget>("FeatureGrid")->item(0, 0)->text(), "NM 103(EP)/26 Buoy moved");
    EXPECT_TRUE(Find<QPushButton>("ButtonDetails")->isChecked());

    // Without a permit of the British data server nothing is found.
    permitted_.clear();
    // The field still holds NM 103, so only the missing permit makes the difference. The earlier
    // hit leaves the list, yet a blank row 0 remains to be read.
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(found.count(), 1);
    EXPECT_EQ(Find<QTableWidget>("FeatureGrid")->item(0, 0)->text(), "");
}

TEST_F(AioInspectorTest, AioStatusListsTheCellsAndQueryChartAsksForTheObjects) {
    Open("101");
    Click("ButtonDatasets");
    EXPECT_FALSE(Find<QPushButton>("ButtonDetails")->isChecked());
    EXPECT_TRUE(Find<QPlainTextEdit>("MemoDatasets")->isVisibleTo(&window_));
    EXPECT_FALSE(Find<QTableWidget>("FeatureGrid")->isVisibleTo(&window_));
    EXPECT_THAT(Find<QPlainTextEdit>("MemoDatasets")->toPlainText().split('\n'),
                ElementsAre("The AIO chart database contains the following cells:", "",
                            "ZZ9NOTE1 (Edition: 1, Update: 0, Issued: 1.2.2026, Updated: 1.2.2026)"));

    QSignalSpy query(&window_, &TKetrellAIOInspector::ChartQueryWanted);
    window_.ClickPoint = ToGeoPoint(Spot{-4, -3});
    Click("ButtonChart");
    ASSERT_EQ(query.count(), 1);
    EXPECT_EQ(qvariant_cast<GeoPoint>(query.at(0).at(0)), ToGeoPoint(Spot{-4, -3}));
    EXPECT_TRUE(window_.isHidden());
}

}  // namespace
}  // namespace kestrova
