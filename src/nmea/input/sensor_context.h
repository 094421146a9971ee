/// The state that the sentence handlers work on, and the rule that says which sensor a sentence is for.
#pragma once

#include "core/settings/sentence_id.h"
#include "core/settings/settings.h"
#include "core/state/own_ship_state.h"

namespace kestrova {

class AlarmManager;
class Clock;
class HostControl;
class Prompts;
class SensorNews;
class TargetSlots;
class TargetUpdater;
struct DeviceState;
struct NavtexState;
struct OperatorChoices;
struct Requests;
struct RouteBuffers;
struct TargetTable;

/// Inputs count from 0: the serial ports, the four network lines, then the two radars' network feeds.
inline constexpr int kFirstNetworkInput = kSerialPortCount;
inline constexpr int kFirstRadarFeedInput = kInputPortCount;
inline constexpr int kInputCount = kFirstRadarFeedInput + 2;

/// What a read has brought.
struct ParseFlags {
    bool PositionAccepted = false;
    bool TargetsChanged = false;
    bool HeadingReceived = false;
};

/// Which of two like sensors a sentence is for.
struct SensorPair {
    bool first = false;
    bool second = false;

    bool Any() const { return first || second; }
    bool Has(int index) const { return index == 0 ? first : second; }
};

struct SensorContext {
    Settings& settings;
    const OperatorChoices& choices;
    const RouteBuffers& routes;
    OwnShipState& ship;
    DeviceState& devices;
    NavtexState& navtex;
    Requests& requests;
    TargetTable& targets;
    TargetSlots& slots;
    TargetUpdater& updater;
    AlarmManager& alerts;
    const Clock& clock;
    HostControl& host;
    Prompts& prompts;
    SensorNews& news;

    bool IsPortOf(SensorSlot slot, int input) const { return settings.PortOf(slot) == input + 1; }
    bool Takes(SensorSlot slot, SentenceId id) const { return settings.SentenceOf(slot) == static_cast<int>(id); }
    bool IsFor(SensorSlot slot, int input, SentenceId id) const { return IsPortOf(slot, input) && Takes(slot, id); }
    /// For the slot `first` and the one after it.
    SensorPair PairFor(SensorSlot first, int input, SentenceId id) const {
        return {IsFor(first, input, id), IsFor(static_cast<SensorSlot>(static_cast<int>(first) + 1), input, id)};
    }

    /// Restarts the input's data age with its usual hold time, and tells the alerts that it is there.
    void SensorDataReceived(SensorInput input) const;
    void SensorDataReceived(SensorInput input, int seconds) const;
};

}  // namespace kestrova
