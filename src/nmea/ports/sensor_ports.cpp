/*
 * Opens the serial ports that the settings use, each at its baud rate, and closes them. For each
 * index in use, OpenSerialPorts() calls OpenSerialPort(), which takes the rate from BaudRate() and
 * then drops DTR on the contact ports. The settings mix indexes from 0 with port numbers from 1,
 * so a comparison must use the form that its field holds.
 */
#include "nmea/ports/sensor_ports.h"

#include "platform/platform_config.h"
#include "platform/prompts.h"
#include "platform/text.h"

namespace kestrova {
namespace {

bool IsInUse(const Settings& settings, int index) {
    const int number = index + 1;
    return settings.port_active[index] || settings.port_xmit[index] != 0 || number == settings.fitness_alarm_port ||
           number == settings.vdr_port || number == settings.monitor_forward_port;
}

int BaudRate(Settings& settings, int index) {
    // What is forwarded to the display must arrive at the display's own rate.
    const auto valid_choice = [&settings](int port) -> int& {
        // A reference, so a choice out of range, 0 included, is replaced by 1 in the settings
        // themselves. That is why they are not const on the way here.
        int& choice = settings.port_baud[port];
        if (choice < 1 || choice >= std::ssize(kBaudChoices)) choice = 1;
        return choice;
    };
    const int own = valid_choice(index);
    const int display = settings.PortOf(SensorSlot::kMonitorControl);
    // The display's number is checked before it becomes an index, as it may name no serial port.
    // With forwarding port 3 and display port 5, index 2 opens at the rate of index 4.
    const bool forwards = index + 1 == settings.monitor_forward_port && display >= 1 && display <= kSerialPortCount;
    return kBaudChoices[forwards ? valid_choice(display - 1) : own];
}

}  // namespace

// `port_alarm` is an index from 0, while `fitness_alarm_port` below is a number from 1.
bool IsAlertContact(const Settings& settings, int index) {
    return index == settings.port_alarm && settings.alarm_com_type == AlarmComType::kContact;
}

bool IsWatchAlarmContact(const Settings& settings, int index) {
    return index + 1 == settings.fitness_alarm_port && settings.fitness_alarm_mode == FitnessAlarmMode::kContact;
}

void SensorPorts::OpenSerialPorts(Settings& settings, const PlatformConfig& machine, Prompts& prompts,
                                  const std::function<void(const QString&)>& progress) {
    for (int index = 0; index < kSerialPortCount; ++index) {
        if (!IsInUse(settings, index)) continue;
        const int number = index + 1;
        // The keyboard library opens that one itself.
        if (number == settings.PortOf(SensorSlot::kControlUnit)) continue;
        // Calling an empty std::function throws, hence the test.
        if (progress) progress(Format("Open Comport %d", number));
        // The loop goes on after a failure, so one dead port does not keep the rest closed.
        if (!OpenSerialPort(index, settings, machine)) {
            prompts.Tell(PromptIcon::Warning, "Serial COM", Format("Error open port: %d", number));
        }
    }
}

bool SensorPorts::OpenSerialPort(int index, Settings& settings, const PlatformConfig& machine) {
    SerialPort& port = ports_[index];
    if (!port.Open(machine.SerialDevice(index + 1), BaudRate(settings, index))) return false;
    // A relay starts released.
    if (IsAlertContact(settings, index) || IsWatchAlarmContact(settings, index) ||
        index == settings.remote_event_port) {
        port.SetDtr(false);
    }
    return true;
}

void SensorPorts::CloseSerialPorts() {
    for (SerialPort& port : ports_) port.Close();
}

}  // namespace kestrova
