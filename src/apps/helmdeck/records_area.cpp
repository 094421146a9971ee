#include "apps/helmdeck/records_area.h"

#include <QShortcut>

#include "apps/helmdeck/alerts_area.h"
#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/data_area.h"
#include "apps/helmdeck/frame_area.h"
#include "apps/helmdeck/sensors_area.h"
#include "apps/helmdeck/tracks_area.h"
#include "apps/helmdeck/watch_area.h"
#include "core/time/ship_time.h"

namespace kestrova {
namespace {

constexpr float kLeastKnotsUnderWay = 1;

}  // namespace

RecordsArea::RecordsArea(Console& console, FrameArea& frame, DataArea& data, AlertsArea& alerts, ChartArea& chart,
                         SensorsArea& sensors, WatchArea& watch, TracksArea& tracks)
    : console_(console),
      data_(data),
      alerts_(alerts),
      chart_(chart),
      sensors_(sensors),
      watch_(watch),
      tracks_(tracks),
      player(console.ship, console.targets, sensors.updater, pace_),
      replay_window(console.form, console.folder, player, pace_, console.language.Messages(),
                    ZoneTimeNow(console.clock, console.settings.time_zone).date(),
                    [this] {
                        sensors_.slots.FreeAll();
                        console_.ship.Heading = 0;
                    }),
      screenshots(console.form, console.folder, console.prompts,
                  {.show =
                       [this](const QString& path, const QString& caption) {
                           if (!viewer_.Open(path)) return false;
                           viewer_.setWindowTitle(caption);
                           if (auto* remove = viewer_.findChild<QWidget*>("ButtonRemovePic")) remove->hide();
                           viewer_.show();
                           return true;
                       },
                   .hide = [this] { viewer_.hide(); },
                   .shown = [this] { return viewer_.isVisible(); }},
                  [this] { return SaveScreenshot(console_.folder, console_.clock.Utc().toLocalTime()); }) {
    AddRecording();
    AddReplay(frame);
    auto* hot_key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Print), &console.form);
    hot_key->setContext(Qt::ApplicationShortcut);
    connect(hot_key, &QShortcut::activated, this, [this] {
        const QString error = SaveScreenshot(console_.folder, console_.clock.Utc().toLocalTime());
        if (!error.isEmpty()) console_.prompts.Tell(PromptIcon::Warning, "Screenshots", error);
        if (screenshots.isVisible()) {
            screenshots.FillList();
            screenshots.Update();
        }
    });
}

bool RecordsArea::IsReplaySwitchAllowed() const {
    return console_.choices.ReplayActive || console_.ship.Sog < kLeastKnotsUnderWay;
}

ReplaySituation RecordsArea::Situation() const {
    using namespace replay_view_flag;
    const OwnShipState& ship = console_.ship;
    const MapView& view = chart_.system.main_view;
    std::uint16_t flags = 0;
    const auto mark = [&flags](bool on, std::uint16_t flag) {
        if (on) flags |= flag;
    };
    mark(watch_.offset.applied, kOffsetShown);
    mark(console_.choices.follow_own_ship, kFollowing);
    mark(console_.settings.pres_mode == PresentationMode::kS52, kBasePresentation);
    mark(view.CheckChartAtPosition(), kChartAtCentre);
    mark(ship.GpsFixOk, kGpsFix);
    mark(ship.PrimaryPositionSource == PositionSource::kSensor1 ||
             ship.PrimaryPositionSource == PositionSource::kSensor2,
         kPrimarySensor);
    ReplaySituation situation{.own = ship.position == LatLon{} ? GeoPoint{} : ToGeoPoint(ship.position),
                              .sog = ship.Sog,
                              .cog = ship.Cog,
                              .heading = ship.Heading,
                              .view_centre = view.ShownViewport().centre,
                              .zoom_level = console_.view.ZoomLevel,
                              .view_flags = flags};
    if (watch_.offset.applied) situation.offset = ToGeoPoint(watch_.offset.degrees);
    return situation;
}

void RecordsArea::AddRecording() {
    console_.loop.Add(Second::kReplay, [this] {
        if (console_.choices.ReplayActive) {
            player.CountSecond();
        } else if (console_.ship.OwnShipPlaced) {
            recorder_.WriteReplayRecord(ZoneTimeNow(console_.clock, console_.settings.time_zone), Situation(),
                                        console_.targets);
        }
    });
}

void RecordsArea::AddReplay(FrameArea& frame) {
    MainLoop& loop = console_.loop;
    player.SetOwnShipPass([&loop] { loop.Run<OwnShipStep>(); });
    loop.Add(OwnShipStep::kReplayMotion, [this] {
        const std::chrono::milliseconds now = console_.clock.Monotonic();
        const std::chrono::duration<double> elapsed = now - last_pass_.value_or(now);
        last_pass_ = now;
        if (console_.choices.ReplayActive) player.SailOn(elapsed.count());
    });
    connect(&player, &ReplayPlayer::MinuteShown, this,
            [&frame](QDate date, int minute) { frame.ShowClock(QDateTime(date, QTime(minute / 60, minute % 60))); });
    connect(&player, &ReplayPlayer::TargetsChanged, this, [this] { console_.requests.RedrawPending.Set(); });
    connect(&player, &ReplayPlayer::Stopped, this, [this] { console_.requests.RedrawPending.Set(); });
    connect(&replay_window, &TReplayDlg::RunningChanged, this,
            [this](bool running) { console_.choices.ReplayPaused = console_.choices.ReplayActive && !running; });

    // The replay is on exactly while its window shows: the Log page's button shows and hides it.
    connect(&replay_window, &FloatingPanel::Shown, this, [this] {
        btnReplayClick(true);
        CommandTable& commands = console_.commands;
        commands.SetAvailable(Command::kArpa1, true);
        if (!console_.settings.arpa1_btn_down) commands.Execute(Command::kArpa1, true);
        if (!console_.settings.ais_btn_down) commands.Execute(Command::kAis, true);
    });
    connect(&replay_window, &FloatingPanel::Hidden, this, [this] { btnReplayClick(false); });
}

void RecordsArea::btnReplayClick(bool down) {
    if (console_.choices.ReplayActive == down) return;
    OperatorChoices& choices = console_.choices;
    // The alerts of the targets end before the alert manager stops listening.
    sensors_.slots.FreeAll();
    data_.user_data.own_track.ClearTrackBuffer();
    if (down) {
        alerts_.alerts.SetReplayMode(true);
        console_.ship.dead_reckoning.shown = false;
        console_.requests.SidePanelLayoutPending.Set();
    } else {
        player.StopReplay();
        alerts_.alerts.SetReplayMode(false);
    }
    console_.requests.RedrawPending.Set();
    choices.ReplayActive = down;
    choices.ReplayPaused = down;
    tracks_.EndRecording();
}

}  // namespace kestrova
