/*
 * Joins the recording of the ship's own track to the keys, the track window and the chart. The
 * recorder adds points on the own-ship step, the painter draws the stored tracks and the live end,
 * and the window's signals become actions on the shared user data. Changes to the settings pass
 * through NoteSettingsChanged, which redraws, saves after a delay and refreshes the window. The
 * recorder's button call is a toggle, so code that wants a definite state has to look at
 * IsRecording first.
 */
#include "apps/helmdeck/tracks_area.h"

#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/route_windows_area.h"
#include "apps/helmdeck/sensors_area.h"
#include "apps/helmdeck/targets_area.h"
#include "mainwindow/objects/mark_placer.h"

namespace kestrova {
namespace {

constexpr int kSaveDelaySeconds = 2;

}  // namespace

// The query tool keeps a reference to the object window of route_windows, which must therefore
// outlive this area.
TracksArea::TracksArea(Console& console, ChartArea& chart, SensorsArea& sensors, RoutesArea& routes,
                       RouteWindowsArea& route_windows, TargetsArea& targets, MarkPlacer& marks)
    : console_(console),
      chart_(chart),
      editing_(routes.editing),
      query_tool_(editing_, [&info = route_windows.object_info](const OwnTrackPoint& point, int slot) {
          info.ShowTrackPoint(point, slot, false);
      }) {
    AddRecording();
    AddMarkKeys(marks);
    AddWindow(route_windows);
    AddTargetButtons(sensors, targets);
    AddToChart();
    connect(&console.language, &Language::Applied, &window_, &TTrackDlg::Translate);
}

void TracksArea::EndRecording() {
    // Without this check the toggle below would begin a recording where none was running.
    if (!editing_.data.own_track.IsRecording()) return;
    recorder_.btnTrackClick();
    RefreshWindow();
}

void TracksArea::AddRecording() {
    console_.loop.Add(OwnShipStep::kTrackRecording, [this] {
        // During a replay the ship's position is not where she is, so it must not enter the track.
        if (!console_.choices.ReplayActive) recorder_.RecordOwnTrack();
    });
    console_.switch_off.Add(ExitStep::kCloseTrack, [this] { recorder_.StopRecording(); });

    const auto toggle = [this] {
        recorder_.btnTrackClick();
        RefreshWindow();
    };
    connect(&window_, &TTrackDlg::RecordingToggled, this, toggle);
    chart_.keys.Bind(Qt::Key_F4, toggle);
    chart_.keys.Bind(Qt::Key_T, [this] {
        // The colours run from 1 to kBlack and round again: kBlack % kBlack is 0, plus 1 gives 1,
        // while 1 becomes 2.
        console_.settings.OwnTrackColour = console_.settings.OwnTrackColour % user_colour::kBlack + 1;
        NoteSettingsChanged();
    });
}

/// F6 marks the two ends of a stretch; F7 also records the track between them. Only a stretch begins under way: it
/// ends, and its end is marked, at any speed.
void TracksArea::AddMarkKeys(MarkPlacer& marks) {
    const auto mark = [this, &marks](bool with_track) {
        // F7 goes by the recorder, F6 by TrackMarkOn. A recording begun with F4 is thus ended by
        // F7, which then marks an end, not a beginning.
        const bool begins = with_track ? !editing_.data.own_track.IsRecording() : !TrackMarkOn;
        if (begins && !marks.IsUnderWay()) return;
        // Both keys write this flag. After F7 has begun a stretch, F6 marks its end while the
        // recording itself goes on.
        TrackMarkOn = begins;
        if (with_track) {
            recorder_.btnTrackClick();
            if (begins) SetTracksShown(true);
        }
        marks.HandleEventMarkKey(MarkKey::kChosenSymbol);
    };
    chart_.keys.Bind(Qt::Key_F6, [mark] { mark(false); });
    chart_.keys.Bind(Qt::Key_F7, [mark] { mark(true); });
}

void TracksArea::AddWindow(RouteWindowsArea& route_windows) {
    // The state passed in is ignored: a click always opens the window and puts the button down
    // again through SetTracksShown. Hiding the tracks goes through the window's own HideWanted.
    console_.commands.BindToggle(Command::kTrack, [this](bool) { TrackExecute(); });
    console_.commands.SetDown(Command::kTrack, console_.settings.track_btn_down);
    console_.loop.Add(Second::kWindows, [this] { RefreshWindow(); });

    UserData& data = editing_.data;
    connect(&window_, &TTrackDlg::SettingsChanged, this, &TracksArea::NoteSettingsChanged);
    // The track button's caption takes the colour of the track being recorded.
    console_.loop.Add(Second::kToolStates, [this] {
        const bool recording = editing_.data.own_track.IsRecording();
        // Without a recording the empty value is passed, so no track colour is imposed on the
        // caption.
        console_.commands.SetCaptionColour(
            Command::kTrack,
            recording ? std::optional(console_.colours.ByNumber(console_.settings.OwnTrackColour)) : std::nullopt);
    });
    connect(&window_, &TTrackDlg::HideWanted, this, [this, &data] {
        // Cleared first, because SetTracksShown refreshes the totals through a filter that reads
        // the marked tracks.
        data.marked_tracks.Clear();
        SetTracksShown(false);
    });
    connect(&window_, &TTrackDlg::SaveWanted, this, [this, &data, &route_windows] {
        // Nothing is opened when the buffer gave no track to store.
        if (const auto id = data.own_track.StoreTrackBuffer()) route_windows.object_info.ShowStored(*id, 0);
        NoteSettingsChanged();
    });
    connect(&window_, &TTrackDlg::ClearWanted, this, [this, &data] {
        data.own_track.ClearTrackBuffer();
        NoteSettingsChanged();
    });
    // These three only arm the chart tool; opening the tracks again through TrackExecute cancels
    // it.
    connect(&window_, &TTrackDlg::DeleteWanted, this, [this] { edit_tool_.Arm(TrackAction::kDelete); });
    connect(&window_, &TTrackDlg::CutWanted, this, [this] { edit_tool_.Arm(TrackAction::kCut); });
    connect(&window_, &TTrackDlg::RecolourWanted, this, [this] { edit_tool_.Arm(TrackAction::kColour); });
    connect(&window_, &TTrackDlg::SelectionWanted, this,
            [&route_windows] { route_windows.selection.Open(ObjectKind::kTrack); });
}

void TracksArea::AddTargetButtons(SensorsArea& sensors, TargetsArea& targets) {
    connect(&window_, &TTrackDlg::SimulatedTargetWanted, this, [&targets] {
        // Showing a window that is already visible does nothing in Qt, so it is hidden first to be
        // shown afresh.
        targets.simulated_target.hide();
        targets.simulated_target.show();
    });
    connect(&window_, &TTrackDlg::TargetTracksSaveWanted, this, [this, &sensors] {
        // The tracks are saved before FreeAll, since a freed slot no longer has a target to save.
        for (int slot = 0; slot < kTargetSlots; ++slot) {
            if (console_.targets.HasTarget(slot)) editing_.data.tracks.SaveTargetTrack(console_.targets[slot]);
        }
        sensors.slots.FreeAll();
        console_.requests.RedrawPending.Set();
    });
}

void TracksArea::AddToChart() {
    chart_.tools.Add(ToolPlace::kTrackDelete, edit_tool_);
    chart_.tools.Add(ToolPlace::kQuery, query_tool_);
    chart_.overlays.fixed.Add(StaticLayer::kTracks, [this](const PaintContext& context) { painter_.Paint(context); });
    chart_.overlays.moving.Add(MovingLayer::kLiveTrack, [this](const PaintContext& context) {
        // A replayed ship is not where the track was last recorded: nothing joins the two.
        if (console_.choices.ReplayActive) return;
        // The live segment joins the last recorded point to the present position; before the first
        // point there is nothing to join.
        if (const auto last = recorder_.LastPoint())
            painter_.PaintLiveSegment(context, *last, console_.ship.OwnShipGeo);
    });
}

void TracksArea::TrackExecute() {
    // Query mode and a half-finished edit are ended first, so that neither takes the next chart
    // click.
    if (console_.interaction.query_mode) console_.commands.Execute(Command::kQuery, false);
    edit_tool_.Cancel();
    // Shown before SetTracksShown, whose refresh skips a hidden window.
    window_.show();
    SetTracksShown(true);
}

// Setting and button are changed together, so that the chart and the button cannot disagree.
void TracksArea::SetTracksShown(bool shown) {
    console_.settings.track_btn_down = shown;
    console_.commands.SetDown(Command::kTrack, shown);
    NoteSettingsChanged();
}

void TracksArea::NoteSettingsChanged() {
    console_.requests.RedrawPending.Set();
    console_.requests.SaveSettingsCountdown.Arm(kSaveDelaySeconds);
    RefreshWindow();
}

void TracksArea::RefreshWindow() {
    // Called every second, so the totals are not worked out while nobody sees them.
    if (window_.isHidden()) return;
    // Built anew each time from the present settings, clock and marked tracks; the totals then
    // cover the tracks in the current view.
    const ObjectFilter filter(console_.settings, console_.clock, editing_.data.marked_tracks);
    window_.UpdateColourSwatches();
    window_.ShowTotals(ShownTrackTotals(editing_.data.picture, filter, console_.view.ViewGeoRect));
    window_.ShowRecording(recorder_.DistanceRun());
}

}  // namespace kestrova
