/// The sentence output as the main thread sees it: takes a snapshot, and has a thread of its own send it.
#pragma once

#include <memory>

#include "nmea/output/output_thread.h"
#include "nmea/output/sentence_sender.h"
#include "nmea/output/track_control_sentences.h"

namespace kestrova {

class AlarmManager;
class Clock;
class NoticeLine;
struct DeviceState;
struct OperatorChoices;
struct OwnShipState;
struct Requests;
struct RouteBuffers;
struct TargetTable;

struct OutputContext {
    const Settings& settings;
    const OperatorChoices& choices;
    const OwnShipState& ship;
    const TargetTable& targets;
    RouteBuffers& routes;
    DeviceState& devices;
    Requests& requests;
    AlarmManager& alerts;
    const NoticeLine& notice;
    const Clock& clock;
};

class ComOutThread {
public:
    /// `station_number` tells this console from the others in $PZWQC.
    ComOutThread(const OutputContext& context, SensorPorts& ports, NetworkOutputs network, int station_number);

    /// Once per own-ship pass: any oftener would not fit 4800 baud. Nothing goes out during a replay.
    void WakeComOutThread();
    /// Once a second: the countdowns, and the orders that the autopilot needs repeated.
    void TickSecond();
    /// For the station clients, whenever a heading has come in.
    void SendHeadingEcho() const;
    /// One sentence to the autopilot, at once.
    void SendTrackControlSentences(TrackControlKind kind, char letter = 0, double value = 0) const;
    /// At switch-off. A route that is being monitored is first taken off the radars.
    void Stop();

private:
    std::shared_ptr<OutputSnapshot> Snapshot() const;
    void Post(std::shared_ptr<const OutputSnapshot> snapshot);

    const OutputContext context_;
    const int station_number_;
    const SentenceSender sender_;
    OutputThread thread_;
};

}  // namespace kestrova
