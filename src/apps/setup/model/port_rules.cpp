/*
 * Keeps the port fields of Settings in line with the sensor table, in which each slot names a port
 * and several slots may share one. After reading, SetupSettings::Load runs MigrateSensorTable on a
 * file without a release number and then LimitPortValues, so values that come out of a migration
 * are limited too. Before writing, CollectSettings derives the active marks, forced speeds and
 * alarm fields from what was chosen. Ports count from 1 with 0 for none, while the arrays held per
 * port start at 0, hence the many `port - 1`.
 */
#include "apps/setup/model/port_rules.h"

#include <set>

#include "apps/setup/model/sensor_rows.h"
#include "platform/prompts.h"
#include "platform/text.h"

namespace kestrova {
namespace {

using Slot = SensorSlot;

constexpr int kXmitAny = kXmitApb | kXmitRmb | kXmitRmc | kXmitRoute;
constexpr int kXmitOldOption = 0x80;
// Together with kUdpAddress this number means a network line that is not in use; CollectSettings
// turns it into 0.
constexpr int kPlaceholderTcpPort = 2222;

void DropUnlessSerial(int& port) {
    if (!IsSerialPort(port)) port = 0;
}

void CollectAlarmPort(Settings& settings) {
    const SentenceId dialect = SentenceIdOf(settings, Slot::kAlarmControl);
    settings.alr_ack_alarm = dialect == SentenceId::kAlr;
    settings.alarm_com_type = dialect == SentenceId::kAlf   ? AlarmComType::kAlf
                              : dialect == SentenceId::kAlr ? AlarmComType::kAlr
                                                            : AlarmComType::kContact;
    const int port = settings.PortOf(Slot::kAlarmControl);
    // `port_alarm` counts from 0, unlike the slots: Com3 is stored as 2, and MigrateSensorTable
    // adds the 1 again.
    settings.port_alarm = IsSerialPort(port) ? port - 1 : kNoAlarmPort;
    if (IsSerialPort(port)) settings.port_xmit[port - 1] = 0;
}

void CollectDevicePorts(Settings& settings) {
    for (const Slot slot :
         {Slot::kMonitorControl, Slot::kTrackControl, Slot::kControlUnit, Slot::kCamera, Slot::kNavtex}) {
        const int port = settings.PortOf(slot);
        if (!IsSerialPort(port)) continue;
        int& baud = settings.port_baud[port - 1];
        // ForcedBaud has no case for Navtex and would return the speed unchanged, so its speed is
        // set here.
        baud = slot == Slot::kNavtex ? kBaud4800 : ForcedBaud(settings, slot, baud);
        // Track control is the one device in this list whose port keeps its outputs.
        if (slot != Slot::kTrackControl) settings.port_xmit[port - 1] = 0;
    }
}

void ResetSentenceIds(Settings& settings) {
    constexpr int kFirstNewSlot = 16;
    std::fill(settings.sensor_id.begin() + kFirstNewSlot, settings.sensor_id.end(),
              static_cast<int>(SentenceId::kNone));
    for (const SensorRow& row : SensorRowTable()) {
        // The older releases offered a choice for own ship's sensors only.
        if (row.slot > Slot::kWaterSpeed && row.slot != Slot::kDepth) {
            SetSentenceId(settings, row.slot, row.choices.front());
        }
    }
}

/// An active port that no row names was an option's.
void AssignOptionPorts(Settings& settings) {
    // Holds every port that a slot already names. The insert below succeeds only for a port not
    // yet in it, so no two options get the same one. With Com2, Com5 and Com6 active and Com2
    // named by a row, option 1 gets 5, option 2 gets 6, and options 3 and 4 stay at 0.
    std::set<int> used(settings.sensor_port.begin(), settings.sensor_port.end());
    for (const Slot slot : {Slot::kOption1, Slot::kOption2, Slot::kOption3, Slot::kOption4}) {
        SetSlotPort(settings, slot, 0);
        for (int port = 1; port <= kSerialPortCount && settings.PortOf(slot) == 0; ++port) {
            if (settings.port_active[port - 1] && used.insert(port).second) SetSlotPort(settings, slot, port);
        }
    }
}

}  // namespace

void LimitPortValues(Settings& settings) {
    for (int& port : settings.sensor_port) {
        if (!IsNetworkPort(port)) DropUnlessSerial(port);
    }
    // These two slots cannot use a network port, which the loop above still lets through.
    for (const Slot slot : {Slot::kAlarmControl, Slot::kAutopilotPosition}) {
        DropUnlessSerial(settings.sensor_port[static_cast<int>(slot)]);
    }
    for (int* port : {&settings.vdr_port, &settings.monitor_forward_port, &settings.fitness_alarm_port}) {
        DropUnlessSerial(*port);
    }
    for (int& baud : settings.port_baud) {
        if (baud >= std::ssize(kBaudChoices)) baud = kNoBaud;
    }
    for (const SensorRow& row : SensorRowTable()) {
        if (settings.SentenceOf(row.slot) >= kSentenceIdCount) SetSentenceId(settings, row.slot, row.choices.front());
    }
    if (settings.fitness_alarm_mode != FitnessAlarmMode::kSentences) {
        settings.fitness_alarm_mode = FitnessAlarmMode::kContact;
    }
}

void MarkActivePorts(Settings& settings) {
    for (int port = 1; port <= kInputPortCount; ++port) {
        // Counts all slots, also kAutopilotPosition, which has no row in the sensor table. A
        // network port needs a network port number as well, and outputs do not make it active.
        const bool has_input = std::ranges::count(settings.sensor_port, port) > 0;
        settings.port_active[port - 1] = IsSerialPort(port)
                                             ? has_input || (settings.port_xmit[port - 1] & kXmitAny) != 0
                                             : has_input && settings.tcp_port[NetworkLineOf(port)] != 0;
    }
}

void CollectSettings(Settings& settings) {
    for (std::size_t line = 0; line < settings.tcp_adr.size(); ++line) {
        if (settings.tcp_port[line] == kPlaceholderTcpPort && settings.tcp_adr[line] == kUdpAddress) {
            settings.tcp_port[line] = 0;
        }
        settings.tcp_adr[line].replace(',', '.');
    }
    // Must come after the loop above: a placeholder line that still had its number would be marked
    // active.
    MarkActivePorts(settings);
    CollectDevicePorts(settings);
    CollectAlarmPort(settings);
}

void MigrateSensorTable(Settings& settings, Prompts& prompts) {
    for (int port = 1; port <= kSerialPortCount; ++port) {
        if ((settings.port_xmit[port - 1] & kXmitOldOption) == 0) continue;
        prompts.Tell(PromptIcon::Warning, "New Setup modification!",
                     Format("Select OPTION using data from input port %d!", port));
    }
    ResetSentenceIds(settings);
    AssignOptionPorts(settings);
    const int alarm_port = settings.port_alarm + 1;
    SetSlotPort(settings, Slot::kAlarmControl, IsSerialPort(alarm_port) ? alarm_port : 0);
    SetSlotPort(settings, Slot::kNavtex, 0);
}

}  // namespace kestrova
