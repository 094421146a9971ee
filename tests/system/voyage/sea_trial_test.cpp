#include <QDateEdit>
#include <QDir>
#include <QRegion>
#include <QStackedWidget>
#include <algorithm>
#include <ranges>

#include "geo/geodesy.h"
#include "platform/files.h"
#include "system/voyage/voyage.h"
#include "userdata/voyage/replay_file.h"

namespace kestrova {
namespace {

constexpr int kTrackControlPort = 4;
constexpr auto kDoublesSeconds = "1200";
/// A term that the forecast of the demo chart's waters meets everywhere: "Wind Speed above 1 kn".
constexpr auto kWindAlarm = "1;4,15,1,1.000000,32;";
/// Steps out from the planning scale to one at which the weather is drawn, 1:500,000 or smaller.
constexpr int kWeatherSteps = 4;
/// Of the chart's pixels, under the amber shade of the weather alarm zone: where the forecast meets the set, which is
/// all the water round her.
constexpr int kAlarmZoneSeen = 100'000;
/// Of the chart's pixels at the planning scale, in the red of a route leg on which the weather window's analysis meets
/// the alarm, that were not in that red before the forecast came. The analysis has a point every
/// 15 minutes of the schedule: one leg of about 2.5 NM on this short route, 5 pixels wide under the route's own lines.
constexpr int kAlarmLegsSeen = 300;
/// What is left out of the chart above her, round her symbol, where the legs are looked for.
constexpr int kClearOfHer = 20;
/// How far each channel may lie from the leg's red: the route's lines are drawn over it, smoothed at their edges.
constexpr int kLegColourSlack = 32;
/// The shade over the day chart, in HSV: the chart's own tan land is far paler.
constexpr std::pair kAmberHues{25, 50};
constexpr int kAmberSaturation = 150;
constexpr int kAmberValue = 150;
/// Within the firing range west of the fairway, clear of the cable-laying area round her.
constexpr Spot kInFiringRange = {-3.6, -2.8};
/// The texts of two notices, as their text files have them.
const QString kFiringRangeText =
    "FIRING RANGE\nLive firing takes place by day within 5 miles of 56\u00B0 00' N.\n"
    "Vessels are requested to keep clear \u2013 a guard boat keeps watch.";
const QString kWreckText = "WRECK\nA wreck has been reported in Alder Sound.\nDepth over it not known.";

constexpr auto kGenerateQuestion =
    "Are you sure you want to generate this route?\nYou will no longer be able to modify the stop list or "
    "restrictions.";
constexpr auto kReviewWarning = "The generated route draft should be reviewed before use!";
constexpr auto kForecast = "Demo forecast.grb";
/// From the question's answer to the route generator's note of the lanes it narrowed, where it narrows any.
constexpr auto kLaneNotePatience = 20s;
/// More than the route generator's route to the port has.
constexpr int kMostLegs = 12;
/// Pixels: the first lines of a page of text.
constexpr int kTextLinesHeight = 60;
constexpr int kTextLinesWidth = 480;
/// Pixels by which a window there may lie otherwise than here.
constexpr QSize kWindowSlack(12, 36);
/// Across: the panel is as wide as its lines.
constexpr QSize kPanelSlack(120, 6);
/// From the answer in the exchange folder to the question on the screen.
constexpr auto kAnswerPatience = 240s;
/// The route generator plans to Port Alder from where she lies.
constexpr auto kPortSearch = "POR";
/// From where she lies at the end, the minute replayed: so far that no position that the console sends of her
/// could be taken for one of the replay's.
constexpr double kReplayedMiles = 1;
constexpr double kReplayedNear = 0.3;
/// For a minute under way to be recorded after the one before; and for the recording to go on past it.
constexpr auto kMinutePatience = 150s;
/// Of the chart's pixels, those that change when own ship is shown elsewhere, or a route is drawn.
constexpr int kMovedPixels = 150;
/// Of 255, in one colour, for a pixel to count as changed.
constexpr int kChangedLevel = 60;
/// Of the points sampled along the legs of a route that the other console shows, those on which it is drawn.
constexpr double kRouteShown = 0.6;
constexpr auto kVoyageArchive = "voyage";
/// The passage as the route generator planned it and the routing service answered it, listed by where it goes.
const QRegularExpression kPassage("-Port Alder ");

/// The console of the voyage with what a second sea trial adds: the demo notices to mariners installed as its overlay,
/// the demo forecast in its weather folder with an alarm set that the forecast meets, weather routing through an
/// exchange folder that the routing-service stand-in answers, and the test autopilot on COM4 as its track-control port.
struct SeaTrial : Voyage {
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Voyage::SetUp());
        ASSERT_NO_FATAL_FAILURE(InstallNotices());
        ASSERT_TRUE(QDir().mkpath(console.Home().Path("Weather")));
        RunToEnd(SourcePath("tools/demoweather/make-forecast"), {console.Home().Path("Weather/Demo forecast.grb")});
        // Her link to the weather data centre is set up, as on a ship with a weather subscription: the forecast files
        // are the download manager's pages. Nothing is asked of the data centre, so none need answer.
        RunToEnd(SourcePath("tools/datacentre/datacentre"),
                 {"configuration", console.Home().Path("Weather/DCAM/configuration.xml"), "--port", "8731"});
        IniFile weather(console.Home().Path("Weather.ini"));
        weather.WriteString("Alarm Conditions", "NumSets", "1");
        weather.WriteString("Alarm Conditions", "Set0", kWindAlarm);
        ASSERT_TRUE(weather.Save());

        const QString exchange = console.Home().Path("Routing Pellmast Directory");
        IniFile routing(console.Home().Path("SWRouting.ini"));
        routing.WriteString("Settings", "Enabled", "1");
        routing.WriteString("Settings", "PellmastDir", exchange);
        ASSERT_TRUE(routing.Save());
        ASSERT_TRUE(routing_service.Start(ProgramPath("routingservice"),
                                          {"--folder", exchange, "--poll", "200", "--lifetime", kDoublesSeconds}));

        ASSERT_TRUE(autopilot.Start(ProgramPath("autopilotsim"), {"--period", "1", "--lifetime", kDoublesSeconds,
                                                                  "--log", autopilot_log.Path("received")}));
        ASSERT_TRUE(WaitUntil([&] { return autopilot.Output().contains('\n') || !autopilot.IsRunning(); }));
        const QString device = QString::fromLatin1(autopilot.Output()).section('\n', 0, 0).trimmed();
        ASSERT_FALSE(device.isEmpty()) << autopilot.Errors().toStdString();
        console.Platform().WriteString("Serial", QString("COM%1").arg(kTrackControlPort), device);
        console.Set("NmeaPort", QString("port_active_%1").arg(kTrackControlPort), 1);
        console.AddSensor(SensorSlot::kTrackControl, kTrackControlPort, 0);
        console.Set("Setup", "tc_ap_type", static_cast<int>(AutopilotType::kNp2025));
    }

    void TearDown() override {
        if (HasFailure()) {
            ScreenViewer viewer(aboard->Address());
            Shot(viewer, "failed");
        }
        routing_service.Terminate();
        routing_service.WaitForEnd();
        autopilot.Terminate();
        autopilot.WaitForEnd();
    }

    /// As a new console on the demo chart has them: the overlay database "AIO", and permits for the demo cells.
    void InstallNotices() {
        RunToEnd(ProgramPath("noticeset"), {notices.Path()});
        RunToEnd(ProgramPath("charttool"), {"install", "AIO", notices.Path()},
                 {"KESTROVA_HOME=" + console.Home().Path()});
        QByteArray permits = ":VERSION 2\r\n:ENC\r\n";
        for (const char* cell : {"ZZ3ALDER", "ZZ4ALDER", "ZZ5ALDER"})
            permits += QByteArray(cell) + "20991231" + QByteArray(48, '0') + ",0,,GB,\r\n";
        ASSERT_TRUE(QDir().mkpath(console.Home().Path("S63")));
        console.Home().Write("S63/PERMIT.TXT", permits);
    }

    /// What the test autopilot has been sent.
    QByteArray AutopilotReceived() const { return autopilot_log.Read("received"); }

    /// How the message panel's second line looks and where it is, and where its first button is.
    std::optional<std::pair<std::pair<QImage, QRect>, QPoint>> PanelMessageLook(const PanelMessage& message) {
        MessagePanel& panel = layout->Built().frame.message_panel;
        panel.ShowPanelMessage(message);
        // The panels around it make room for it.
        if (!layout->Reveal("PanelMessage")) return std::nullopt;
        const auto line = layout->Look("PanelMessage/PanelMessageLine2");
        const std::optional<QPoint> button = layout->Centre("PanelMessage/PanelMessageButton1");
        panel.HidePanelMessage();
        if (!line || !button) return std::nullopt;
        return std::pair{*line, *button};
    }

    /// Waits for the box that the running console shows, told apart from the one before it, and presses its button.
    void AnswerBox(const Prompt& prompt, const QString& button, const std::optional<Prompt>& before = {}) {
        std::optional<std::pair<QImage, QRect>> earlier;
        if (before) {
            layout->Shared().prompts.Show(*before, {});
            earlier = layout->Look("MessageBox");
            ASSERT_TRUE(earlier);
            ASSERT_TRUE(layout->Click("MessageBox/btnCloseWindow"));
        }
        layout->Shared().prompts.Show(prompt, {});
        const auto look = layout->Look("MessageBox");
        ASSERT_TRUE(look);
        ScreenViewer viewer(aboard->Address());
        int shown = 255;
        int other = 255;
        const bool asked = WaitUntil(
            [&] {
                const QImage picture = viewer.Take();
                shown = Difference(picture, look->second, look->first);
                other = earlier ? Difference(picture, earlier->second, earlier->first) : 255;
                return shown < kUnlike && shown < other;
            },
            kPatience);
        if (!asked) {
            Shot(viewer, "box");
            if (const QString folder = qEnvironmentVariable("KESTROVA_VOYAGE_SHOTS"); !folder.isEmpty())
                look->first.save(folder + "/box-expected.png");
        }
        EXPECT_TRUE(asked) << prompt.text.toStdString() << " is not asked: it differs by " << shown
                           << ", the box before by " << other;
        const std::optional<QPoint> pressed = layout->Click("MessageBox/" + button);
        ASSERT_TRUE(pressed);
        x->Click(*pressed);
    }

    /// Waits until the page of text shows the text, told apart from the others by its first lines.
    void AwaitPageText(const QString& path, const QString& expected, const QStringList& others) {
        std::vector<std::pair<QImage, QRect>> looks;
        for (const QString& text : QStringList{expected} + others) {
            const auto look = layout->LookWith(path, text);
            ASSERT_TRUE(look);
            const QRect lines(look->second.topLeft(), QSize(kTextLinesWidth, kTextLinesHeight));
            looks.emplace_back(look->first.copy(0, 0, lines.width(), lines.height()), lines);
        }
        ScreenViewer viewer(aboard->Address());
        std::vector<int> differences(looks.size(), 255);
        EXPECT_TRUE(WaitUntil(
            [&] {
                const QImage picture = viewer.Take();
                for (std::size_t i = 0; i < looks.size(); ++i)
                    differences[i] = NearestDifference(picture, looks[i].second, looks[i].first, kWindowSlack);
                return differences[0] < kUnlike && std::all_of(differences.begin() + 1, differences.end(),
                                                               [&](int d) { return differences[0] < d; });
            },
            kPatience))
            << path.toStdString() << " does not show " << expected.toStdString() << ": it differs by " << differences[0]
            << ", from the others by at least "
            << (differences.size() > 1 ? *std::min_element(differences.begin() + 1, differences.end()) : 255);
    }

    /// Waits until the screen no longer shows that there.
    void AwaitGone(const std::pair<QImage, QRect>& look) {
        ScreenViewer viewer(aboard->Address());
        int difference = 0;
        EXPECT_TRUE(WaitUntil(
            [&] { return (difference = Difference(viewer.Take(), look.second, look.first)) >= kUnlike; }, kPatience))
            << "it stays: it differs by " << difference;
    }

    /// Saves the screen when KESTROVA_VOYAGE_SHOTS names a folder: a look at what the console showed.
    void Shot(ScreenViewer& viewer, const QString& name) {
        const QString folder = qEnvironmentVariable("KESTROVA_VOYAGE_SHOTS");
        if (!folder.isEmpty()) viewer.Take().save(folder + "/" + name + ".png");
    }

    /// Waits for the box that the console shows as the one shown here, and presses its button.
    void AnswerShownBox(const QString& button) {
        AwaitShown("MessageBox");
        Click("MessageBox/" + button);
    }

    /// Ticks or clears the box there, as it is here.
    void SetTicked(const QString& path, bool ticked) {
        const std::optional<bool> now = layout->IsChecked(path);
        ASSERT_TRUE(now);
        if (*now != ticked) Click(path);
    }

    /// Opens the drop-down list there and steps to its entry with the keys.
    void Choose(const QString& path, const QString& entry) {
        const std::optional<QPoint> list = layout->Centre(path);
        ASSERT_TRUE(list);
        const std::optional<int> steps = layout->StepsTo(path, entry);
        ASSERT_TRUE(steps);
        x->Click(*list);
        for (int step = 0; step < std::abs(*steps); ++step) x->Key(*steps > 0 ? "Down" : "Up");
        x->Key("Return");
        AwaitShown(path);
    }

    /// Shows the tool page there and here.
    void ShowToolPage(const QString& page) {
        if (!layout->IsShown("ToolDlg")) Click("ToolBtn2");
        AwaitShown("ToolDlg");
        const std::optional<QPoint> tab = layout->Tab("ToolDlg", page);
        ASSERT_TRUE(tab);
        x->Click(*tab);
        AwaitShown("ToolDlg/" + page);
    }

    /// Types the name into the file chooser there and here, and opens or saves.
    void ChooseFile(const QString& name) {
        AwaitShown("FileChooser/TitleBar");
        Click("FileChooser/edName");
        x->Type(name);
        ASSERT_TRUE(layout->Type("FileChooser/edName", name));
        AwaitShown("FileChooser/edName");
        Click("FileChooser/btnOK");
    }

    /// The last minute of the recording in which she was under way, and so far from where she lies now; once a later
    /// minute has been recorded, so that the replay runs on from it. Gives the file and own ship's record.
    std::optional<std::pair<QString, ReplayRecord>> LastMinuteUnderWay(LatLon lies) {
        std::optional<std::pair<QString, ReplayRecord>> found;
        const QDir folder(console.Home().Path("Replay"));
        const auto look = [&] {
            found.reset();
            const QStringList days = folder.entryList({"*.rpl"}, QDir::Files, QDir::Name);
            if (days.isEmpty()) return false;
            const QString path = folder.filePath(days.back());
            const QByteArray bytes = ReadWholeFile(path).value_or(QByteArray());
            std::optional<ReplayRecord> under_way;
            bool later = false;
            for (qsizetype at = 0; at + kReplayRecordSize <= bytes.size(); at += kReplayRecordSize) {
                const ReplayRecord record = DecodeReplayRecord(bytes.constData() + at);
                later = under_way && record.minute > under_way->minute;
                if (record.id != kOwnShipRecord || record.a < 10) continue;
                if (RL_InvPosComputation(ToLatLon(record.position), lies).distance >= kReplayedMiles)
                    under_way = record;
            }
            if (under_way && later) found = std::pair{path, *under_way};
            return found.has_value();
        };
        EXPECT_TRUE(WaitUntil(look, kMinutePatience)) << "no minute under way is recorded, and one after it";
        return found;
    }

    /// Waits until the chart no longer changes, and gives it.
    QImage AwaitStill(ScreenViewer& viewer, const QRect& chart_area) {
        QImage shown = viewer.Take();
        int change = 255;
        EXPECT_TRUE(WaitUntil(
            [&] {
                const QImage now = viewer.Take();
                change = Difference(now, chart_area, shown.copy(chart_area));
                shown = now;
                return change < kSettled;
            },
            kPatience))
            << "the chart goes on changing by " << change;
        return shown;
    }

    /// Waits until so many pixels of the chart have changed since that picture.
    void AwaitMoved(ScreenViewer& viewer, const QRect& chart_area, const QImage& since, const char* what) {
        int moved = 0;
        EXPECT_TRUE(WaitUntil([&] { return (moved = ChangedPixels(viewer.Take(), since, chart_area)) >= kMovedPixels; },
                              kPatience))
            << what << ": only " << moved << " pixels change";
    }

    static int ChangedPixels(const QImage& now, const QImage& before, const QRect& part) {
        int changed = 0;
        for (int y = part.top(); y <= part.bottom(); ++y) {
            for (int x = part.left(); x <= part.right(); ++x) {
                if (Changed(now, before, QPoint(x, y))) ++changed;
            }
        }
        return changed;
    }

    static bool Changed(const QImage& now, const QImage& before, QPoint at) {
        if (!now.rect().contains(at) || !before.rect().contains(at)) return false;
        const QRgb a = now.pixel(at);
        const QRgb b = before.pixel(at);
        return std::abs(qRed(a) - qRed(b)) > kChangedLevel || std::abs(qGreen(a) - qGreen(b)) > kChangedLevel ||
               std::abs(qBlue(a) - qBlue(b)) > kChangedLevel;
    }

    /// The other console, on the chart and its own screen, with own ship lying where this one's lies.
    void SetOutOtherConsole() {
        other_screen.emplace(kVoyageScreen);
        ASSERT_FALSE(other_screen->Display().isEmpty()) << "Xvfb did not start";
        ASSERT_NO_FATAL_FAILURE(InstallDemoChart(other));
        other.AddSensor(SensorSlot::kPosition1, 1, kGga);
        other.AddSensor(SensorSlot::kCogSog1, 1, kVtg);
        other.AddSensor(SensorSlot::kHeading1, 1, kHdt);
        other.Set("SelectedChartDBs", "ENC", 1);
        other.Set("MenuSetup", "rt_activate", 0);
        other.ShowOn(other_screen->Display());
        other.Start();
        ASSERT_FALSE(Await(other_beat, R"(\$EIRMC,[\d.]*,A,)").isEmpty()) << "the other console does not take the fix";
    }

    TempFolder notices;
    TempFolder autopilot_log;
    SpawnedProgram routing_service;
    SpawnedProgram autopilot;
    /// The console that the voyage's data goes to.
    std::optional<XSession> other_screen;
    RunningConsole other;
    Pty& other_navigator = other.AddSerialPort(1);
    Pty& other_beat = other.AddSerialPort(3, kXmitRmc);
};

bool IsNear(QRgb pixel, const QColor& colour) {
    return std::abs(qRed(pixel) - colour.red()) <= kLegColourSlack &&
           std::abs(qGreen(pixel) - colour.green()) <= kLegColourSlack &&
           std::abs(qBlue(pixel) - colour.blue()) <= kLegColourSlack;
}

/// How many pixels of the part are near the colour.
int PixelsNear(const QImage& picture, const QRect& part, const QColor& colour) {
    return CountPixels(picture, part, [colour](QRgb pixel) { return IsNear(pixel, colour); });
}

/// How many pixels of the part are near the colour now and were not before. Counted pixel by pixel, so that red
/// which leaves the part meanwhile (a waypoint's circle that gives way to the weather) takes nothing from what came.
int PixelsTurnedNear(const QImage& before, const QImage& now, const QRegion& part, const QColor& colour) {
    if (before.size() != now.size()) return 0;
    int turned = 0;
    for (const QRect& rect : part& QRegion(now.rect())) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if (IsNear(now.pixel(x, y), colour) && !IsNear(before.pixel(x, y), colour)) ++turned;
            }
        }
    }
    return turned;
}

/// How many pixels of the part are near the colour.
int PixelsNear(const QImage& picture, const QRegion& part, const QColor& colour) {
    int near = 0;
    for (const QRect& rect : part) near += PixelsNear(picture, rect, colour);
    return near;
}

/// How many pixels of the part are under the amber shade of the weather alarm zone.
int AlarmZonePixels(const QImage& picture, const QRect& part) {
    return CountPixels(picture, part, [](QRgb rgb) {
        const QColor colour(rgb);
        const int hue = colour.hsvHue();
        return hue >= kAmberHues.first && hue <= kAmberHues.second && colour.hsvSaturation() > kAmberSaturation &&
               colour.value() > kAmberValue;
    });
}

TEST_F(SeaTrial, ToPortAlderOnTheRoutingServicesRouteThroughTheWeatherPastTheNotices) {
    // She lies at the fairway's first waypoint, stopped, her radar on.
    Ship ship(navigator_line, ToLatLon(kRoute[0].second));
    QRect chart_area;
    ASSERT_NO_FATAL_FAILURE(SetOut(ship, chart_area));
    ScreenViewer viewer(aboard->Address());

    // Around own ship, two steps out from the approach band: her radar shows the land round her.
    const QImage before = viewer.Take();
    Click("Ebtn2");
    for (int step = 0; step < kStepsOut; ++step) Click("ZoomOutBtn2");
    AwaitChartSettled(chart_area, before);
    int echoes = 0;
    EXPECT_TRUE(WaitUntil([&] { return (echoes = EchoPixels(viewer.Take(), chart_area)) >= kEchoesSeen; }, kPatience))
        << "no echoes on the chart: " << echoes << " pixels";

    // The notices lie over the chart. With Query down, a click in the firing range west of the fairway opens the
    // notices window with that notice chosen.
    Click("QueryBtn2");
    const GeoPoint centre = ToGeoPoint(kRoute[0].second);
    const std::optional<QPoint> in_range =
        layout->ChartPixel(centre, ZoomScales[kPlanningLevel], ToGeoPoint(kInFiringRange));
    ASSERT_TRUE(in_range);
    ASSERT_TRUE(layout->ChartAt(*in_range));
    x->Click(*in_range);
    // Its text page shows what the notice's text file says.
    TKetrellAIOInspector& inspector = layout->Built().notices.window;
    inspector.show();
    auto* pages = inspector.findChild<QStackedWidget*>("PageControl");
    ASSERT_TRUE(pages);
    pages->setCurrentWidget(inspector.findChild<QWidget*>("TextMemo"));
    AwaitSeconds(1);
    AwaitPageText("KetrellAIOInspector/TextMemo", kFiringRangeText, {kWreckText, {}});
    const auto notices_window = layout->Look("KetrellAIOInspector/TitleBar");
    ASSERT_TRUE(notices_window);
    Click("KetrellAIOInspector/btnCloseWindow");
    AwaitGone(*notices_window);
    Click("QueryBtn2");

    // The passage to Port Alder, planned by the route generator as route 2: from where she lies to the port, found by
    // its first letters.
    // The console aboard plans on its charts; the one here, which only shows where to click, has none to plan on.
    layout->Built().routes.commands.windows.generation_available = true;
    OpenRouteBar();
    Click("RouteBar/btnR2");
    Click("RouteBar/btnCRoutes");
    AwaitShown("CRoutesDlg/TitleBar");
    Click("CRoutesDlg/RadioButtonToCurrent");
    Click("CRoutesDlg/ButtonAddWP");
    AwaitShown("CRoutesDlg/StringGridStops");
    Click("CRoutesDlg/ComboBoxToPort");
    x->Type(kPortSearch);
    ASSERT_TRUE(layout->Type("CRoutesDlg/ComboBoxToPort", kPortSearch));
    AwaitShown("CRoutesDlg/ComboBoxToPort");
    x->Key("Down");
    ASSERT_TRUE(layout->Press("CRoutesDlg/ComboBoxToPort", Qt::Key_Down));
    AwaitShown("CRoutesDlg/ComboBoxToPort");
    Click("CRoutesDlg/ButtonAddWP");
    const std::optional<QPoint> create = layout->Centre("CRoutesDlg/ButtonGenerate");
    ASSERT_TRUE(create);
    x->Click(*create);
    // The officer confirms; the generator asks for a review of what it made, and the route is entered as one being
    // drawn and finished.
    const Prompt question{"C-Routes", kGenerateQuestion, PromptIcon::Question, PromptButtons::YesNo};
    AnswerBox(question, "btnYes");
    // A lane that it narrows to pass the route check is told of in the one review box, below its first line, and in
    // the log.
    QStringList narrowed;
    WaitUntil(
        [&] {
            narrowed.clear();
            for (const QString& line : QString::fromUtf8(aboard->Errors()).split('\n')) {
                const qsizetype leg = line.indexOf("Leg ");
                if (leg >= 0 && line.contains(": lane narrowed to ")) narrowed << line.mid(leg).trimmed();
            }
            return !narrowed.isEmpty();
        },
        kLaneNotePatience);
    narrowed.prepend(kReviewWarning);
    AnswerBox({"IMPORTANT", narrowed.join("\n\n"), PromptIcon::Warning}, "btnOK", question);
    // There the window goes with it; here it is closed by hand.
    const auto generator = layout->Look("CRoutesDlg/TitleBar");
    ASSERT_TRUE(generator);
    ASSERT_TRUE(layout->Click("CRoutesDlg/btnCloseWindow"));
    AwaitGone(*generator);

    // It goes to the routing service, whose answer the console offers as the primary route.
    Click("btnSWRouting2");
    AwaitShown("SWRoutingDlg/TitleBar");
    const std::optional<QPoint> send = layout->Centre("SWRoutingDlg/btnReqSend");
    ASSERT_TRUE(send);
    x->Click(*send);
    ASSERT_TRUE(WaitUntil([&] { return routing_service.Output().contains("answered"); }, kPatience))
        << "no request reaches the routing service";
    const PanelMessage offer{.line1 = "Route",
                             .line2 = "received from SeaWare. Select this route as primary now?",
                             .button1 = {"Yes", {}},
                             .button2 = {"No", {}}};
    const auto offered = PanelMessageLook(offer);
    ASSERT_TRUE(offered);
    const auto& line = offered->first;
    const auto& yes = offered->second;
    // The panel is as wide as the route's name makes it.
    QRect shown;
    ASSERT_TRUE(WaitUntil(
        [&] { return NearestDifference(viewer.Take(), line.second, line.first, kPanelSlack, &shown) < kUnlike; },
        kAnswerPatience))
        << "the answer is not offered";
    x->Click(yes + shown.topLeft() - line.second.topLeft());

    // The routing window took the route bar away and left its button down: the officer presses it until the bar is
    // back.
    for (int press = 0; press < 2 && !layout->IsShown("RouteBar"); ++press) Click("RouteBtn2");
    AwaitShown("RouteBar");
    Click("RouteBar/btnR1");
    ActivateRoute();
    qsizetype read = 0;
    Await(autopilot_line, R"(\$EIRMB,A,[\d.]*,[LR],1,2,)", &read);
    Click("APBtn2");
    EXPECT_TRUE(WaitUntil([&] { return AutopilotReceived().contains("$IIHSC,"); }, kPatience))
        << "no heading order reaches the autopilot:\n"
        << AutopilotReceived().right(400).toStdString();

    // The demo forecast, imported from the weather folder, meets the alarm set round her: the weather window's analysis
    // along the route colours route 1's legs red under the route, and farther out the chart shades the zone.
    Click("WeatherBtn2");
    AwaitShown("WeatherDlg2/TitleBar");
    const QColor alarm_leg = layout->Shared().colours[ColourRole::kRed];
    // Where the route runs north from her, above the weather window.
    const std::optional<QPoint> aboard_at = layout->ChartPixel(centre, ZoomScales[kPlanningLevel], centre);
    ASSERT_TRUE(aboard_at);
    // Across the chart, in case the chart lies a little otherwise than here, but clear of the weather window.
    const auto weather_window = layout->Look("WeatherDlg2");
    ASSERT_TRUE(weather_window);
    const QRect above_her = QRect(chart_area.topLeft(), QPoint(chart_area.right(), aboard_at->y() - kClearOfHer));
    const QRegion along_route = QRegion(above_her).subtracted(weather_window->second.adjusted(
        -kWindowSlack.width(), -kWindowSlack.height(), kWindowSlack.width(), kWindowSlack.height()));
    const QImage without_legs = AwaitStill(viewer, chart_area);
    Click("WeatherDlg2/sbtData");
    Click("WeatherDlg2/WDLbtnImport");
    AwaitShown("FileChooser/TitleBar");
    Click("FileChooser/edName");
    x->Type(kForecast);
    ASSERT_TRUE(layout->Type("FileChooser/edName", kForecast));
    AwaitShown("FileChooser/edName");
    const std::optional<QPoint> open = layout->Centre("FileChooser/btnOK");
    ASSERT_TRUE(open);
    x->Click(*open);
    int red_legs = 0;
    const bool legs_shown = WaitUntil(
        [&] {
            return (red_legs = PixelsTurnedNear(without_legs, viewer.Take(), along_route, alarm_leg)) >= kAlarmLegsSeen;
        },
        kPatience);
    if (!legs_shown) {
        Shot(viewer, "legs");
        if (const QString folder = qEnvironmentVariable("KESTROVA_VOYAGE_SHOTS"); !folder.isEmpty())
            without_legs.save(folder + "/legs-before.png");
    }
    EXPECT_TRUE(legs_shown) << "route 1's legs do not show the alarm: " << red_legs << " more pixels near "
                            << alarm_leg.name().toStdString() << "; "
                            << PixelsNear(without_legs, along_route, alarm_leg) << " before, "
                            << PixelsNear(viewer.Take(), along_route, alarm_leg) << " now";
    const QImage with_legs = viewer.Take();
    for (int step = 0; step < kWeatherSteps; ++step) Click("ZoomOutBtn2");
    AwaitChartSettled(chart_area, with_legs);
    int shaded = 0;
    EXPECT_TRUE(
        WaitUntil([&] { return (shaded = AlarmZonePixels(viewer.Take(), chart_area)) >= kAlarmZoneSeen; }, kPatience))
        << "the forecast meets no alarm on the chart: " << shaded << " pixels";

    // She sails the route to its end, steered for each waypoint that the console names.
    ship.Tell(kSpeed);
    const QRegularExpression leg(R"(\$EIRMB,A,[\d.]*,[LR],\d+,(\d+),(\d+\.\d+,[NS],\d+\.\d+,[EW]),)");
    QStringList steered_for = Await(autopilot_line, leg.pattern(), &read);
    ASSERT_EQ(steered_for.size(), 3);
    std::vector<LatLon> sailed{ship.Position()};
    int legs = 0;
    while (legs < kMostLegs) {
        // The generator plans a leg as long as the open water lets it: she is given the time that the leg takes.
        const LatLon waypoint = FromPositionFields(steered_for[2]);
        sailed.push_back(waypoint);
        const double miles = RL_InvPosComputation(ship.Position(), waypoint).distance;
        ship.SailTo(waypoint, kPace);
        ASSERT_TRUE(WaitUntil([&] { return ship.Arrived(); }, SailingPatience(miles)))
            << "she does not reach waypoint " << steered_for[1].toStdString() << " " << miles
            << " miles off: " << RL_InvPosComputation(ship.Position(), waypoint).distance << " miles to go";
        ++legs;
        // Past that waypoint the console names the next, or none at the last.
        AwaitSeconds(2);
        const qsizetype since = autopilot_line.Received().size();
        AwaitSeconds(2);
        QStringList next;
        for (const QRegularExpressionMatch& match :
             leg.globalMatch(QString::fromLatin1(autopilot_line.Received().mid(since))))
            next = match.capturedTexts();
        if (next.isEmpty() || next[1] == steered_for[1]) break;
        steered_for = next;
    }
    EXPECT_LT(legs, kMostLegs) << "the console names waypoint after waypoint";
    ship.Tell(0);

    // Moored, the officer looks back on the passage at the planning scale, the radar overlay off.
    const std::optional<QPoint> overlay = layout->Centre("RadarBtn2");
    ASSERT_TRUE(overlay);
    x->Click(*overlay);
    EXPECT_TRUE(WaitUntil([&] { return EchoPixels(viewer.Take(), chart_area) < kEchoesSeen; }, kPatience))
        << "the echoes stay";
    const QImage far = viewer.Take();
    for (int step = 0; step < kWeatherSteps; ++step) Click("ZoomInBtn2");
    AwaitChartSettled(chart_area, far);

    // The last minute under way, replayed: the Log page's Replay opens the replay window, which shows that minute of
    // the day's recording and then runs on from it to the end of the recording, a recorded minute a second. Meanwhile
    // the console sends nothing of the replayed ship.
    ShowToolPage("TabLog");
    AwaitShown("ToolDlg/TabLog/btnReplay");
    const auto replayed = LastMinuteUnderWay(ship.Position());
    ASSERT_TRUE(replayed);
    const auto& [recording, minute] = *replayed;
    const qsizetype replay_from = autopilot_line.Received().size();
    Click("ToolDlg/TabLog/btnReplay");
    AwaitShown("ReplayDlg/TitleBar");
    // Here the same recording is replayed, of this side's day.
    const auto* day = qobject_cast<QDateEdit*>(layout->Widget("ReplayDlg/dtDate"));
    ASSERT_TRUE(day);
    ASSERT_TRUE(QDir().mkpath(layout->Home().Path("Replay")));
    ASSERT_TRUE(QFile::copy(recording, ReplayFilePath(layout->Home().Folder(), day->date())));
    const QString at = QTime(minute.minute / 60, minute.minute % 60).toString("HH:mm");
    Click("ReplayDlg/dtTime");
    x->Key("ctrl+a");
    ASSERT_TRUE(layout->Press("ReplayDlg/dtTime", Qt::Key_A, Qt::ControlModifier));
    x->Type(at);
    ASSERT_TRUE(layout->Type("ReplayDlg/dtTime", at));
    AwaitShown("ReplayDlg/dtTime");
    const QImage live = AwaitStill(viewer, chart_area);
    Click("ReplayDlg/btnStart");
    AwaitShown("ReplayDlg/btnSpd");
    AwaitMoved(viewer, chart_area, live, "she is not shown where she was");
    const QImage first = AwaitStill(viewer, chart_area);
    Click("ReplayDlg/tbSpd");
    x->Key("End");
    ASSERT_TRUE(layout->Press("ReplayDlg/tbSpd", Qt::Key_End));
    AwaitShown("ReplayDlg/edSpd");
    Click("ReplayDlg/btnSpd");
    const auto running = layout->Look("ReplayDlg/btnSpd");
    ASSERT_TRUE(running);
    AwaitShown("ReplayDlg/btnSpd");
    AwaitMoved(viewer, chart_area, first, "the replay does not move her on");
    // At the end of the recording the replay stops by itself.
    AwaitGone(*running);
    const LatLon replayed_at = ToLatLon(minute.position);
    const QRegularExpression place(R"((\d{4}\.\d+,[NS],\d{5}\.\d+,[EW]))");
    for (const QRegularExpressionMatch& sent :
         place.globalMatch(QString::fromLatin1(autopilot_line.Received().mid(replay_from)))) {
        const LatLon position = FromPositionFields(sent.captured(1));
        EXPECT_GT(RL_InvPosComputation(position, replayed_at).distance, kReplayedNear)
            << "the console sends the replayed place " << sent.captured(1).toStdString();
    }
    // Replay off, the console is back on the watch.
    Click("ToolDlg/TabLog/btnReplay");
    AwaitSeconds(2);

    // The voyage's routes and track, exported to a file on the Data page for the other console.
    ShowToolPage("TabData");
    Choose("ToolDlg/TabData/rgDataData", "to file");
    SetTicked("ToolDlg/TabData/ckRoutes", true);
    SetTicked("ToolDlg/TabData/ckTracks", true);
    SetTicked("ToolDlg/TabData/rbDataAll", true);
    SetTicked("ToolDlg/TabData/ckDataArea", false);
    Click("ToolDlg/TabData/btnDataExecute");
    ChooseFile(kVoyageArchive);
    const QString archive = console.Home().Path(QString("Data/%1.zip").arg(kVoyageArchive));
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(archive); }, kPatience)) << "no archive is written";

    // The other console, moored where she is, takes it in from its own Data folder, and route 1 shows there.
    Ship moored(other_navigator, ship.Position());
    moored.Tell(0);
    ASSERT_NO_FATAL_FAILURE(SetOutOtherConsole());
    ASSERT_NO_FATAL_FAILURE(GoOver(other, *other_screen, other_beat));
    ScreenViewer there(other.Address());
    for (const TempFolder* home : {&other.Home(), &layout->Home()}) {
        ASSERT_TRUE(QDir().mkpath(home->Path("Data")));
        ASSERT_TRUE(QFile::copy(archive, home->Path(QString("Data/%1.zip").arg(kVoyageArchive))));
    }
    QRect other_chart;
    {
        const auto chart = layout->Look("MapBox");
        ASSERT_TRUE(chart);
        other_chart = chart->second;
    }
    const QImage start = there.Take();
    Click("Ebtn2");
    for (int step = 0; step < kStepsOut; ++step) Click("ZoomOutBtn2");
    AwaitChartSettled(other_chart, start);
    ShowToolPage("TabData");
    Choose("ToolDlg/TabData/rgDataData", "from file");
    SetTicked("ToolDlg/TabData/ckRoutes", true);
    SetTicked("ToolDlg/TabData/ckTracks", true);
    Click("ToolDlg/TabData/btnDataExecute");
    ChooseFile(QString("%1.zip").arg(kVoyageArchive));
    AnswerShownBox("btnOK");
    const QImage without_route = AwaitStill(there, other_chart);
    OpenRouteBar();
    Click("RouteBar/btnR1");
    Click("RouteBar/btnPickRt");
    AwaitShown("DbObj/lbListObj");
    const std::optional<QPoint> row = layout->Row("DbObj/lbListObj", kPassage);
    ASSERT_TRUE(row);
    x->Click(*row);
    Click("DbObj/btnSelect");
    // Along the legs that lie on its chart, the route is drawn.
    const GeoPoint moored_at = ToGeoPoint(ship.Position());
    std::vector<QPoint> along_legs;
    for (std::size_t leg = 0; leg + 1 < sailed.size(); ++leg) {
        for (int tenth = 1; tenth <= 9; ++tenth) {
            const double along = tenth / 10.0;
            const LatLon place{.lat = sailed[leg].lat + (sailed[leg + 1].lat - sailed[leg].lat) * along,
                               .lon = sailed[leg].lon + (sailed[leg + 1].lon - sailed[leg].lon) * along};
            const std::optional<QPoint> pixel =
                layout->ChartPixel(moored_at, ZoomScales[kPlanningLevel], ToGeoPoint(place));
            if (pixel && other_chart.adjusted(20, 20, -20, -20).contains(*pixel)) along_legs.push_back(*pixel);
        }
    }
    EXPECT_GT(along_legs.size(), 5U) << "the passage does not lie on the other console's chart";
    const auto drawn_at = [&](const QImage& with_route) {
        return std::ranges::count_if(along_legs, [&](QPoint pixel) {
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx)
                    if (Changed(with_route, without_route, pixel + QPoint(dx, dy))) return true;
            return false;
        });
    };
    std::ptrdiff_t drawn = 0;
    EXPECT_TRUE(
        WaitUntil([&] { return (drawn = drawn_at(there.Take())) >= std::ssize(along_legs) * kRouteShown; }, kPatience))
        << "route 1 is drawn on " << drawn << " of " << along_legs.size() << " points along its legs";
    Shot(there, "imported");
}

}  // namespace
}  // namespace kestrova
