/// What the console keeps of the voyage besides the user data: the replay files, which it records and plays back, and
/// screenshots.
#pragma once

#include "apps/helmdeck/console.h"
#include "dialogs/routes/obj_pic.h"
#include "dialogs/system/replay_dlg.h"
#include "dialogs/system/screen_dlg.h"
#include "mainwindow/pages/log_page.h"
#include "navigation/replay/replay_player.h"
#include "userdata/voyage/replay_file.h"
#include "userdata/voyage/voyage_logs.h"

namespace kestrova {

class AlertsArea;
class ChartArea;
class DataArea;
class FrameArea;
class OutputArea;
class TargetsArea;
class RouteWindowsArea;
class SensorsArea;
class TracksArea;
class WatchArea;

class RecordsArea : public QObject {
public:
    RecordsArea(Console& console, FrameArea& frame, DataArea& data, AlertsArea& alerts, ChartArea& chart,
                SensorsArea& sensors, WatchArea& watch, TracksArea& tracks, RouteWindowsArea& route_windows,
                TargetsArea& targets, OutputArea& output);

    /// A replay can begin while the ship lies still, and always end.
    bool IsReplaySwitchAllowed() const;
    /// Writes the report of the log date and shows it; a second press closes the text window.
    void ShowLog(LogReport report, QDate date, int hour);

private:
    void AddRecording();
    void AddEncUsage(RouteWindowsArea& route_windows);
    std::optional<QString> WriteLog(LogReport report, QDate date, int hour) const;
    void AddReplay(FrameArea& frame);
    void AddAisLookup(TargetsArea& targets, OutputArea& output);
    void btnReplayClick(bool down);
    ReplaySituation Situation() const;

    Console& console_;
    DataArea& data_;
    AlertsArea& alerts_;
    ChartArea& chart_;
    SensorsArea& sensors_;
    WatchArea& watch_;
    TracksArea& tracks_;
    RouteWindowsArea& route_windows_;
    TObjPic viewer_{console_.form, console_.prompts};
    ReplayRecorder recorder_{console_.folder};
    EncUsageLog enc_usage_{console_.folder};
    ReplayPace pace_;
    std::optional<std::chrono::milliseconds> last_pass_;

public:
    ReplayPlayer player;
    TReplayDlg replay_window;
    TScreenDlg screenshots;
};

}  // namespace kestrova
