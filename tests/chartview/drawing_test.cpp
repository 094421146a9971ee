/*
 * Changes colours, positions, layers and charts under a view and checks which pictures come out,
 * how many there are and what their pixels hold. Tests that count pictures first wait for the view
 * to come to rest, set the count to 0, make their changes and wait again. A Gate set as a layer
 * stops the drawing thread in mid-pass, so that a change can overtake it. The last tests need no
 * view: they cover the worker thread, the danger check and the deep contour of a new console.
 */
#include <QPainter>
#include <atomic>
#include <map>
#include <semaphore>
#include <system_error>

#include "chart_fixture.h"
#include "core/settings/choices.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "presentation/viewing_groups.h"

namespace kestrova {
namespace {

using testing::Contains;
using testing::Not;
using DrawingTest = ChartViewTest;

/// Holds each pass in the middle until the test lets it go on.
class Gate {
public:
    LayerPainter Layer() {
        // The layer keeps a pointer to the gate, so the gate has to outlive the passes that run
        // it.
        return [this](QPainter&, const LayerFrame&) -> LayerRecordPtr {
            // Counted before the wait; counted after it, a held pass could not be seen and
            // WaitForPass would not return until the gate was opened.
            ++reached_;
            open_.acquire();
            return nullptr;
        };
    }
    // Passes are numbered over the gate's whole life and not from the last call, so a caller has
    // to count on.
    bool WaitForPass(int number) {
        return WaitUntil([&] { return reached_ >= number; });
    }
    // Permits add up and may be given ahead: Open(2) lets the held pass go and a later one run
    // straight through.
    void Open(int passes) { open_.release(passes); }

private:
    // The drawing thread writes it while the test thread reads it.
    std::atomic<int> reached_ = 0;
    std::counting_semaphore<> open_{0};
};

TEST_F(DrawingTest, PalettesAndPresentationsColourTheChart) {
    // The call on the left is evaluated before its argument, so Picture has waited by the time
    // GeoToPoint works out the pixel.
    const auto land = [this] { return Picture().pixel(view_.GeoToPoint(kLand)); };
    EXPECT_EQ(land(), StandardPalette(ColourScheme::kDay)[ColourToken::LANDA]);
    view_.SetPalette(ColourScheme::kNight);
    EXPECT_EQ(land(), StandardPalette(ColourScheme::kNight)[ColourToken::LANDA]);
    view_.SetPresentation(Presentation::kInt1);
    // The night palette chosen above stays in force when the presentation changes.
    EXPECT_EQ(land(), BuiltInPalette(Presentation::kInt1, PaletteIndex::kNight)[ColourToken::LANDA]);
}

TEST_F(DrawingTest, ABatchGivesOnePicture) {
    Picture();
    pictures_ = 0;
    {
        const MapView::Batch batch(view_);
        view_.SetScale(20'000);
        view_.SetAngle(-90);
        // With the batch open the changes are stored but no drawing starts.
        EXPECT_FALSE(view_.IsDrawing());
    }
    Picture();
    EXPECT_EQ(pictures_, 1);
    // The angle is brought into the range from 0 up: -90 becomes 270.
    EXPECT_EQ(view_.ShownViewport().rotation, 270);

    // An angle of 360 is refused, while a state equal to the present one is accepted; neither asks
    // for a picture.
    EXPECT_FALSE(view_.SetAngle(360));
    EXPECT_TRUE(view_.SetViewState(view_.GetViewState()));
    EXPECT_FALSE(view_.IsDrawing());
}

// The overlays over the main view draw pictures of their own, which a new chart picture draws anew. A change made
// outside any batch is a batch of its own.
TEST_F(DrawingTest, OnlyTheMainViewTellsOfANewPictureAndOnlyWhenItsOutermostBatchCloses) {
    MapView second(ViewId::kSecond);
    second.SetSize({400, 300});
    manager_.AddView(second, start_);
    std::map<const MapView*, int> told;
    for (MapView* view : {&view_, &second}) {
        QObject::connect(view, &MapView::ChartRedrawStarting, [&told, view] { ++told[view]; });
        const MapView::Batch batch(*view);
        {
            const MapView::Batch inner(*view);
            view->SetScale(20'000);
        }
        EXPECT_EQ(told[view], 0) << "an inner batch asks for no picture";
        view->SetAngle(-90);
    }
    EXPECT_EQ(told[&view_], 1);
    EXPECT_EQ(told[&second], 0);
    // With no batch open, this one call closes a batch of its own and the count goes from 1 to 2.
    view_.SetScale(30'000);
    second.SetScale(30'000);
    EXPECT_EQ(told[&view_], 2);
    EXPECT_EQ(told[&second], 0);
    Picture();
    Picture(second);
}

TEST_F(DrawingTest, OverlaysAgreeWithThePictureThatIsShown) {
    Picture();
    const QPoint buoy = view_.GeoToPoint(kBuoy);
    ASSERT_TRUE(view_.CentreOnPoint(buoy));
    // The new centre is asked for but its picture is not in yet, so positions still follow the
    // picture on show.
    EXPECT_EQ(view_.GeoToPoint(kBuoy), buoy);
    Picture();
    EXPECT_EQ(view_.GeoToPoint(kBuoy), QPoint(400, 300));

    view_.SetSize({1000, 700});
    // A new size counts at once, without a wait: the buoy stays at the centre, now half of 1000 x
    // 700.
    EXPECT_EQ(view_.GeoToPoint(kBuoy), QPoint(500, 350));
}

// A pass overtaken by a move, or by a change of colours, is not shown: at night a day picture must not flash up, not
// even while the night one is on its way.
TEST_F(DrawingTest, APassForAPlaceOrColoursThatWereLeftIsNotShown) {
    const struct {
        const char* name;
        std::function<void()> change;
        std::function<bool()> shown;
    } changes[] = {
        {"night", [this] { view_.SetPalette(ColourScheme::kNight); },
         [this] {
             return Picture().pixel(view_.GeoToPoint(kLand)) ==
                    StandardPalette(ColourScheme::kNight)[ColourToken::LANDA];
         }},
        {"moved", [this] { view_.SetCentre(kBuoy); }, [this] { return view_.ShownViewport().centre == kBuoy; }},
    };
    Gate gate;
    int passes = 0;
    for (const auto& [name, change, shown] : changes) {
        SCOPED_TRACE(name);
        Picture();
        pictures_ = 0;
        // Setting the layer asks for a new pass, which then stops in the gate.
        view_.SetLayer(ChartLayer::kRadar, gate.Layer());
        ASSERT_TRUE(gate.WaitForPass(++passes));
        change();
        // One permit is for the overtaken pass and one for the pass that the change asks for.
        gate.Open(2);
        // Counts that second pass, so that the next round waits for the right number: the first
        // change uses passes 1 and 2, the second 3 and 4.
        ++passes;
        Picture();
        // Two passes ran but one picture came, so the overtaken one was dropped.
        EXPECT_EQ(pictures_, 1);
        EXPECT_TRUE(shown());
    }
}

TEST_F(DrawingTest, AViewThatNeverRestsStillGetsPictures) {
    Picture();
    pictures_ = 0;
    Gate gate;
    view_.SetLayer(ChartLayer::kRadar, gate.Layer());
    for (int pass = 1; pass <= 6; ++pass) {
        ASSERT_TRUE(gate.WaitForPass(pass));
        // The view moves while the pass is held, so each of the six passes is overtaken before it
        // can end.
        view_.SetCentre(At(0, pass * 0.01));
        gate.Open(1);
    }
    // Dropping every overtaken pass would leave this at 0 for as long as the view keeps moving.
    EXPECT_GT(pictures_, 0);
    // The last move asked for a seventh pass, which needs a permit of its own before Picture can
    // see the drawing end.
    gate.Open(1);
    Picture();
}

// While chart data is replaced the pictures may be held as long as own ship stays in sight. Only the main view ends
// the hold, and it does so at the close of any batch, an inner one too.
TEST_F(DrawingTest, APictureHeldWhileOwnShipIsInSightIsLetGoByTheMainView) {
    MapView second(ViewId::kSecond);
    second.SetSize({400, 300});
    manager_.AddView(second, start_);
    Picture();
    Picture(second);
    const ReferencePosition in_sight{.position = At(0, 0)};
    const ReferencePosition out_of_sight{.position = At(20, 20)};
    view_.SetReferencePosition(in_sight);
    second.SetReferencePosition(in_sight);
    ASSERT_TRUE(manager_.RemoveDatabaseAndRedraw(SuspendMode::kHoldWhileShipVisible));
    // The database was removed and a redraw asked for, yet the hold keeps the old picture.
    EXPECT_FALSE(view_.IsDrawing());
    view_.SetScale(20'000);
    EXPECT_FALSE(view_.IsDrawing()) << "own ship is still in sight";

    second.SetReferencePosition(out_of_sight);
    // The new reference position is followed by a change of scale, whose closing batch is where
    // the hold is looked at again.
    second.SetScale(20'000);
    EXPECT_TRUE(second.IsDrawing());
    EXPECT_EQ(manager_.Suspension(), SuspendMode::kHoldWhileShipVisible) << "the second view draws, the hold stays";

    view_.SetReferencePosition(out_of_sight);
    {
        const MapView::Batch outer(view_);
        {
            const MapView::Batch inner(view_);
            view_.SetScale(12'000);
        }
        // Closing the inner batch has ended the hold, but the drawing itself waits for the outer
        // one.
        EXPECT_EQ(manager_.Suspension(), SuspendMode::kRedraw);
        EXPECT_FALSE(view_.IsDrawing()) << "the outer batch is still open";
    }
    EXPECT_TRUE(view_.IsDrawing());
    Picture();
    Picture(second);
}

TEST_F(DrawingTest, ACrashedPassIsTriedAgainAfterAPause) {
    Picture();
    QStringList log;
    // Serves as the context of the connection. It is declared after the log and so destroyed
    // before it, which cuts the connection while the log still exists.
    const QObject listening;
    QObject::connect(&view_, &MapView::LogLine, &listening,
                     [&log](int value, const QString& text) { log << QString::number(value) + ' ' + text; });
    std::atomic<int> passes = 0;
    // The echoes are put in when the strata are put together, which no stage of its own guards.
    ASSERT_TRUE(view_.SetRadarOverlayActive(true));
    view_.SetLayer(ChartLayer::kRadar, [&passes](QPainter& painter, const LayerFrame&) -> LayerRecordPtr {
        // The first pass throws; the second paints the red corner that the pixel check looks for.
        if (++passes == 1) throw std::runtime_error("out of luck");
        painter.fillRect(0, 0, 10, 10, Qt::red);
        return nullptr;
    });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Picture().pixel(5, 5), qRgb(255, 0, 0));
    // Picture waited through the failed pass, the pause and the second pass, so the time shows
    // that the retry did not come at once.
    EXPECT_GT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
    // The retry that succeeds adds no line of its own.
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.front(), "1 <MapView::BK_Execute> CRASHED!! out of luck Pos=50°00.000'N 010°00.000'E Scl=12000");

    // The view's set-up and the drawing thread's start and end reach the owner too.
    log.clear();
    manager_.RemoveView(view_);
    manager_.AddView(view_, start_);
    // The order matters: the thread's end is logged before the removal completes, and its main
    // loop is entered before the set-up does.
    EXPECT_EQ(log,
              QStringList({"0 <MapView::UnInit> Starting", "1 <MapView::BK_Execute> Exited main loop",
                           "0 <MapView::BK_Execute> Terminated", "0 <MapView::UnInit> Completed",
                           "0 <MapView::Init> Starting", "0 <MapView::BK_Execute> BK_Execute started",
                           "1 <MapView::BK_Execute> Entering main loop", "0 <MapView::Init> Completed successfully"}));

    // A view that is attached already is left as it is.
    log.clear();
    EXPECT_FALSE(manager_.AddView(view_, start_));
    EXPECT_EQ(log, QStringList({"0 <MapView::Init> Already Initialized, completed"}));
    EXPECT_TRUE(view_.IsReady());
}

// A failing stage leaves its part out of the picture; the picture is shown at once all the same.
TEST_F(DrawingTest, AFailingStageIsLoggedAndThePictureShown) {
    const QImage plain = Picture();
    QStringList log;
    const QObject listening;
    QObject::connect(&view_, &MapView::LogLine, &listening,
                     [&log](int value, const QString& text) { log << QString::number(value) + ' ' + text; });
    view_.SetLayer(ChartLayer::kNotices,
                   [](QPainter&, const LayerFrame&) -> LayerRecordPtr { throw std::runtime_error("out of luck"); });
    const auto started = std::chrono::steady_clock::now();
    const QImage failed = Picture();
    // Unlike the crash above, a failing stage brings no pause and no second pass.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
    EXPECT_EQ(failed.pixel(view_.GeoToPoint(kLand)), plain.pixel(view_.GeoToPoint(kLand)));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.front(),
              "1 <MapView->BackgroundDraw> Play threw an exception (Pos=50°00.000'N 010°00.000'E Scl=12000)");
}

/// The largest difference of any channel of any pixel.
int LargestDifference(const QImage& a, const QImage& b) {
    // 256 is more than two channels can differ, so pictures of unequal size fail any limit used
    // here.
    if (a.size() != b.size()) return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max(
                {largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

// A layer kept apart is painted anew without a new picture of the chart, and lies under the aids all the same.
TEST_F(DrawingTest, ALayerKeptApartIsRepaintedUnderTheUpperLayers) {
    const QImage plain = Picture();
    const QPoint buoy = view_.GeoToPoint(kBuoy);
    ASSERT_TRUE(view_.SetRadarOverlayActive(true));
    // Put together from its strata, a picture differs from one drawn whole only by the rounding of blended pixels.
    EXPECT_LE(LargestDifference(Picture(), plain), 2);
    // The picture is kept in two parts so that the echoes can be put between them.
    ASSERT_EQ(view_.ShownScene()->picture.strata.size(), 2u);

    pictures_ = 0;
    int repainted = 0;
    QObject::connect(&view_, &MapView::LayerRepainted, [&repainted] { ++repainted; });
    view_.DrawRadarOverlay([](QPainter& painter, const LayerFrame& frame) -> LayerRecordPtr {
        painter.fillRect(QRect(QPoint(), frame.viewport.size), QColor(0, 235, 0));
        return nullptr;
    });
    // Checked without waiting: the repaint is done within the call, on the picture already shown.
    EXPECT_EQ(repainted, 1);
    EXPECT_EQ(pictures_, 0);
    EXPECT_FALSE(view_.IsDrawing());
    const QImage& echoes = view_.ShownScene()->picture.image;
    // The buoy's pixel is as it was although the layer filled the whole view, while the land
    // beside it has turned green.
    EXPECT_LE(LargestDifference(echoes.copy(QRect(buoy, QSize(1, 1))), plain.copy(QRect(buoy, QSize(1, 1)))), 2);
    EXPECT_EQ(echoes.pixel(view_.GeoToPoint(kLand)), qRgb(0, 235, 0));

    view_.DrawRadarOverlay({});
    // An empty layer takes the echoes away. The scene is asked for again here, as a repaint may
    // have put another in its place.
    EXPECT_LE(LargestDifference(view_.ShownScene()->picture.image, plain), 2);
}

TEST_F(DrawingTest, CategoriesAndViewingGroupsDecideWhatShows) {
    const QImage with_buoy = Picture();
    EXPECT_THAT(ClassesAt(kBuoy), Contains(ObjectClass::BOYLAT));
    EXPECT_THAT(ClassesAt(At(-0.3, -0.5)), Contains(static_cast<ObjectClass>(999)));

    TObjectClassFlags flags;
    TMapViewingGroup groups;
    FillViewingGroupTree(flags, groups);
    groups.Hide(27010);
    groups.Hide(21010);
    // Hide changes the groups alone; ApplyTo carries the choice into the flags, and the view
    // learns of it with SetObjectClassFlags.
    groups.ApplyTo(flags);
    view_.SetObjectClassFlags(flags);
    EXPECT_THAT(ClassesAt(kBuoy), Not(Contains(ObjectClass::BOYLAT)));
    EXPECT_THAT(ClassesAt(At(-0.3, -0.5)), Not(Contains(static_cast<ObjectClass>(999))));
    EXPECT_NE(Picture(), with_buoy);

    view_.SetDisplayCategory(DisplayCategory::kBase);
    view_.SetMarinerSettings({});
    EXPECT_THAT(ClassesAt(kSkerryLight), Not(Contains(ObjectClass::LIGHTS)));
    // A class switched to show appears even though the base category leaves it out.
    flags.Set(static_cast<int>(ObjectClass::LIGHTS), ClassSwitch::kShow);
    view_.SetObjectClassFlags(flags);
    EXPECT_THAT(ClassesAt(kSkerryLight), Contains(ObjectClass::LIGHTS));
}

TEST_F(DrawingTest, ARotatedChartReachesIntoTheCorners) {
    // The corners lie 500 pixels from the centre (400 and 300 along the sides), so a chart drawn
    // for the upright rectangle and then turned would leave them empty.
    view_.SetViewState({.scale = 200'000, .centre = At(0, 0), .rotation = 45});
    const QImage picture = Picture();
    const QRgb no_chart = StandardPalette(ColourScheme::kDay)[ColourToken::NODTA];
    for (const QPoint corner : {QPoint(1, 1), QPoint(798, 1), QPoint(1, 598), QPoint(798, 598)}) {
        EXPECT_NE(view_.ShownScene()->picture.CellAt(corner), nullptr) << corner.x() << ", " << corner.y();
        EXPECT_NE(picture.pixel(corner), no_chart) << corner.x() << ", " << corner.y();
    }
}

TEST_F(DrawingTest, TheNorthArrowTurnsWithTheChart) {
    const QRgb arrow = StandardPalette(ColourScheme::kDay)[ColourToken::CHCOR];
    view_.SetDisplaySwitches({.north_arrow = true});
    EXPECT_EQ(Picture().pixel(50, 30), arrow);
    view_.SetAngle(90);
    // Turned about (50, 50), the point 20 pixels above the middle moves to 20 pixels left of it:
    // (50, 30) becomes (30, 50).
    EXPECT_EQ(Picture().pixel(30, 50), arrow);
    EXPECT_NE(Picture().pixel(50, 30), arrow);

    // Radar echoes are repainted under the upper layers without a new picture: the arrow stays on top.
    ASSERT_TRUE(view_.SetRadarOverlayActive(true));
    EXPECT_EQ(Picture().pixel(30, 50), arrow);
    view_.DrawRadarOverlay([](QPainter& painter, const LayerFrame& frame) -> LayerRecordPtr {
        painter.fillRect(QRect(QPoint(), frame.viewport.size), QColor(0, 235, 0));
        return nullptr;
    });
    const QImage& repainted = view_.ShownScene()->picture.image;
    EXPECT_EQ(repainted.pixel(view_.GeoToPoint(kLand)), qRgb(0, 235, 0));
    EXPECT_EQ(repainted.pixel(30, 50), arrow);
}

TEST_F(DrawingTest, AnOverlayPictureHoldsUntilTheViewMoves) {
    view_.SetDisplaySwitches({.no_data_pattern = false});
    // 100' north is well outside the coast cell, which ends at 30', so no chart covers the middle
    // of the view.
    view_.SetCentre(At(100, 0));
    Picture();
    QImage overlay(100, 100, QImage::Format_RGB32);
    overlay.fill(Qt::blue);
    view_.SetOverlayBitmap(overlay);
    EXPECT_EQ(Picture().pixel(400, 300), qRgb(0, 0, 255));
    view_.SetCentre(At(101, 0));
    EXPECT_FALSE(view_.IsOverlayActive());
    EXPECT_NE(Picture().pixel(400, 300), qRgb(0, 0, 255));

    // Depths of charts that have gone or come are no longer those of the picture.
    view_.SetOverlayBitmap(overlay);
    ASSERT_TRUE(view_.IsOverlayActive());
    // Even a database without cells changes the set of charts and drops the overlay.
    manager_.AddDatabase(ChartDatabase::FromCells("Other", {}));
    EXPECT_FALSE(view_.IsOverlayActive());
    EXPECT_NE(Picture().pixel(400, 300), qRgb(0, 0, 255));

    // Nor does it outlive the view's detaching, even where the view is attached again just there.
    view_.SetOverlayBitmap(overlay);
    // Position and switches are copied from the view, so after the second attaching nothing but
    // the detaching can explain the missing overlay.
    TMapViewInitialValues here = start_;
    here.position = view_.GetViewState();
    here.switches = view_.Display().switches;
    manager_.RemoveView(view_);
    manager_.AddView(view_, here);
    EXPECT_FALSE(view_.IsOverlayActive());
    EXPECT_NE(Picture().pixel(400, 300), qRgb(0, 0, 255));
}

TEST(WorkerThread, AStopCancelsTheRunningJobAndWaitsForIt) {
    CThreadData worker;
    EXPECT_FALSE(worker.Stop());
    ASSERT_TRUE(worker.Start("test worker"));
    EXPECT_FALSE(worker.Start("test worker"));
    std::binary_semaphore started(0);
    int jobs_ended = 0;
    worker.Post([&](std::stop_token cancelled) {
        started.release();
        while (!cancelled.stop_requested()) std::this_thread::yield();
        ++jobs_ended;
    });
    // Without this the stop could come before the job had begun, and the test would not show a
    // running job being cancelled.
    started.acquire();
    worker.Post([&](std::stop_token) { ++jobs_ended; });
    EXPECT_TRUE(worker.Stop());
    // The second job was still queued behind the first and is dropped. The plain int can be read
    // here because Stop has waited for the thread to finish.
    EXPECT_EQ(jobs_ended, 1);
}

TEST(WorkerThread, AThreadThatCouldNotBeMadeIsTriedAgainByTheNextJob) {
    int attempts = 0;
    // The worker takes its way of making threads as a parameter, which lets the first attempt fail
    // on purpose.
    CThreadData worker([&attempts](CThreadData::Body body) {
        if (++attempts == 1) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::jthread(std::move(body));
    });
    EXPECT_FALSE(worker.Start("test worker"));
    EXPECT_FALSE(worker.Running());
    std::binary_semaphore ran(0);
    // Posting makes the second attempt, and the job that caused it is run and not lost.
    worker.Post([&ran](std::stop_token) { ran.release(); });
    EXPECT_TRUE(worker.Running());
    EXPECT_TRUE(ran.try_acquire_for(std::chrono::seconds(5)));
    EXPECT_TRUE(worker.Stop());
    EXPECT_FALSE(worker.Stop());
    worker.Post([](std::stop_token) {});
    EXPECT_FALSE(worker.Running()) << "a stopped worker stays stopped";
    // The job posted after the stop made no third attempt.
    EXPECT_EQ(attempts, 2);
}

TEST(DangerCheckControl, ChecksAtOnceAndHighlightsWhileItRuns) {
    DangerCheckControl control;
    int checks = 0;
    QObject::connect(&control, &DangerCheckControl::CheckDue, [&checks] { ++checks; });
    control.SetDangerHighlighting(true, false);
    // Switching the highlighting on has no effect until a check runs.
    EXPECT_FALSE(control.HighlightsDangers());
    control.StartDangerCheck(std::chrono::milliseconds(1));
    // The first check comes within the call itself, before the timer has had a chance to fire.
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(control.HighlightsDangers());
    EXPECT_TRUE(WaitUntil([&checks] { return checks > 2; }));
    control.PauseDangerCheck();
    EXPECT_FALSE(control.HighlightsDangers());
}

TEST(MarinerSettingsTest, ANewConsoleAndTheChartToolDrawWithOneDeepContour) {
    const IniFile shipped = IniFile::FromBytes(ReadWholeFile(SourcePath("data/Kestrova.ini")).value());
    // The shipped file stores an index into the list of choices, not a depth, so reordering that
    // list would change the contour. A missing key gives -1.
    const int index = shipped.ReadInteger("MenuSetup", "deep_cont", -1);
    EXPECT_EQ(ChoiceAt(kDeepContourChoices, index), kNewConsoleDeepContour);
    EXPECT_EQ(InitialMarinerSettings().Get(DrawParameter::kDeepContour), kNewConsoleDeepContour);
}

}  // namespace
}  // namespace kestrova
