/*
 * Sends one snapshot's sentences to the serial ports, the stations and the radars that the
 * settings choose. Position and status go out in every pass, then the route, then the replies to
 * single devices. The sender keeps no state between passes; what has to be decided beforehand,
 * such as which lists are due, arrives in the snapshot. ComOutThread also calls it directly for
 * single sentences, so its methods run on more than one thread.
 */
#include "nmea/output/sentence_sender.h"

#include "alerts/alert_output.h"
#include "nmea/output/output_snapshot.h"
#include "nmea/output/route_sentences.h"
#include "nmea/output/ship_sentences.h"
#include "nmea/output/track_control_sentences.h"
#include "nmea/ports/sensor_ports.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr int kThermalCamera = 35;  // The `sensor_id` of the camera slot.

}  // namespace

SentenceSender::SentenceSender(SensorPorts& ports, AlertOutput& queues, NetworkOutputs network)
    : ports_(ports), queues_(queues), network_(std::move(network)) {}

void SentenceSender::SendOutputSentences(const OutputSnapshot& state) const {
    const Settings& settings = state.settings;
    if (settings.tc_ap_type == AutopilotType::kNp5500) {
        ports_.Numbered(settings.PortOf(SensorSlot::kAutopilotPosition))
            .Write(AsView(BuildAutopilotPositionFeed(state)));
    }
    Transmit(settings, kXmitRmc, BuildRmc(state));

    const QByteArray status = BuildConsoleStatus(state);
    SendToStations(status);
    ports_.At(settings.serial_PZWQ_port).Write(AsView(status));

    SendRoute(state);
    FeedDevices(state);
}

void SentenceSender::SendRoute(const OutputSnapshot& state) const {
    const Settings& settings = state.settings;
    // These go out in every pass while the route may be steered by; the lists below wait for their
    // turn in `due`.
    if (state.progress.IsSteeredBy()) {
        Transmit(settings, kXmitRmb, BuildRmb(state));
        Transmit(settings, kXmitApb, BuildApb(state));
        SendToAutopilot(settings, BuildTrackControlFeed(state));
    }
    if (state.due.list) {
        Transmit(settings, kXmitRoute, BuildWaypointList(state.progress));
        // A route that is not stored still goes to the serial ports as a list, but the radars get
        // it as temporary legs instead.
        if (state.progress.route.IsStored()) SendToRadars(settings, BuildRadarWaypoints(state.progress));
    }
    if (state.due.temporary_legs) SendToRadars(settings, {BuildTemporaryLegs(state)});
    if (state.due.clearing) {
        Transmit(settings, kXmitRoute, BuildEmptyWaypointList());
        SendToRadars(settings, BuildRadarClearing());
    }
}

void SentenceSender::FeedDevices(const OutputSnapshot& state) const {
    if (state.navtex_input) ports_.At(*state.navtex_input).Write(AsView(BuildNavtexFeed(state)));
    if (state.camera_target && state.settings.SentenceOf(SensorSlot::kCamera) == kThermalCamera) {
        ports_.Numbered(state.settings.PortOf(SensorSlot::kCamera))
            .Write(AsView(BuildCameraTarget(state.ship, *state.camera_target)));
    }
    if (state.bearing_reply) ports_.At(state.bearing_reply->input).Write(AsView(state.bearing_reply->sentence));
}

void SentenceSender::SendToAutopilot(const Settings& settings, const QByteArray& sentences) const {
    SerialPort& port = ports_.Numbered(settings.PortOf(SensorSlot::kTrackControl));
    // A closed port is turned away before the queue, so nothing piles up there for an autopilot
    // that is not connected.
    if (sentences.isEmpty() || !port.IsOpen()) return;
    if (settings.tc_ap_type == AutopilotType::kNp5500) {
        // The alert commands share this line, so the sentence joins their queue, which AlertPorts
        // writes to the port from its own thread.
        queues_.QueueNp5000Message(sentences, true);
    } else {
        port.Write(AsView(sentences));
    }
}

void SentenceSender::Transmit(const Settings& settings, int xmit_bit, const QByteArray& sentences) const {
    for (int index = 0; index < kSerialPortCount; ++index) {
        // Each port has a mask of the kinds it takes, so one kind can go to several ports and one
        // port can take several kinds.
        if (settings.port_xmit[index] & xmit_bit) ports_.At(index).Write(AsView(sentences));
    }
}

void SentenceSender::SendToRadars(const Settings& settings, const QByteArrayList& sentences) const {
    // A serial line takes the sentences as one run of bytes, while the network gets them singly,
    // one to a datagram.
    Transmit(settings, kXmitRoute, sentences.join());
    for (const QByteArray& sentence : sentences) network_.to_radar(sentence);
}

}  // namespace kestrova
