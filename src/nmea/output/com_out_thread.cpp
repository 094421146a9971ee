/*
 * Gathers on the main thread what the devices are to be told, and leaves the writing to a thread
 * of its own. Each wake copies the live state into a snapshot, decides which route sentences are
 * due and posts it; the pass takes its state from that copy, so later changes on the main thread
 * cannot reach it. Orders to the autopilot and the heading echo skip the passes and are built from
 * the live state on the caller's thread. Stop() comes last, as no pass is accepted after it.
 */
#include "nmea/output/com_out_thread.h"

#include "alerts/alarm_manager.h"
#include "alerts/notice/notice_line.h"
#include "core/state/operator_choices.h"
#include "core/state/requests.h"
#include "core/time/ship_time.h"
#include "nmea/output/output_snapshot.h"
#include "nmea/output/route_sentences.h"
#include "nmea/output/ship_sentences.h"

namespace kestrova {
namespace {

/// The number is that of the alert whose title the line shows, answered or not.
NoticeReport ReportOf(const NoticeLine& notice) {
    const std::optional<TAlarm>& shown = notice.Status().alert;
    return {static_cast<int>(notice.Content().state), shown ? shown->number : 0, notice.Status().text};
}

}  // namespace

ComOutThread::ComOutThread(const OutputContext& context, SensorPorts& ports, NetworkOutputs network, int station_number)
    : context_(context), station_number_(station_number), sender_(ports, context.alerts.Output(), std::move(network)) {}

void ComOutThread::WakeComOutThread() {
    // A replay returns before any request is taken, so a pending route send or bearing request is
    // still there for the first wake after it.
    if (context_.choices.ReplayActive) return;
    if (context_.requests.RouteSendPending.Take()) context_.requests.RouteSentenceHold.Cancel();
    const std::shared_ptr<OutputSnapshot> snapshot = Snapshot();
    snapshot->due = TakeRouteOutputDue(snapshot->progress, context_.requests.RouteSentenceHold);
    if (const auto request = std::exchange(context_.devices.bearing_request, std::nullopt)) {
        snapshot->bearing_reply = {request->input, BuildBearingReply(*request, context_.targets)};
    }
    Post(snapshot);
}

void ComOutThread::TickSecond() {
    RouteMonitoring& monitoring = context_.routes.monitoring;
    AutopilotFeedback& autopilot = context_.devices.autopilot;
    context_.requests.RouteSentenceHold.Tick();
    // While this count is above 0, IsSteeredBy() is false: a count of 3 withholds the route's
    // steering sentences until the third tick.
    if (monitoring.TrackControlResetCount > 0) --monitoring.TrackControlResetCount;
    if (autopilot.low_speed_hold > 0) --autopilot.low_speed_hold;

    if (context_.choices.autopilot_panel_shown && autopilot.AutopilotSetCourse >= 0) {
        // While the operator holds a control, the autopilot is kept on its own course until it is let go.
        const float course =
            context_.choices.autopilot_control_held ? autopilot.AutopilotCourseToSteer : autopilot.AutopilotSetCourse;
        SendTrackControlSentences(TrackControlKind::kHeadingToSteer, 0, course);
    }
    // The request is cleared before the type is tested, so with another autopilot it lapses.
    // Waypoints are numbered from 1: with index 3 active, the destination is number 4 and the one
    // after it 5, hence the + 2.
    if (std::exchange(monitoring.next_waypoint_request, false) &&
        context_.settings.tc_ap_type == AutopilotType::kNp5500) {
        SendTrackControlSentences(TrackControlKind::kWaypoint, 'D', monitoring.ActiveWaypoint + 2);
    }
}

void ComOutThread::SendHeadingEcho() const {
    sender_.SendToStations(BuildHeadingEcho(context_.ship));
}

void ComOutThread::SendTrackControlSentences(TrackControlKind kind, char letter, double value) const {
    const RouteProgress progress{context_.routes.PrimaryRoute, context_.routes.monitoring};
    sender_.SendToAutopilot(context_.settings,
                            BuildTrackControlSentence(context_.settings.tc_ap_type, progress, kind, letter, value));
}

void ComOutThread::Stop() {
    if (context_.routes.monitoring.RouteMonitoringOn && !context_.choices.ReplayActive) {
        const std::shared_ptr<OutputSnapshot> snapshot = Snapshot();
        // Without a route there is nothing to steer by, so the last pass carries the clearing and
        // no steering sentences. It must be posted before the thread is stopped, which still runs
        // what waits.
        snapshot->progress = {};
        snapshot->due.clearing = true;
        Post(snapshot);
    }
    thread_.Stop();
}

// `due` and `bearing_reply` keep their defaults here; the caller sets them before Post() shares
// the snapshot as const.
std::shared_ptr<OutputSnapshot> ComOutThread::Snapshot() const {
    return std::make_shared<OutputSnapshot>(OutputSnapshot{
        .settings = context_.settings,
        .ship = context_.ship,
        .progress = {context_.routes.PrimaryRoute, context_.routes.monitoring},
        .autopilot = context_.devices.autopilot,
        .notice = ReportOf(context_.notice),
        .utc = ShipTimeNow(context_.clock),
        .station_number = station_number_,
        .autopilot_panel_shown = context_.choices.autopilot_panel_shown,
        .simulated = context_.choices.SimulationMode,
        .navtex_input = context_.devices.NavtexPort,
        .camera_target = context_.devices.camera_target,
    });
}

void ComOutThread::Post(std::shared_ptr<const OutputSnapshot> snapshot) {
    thread_.Post([this, snapshot = std::move(snapshot)] { sender_.SendOutputSentences(*snapshot); });
}

}  // namespace kestrova
