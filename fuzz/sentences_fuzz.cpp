// The sentence parser with AIS, radar targets and NAVTEX, the display panel's protocol, and the sentences that pass on
// what came in. The first byte chooses the set-up; the rest is what a port receives.

#include <memory>

#include "core/state/view_state.h"
#include "nmea/input/received_route.h"
#include "nmea/output/output_snapshot.h"
#include "nmea/output/route_sentences.h"
#include "nmea/output/ship_sentences.h"
#include "nmea/panel/display_panel.h"
#include "nmea/ports/sensor_ports.h"
#include "nmea/radar/radar_target_parser.h"
#include "sensor_rig.h"
#include "targets/association/target_connector.h"
#include "targets/target_ager.h"

namespace kestrova {
namespace {

/// Every sensor is on the first port; the bits of `choice` pick their sentences.
void SetUp(SensorRig& rig, int choice) {
    // Counts on from `first`, so the sentences of one kind must stand next to each other in
    // SentenceId. One choice gives each kind its own offset: 7 gives 2 of 5 for position, 3 of 4
    // for course and 1 of 3 for depth.
    const auto pick = [choice](SentenceId first, int count) {
        return static_cast<SentenceId>(static_cast<int>(first) + choice % count);
    };
    using enum SensorSlot;
    for (const SensorSlot slot : {kPosition1, kPosition2}) rig.Connect(slot, pick(SentenceId::kPositionGns, 5));
    for (const SensorSlot slot : {kCogSog1, kCogSog2}) rig.Connect(slot, pick(SentenceId::kCourseVtg, 4));
    for (const SensorSlot slot : {kHeading1, kHeading2}) rig.Connect(slot, pick(SentenceId::kHeadingHdt, 5));
    rig.Connect(kWaterSpeed, pick(SentenceId::kWaterVhw, 4));
    rig.Connect(kDepth, pick(SentenceId::kDepthDpt, 3));
    rig.Connect(kRadarTargets1, choice % 2 ? SentenceId::kTargetsTtd : SentenceId::kTargetsTtm);
    for (const SensorSlot slot : {kRadarCursor1, kAis, kWind, kRoute}) rig.Connect(slot);
    // The upper half of the first byte's values adds track control; the picks above still vary
    // with the same byte.
    if (choice >= 128) {
        rig.settings.tc_ap_type = AutopilotType::kNp2025;
        rig.Connect(kTrackControl);
    }
    // Port 0 is the one that Run feeds, so alarm sentences are looked for in the same bytes as the
    // sensors'.
    rig.settings.port_alarm = 0;
    rig.settings.alarm_com_type = AlarmComType::kAlr;
    rig.settings.show_navtex = true;
    rig.settings.arpa1_btn_down = true;
    rig.ship.PositionReceived = true;
}

// Both calls go to one panel, so the second starts from whatever state the first left.
void RunPanel(const Settings& settings, const QByteArray& bytes) {
    SensorPorts ports;
    const DeviceState devices;
    DisplayPanel panel(settings, devices, ports);
    panel.ProcessPanelInput(bytes, false);
    panel.ProcessPanelInput(bytes, true);
    // Frames are forwarded as we write them, so that must be as they came.
    for (const auto expecting : {PanelFrameReader::Expecting::kCommands, PanelFrameReader::Expecting::kReplies}) {
        // A new reader for each direction, so that no half-read frame carries over from the other.
        PanelFrameReader reader(expecting);
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const std::optional<PanelFrame> frame = reader.Take(bytes[i]);
            // A frame must be given out on its very last byte: one of 6 bytes completed at i = 9
            // has to equal bytes 4 to 9.
            if (frame && !bytes.first(i + 1).endsWith(frame->Bytes())) std::abort();
        }
    }
}

// Builds sentences from what parsing left in the rig. The received route is assembled first,
// because the waypoint list is built from the progress that holds it. The results are dropped:
// only a crash counts here.
void RunOutput(const SensorRig& rig) {
    OutputSnapshot state{.settings = rig.settings, .ship = rig.ship, .utc = rig.clock.Utc()};
    AssembleReceivedRoute(rig.devices, rig.settings, state.progress.route);
    BuildRmc(state);
    BuildConsoleStatus(state);
    BuildWaypointList(state.progress);
    BuildTemporaryLegs(state);
    if (rig.devices.bearing_request) BuildBearingReply(*rig.devices.bearing_request, rig.targets);
}

void Run(int choice, std::string_view bytes) {
    const auto rig = std::make_unique<SensorRig>();
    SetUp(*rig, choice);
    target_connector connector(rig->targets, rig->settings);
    RadarTargetParser radars(rig->targets, rig->slots, rig->updater, connector, rig->settings);
    rig->parser.SetTrackedTargetParser(radars);
    // With no receiver object given, the lambda runs directly inside the emit. It holds connector
    // by reference, so connector must be alive at every emission.
    QObject::connect(&rig->updater, &TargetUpdater::AssociationDue, [&](int slot) { connector.UpdateTarget(slot); });
    // The halves come as two reads, so a sentence across the middle must be put together from
    // both: 11 bytes are cut into 5 and 6.
    const std::size_t cut = bytes.size() / 2;
    rig->parser.ParseSensorBuffer(0, bytes.substr(0, cut));
    rig->parser.ParseSensorBuffer(0, bytes.substr(cut));
    // Once more with right checksums, which mutation would seldom find.
    for (const QByteArray& line : ToBytes(bytes).split('\n')) rig->Send(line.trimmed());

    const ViewState view;
    TargetAger ager(rig->targets, rig->slots, rig->settings, view, rig->clock);
    // Ageing follows both passes of input, so it works on the targets they left, and RunOutput
    // then sees the aged table.
    ager.AgeTargets();
    ager.SamplePastTracks();
    connector.Purge();

    RunOutput(*rig);
    RunPanel(rig->settings, ToBytes(bytes));
}

}  // namespace
}  // namespace kestrova

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Empty input has no byte to choose with; a single byte still runs the set-up, with nothing
    // received.
    if (size > 0) kestrova::Run(data[0], {reinterpret_cast<const char*>(data) + 1, size - 1});
    return 0;
}
