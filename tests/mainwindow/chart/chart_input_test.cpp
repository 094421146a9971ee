/*
 * Feeds mouse, wheel and keyboard input to the chart and checks what becomes of it: a pan, a zoom,
 * a click for a tool, a command or nothing. Input goes in either straight through ChartPointer and
 * ChartKeys or as Qt events sent to real widgets, and the outcome is read from the view, the
 * settings and the interaction state. Many of these changes take effect only when requests are
 * served and a new picture is drawn, so a test settles the chart before it measures where a place
 * has landed. Places are mostly noted as ground positions before the input and looked up as pixels
 * afterwards, with one pixel allowed for rounding.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "chart_rig.h"
#include "mainwindow/chart/chart_keys.h"
#include "mainwindow/chart/map_box.h"
#include "mainwindow/chart/mini_box.h"
#include "mainwindow/commands/command_table.h"
#include "mainwindow/frame/video_return_filter.h"
#include "widgets/controls/number_field.h"

namespace kestrova {
namespace {

struct ChartInputTest : ChartRig {
    /// The chart box filling a window of its own, as in the main window.
    std::pair<std::unique_ptr<QWidget>, MapBox*> BoxInWindow() {
        // The window owns the box once setParent has run, so the plain pointer is good only as
        // long as the returned window lives. The window is not shown yet; a test that needs real
        // events shows it itself.
        auto main = std::make_unique<QWidget>();
        main->resize(800, 600);
        auto* box = new MapBox(window, pointer, colours);
        box->setParent(main.get());
        box->resize(800, 600);
        return {std::move(main), box};
    }
};

/// Takes every click, and keeps it.
struct RecordingTool : ChartTool {
    ClickResult Click(const ChartClick& click) override {
        clicks.push_back(click);
        return ClickResult::kTaken;
    }
    // Empty unless a test sets drag, and then the tool makes no claim on a drag.
    std::optional<DragChoice> ChooseDragKind(const ChartPoint&) override { return drag; }

    std::optional<DragChoice> drag;
    std::vector<ChartClick> clicks;
};

TEST_F(ChartInputTest, ADragShiftsTheBitmapAndMovesTheViewOnlyAtItsEnd) {
    int static_passes = 0;
    // Counts how often the fixed layers are drawn, to show that moving the mouse during a drag
    // does not draw them again.
    overlays.fixed.Add(StaticLayer::kTracks, [&](auto&) { ++static_passes; });
    choices.follow_own_ship = true;
    const GeoPoint grabbed = GeoAt({300, 300});
    const ViewPosition before = charts.main_view.GetViewState();

    pointer.MapBoxMouseDown(Qt::LeftButton, Qt::NoModifier, {300, 300});
    pointer.MapBoxMouseMove({310, 310});
    // Ten pixels each way are not yet a drag. The moves that follow take the pointer to (400,
    // 350), an offset of (100, 50) from the press.
    EXPECT_FALSE(interaction.Dragging);
    for (int x = 311; x <= 400; ++x) pointer.MapBoxMouseMove({x, 350});
    requests.RedrawPending.Set();
    window.ServeRequests();
    EXPECT_EQ(static_passes, 1);
    EXPECT_FALSE(choices.follow_own_ship);
    // The offset is only a shift of the finished bitmap. The view itself has not moved, even
    // though a redraw was served in the middle of the drag.
    EXPECT_EQ(charts.main_view.GetViewState(), before);

    QImage frame(800, 600, QImage::Format_RGB32);
    QPainter painter(&frame);
    window.MapBoxPaint(painter);
    // Column 99 is the last one the shifted picture leaves bare, so it shows the fill colour. The
    // remaining 700 by 550 pixels must be the bitmap's own, starting from its top left corner.
    EXPECT_EQ(frame.pixelColor(99, 300), colours[ColourRole::kFaintGrey]);
    EXPECT_EQ(frame.copy(100, 50, 700, 550), window.ChartBitmap().copy(0, 0, 700, 550));

    // The picture stays where it was dropped, whatever is redrawn meanwhile, and can be dragged on.
    pointer.MapBoxMouseUp(Qt::LeftButton, Qt::NoModifier, {400, 350});
    window.ServeRequests();
    EXPECT_EQ(interaction.DragOffset, QPoint(100, 50));
    Drag({400, 350}, {450, 350});
    Settle();
    EXPECT_EQ(interaction.DragOffset, QPoint());
    // The second drag adds 50 to the 100 pixels still pending, so the place grabbed at (300, 300)
    // ends up at (450, 350).
    EXPECT_LE(Miss(grabbed, {450, 350}), 1);
}

TEST_F(ChartInputTest, ALostReleaseDoesNotFreezeTheChart) {
    pointer.MapBoxMouseDown(Qt::LeftButton, Qt::NoModifier, {300, 300});
    pointer.MapBoxMouseMove({350, 300});
    pointer.AbandonPress();
    Settle();
    EXPECT_FALSE(interaction.Dragging);
    // The abandoned drag counts as ended where the pointer last was, 50 pixels to the right, and
    // the chart is moved by that much.
    EXPECT_LE(Miss(ship.OwnShipGeo, kMiddle + QPoint(50, 0)), 1);
}

TEST_F(ChartInputTest, APlainClickZoomsThereAndEndsFollowingUnlessTheOperatorChoseOtherwise) {
    const int level = view.ZoomLevel;
    const GeoPoint clicked = GeoAt({500, 200});
    choices.follow_own_ship = true;
    Click({500, 200});
    Settle();
    // A lower level is a larger picture, so the left click goes one step down the table and brings
    // the clicked place to the middle.
    EXPECT_EQ(view.ViewScale, ZoomScales[level - 1]);
    EXPECT_LE(Miss(clicked, kMiddle), 1);
    EXPECT_FALSE(choices.follow_own_ship);
    EXPECT_TRUE(requests.CentrePointerRequest.IsSet());

    choices.follow_own_ship = choices.follow_through_clicks = true;
    Click({100, 100}, Qt::RightButton);
    Settle();
    EXPECT_EQ(view.ZoomLevel, level);
    // The right click at (100, 100) zooms out without recentring there: the place clicked earlier
    // is still in the middle.
    EXPECT_LE(Miss(clicked, kMiddle), 1);
    EXPECT_TRUE(choices.follow_own_ship);
    // The middle button ends following even when following is meant to survive clicks.
    Click({100, 100}, Qt::MiddleButton);
    EXPECT_FALSE(choices.follow_own_ship);
}

// Only a click that no mode took is told on, with any button: the weather graph follows it, not a query's click.
TEST_F(ChartInputTest, OnlyAPlainClickOfAnyButtonIsToldOn) {
    QSignalSpy told(&pointer, &ChartPointer::Clicked);
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        Click({500, 200}, button);
        Settle();
    }
    ASSERT_EQ(told.size(), 3);
    // The second argument of the second signal is the button, which must be the one pressed and
    // not always the left.
    EXPECT_EQ(told[1][1].value<Qt::MouseButton>(), Qt::RightButton);

    RecordingTool query;
    tools.Add(ToolPlace::kQuery, query);
    Click({500, 200});
    EXPECT_EQ(query.clicks.size(), 1U);
    EXPECT_EQ(told.size(), 3) << "the query had it";
}

TEST_F(ChartInputTest, TheWheelStopsShortOfTheLastLevel) {
    pointer.MapBoxMouseMove(kMiddle);
    // More notches than there are levels to go. They are turned before any picture is drawn, so
    // the level has to be held back while the zooms add up.
    for (int i = 0; i < 25; ++i) pointer.FormMouseWheel(ZoomController::kOut);
    Settle();
    EXPECT_EQ(view.ZoomLevel, 18);
    settings.wheel_zoom = false;
    pointer.FormMouseWheel(ZoomController::kIn);
    EXPECT_EQ(view.ZoomLevel, 18);
}

// Until the new picture has come, a frame outlines what the zoom will show: round the place zoomed in at, where the
// chart is centred, and round the middle, with lines from the corners, for a zoom out.
TEST_F(ChartInputTest, TheZoomFrameOutlinesWhatTheZoomWillShow) {
    choices.follow_own_ship = false;
    const auto frame_box = [this](ColourRole role) {
        QImage before(800, 600, QImage::Format_RGB32);
        QImage after = before;
        QPainter(&before).drawImage(0, 0, window.ChartBitmap());
        QPainter painter(&after);
        window.MapBoxPaint(painter);
        QRect box;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                // A pixel counts only if painting changed it, so chart detail that happens to have
                // the same colour is left out of the box.
                if (after.pixel(x, y) != before.pixel(x, y) && after.pixelColor(x, y) == colours[role])
                    box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    };
    const auto near = [](QPointF a, QPointF b) { return QLineF(a, b).length() <= 2; };
    const double from = window.ShownViewport().scale;

    const QPoint zoomed_at(450, 330);
    pointer.MapBoxMouseMove(zoomed_at);
    pointer.FormMouseWheel(ZoomController::kIn);
    // The main view has its new scale at once, while the shown picture still has the old one. If
    // the scale number were halved, for example, share would be 0.5 and the frame 400 by 300
    // pixels.
    const double share = charts.main_view.GetScale() / from;
    ASSERT_LT(share, 1);
    // The pointer moves off before the frame is measured, which shows that the frame stays with
    // the place zoomed at.
    pointer.MapBoxMouseMove({100, 100});
    const QRect inward = frame_box(ColourRole::kRed);
    EXPECT_TRUE(near(QRectF(inward).center(), zoomed_at)) << inward.center().x() << "," << inward.center().y();
    EXPECT_NEAR(inward.width(), 800 * share, 3);
    EXPECT_NEAR(inward.height(), 600 * share, 3);
    Settle();
    EXPECT_TRUE(frame_box(ColourRole::kRed).isEmpty()) << "the picture has come";

    pointer.MapBoxMouseMove(zoomed_at);
    pointer.FormMouseWheel(ZoomController::kOut);
    const QRect outward = frame_box(ColourRole::kTarget);
    EXPECT_EQ(outward, QRect(0, 0, 800, 600)) << "lines run to the window's corners";
}

TEST_F(ChartInputTest, TheLookAheadViewOpensInTheScaleOfItsTime) {
    view.MiniViewOverview = false;
    settings.safe_fwd = 9;  // ten minutes
    zoom.ShowStartPosition();
    Settle();
    EXPECT_EQ(charts.second_view.GetScale(), ZoomScales[10]);
}

// The first picture shows the best chart at own ship at its own scale; only the overview brings the main chart to the
// zoom level's scale. Where no chart is, the level is the first and the drawing clock is not started.
TEST_F(ChartInputTest, TheFirstPictureKeepsTheOwnScaleOfTheBestChart) {
    struct Case {
        bool overview;
        double scale;
    };
    for (const Case& c : {Case{false, 12'000}, Case{true, ZoomScales[5]}}) {
        view.MiniViewOverview = c.overview;
        // Set back for each case, so that the second does not start from the scale the first one
        // left.
        charts.main_view.SetScale(50'000);
        Settle();
        zoom.ShowStartPosition();
        Settle();
        EXPECT_EQ(view.ZoomLevel, 5) << c.overview;
        EXPECT_EQ(charts.main_view.GetScale(), c.scale) << c.overview;
    }

    view.MiniViewOverview = false;
    // A value that a started drawing clock would replace, so finding it unchanged below shows that
    // the clock was not started.
    view.ChartDrawSeconds = -1;
    ship.OwnShipGeo = ToGeoPoint(LatLon{-40, -120});
    charts.main_view.SetScale(50'000);
    zoom.ShowStartPosition();
    EXPECT_EQ(view.ZoomLevel, 0);
    EXPECT_EQ(view.ChartDrawSeconds, -1);
    Settle();
    EXPECT_EQ(charts.main_view.GetScale(), 50'000);
}

// The wheel steps a number field that has the focus, wherever the pointer is; with the NP5500 autopilot the wheel-over
// distance is left alone and the wheel zooms.
TEST_F(ChartInputTest, TheWheelStepsTheFocusedFieldButNotTheWheelOverOfTheNp5500) {
    const auto [main, box] = BoxInWindow();
    auto* field = new NumberField("edWheelover", {-0.01, 1, 2}, {});
    field->setParent(main.get());
    field->move(10, 550);
    main->show();
    main->activateWindow();
    // Keyboard focus is given only within the active window, so the field cannot have it before
    // this has succeeded.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    pointer.MapBoxMouseMove(kMiddle);
    Settle();
    const auto turn_wheel = [box] {
        // An angle of 120 is one notch of an ordinary wheel. The event goes to the chart box and
        // not to the field, so it is the box that has to hand the notch on.
        QWheelEvent wheel(QPointF(kMiddle), box->mapToGlobal(QPointF(kMiddle)), {}, {0, 120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(box, &wheel);
    };
    const int level = view.ZoomLevel;
    turn_wheel();
    EXPECT_DOUBLE_EQ(field->value(), 0.01);
    Settle();
    EXPECT_EQ(view.ZoomLevel, level);

    settings.tc_ap_type = AutopilotType::kNp5500;
    turn_wheel();
    EXPECT_DOUBLE_EQ(field->value(), 0.01);
    Settle();
    // One notch forward zooms in by one level, and the field keeps the 0.01 it got from the first
    // notch.
    EXPECT_EQ(view.ZoomLevel, level - 1);
}

// A pointer over a window on the chart, or off it, is over no place of the chart: the tips beside it go.
TEST_F(ChartInputTest, TheChartKnowsWhenThePointerHasLeftIt) {
    const auto [main, box] = BoxInWindow();
    main->show();
    QSignalSpy left(box, &MapBox::PointerLeft);
    EXPECT_FALSE(box->PointerOver()) << "not before the pointer has been seen";
    QTest::mouseMove(box, kMiddle);
    EXPECT_TRUE(box->PointerOver());
    // The leave event is sent by hand, so the result does not depend on where the real pointer is.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(box, &leave);
    EXPECT_FALSE(box->PointerOver());
    EXPECT_EQ(left.size(), 1);
    QTest::mouseMove(box, kMiddle + QPoint(5, 5));
    EXPECT_TRUE(box->PointerOver());
}

// A console with no position sensor, last looking at open sea, opens over its charts at a scale that shows them.
TEST_F(ChartInputTest, WithoutAPositionTheConsoleOpensOverItsCharts) {
    const std::optional<ChartsArea> charts_area = charts.main_view.GetChartsArea();
    ASSERT_TRUE(charts_area);
    // Points into the optional above, which therefore has to stay alive as long as area is used.
    const GeoRect* const area = &charts_area->box;
    ship.OwnShipGeo = {};
    ship.OwnShipPlaced = false;
    charts.main_view.SetCentre(ToGeoPoint(LatLon{-40, -120}));
    Settle();
    zoom.ShowStartPosition();
    Settle();
    const GeoRect shown = charts.main_view.GetVisibleGeoRect();
    // Two opposite corners and the centre must all be in view, so a view that is centred on the
    // charts but too close in would not pass.
    EXPECT_TRUE(shown.Contains({area->west, area->south}));
    EXPECT_TRUE(shown.Contains({area->east, area->north}));
    EXPECT_TRUE(shown.Contains(area->Centre()));
    EXPECT_GT(view.ZoomLevel, 0);

    // With a position the ship is what it opens on, as before.
    ship.OwnShipGeo = At(0, 0);
    ship.OwnShipPlaced = true;
    zoom.ShowStartPosition();
    Settle();
    EXPECT_TRUE(charts.main_view.GetVisibleGeoRect().Contains(At(0, 0)));
}

TEST_F(ChartInputTest, EachButtonHasItsOrderOfToolsAndAnEdgeGoesBeforeThemAll) {
    RecordingTool query;
    RecordingTool symbols;
    tools.Add(ToolPlace::kSymbolPlace, symbols);
    tools.Add(ToolPlace::kQuery, query);
    // The left click, 11 pixels off in both directions, counts as near own ship although it is
    // about 15.6 pixels away, and the right click, 12 pixels to the side, does not. That fits a
    // square around the ship and not a circle.
    Click(kMiddle + QPoint(11, 11));
    Click(kMiddle + QPoint(12, 0), Qt::RightButton);
    // Read before the click, because the click pans the chart and the same pixel then shows
    // another place.
    const GeoPoint at_edge = GeoAt({790, 300});
    Click({790, 300});
    Settle();

    // Both tools were on offer for both buttons: the left click went to the query and the right
    // one to the symbols. The third click, 10 pixels from the right edge, reached neither and
    // panned instead.
    ASSERT_EQ(query.clicks.size(), 1U);
    ASSERT_EQ(symbols.clicks.size(), 1U);
    EXPECT_TRUE(query.clicks[0].near_own_ship);
    EXPECT_FALSE(symbols.clicks[0].near_own_ship);
    EXPECT_LE(Miss(at_edge, kMiddle), 1);

    pointer.ClickAt(At(20, 20));
    EXPECT_EQ(query.clicks.back().position, At(20, 20));
}

// A tool is told which shift keys were held with the button; Enter clicks with those held with it.
TEST_F(ChartInputTest, AClickCarriesTheShiftKeysHeldWithIt) {
    RecordingTool tool;
    tools.Add(ToolPlace::kQuery, tool);
    const auto [main, box] = BoxInWindow();
    main->show();
    QTest::mouseClick(box, Qt::LeftButton, Qt::ShiftModifier, kMiddle);
    QTest::mouseClick(box, Qt::RightButton, Qt::ControlModifier, kMiddle);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, kMiddle);
    ChartKeys keys(*main, program, interaction);
    keys.BindChart(pointer, zoom, view);
    program.DevicesReady = true;
    // The keypad flag that comes with the key is not passed on; the tool is told of Shift alone.
    QTest::keyClick(main.get(), Qt::Key_Return, Qt::ShiftModifier | Qt::KeypadModifier);

    const std::vector<Qt::KeyboardModifiers> expected = {Qt::ShiftModifier, Qt::ControlModifier, Qt::NoModifier,
                                                         Qt::ShiftModifier};
    ASSERT_EQ(tool.clicks.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index)
        EXPECT_EQ(tool.clicks[index].shift, expected[index]) << "click " << index;
    EXPECT_FALSE(tool.clicks.back().by_pointer);
}

TEST_F(ChartInputTest, ADraggedPointIsPickedAndDroppedAndOtherDragsNeedATouchScreen) {
    RecordingTool tool;
    tools.Add(ToolPlace::kEditing, tool);
    tool.drag = {DragMode::kPickAndDrop};
    Drag({200, 200}, {260, 240});
    // One drag makes two clicks, one where the button went down and one where it came up.
    ASSERT_EQ(tool.clicks.size(), 2U);
    EXPECT_EQ(tool.clicks[0].pixel, QPoint(200, 200));
    EXPECT_EQ(tool.clicks[1].pixel, QPoint(260, 240));
    EXPECT_FALSE(tool.clicks[1].by_pointer);

    tool.drag = {DragMode::kDrop};
    settings.touch_enabled = true;
    Drag({200, 200}, {260, 240});
    // Here only the release makes a click, so the count goes from two to three.
    EXPECT_EQ(tool.clicks.size(), 3U);
    settings.touch_enabled = false;
    Drag({200, 200}, {260, 240});
    EXPECT_EQ(tool.clicks.size(), 3U);
    // Without a touch screen the tool gets nothing and the same movement drags the chart, by 260 -
    // 200 and 240 - 200 pixels.
    EXPECT_EQ(interaction.DragOffset, QPoint(60, 40));
}

TEST_F(ChartInputTest, ThePointerShowsWhereAnEdgeLeadsAndWhetherItMoves) {
    using enum PointerShape;
    // The corner zones reach far along the sides: at the left edge y = 100 still leads north-west,
    // while y = 300 leads west.
    const std::pair<QPoint, PointerShape> cases[] = {
        {{10, 100}, kMoveNW},  {{10, 300}, kMoveW},  {{300, 5}, kMoveN},        {{600, 5}, kMoveNE},
        {{790, 450}, kMoveSE}, {{400, 590}, kMoveS}, {{400, 300}, kChartMoving}};
    for (const auto& [point, shape] : cases) {
        pointer.MapBoxMouseMove(point);
        EXPECT_EQ(pointer.TakeShape(), shape) << point.x() << ", " << point.y();
    }
    // The moving shape is used up by taking it. Asked again without a further move, the pointer
    // has its resting shape.
    EXPECT_EQ(pointer.TakeShape(), kChart);
    pointer.SetEdgeZones({.bottom_window_top = 330});
    // The pointer has not moved from (400, 300). The lower edge zone now lies above the window
    // that begins at 330, so the same place leads south.
    EXPECT_EQ(pointer.TakeShape(), kMoveS);
}

TEST_F(ChartInputTest, KeysPanZoomAndSwitchButAreLeftToAFieldThatIsBeingTypedIn) {
    QWidget form;
    auto* field = new QLineEdit(&form);
    CommandTable commands;
    commands.BindChoice(Command::kDaylight, [this](int index) { settings.daylight = index; });
    ChartKeys keys(form, program, interaction);
    keys.BindCommands(commands);
    keys.BindChart(pointer, zoom, view);
    program.DevicesReady = true;

    // An arrow key pans by 0.7 of the picture, 560 of 800 pixels across and, further down, 420 of
    // 600 down. The place that should reach the middle is looked up before the key is pressed.
    const GeoPoint to_the_right = GeoAt(kMiddle + QPoint(560, 0));
    QTest::keyClick(&form, Qt::Key_Right);
    Settle();
    EXPECT_LE(Miss(to_the_right, kMiddle), 1);
    QTest::keyClicks(&form, "///", Qt::KeypadModifier);
    QTest::keyClick(&form, Qt::Key_D);
    EXPECT_EQ(settings.daylight, 2);
    EXPECT_EQ(view.ZoomLevel, 10);

    // The keypad's * and / lighten and darken, - and + zoom out and in at the centre; the same characters from the main
    // keyboard do nothing.
    for (const Qt::Key key : {Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Asterisk, Qt::Key_Slash}) {
        QTest::keyClick(&form, key);
        Settle();
        EXPECT_EQ(view.ZoomLevel, 10) << QKeySequence(key).toString().toStdString();
        EXPECT_EQ(settings.daylight, 2) << QKeySequence(key).toString().toStdString();
    }
    QTest::keyClick(&form, Qt::Key_Asterisk, Qt::KeypadModifier);
    EXPECT_EQ(settings.daylight, 1);
    QTest::keyClick(&form, Qt::Key_Slash, Qt::KeypadModifier);
    QTest::keyClick(&form, Qt::Key_Minus, Qt::KeypadModifier);
    Settle();
    EXPECT_NE(view.ZoomLevel, 10);
    QTest::keyClick(&form, Qt::Key_Plus, Qt::KeypadModifier);
    Settle();
    EXPECT_EQ(view.ZoomLevel, 10);

    // While the position offsets are shown, Left and Right are left to them; Up and Down still pan.
    QWidget offsets(&form);
    offsets.setObjectName("OffsetPanel");
    offsets.show();
    const ViewPosition held = charts.main_view.GetViewState();
    QTest::keyClick(&form, Qt::Key_Left);
    Settle();
    EXPECT_EQ(charts.main_view.GetViewState(), held);
    const GeoPoint below = GeoAt(kMiddle + QPoint(0, 420));
    QTest::keyClick(&form, Qt::Key_Down);
    Settle();
    EXPECT_LE(Miss(below, kMiddle), 1);
    offsets.hide();

    form.show();
    form.activateWindow();
    field->setFocus();
    ASSERT_TRUE(WaitUntil([field] { return field->hasFocus(); }));
    const ViewPosition before = charts.main_view.GetViewState();
    QTest::keyClick(field, Qt::Key_Up);
    // Up would pan the chart at any other time. A one-line field has no use for it, yet the view
    // must not move while that field has the focus.
    EXPECT_EQ(charts.main_view.GetViewState(), before);

    // A window that closed while it had the focus leaves the keys with the chart, from the first one on.
    auto* closed = new QWidget(&form);
    auto* closed_field = new QLineEdit(closed);
    closed->hide();
    closed_field->setFocus();
    // The hidden field cannot take the focus, and it must end up on the main window and not stay
    // with the field used before.
    EXPECT_EQ(QApplication::focusWidget(), &form);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Asterisk, Qt::KeypadModifier);
    // The asterisk steps daylight back from 2 to 1, so this very first key already acted on the
    // chart.
    EXPECT_EQ(settings.daylight, 1);
    EXPECT_TRUE(closed_field->text().isEmpty());
}

TEST_F(ChartInputTest, EveryChartKeyIsUsedUpDigitsGoToTheCrossBearingAndTheFormTakesTheFocusBack) {
    QWidget form;
    auto* bar = new QWidget(&form);
    bar->setObjectName("ToolBar1");
    auto* list = new QPushButton("Daylight", &form);
    auto* cross = new QLineEdit(&form);
    cross->setObjectName("edCross");
    cross->hide();
    CommandTable commands;
    commands.BindChoice(Command::kDaylight, [this](int index) { settings.daylight = index; });
    int searches = 0;
    commands.BindToggle(Command::kQuery, [&searches](bool) { ++searches; });
    ChartKeys keys(form, program, interaction);
    keys.BindCommands(commands);
    program.DevicesReady = true;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    // As the window system does: to the focus, from which an unused key goes up to the main window.
    const auto press = [&form](Qt::Key key, const QString& text = {}) {
        // Key and text are given separately, so a character can be sent from a key that does not
        // normally carry it, as with ">" on the full stop key below.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QWidget* focus = QApplication::focusWidget();
        QApplication::sendEvent(focus ? focus : &form, &event);
        return event.isAccepted();
    };
    EXPECT_TRUE(press(Qt::Key_Z, "z")) << "a key that means nothing is still the chart's";
    settings.daylight = 0;
    press(Qt::Key_Less, "<");
    EXPECT_EQ(settings.daylight, 1) << "\"<\" is darker, from whatever key";
    press(Qt::Key_Period, ">");
    EXPECT_EQ(settings.daylight, 0);

    list->setFocus();
    ASSERT_TRUE(WaitUntil([list] { return list->hasFocus(); }));
    press(Qt::Key_Z, "z");
    EXPECT_TRUE(form.hasFocus()) << "a button that kept the focus gives it back to the main window";

    cross->show();
    // The field does not have the focus; the main window does and passes the digits on. Backspace
    // removes the 5, which leaves 42.
    press(Qt::Key_4, "4");
    press(Qt::Key_5, "5");
    press(Qt::Key_Backspace);
    press(Qt::Key_2, "2");
    EXPECT_EQ(cross->text(), "42");
    EXPECT_EQ(searches, 0) << "digits for the cross bearing switch no tool";
    cross->hide();
    press(Qt::Key_4, "4");
    // The same digit switches the query once the field is hidden, so it is the field's visibility
    // that decides where digits go.
    EXPECT_EQ(searches, 1);
}

TEST_F(ChartInputTest, WhileAnotherVideoShowsTheFirstKeyOrPressOnlyBringsTheChartBack) {
    QWidget form;
    CommandTable commands;
    commands.BindChoice(Command::kDaylight, [this](int index) { settings.daylight = index; });
    ChartKeys keys(form, program, interaction);
    keys.BindCommands(commands);
    program.DevicesReady = true;
    bool other_video = true;
    int switched_back = 0;
    const auto switch_back = [&] {
        // True means that the input was spent on switching back. The exchange clears the flag in
        // the same step, so the next key or press gets false and goes through.
        if (!std::exchange(other_video, false)) return false;
        ++switched_back;
        return true;
    };
    keys.SetVideoReturn(switch_back);
    const int daylight = settings.daylight;
    QTest::keyClick(&form, Qt::Key_Slash, Qt::KeypadModifier);
    EXPECT_EQ(switched_back, 1);
    EXPECT_EQ(settings.daylight, daylight) << "the key is used up";
    QTest::keyClick(&form, Qt::Key_Slash, Qt::KeypadModifier);
    EXPECT_EQ(settings.daylight, daylight + 1) << "the next key acts";

    // Nothing else here installs the filter, so it has to live as long as presses are to be
    // caught. It shares the flag and the counter with the keys.
    VideoReturnFilter presses(switch_back);
    auto* button = new QPushButton("x", &form);
    int clicked = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicked; });
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    other_video = true;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(switched_back, 2);
    // With the press taken away the button never goes down, so the release that follows it gives
    // no click either.
    EXPECT_EQ(clicked, 0) << "the press does not reach the button";
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked, 1);
}

TEST_F(ChartInputTest, DraggingTheOutlineInTheOverviewMovesTheMainChart) {
    MiniBox box(charts.second_view, window, zoom, interaction, view, settings, colours);
    box.resize(200, 200);
    ASSERT_TRUE(WaitUntil([this] { return !charts.second_view.IsDrawing(); }));
    // The box is 200 by 200 with its middle at (100, 100). The drag goes 20 pixels up, so the main
    // chart should end centred on the place at (100, 80), not on the one under the pointer.
    const GeoPoint wanted = charts.second_view.PointToGeo({100, 80});
    QTest::mousePress(&box, Qt::LeftButton, {}, {50, 50});
    QTest::mouseMove(&box, {50, 30});
    QTest::mouseRelease(&box, Qt::LeftButton, {}, {50, 30});
    Settle();
    EXPECT_LE(Miss(wanted, kMiddle), 1);

    const double scale = charts.second_view.GetScale();
    // A click without a drag lands in the middle of the box and zooms the overview in, which
    // lowers its scale number.
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_LT(charts.second_view.GetScale(), scale);
}

}  // namespace
}  // namespace kestrova
