/*
 * Connects the replay, voyage logs, ENC usage log, screenshots and AIS look-up to the console's
 * loop and windows. Once a second the loop either counts the replay on or, with no replay active,
 * offers the recorder a snapshot of ship and view; the reports are later worked out from those
 * recorded files. Showing or hiding the replay window is what switches the replay, through
 * btnReplayClick, and ReplayActive is the shared state that the loop steps look at. The AIS
 * look-up takes the same path: it shows the window, sets the moment and then starts.
 */
#include "apps/helmdeck/records_area.h"

#include <QShortcut>

#include "apps/helmdeck/alerts_area.h"
#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/data_area.h"
#include "apps/helmdeck/frame_area.h"
#include "apps/helmdeck/output_area.h"
#include "apps/helmdeck/route_windows_area.h"
#include "apps/helmdeck/sensors_area.h"
#include "apps/helmdeck/targets_area.h"
#include "apps/helmdeck/tracks_area.h"
#include "apps/helmdeck/watch_area.h"
#include "core/time/ship_time.h"
#include "platform/files.h"
#include "platform/text.h"
#include "userdata/exchange/route_reports.h"
#include "userdata/voyage/voyage_logs.h"

namespace kestrova {
namespace {

// In knots over ground: 0.9 still counts as lying still, 1.0 does not.
constexpr float kLeastKnotsUnderWay = 1;
// The time zone setting counts in steps of ten minutes, so 6 steps make 3600 seconds.
constexpr int kSecondsPerTimeZoneStep = 600;

// How one report is shown: the file it is kept in, the size of the text window and the number of
// heading lines.
struct LogFile {
    LogReport report;
    const char* path;
    QSize size;
    int header_lines;
};
// Indexed by the value of LogReport, so the entries must stay in the order of that enumeration,
// and a new report needs its entry at the same place. The dead reckoning entry gives only size and
// heading lines, because ShowLog makes that file's name from the date.
constexpr LogFile kLogFiles[] = {
    {LogReport::k20Minutes, "log/log20min.txt", {550, 400}, 3},
    {LogReport::kNoon, "log/logNoon.txt", {550, 400}, 3},
    {LogReport::kDetails, "log/logDetail.txt", {550, 400}, 5},
    {LogReport::kEnc12Hours, "log/ENCused.txt", {550, 400}, 3},
    {LogReport::kDeadReckoning, "", {580, 400}, 0},
};

}  // namespace

// Members are built in the order of the header, not of this list: pace_ stands before player, and
// player before replay_window, because each is handed to the next. The callbacks given here use
// members such as sensors_ and viewer_, which the header declares earlier still.
RecordsArea::RecordsArea(Console& console, FrameArea& frame, DataArea& data, AlertsArea& alerts, ChartArea& chart,
                         SensorsArea& sensors, WatchArea& watch, TracksArea& tracks, RouteWindowsArea& route_windows,
                         TargetsArea& targets, OutputArea& output)
    : console_(console),
      data_(data),
      alerts_(alerts),
      chart_(chart),
      sensors_(sensors),
      watch_(watch),
      tracks_(tracks),
      route_windows_(route_windows),
      player(console.ship, console.targets, sensors.updater, pace_),
      replay_window(console.form, console.folder, player, pace_, console.language.Messages(),
                    ZoneTimeNow(console.clock, console.settings.time_zone).date(),
                    [this] {
                        // Targets and heading on display belong to what was shown before, so the
                        // slots are emptied and the heading goes back to 0 when the replay window
                        // asks for it.
                        sensors_.slots.FreeAll();
                        console_.ship.Heading = 0;
                    }),
      screenshots(console.form, console.folder, console.prompts,
                  {.show =
                       [this](const QString& path, const QString& caption) {
                           // The caption is set only once the picture has opened; false tells the
                           // screenshot window that nothing is shown.
                           if (!viewer_.Open(path, false)) return false;
                           viewer_.setWindowTitle(caption);
                           return true;
                       },
                   .hide = [this] { viewer_.hide(); },
                   .shown = [this] { return viewer_.isVisible(); }},
                  [this] {
                      // The result is the error text, empty when the picture was saved, as the hot
                      // key below also reads it.
                      return SaveScreenshot(console_.folder, ZoneTimeNow(console_.clock, console_.settings.time_zone));
                  }) {
    AddRecording();
    AddReplay(frame);
    AddAisLookup(targets, output);
    AddEncUsage(route_windows);
    connect(&console.language, &Language::Applied, &screenshots, &TScreenDlg::Translate);
    auto* hot_key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Print), &console.form);
    // The only Ctrl+Print of the program: a second would make the key ambiguous, and neither would act.
    hot_key->setContext(Qt::ApplicationShortcut);
    connect(hot_key, &QShortcut::activated, this, [this] {
        const QString error = SaveScreenshot(console_.folder, ZoneTimeNow(console_.clock, console_.settings.time_zone));
        if (!error.isEmpty()) console_.prompts.Tell(PromptIcon::Warning, "Screenshots", error);
        // An open screenshot window would otherwise go on listing the files from before this
        // picture.
        if (screenshots.isVisible()) {
            screenshots.FillList();
            screenshots.Update();
        }
    });
}

// A running replay passes whatever the speed, since Sog may then be the recorded ship's and must
// not keep the replay from being ended.
bool RecordsArea::IsReplaySwitchAllowed() const {
    return console_.choices.ReplayActive || console_.ship.Sog < kLeastKnotsUnderWay;
}

// Gathers what one replay record holds of own ship and view. The yes-or-no states are packed into
// one 16-bit word, a bit for each, so that with only the GPS fix and following on, the word is
// kGpsFix | kFollowing.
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
    // A position still at its default is recorded as an empty GeoPoint and is not converted.
    ReplaySituation situation{.own = ship.position == LatLon{} ? GeoPoint{} : ToGeoPoint(ship.position),
                              .sog = ship.Sog,
                              .cog = ship.Cog,
                              .heading = ship.Heading,
                              .view_centre = view.ShownViewport().centre,
                              .zoom_level = console_.view.ZoomLevel,
                              .view_flags = flags};
    // Filled only while an offset is applied, in step with kOffsetShown; otherwise the field keeps
    // its default.
    if (watch_.offset.applied) situation.offset = ToGeoPoint(watch_.offset.degrees);
    return situation;
}

void RecordsArea::AddRecording() {
    // Playing and recording exclude each other here, so a replay is never recorded as a new
    // voyage. Nothing is written before own ship has a place, and the recorder is not even asked
    // until then.
    console_.loop.Add(Second::kReplay, [this] {
        if (console_.choices.ReplayActive) {
            player.CountSecond();
        } else if (const QDateTime now = ZoneTimeNow(console_.clock, console_.settings.time_zone);
                   console_.ship.OwnShipPlaced && recorder_.IsDue(now)) {
            recorder_.WriteReplayRecord(now, Situation(), console_.targets);
        }
    });
}

void RecordsArea::AddEncUsage(RouteWindowsArea& route_windows) {
    console_.loop.Add(Minute::kEncUsage, [this] {
        // A replay shows charts of another time.
        if (console_.choices.ReplayActive) return;
        // Stays empty when no chart is current, and that is recorded too: the log then has an
        // entry for the time without a chart.
        std::optional<EncUsage> in_use;
        const std::optional<GeoPoint> own_ship =
            console_.ship.OwnShipPlaced ? std::optional(console_.ship.OwnShipGeo) : std::nullopt;
        // Only the first chart marked current counts. One without a cell is recorded with agency
        // 0.
        for (const TMapLegendData& chart : chart_.system.main_view.UpdateChartLegend(own_ship)) {
            if (!chart.current) continue;
            in_use = EncUsage{.enc = chart.official,
                              .agency = chart.cell ? chart.cell->Info().agency : 0,
                              .cell = chart.data_set,
                              .edition = chart.edition,
                              .edition_date = chart.edition_date,
                              .update = chart.update,
                              .update_date = chart.update_date};
            break;
        }
        enc_usage_.Record(ZoneTimeNow(console_.clock, console_.settings.time_zone).time(), in_use);
    });
    // A printed or saved ENC log is sealed.
    connect(&route_windows.listing, &TDlgFileEdit::Issued, this, [this](const QString& path) {
        if (!path.endsWith("ENCused.txt", Qt::CaseInsensitive)) return;
        // The usage log is settled before the seal is put on, so that the sealed file is not left
        // behind by entries still to come.
        enc_usage_.Settle();
        const QString error =
            SealEncUsageLog(console_.folder, ZoneTimeNow(console_.clock, console_.settings.time_zone));
        if (!error.isEmpty()) console_.prompts.Tell(PromptIcon::Warning, "ENC log", error);
    });
}

// Gives the text of a report, or nothing for dead reckoning, whose file ShowLog opens as it
// stands. The hour matters to the detail log alone, and the ENC log comes from the usage ring, not
// from a replay file.
std::optional<QString> RecordsArea::WriteLog(LogReport report, QDate date, int hour) const {
    const Settings& settings = console_.settings;
    const LogHeading heading{.ship_name = settings.name, .mmsi = settings.mmsi, .date = date};
    const QString replay = ReplayFilePath(console_.folder, date);
    switch (report) {
        case LogReport::k20Minutes: return Write20MinuteLog(replay, heading);
        case LogReport::kNoon:
            // The noon report reaches back over midnight: for 10 March it reads the files of 9 and
            // 10 March. The setting's sign is turned for the offset, so a time zone of -6 becomes
            // +3600 seconds.
            return WriteNoonReport(ReplayFilePath(console_.folder, date.addDays(-1)), replay, heading,
                                   -settings.time_zone * kSecondsPerTimeZoneStep);
        case LogReport::kDetails: return WriteDetailLog(replay, heading, hour);
        case LogReport::kEnc12Hours: return WriteEnc12HourLog(enc_usage_.Ring(), heading);
        case LogReport::kDeadReckoning: break;
    }
    return std::nullopt;
}

// Any report's button closes the listing while it is open, whichever report it shows; another
// press is needed to open the new one.
void RecordsArea::ShowLog(LogReport report, QDate date, int hour) {
    TDlgFileEdit& listing = route_windows_.listing;
    if (listing.isVisible()) {
        listing.hide();
        return;
    }
    const LogFile& file = kLogFiles[static_cast<std::size_t>(report)];
    const QString path = report == LogReport::kDeadReckoning ? console_.folder.Path("Log/" + DeadReckoningLogName(date))
                                                             : console_.folder.Path(file.path);
    // Reports with a text are written afresh at each press, and if that fails nothing is opened,
    // so an older file is not taken for the new report.
    if (const std::optional<QString> log = WriteLog(report, date, hour)) {
        console_.folder.MakeFolder("log");
        if (!SaveReport(path, *log)) {
            console_.prompts.Tell(PromptIcon::Warning, "Log", Format("%s cannot be written.", path));
            return;
        }
    }
    listing.Open({.path = path, .size = file.size, .editable = false, .header_lines = file.header_lines});
}

void RecordsArea::AddReplay(FrameArea& frame) {
    MainLoop& loop = console_.loop;
    // Lets the player run a pass of the own-ship steps itself, outside the loop's usual turn.
    player.SetOwnShipPass([&loop] { loop.Run<OwnShipStep>(); });
    loop.Add(OwnShipStep::kReplayMotion, [this] {
        const std::chrono::milliseconds now = console_.clock.Monotonic();
        // The first pass has no predecessor and counts as 0 seconds. After that, passes at 5000 ms
        // and 5200 ms give 0.2 s.
        const std::chrono::duration<double> elapsed = now - last_pass_.value_or(now);
        // Kept up to date outside a replay as well; otherwise the first pass of a replay would
        // sail the ship on by all the time since the last one.
        last_pass_ = now;
        if (console_.choices.ReplayActive) player.SailOn(elapsed.count());
    });
    // The minute is counted from midnight: 135 is shown as 02:15.
    connect(&player, &ReplayPlayer::MinuteShown, this,
            [&frame](QDate date, int minute) { frame.ShowClock(QDateTime(date, QTime(minute / 60, minute % 60))); });
    connect(&player, &ReplayPlayer::TargetsChanged, this, [this] { console_.requests.RedrawPending.Set(); });
    connect(&player, &ReplayPlayer::Stopped, this, [this] { console_.requests.RedrawPending.Set(); });
    // Paused means active but not running, so a stop reported after the replay has ended does not
    // leave the flag set.
    connect(&replay_window, &TReplayDlg::RunningChanged, this,
            [this](bool running) { console_.choices.ReplayPaused = console_.choices.ReplayActive && !running; });

    // The replay is on exactly while its window shows: the Log page's button shows and hides it.
    connect(&replay_window, &FloatingPanel::Shown, this, [this] {
        // The replay is switched on first, so that the target commands below act on a console
        // already in replay.
        btnReplayClick(true);
        CommandTable& commands = console_.commands;
        // Made available before it is executed, since a replay shows recorded targets. Each
        // command runs only if its button is still up.
        commands.SetAvailable(Command::kArpa1, true);
        if (!console_.settings.arpa1_btn_down) commands.Execute(Command::kArpa1, true);
        if (!console_.settings.ais_btn_down) commands.Execute(Command::kAis, true);
    });
    connect(&replay_window, &FloatingPanel::Hidden, this, [this] { btnReplayClick(false); });
}

// The AIS database's "Show" replays the recorded day from the moment the ship was last heard, and the chart is
// centred on her when the replay first meets her.
void RecordsArea::AddAisLookup(TargetsArea& targets, OutputArea& output) {
    // Sets what the AIS database window may call. The replay link answers false when the ship is
    // under way, after telling the operator why.
    targets.ais_database.SetLinks({
        .operator_active = [this] { console_.devices.SignalOperatorActivity(); },
        .video_return = output.VideoReturn(),
        .searched = [this](std::int32_t mmsi) { player.SetSearchMmsi(mmsi); },
        .replay =
            [this](const QDateTime& moment) {
                if (!IsReplaySwitchAllowed()) {
                    console_.prompts.Tell(PromptIcon::Information, "Ais data",
                                          "A recorded day is replayed only while the ship lies still.");
                    return false;
                }
                // Showing comes first, because it switches the replay on through the Shown signal;
                // only then are the moment set and the start button pressed.
                replay_window.show();
                replay_window.SetMoment(moment);
                replay_window.btnStartClick();
                return true;
            },
    });
    connect(&player, &ReplayPlayer::SearchedShipMet, this, [this](GeoPoint position) {
        // Following is stopped before centring, or the view would go back to own ship.
        chart_.zoom.StopFollowing();
        chart_.zoom.CentreOn(position);
        console_.requests.RedrawPending.Set();
    });
}

// Switches the console between live and replay. Being called for the state it is already in does
// nothing, so a repeated show or hide does not clear the track buffer or the targets again.
void RecordsArea::btnReplayClick(bool down) {
    if (console_.choices.ReplayActive == down) return;
    OperatorChoices& choices = console_.choices;
    // The alerts of the targets end before the alert manager stops listening.
    sensors_.slots.FreeAll();
    // The buffer is emptied in both directions, so that live and replayed positions are not joined
    // into one track.
    data_.user_data.own_track.ClearTrackBuffer();
    if (down) {
        alerts_.alerts.SetReplayMode(true);
        console_.ship.dead_reckoning.shown = false;
    } else {
        // The player stops while ReplayActive is still true, and the alert manager returns to live
        // work only after that.
        player.StopReplay();
        alerts_.alerts.SetReplayMode(false);
    }
    console_.requests.RedrawPending.Set();
    choices.ReplayActive = down;
    // A replay begins paused and waits for the window to report that it runs; leaving a replay
    // clears the flag.
    choices.ReplayPaused = down;
    // Comes after the flags have changed, so the recording is closed with the new state already in
    // force.
    tracks_.EndRecording();
}

}  // namespace kestrova
