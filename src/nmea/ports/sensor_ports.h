/// The twelve serial ports, opened as the settings say.
#pragma once

#include <QString>
#include <array>
#include <functional>

#include "core/settings/settings.h"
#include "platform/serial_port.h"

namespace kestrova {

class Prompts;
struct PlatformConfig;

/// Any thread may write to a port or set its control lines, and none ever waits for the line.
class SensorPorts {
public:
    /// Once, at start-up. A port that fails is reported and stays closed. `progress` gets a line for the splash window.
    void OpenSerialPorts(Settings& settings, const PlatformConfig& machine, Prompts& prompts,
                         const std::function<void(const QString&)>& progress = {});
    void CloseSerialPorts();

    /// By index from 0. Any other index, such as that of a network input, gives a port that is never open.
    SerialPort& At(int index) { return index >= 0 && index < kSerialPortCount ? ports_[index] : no_port_; }
    /// By the number from 1 that most settings hold.
    SerialPort& Numbered(int number) { return At(number - 1); }

private:
    bool OpenSerialPort(int index, Settings& settings, const PlatformConfig& machine);

    std::array<SerialPort, kSerialPortCount> ports_;
    SerialPort no_port_;
};

/// The ports whose lines are wired to relays and push buttons.
bool IsAlertContact(const Settings& settings, int index);
bool IsWatchAlarmContact(const Settings& settings, int index);

}  // namespace kestrova
