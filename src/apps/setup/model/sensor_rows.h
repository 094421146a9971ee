/// The rows of the sensor table, and the sentences that each can take.
#pragma once

#include <QString>
#include <vector>

#include "core/settings/sentence_id.h"
#include "core/settings/settings.h"

namespace kestrova {

/// The values of `port_baud`.
enum BaudChoice { kNoBaud = 0, kBaud4800 = 1, kBaud9600 = 2, kBaud38400 = 3, kBaud19200 = 4 };

struct SensorRow {
    const char* label;
    SensorSlot slot;
    std::vector<SentenceId> choices;
};

const std::vector<SensorRow>& SensorRowTable();

struct AutopilotModel {
    SentenceId sentence;
    const char* name;
    BaudChoice baud;
};

/// By AutopilotType.
inline constexpr std::array<AutopilotModel, 4> kAutopilotModels{{
    {SentenceId::kNp2025, "Anschutz NP2025", kBaud4800},
    {SentenceId::kEmri, "Emri SEM200/FAP-2000", kBaud4800},
    {SentenceId::kNp5500, "Anschutz NP5500", kBaud4800},
    {SentenceId::kAp80, "Simrad AP80", kBaud38400},
}};

QString SentenceName(SentenceId id);
QString BaudText(int choice);

inline bool IsSerialPort(int port) {
    return port >= 1 && port <= kSerialPortCount;
}
inline bool IsNetworkPort(int port) {
    return port > kSerialPortCount && port <= kInputPortCount;
}
/// The index of a network port in `tcp_adr` and `tcp_port`.
inline int NetworkLineOf(int port) {
    return port - kSerialPortCount - 1;
}
/// A network line with this address listens for UDP; any other is the address of a TCP server.
inline constexpr char kUdpAddress[] = "0.0.0.0";

inline SentenceId SentenceIdOf(const Settings& settings, SensorSlot slot) {
    return static_cast<SentenceId>(settings.SentenceOf(slot));
}
inline void SetSentenceId(Settings& settings, SensorSlot slot, SentenceId id) {
    settings.sensor_id[static_cast<int>(slot)] = static_cast<int>(id);
}
inline void SetSlotPort(Settings& settings, SensorSlot slot, int port) {
    settings.sensor_port[static_cast<int>(slot)] = port;
}

/// The speed at which the slot's device runs when `wanted` is asked for: some devices leave no choice.
int ForcedBaud(const Settings& settings, SensorSlot slot, int wanted);

}  // namespace kestrova
