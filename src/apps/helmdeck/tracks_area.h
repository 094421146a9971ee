/// Own ship's track and the stored tracks: recording, painting, the track window and its chart tools.
#pragma once

#include "apps/helmdeck/routes_area.h"
#include "dialogs/tracks/track_dlg.h"
#include "mainwindow/tracks/track_recorder.h"
#include "mainwindow/tracks/track_tools.h"
#include "overlays/tracks/track_painter.h"

namespace kestrova {

class MarkPlacer;
class RouteWindowsArea;
class SensorsArea;
class TargetsArea;

class TracksArea : public QObject {
public:
    TracksArea(Console& console, ChartArea& chart, SensorsArea& sensors, RoutesArea& routes,
               RouteWindowsArea& route_windows, TargetsArea& targets, MarkPlacer& marks);

    /// Ends the recording of own ship's track, if one runs, as a replay begins or ends.
    void EndRecording();
    TTrackDlg& Window() { return window_; }

private:
    void AddRecording();
    void AddMarkKeys(MarkPlacer& marks);
    void AddWindow(RouteWindowsArea& route_windows);
    void AddTargetButtons(SensorsArea& sensors, TargetsArea& targets);
    void AddToChart();
    void TrackExecute();
    void SetTracksShown(bool shown);
    void NoteSettingsChanged();
    void RefreshWindow();

    Console& console_;
    ChartArea& chart_;
    const EditingContext& editing_;
    TrackRecorder recorder_{editing_, console_.ship, console_.view};
    bool TrackMarkOn = false;
    TrackPainter painter_{editing_.Scene()};
    TrackEditTool edit_tool_{editing_};
    OwnTrackQueryTool query_tool_;
    TTrackDlg window_{console_.form, console_.settings, editing_.texts, console_.clock};
};

}  // namespace kestrova
