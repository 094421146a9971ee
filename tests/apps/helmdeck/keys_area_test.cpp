/*
 * Presses the keys of the operator's keyboards in a running console and checks what they do to
 * text fields, the waypoint table, bearing lines, the chart, menu pages, the autopilot and the
 * camera. Codes go straight to OperatorKeys, whose 25 ms beat is counted out by hand, so the gaps
 * between presses are exact. The mode that OperatorKeyMode derives from the open windows and the
 * current column decides whether a digit types a figure, a letter or a hemisphere, or calls a
 * function. The tests that need a real keyboard library copy a simulated one into the folder
 * before the start, and two of them read back through its Sim functions what the program sent.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <sys/stat.h>

#include "helmdeck_fixture.h"
#include "mainwindow/chart/scale_bands.h"

namespace kestrova {
namespace {

/// The keys of the function keyboard, by the digit or the function on them.
enum Key {
    kEblOff = 10,
    kEblOn = 11,
    kF1 = 12,
    kF2 = 13,
    // For the digits 1, 2, 3 and 5 the code is 17 plus the digit, so 5 is 22; 0 stands apart at
    // 28.
    kDigit1 = 18,
    kDigit2 = 19,
    kDigit3 = 20,
    kDigit5 = 22,
    kDigit0 = 28,
    kOk = 29
};

// Adds to the started program the means to press keys at chosen intervals and to give them a field
// to type into.
class KeysAreaTest : public HelmdeckTest {
protected:
    // Takes the place of the fixture's method of the same name but does not wait for the chart's
    // first picture. A test that reads the view or clicks the chart has to wait for IsReady
    // itself.
    [[nodiscard]] bool StartShown() {
        if (!Start()) return false;
        Shared().form.resize(1280, 1024);
        Shared().form.show();
        return true;
    }

    // Valid only once the program has started, as Built dereferences the areas.
    OperatorKeys& Keys() { return Built().keys.keys; }

    /// The 25 ms beat of the keyboards, so many times over.
    void Wait(int ticks) {
        // Calls the timer's handler directly, so 40 ticks count as a second however fast the test
        // runs. The intervals used below are 16 ticks for 400 ms, 20 for 500 ms and 50 for 1250
        // ms.
        for (int tick = 0; tick < ticks; ++tick) Keys().iThreadTimers1Timer1();
    }
    /// A key, and then the time until the next one.
    void Press(int code, int ticks_after) {
        // The events are processed before the ticks, because typed characters arrive through the
        // event queue and must be in the field before the key's time runs on.
        Keys().HandleOperatorKey(code, 0);
        QCoreApplication::processEvents();
        Wait(ticks_after);
    }

    /// The name field of the object information window, which takes letters.
    QLineEdit& TextField() {
        // The window keeps the field, so the reference holds as long as the program does. Focus
        // may come only later: callers wait for hasFocus before they press a key, or the letters
        // could go elsewhere.
        TQueryDlg& window = Built().route_windows.object_info;
        window.show();
        auto* field = window.findChild<QLineEdit*>("Text");
        field->clear();
        field->setFocus();
        return *field;
    }
};

TEST_F(KeysAreaTest, DigitKeysTypeLettersOneAfterAnotherWhereAWindowTakesText) {
    ASSERT_TRUE(StartShown());
    QLineEdit& field = TextField();
    ASSERT_TRUE(WaitUntil([&] { return field.hasFocus(); }));
    ASSERT_EQ(Keys().OperatorKeyMode(), KeypadEntry::kText);

    // The gaps of 500 ms are long enough not to count as bounce and short enough to go on with the
    // same letter. Five presses go round from 2 through A, B and C to 2 again, each replacing the
    // last. The 1250 ms after the fifth end that letter, so the sixth press adds a second 2.
    const std::vector<std::pair<int, QString>> presses = {{20, "2"}, {20, "A"}, {20, "B"}, {20, "C"}, {50, "2"}};
    for (const auto& [ticks, text] : presses) {
        Press(kDigit2, ticks);
        EXPECT_EQ(field.text(), text);
    }
    Press(kDigit2, 0);
    EXPECT_EQ(field.text(), "22") << "after more than a second the key starts a new letter";

    field.clear();
    // Two ticks are 50 ms, so the second press is dropped; had it counted, it would have changed
    // the 3.
    Press(kDigit3, 2);
    Press(kDigit3, 20);
    EXPECT_EQ(field.text(), "3") << "a press within 375 ms is the key's bounce";
}

TEST_F(KeysAreaTest, WhileTheRouteGenerationWindowShowsTheKeysTypeLetters) {
    ASSERT_TRUE(StartShown());
    ASSERT_EQ(Keys().OperatorKeyMode(), KeypadEntry::kFunctions);
    // Showing the window is enough to change the mode; no field in it is given the focus here.
    Built().route_plan.window.show();
    EXPECT_EQ(Keys().OperatorKeyMode(), KeypadEntry::kText);
    Built().route_plan.window.hide();
    EXPECT_EQ(Keys().OperatorKeyMode(), KeypadEntry::kFunctions);
}

TEST_F(KeysAreaTest, InTheWaypointGridASecondPressAddsTheHemisphere) {
    ASSERT_TRUE(StartShown());
    // The waypoint window decides the mode, although the field with the focus belongs to the
    // object information window.
    Built().route_windows.waypoints.show();
    QLineEdit& field = TextField();
    ASSERT_TRUE(WaitUntil([&] { return field.hasFocus(); }));
    ASSERT_EQ(Keys().OperatorKeyMode(), KeypadEntry::kWaypointGrid);

    // Here the second press adds to the figure instead of replacing it, so 3 becomes 3E. The 0 key
    // is the exception, and gives neither 00 nor a letter.
    Press(kDigit3, 20);
    Press(kDigit3, 50);
    EXPECT_EQ(field.text(), "3E");
    field.clear();
    Press(kDigit0, 20);
    Press(kDigit0, 50);
    EXPECT_EQ(field.text(), "0") << "the second 0 takes the place of the first";
}

// In the waypoint table the keys follow the column: a position's second press adds its hemisphere, a figure is typed
// as often as its key is pressed, the note takes letters, and OK switches the note's capitals as it does the name's
// of a route being generated.
TEST_F(KeysAreaTest, InTheWaypointTableTheKeysFollowTheColumn) {
    ASSERT_TRUE(StartShown());
    // Two points make two rows, and the loop below needs the second one, row 1.
    const std::vector<GeoPoint> points{ToGeoPoint(LatLon{54.5, 10.0}), ToGeoPoint(LatLon{54.5, 10.2})};
    RouteStore& routes = Built().data.user_data.routes;
    const std::int32_t id = routes.Create(points, "North").value_or(0);
    ASSERT_TRUE(routes.Load(Shared().routes.PrimaryRoute, id));
    TWpDlg& table = Built().route_windows.waypoints;
    table.show();
    auto* grid = table.findChild<QTableView*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->model()->rowCount(), 1);

    // The distance is the one column listed here where the keys keep their functions.
    const std::pair<RouteColumn, KeypadEntry> columns[] = {{RouteColumn::kLatitude, KeypadEntry::kWaypointGrid},
                                                           {RouteColumn::kLongitude, KeypadEntry::kWaypointGrid},
                                                           {RouteColumn::kDistance, KeypadEntry::kFunctions},
                                                           {RouteColumn::kSpeed, KeypadEntry::kNumbers},
                                                           {RouteColumn::kEta, KeypadEntry::kNumbers},
                                                           {RouteColumn::kDelay, KeypadEntry::kNumbers},
                                                           {RouteColumn::kNote, KeypadEntry::kText}};
    for (const auto& [column, mode] : columns) {
        grid->setCurrentIndex(grid->model()->index(1, static_cast<int>(column)));
        EXPECT_EQ(Keys().OperatorKeyMode(), mode) << "column " << static_cast<int>(column);
    }

    // The two presses of 1 are 500 ms apart, a gap at which a text field would change the first
    // character. In a column of numbers the second press adds another 1.
    grid->setCurrentIndex(grid->model()->index(0, static_cast<int>(RouteColumn::kSpeed)));
    grid->setFocus();
    ASSERT_TRUE(WaitUntil([grid] { return grid->hasFocus(); }));
    Press(kDigit1, 20);
    Press(kDigit1, 50);
    const auto* cell = table.findChild<QLineEdit*>("edCell");
    ASSERT_TRUE(cell && cell->isVisible());
    EXPECT_EQ(cell->text(), "11") << "not 13";

    // The note is written in the object window, which a click on it opens.
    grid->setCurrentIndex(grid->model()->index(0, static_cast<int>(RouteColumn::kNote)));
    QLineEdit& note = TextField();
    ASSERT_TRUE(WaitUntil([&] { return note.hasFocus(); }));
    // Two presses of 2 make an A, and 1250 ms finish it. OK then switches the capitals, and two
    // more presses make a small a.
    const std::vector<std::pair<int, int>> letters = {
        {kDigit2, 20}, {kDigit2, 50}, {kOk, 20}, {kDigit2, 20}, {kDigit2, 50}};
    for (const auto& [code, ticks] : letters) Press(code, ticks);
    EXPECT_EQ(note.text(), "Aa");

    table.hide();
    Built().route_plan.window.show();
    auto* name = Built().route_plan.window.findChild<QLineEdit*>("EditRouteName");
    ASSERT_NE(name, nullptr);
    name->clear();
    name->setFocus();
    ASSERT_TRUE(WaitUntil([name] { return name->hasFocus(); }));
    // The same presses give the opposite result. The switch belongs to the keys and not to the
    // field: it was left at small letters, so the first letter is small and OK brings the capitals
    // back.
    for (const auto& [code, ticks] : letters) Press(code, ticks);
    EXPECT_EQ(name->text(), "aA") << "the capitals stay as the note left them";
}

TEST_F(KeysAreaTest, TheKeysShowSelectAndHideTheBearingLinesAndRangeMarkers) {
    ASSERT_TRUE(StartShown());
    const BearingState& state = Built().bearings.state;
    // One character for each marker, the two bearing lines first and then the two range markers:
    // "-" is hidden, "o" shown and "*" shown and selected. So "o*--" means that both bearing lines
    // are shown, the second is selected, and no range marker is shown.
    const auto lamps = [&state] {
        QString lamps;
        for (const Marker& marker : {state.ebls[0], state.ebls[1], state.vrms[0], state.vrms[1]})
            lamps += !marker.shown ? '-' : marker.selected ? '*' : 'o';
        return lamps;
    };
    const auto* panel = Shared().form.findChild<QWidget*>("pnEBL2");
    ASSERT_NE(panel, nullptr);

    // The "on" key shows the first line, then the second, and with both shown it only moves the
    // selection. The "off" key hides the selected line and passes the selection to the other, if
    // that is shown. Keys 31 and 30 do the same for the range markers.
    const std::vector<std::pair<int, QString>> presses = {
        {kEblOn, "*---"},  {kEblOn, "o*--"}, {kEblOn, "*o--"}, {kEblOff, "-*--"},
        {kEblOff, "----"}, {31, "--*-"},     {31, "--o*"},     {30, "--*-"},
    };
    for (const auto& [code, expected] : presses) {
        // 16 ticks are 400 ms, just beyond the 375 ms in which a repeated key is ignored.
        Press(code, 16);
        EXPECT_EQ(lamps(), expected) << "after key " << code;
    }
    // The first range marker is still shown from the loop. Two presses show both bearing lines and
    // select the second, the one that the knob must turn.
    Press(kEblOn, 16);
    Press(kEblOn, 0);
    EXPECT_TRUE(panel->isVisible());
    Built().output.keyboard.EblKnobTurned(12.5);
    EXPECT_DOUBLE_EQ(state.ebls[1].value, 12.5) << "the knob turns the line whose lamp is lit";
    // The guard is against the same key only: "off" works straight after "on", and its own repeat
    // is dropped. Had the repeat counted, the first line would be hidden too and the lamps would
    // read "--*-".
    Press(kEblOff, 0);
    Press(kEblOff, 0);
    EXPECT_EQ(lamps(), "*-*-") << "a second press within 375 ms does nothing";
}

TEST_F(KeysAreaTest, TheScrollPadTakesTheDigitKeysWhileItIsShown) {
    ASSERT_TRUE(StartShown());
    ChartArea& chart = Built().chart;
    ASSERT_TRUE(WaitUntil([&chart] { return chart.window.IsReady(); }));
    ScrollPad& pad = Built().keys.scroll_pad;
    Press(kDigit5, 16);
    ASSERT_TRUE(pad.isVisible());
    // Taken after the pad has opened, so that the shift measured below is the work of the second
    // key alone. That key moves the view and closes the pad at once.
    const GeoPoint before = chart.system.main_view.GetViewState().centre;
    Press(kDigit3, 16);
    EXPECT_TRUE(pad.isHidden());
    const GeoPoint after = chart.system.main_view.GetViewState().centre;
    EXPECT_GT(after.Fi, before.Fi);
    EXPECT_GT(after.La, before.La);
}

/// Takes every click on the chart, before any tool, and keeps it.
struct RecordingTool : ChartTool {
    ClickResult Click(const ChartClick& click) override {
        clicks.push_back(click);
        return ClickResult::kTaken;
    }
    std::vector<ChartClick> clicks;
};

// The OK key clicks the chart at the pointer with the shift keys that the last key of the computer's keyboard came
// with, as a mouse click comes with those held.
TEST_F(KeysAreaTest, TheKeyboardsClickOnTheChartCarriesTheShiftKeysOfTheLastKey) {
    constexpr int kOk = 29;
    // Locals are destroyed when the test's body ends, but the fixture's program lives longer and
    // would be left with a reference to a dead tool. The guard below is declared after the tool
    // and therefore runs before the tool goes.
    RecordingTool tool;
    ASSERT_TRUE(StartShown());
    // The program goes before the tool that it was lent.
    const auto stop = qScopeGuard([this] { program.reset(); });
    ChartArea& chart = Built().chart;
    ASSERT_TRUE(WaitUntil([&chart] { return chart.window.IsReady(); }));
    chart.tools.Add(ToolPlace::kAnchorMove, tool);
    // Away from the centre, so that a click at the middle of the chart could not pass for one at
    // the pointer.
    const QPoint middle = chart.window.ShownViewport().CentrePixel() + QPoint(40, -30);
    chart.pointer.MapBoxMouseMove(middle);
    // Only where the pointer is the chart's plain cross.
    const auto cross = [&] {
        // The shape is read after a tick has been run, so that it fits the mode just chosen. It
        // may be empty, which compares unequal to both shapes.
        Shared().loop.Run<Tick>();
        const std::optional<PointerShape> shape = chart.map_box.Shape();
        return shape == PointerShape::kChart || shape == PointerShape::kChartMoving;
    };

    // The held keys and what the click is to carry. The second pair shows that a key without shift
    // clears the one before, and the third that the keypad flag is left out.
    const std::vector<std::pair<Qt::KeyboardModifiers, Qt::KeyboardModifiers>> keys = {
        {Qt::ShiftModifier, Qt::ShiftModifier},
        {Qt::NoModifier, Qt::NoModifier},
        {Qt::ShiftModifier | Qt::KeypadModifier, Qt::ShiftModifier},
    };
    for (const auto& [held, carried] : keys) {
        const QKeyEvent key(QEvent::KeyPress, Qt::Key_Z, held, "Z");
        ASSERT_TRUE(chart.keys.FormKeyDown(key));
        Shared().commands.Execute(Command::kQuery, false);
        ASSERT_TRUE(cross());
        // Waiting out both the repeat guard and the multi-tap time makes the OK of the next round
        // a fresh press.
        Press(kOk, OperatorKeys::kRepeatGuardTicks + OperatorKeys::kMultiTapTicks);
        ASSERT_FALSE(tool.clicks.empty());
        const ChartClick& click = tool.clicks.back();
        EXPECT_EQ(click.shift, carried) << "after a key with " << held.toInt();
        EXPECT_EQ(click.button, Qt::LeftButton);
        EXPECT_EQ(click.pixel, middle);
        // The click has the button and place of a mouse click, but is marked as not made with the
        // pointer.
        EXPECT_FALSE(click.by_pointer);
        EXPECT_TRUE(Shared().commands.IsDown(Command::kQuery));
        // Emptied, so that the next round cannot pass on the click of this one.
        tool.clicks.clear();
    }
    // A key held with Ctrl is the windows' shortcut, not the chart's: the last of the chart's keys still counts.
    const QKeyEvent shortcut(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Z");
    // False means that the chart did not take the key. The shift still found is that of the third
    // round.
    EXPECT_FALSE(chart.keys.FormKeyDown(shortcut));
    EXPECT_EQ(Shared().interaction.LastKeyShift, Qt::ShiftModifier);
}

TEST_F(KeysAreaTest, NextMenuPageGoesRoundToTheFirst) {
    ASSERT_TRUE(StartShown());
    auto* pages = Shared().form.findChild<QTabWidget*>("ToolDlg");
    ASSERT_NE(pages, nullptr);
    constexpr int kNextPage = 16;
    pages->setCurrentIndex(2);
    Keys().DoPanelFunction(kNextPage);
    EXPECT_EQ(pages->currentIndex(), 3);
    // Page 5 is the last, so the next one is page 0.
    pages->setCurrentIndex(5);
    Keys().DoPanelFunction(kNextPage);
    EXPECT_EQ(pages->currentIndex(), 0);
    Keys().DoPanelFunction(21);
    EXPECT_EQ(pages->currentIndex(), 0) << "there is no function 21";
}

TEST_F(KeysAreaTest, TheKeyboardLibrarysKeysReachTheWindowWithTheFocus) {
    ASSERT_TRUE(QFile::copy(ProgramPath("../tests/keypanelsim.so"), home.Path("keypanel.so")));
    const QString fifo = home.Path("keys");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Set before the start, so that the simulated library finds the pipe's name when it is loaded.
    // The guard removes it again, because the environment is shared with the tests that run later
    // in this process.
    qputenv("KESTROVA_FAKE_KEYS", QFile::encodeName(fifo));
    const auto unset = qScopeGuard([] { qunsetenv("KESTROVA_FAKE_KEYS"); });
    ASSERT_TRUE(StartShown());
    QLineEdit& field = TextField();
    ASSERT_TRUE(WaitUntil([&] { return field.hasFocus(); }));

    QFile keys(fifo);
    // Opening a pipe for writing blocks until something has it open for reading, so the program
    // must have been started before this line.
    ASSERT_TRUE(keys.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    // "3", "2" and a backspace from the keyboard's digit keys, then its bearing key.
    keys.write("kb1 40000800\nkb1 40000400\nkb1 40000040\nkb1 40000400\nkb1 00000400\n");
    EXPECT_TRUE(WaitUntil([&] { return Shared().commands.IsDown(Command::kBearing); }));
    // What is typed arrives after the key has been handled, as it would from the system's queue.
    EXPECT_TRUE(WaitUntil([&] { return field.text() == "32"; })) << field.text().toStdString();
}

TEST_F(KeysAreaTest, TheKeyboardLampsFollowTheModesAndTheCameraSwitchDrivesTheCamera) {
    ASSERT_TRUE(QFile::copy(ProgramPath("../tests/keypanelsim.so"), home.Path("keypanel.so")));
    ASSERT_TRUE(StartShown());
    // Opens the same library file that the program uses, so that its Sim functions tell what the
    // program has sent.
    const OptionalLibrary double_(home.Folder(), "keypanel");
    // -1 until the first lamps have been sent.
    const auto lamps = [&](int keyboard) { return std::max(double_.Function<int(int)>("SimLamps")(keyboard), 0); };
    constexpr int kTextEntryLamp = 0x80, kBearingLamp = 0x400;

    Shared().commands.SetDown(Command::kBearing, true);
    EXPECT_TRUE(WaitUntil([&] { return (lamps(1) & kBearingLamp) && (lamps(2) & kBearingLamp); })) << lamps(1);
    Shared().commands.SetDown(Command::kBearing, false);
    TPositionDlg& position = Built().route_windows.position;
    position.show();
    auto* latitude = position.findChild<QLineEdit*>("edLat");
    // A field gets the keyboard focus only in the active window, so the window is activated first.
    latitude->activateWindow();
    latitude->setFocus();
    EXPECT_TRUE(WaitUntil([&] { return !(lamps(1) & kBearingLamp) && (lamps(1) & kTextEntryLamp); })) << lamps(1);

    auto* camera = Shared().form.findChild<QCheckBox*>("ckCamera");
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(camera->isEnabled());
    camera->click();
    EXPECT_EQ(double_.Function<int()>("SimCameraCommand")(), 1);
    // The camera is ready, tells its direction, and is told each second where to look.
    EXPECT_TRUE(WaitUntil([&] { return *double_.Function<const char*()>("SimCameraTarget")() != 0; }));
    EXPECT_TRUE(Shared().devices.camera_target);
    camera->click();
    EXPECT_EQ(double_.Function<int()>("SimCameraCommand")(), 2);
}

TEST_F(KeysAreaTest, TheCameraIsToldOfTheLightThatItIsAimedAt) {
    ASSERT_TRUE(QFile::copy(ProgramPath("../tests/keypanelsim.so"), home.Path("keypanel.so")));
    ASSERT_TRUE(StartShown());
    const OptionalLibrary double_(home.Folder(), "keypanel");
    // Copied into a QByteArray, so that a comparison does not depend on the library's own buffer.
    const auto told = [&] { return QByteArray(double_.Function<const char*()>("SimCameraObject")()); };
    Shared().form.findChild<QCheckBox*>("ckCamera")->click();
    const CameraControl& camera = Built().output.camera;
    // The light below is placed exactly where the camera points, so there must be a target before
    // it can be built.
    ASSERT_TRUE(WaitUntil([&] { return camera.Target().has_value(); }));

    LightRecord light{.period_class = 0,
                      .colour = LightColour::kWhite,
                      .pattern = 0x10,
                      .period = 4,
                      .character = 2,
                      .pixel = Projection(Built().chart.window.ShownViewport()).ToWholePixel(*camera.Target()),
                      .position = *camera.Target()};
    // The name is given the light's own position, by which the two belong together.
    Built().lights.lights.SetLights({{light}, {{"Boston Light", light.position}}});
    // Lights are looked for while the band in use is that of crossing charts or a larger scale.
    const auto in_band = [&](ScaleBand band) {
        // Sets the zoom level of the band and runs the own ship's step, which looks for the light
        // anew.
        Shared().view.BandZoomLevel = kBandZoomLevels[static_cast<std::size_t>(band)];
        Shared().loop.Run<OwnShipStep>();
    };
    in_band(ScaleBand::kCrossing);
    // The name and the character are sent with a bar between them; with no light, only the bar is
    // left.
    EXPECT_TRUE(WaitUntil([&] { return told() == "Boston Light|Fl W 4s"; })) << told().toStdString();
    EXPECT_EQ(Built().lights.CameraLight, 0u);
    in_band(ScaleBand::kOverview);
    EXPECT_TRUE(WaitUntil([&] { return told() == "|"; })) << "an overview band: " << told().toStdString();
    EXPECT_EQ(Built().lights.CameraLight, std::nullopt);

    // Only the pixel moves, 30 to the right; the position is still that of the target. What counts
    // is thus the place on the screen.
    light.pixel += QPoint(30, 0);
    Built().lights.lights.SetLights({{light}, {}});
    in_band(ScaleBand::kCrossing);
    EXPECT_TRUE(WaitUntil([&] { return told() == "|"; })) << "none there: " << told().toStdString();
}

TEST_F(KeysAreaTest, WithoutAKeyboardTheFunctionKeysAreNotOffered) {
    ASSERT_TRUE(StartShown());
    auto* menu = Shared().form.findChild<QComboBox*>("cmbAux");
    const int entry = menu->findText("Function keys");
    // Service mode is on, so the missing keyboard is the only reason left for the entry to be
    // hidden.
    Shared().program.ServiceMode = true;
    Shared().loop.Run<Second>();
    EXPECT_TRUE(qobject_cast<QListView*>(menu->view())->isRowHidden(entry));
    // A hidden row cannot be picked, so the signal is sent by hand: the handler must refuse as
    // well.
    Q_EMIT menu->activated(entry);
    EXPECT_TRUE(Built().keys.function_keys.isHidden());
}

TEST_F(KeysAreaTest, TheServiceEngineerGivesTheKeyF2AFunction) {
    ASSERT_TRUE(QFile::copy(ProgramPath("../tests/keypanelsim.so"), home.Path("keypanel.so")));
    ASSERT_TRUE(StartShown());
    auto* menu = Shared().form.findChild<QComboBox*>("cmbAux");
    ASSERT_NE(menu, nullptr);
    const int entry = menu->findText("Function keys");
    ASSERT_GT(entry, 0);
    const auto* list = qobject_cast<QListView*>(menu->view());
    FunctionKeyPanel& panel = Built().keys.function_keys;
    EXPECT_TRUE(list->isRowHidden(entry)) << "only in service mode";
    Q_EMIT menu->activated(entry);
    EXPECT_TRUE(panel.isHidden());

    Shared().program.ServiceMode = true;
    // The list follows service mode at the next one-second step, not at once.
    Shared().loop.Run<Second>();
    EXPECT_FALSE(list->isRowHidden(entry));
    Q_EMIT menu->activated(entry);
    ASSERT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.geometry().right(), Shared().form.ChartArea().right()) << "beside the side panel";
    panel.findChild<QRadioButton*>("rbF2")->click();
    auto* functions = panel.findChild<QComboBox*>("cbF1F2");
    ASSERT_EQ(functions->itemText(16), "Next menu Page");
    functions->setCurrentIndex(16);
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so it is sent here.
    Q_EMIT functions->activated(16);
    EXPECT_EQ(Shared().settings.PanelFunctionF2, 16);
    EXPECT_EQ(Shared().settings.PanelFunctionF1, 0);

    auto* pages = Shared().form.findChild<QTabWidget*>("ToolDlg");
    pages->setCurrentIndex(1);
    // 13 is the code of F2. The press runs function 16, which turns page 1 to page 2.
    Press(13, 0);
    EXPECT_EQ(pages->currentIndex(), 2) << "F2 turned the page";
}

TEST_F(KeysAreaTest, WhileTheAutopilotPanelShowsF1AndF2TurnItsKnob) {
    ASSERT_TRUE(StartShown());
    auto* pages = Shared().form.findChild<QTabWidget*>("ToolDlg");
    Shared().settings.PanelFunctionF2 = 16;  // Next menu page, while the panel is hidden.
    TAPForm& autopilot = Built().autopilot.panel;
    autopilot.show();
    const int page = pages->currentIndex();
    // The guard time after each press lets the second F2 count: two presses bring the knob to 2,
    // and one F1 takes it back to 1.
    Press(kF2, OperatorKeys::kRepeatGuardTicks);
    Press(kF2, OperatorKeys::kRepeatGuardTicks);
    EXPECT_EQ(autopilot.Orders().Knob(), 2);
    Press(kF1, OperatorKeys::kRepeatGuardTicks);
    EXPECT_EQ(autopilot.Orders().Knob(), 1);
    EXPECT_EQ(pages->currentIndex(), page) << "the panel took the keys";

    // With the panel hidden, F2 has its chosen function again: the page turns and the knob stays
    // at 1.
    autopilot.hide();
    Press(kF2, 0);
    EXPECT_EQ(autopilot.Orders().Knob(), 1);
    EXPECT_NE(pages->currentIndex(), page);
}

}  // namespace
}  // namespace kestrova
