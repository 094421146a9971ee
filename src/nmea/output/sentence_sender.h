/// Decides which of the outgoing sentences goes to which port and socket.
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <functional>

namespace kestrova {

class AlertOutput;
class SensorPorts;
struct OutputSnapshot;
struct Settings;

/// The sockets lie on a higher floor. Any thread may call these.
struct NetworkOutputs {
    std::function<void(const QByteArray& sentences)> to_stations;
    std::function<void(const QByteArray& sentence)> to_radar;
};

/// It has no state, so any thread may use it.
class SentenceSender {
public:
    SentenceSender(SensorPorts& ports, AlertOutput& queues, NetworkOutputs network);

    /// One pass of the output.
    void SendOutputSentences(const OutputSnapshot& state) const;
    /// The NP5500 shares its line with the alerts, so its sentences take their turn in that queue.
    void SendToAutopilot(const Settings& settings, const QByteArray& sentences) const;
    void SendToStations(const QByteArray& sentences) const { network_.to_stations(sentences); }

private:
    void SendRoute(const OutputSnapshot& state) const;
    void FeedDevices(const OutputSnapshot& state) const;
    /// To every port whose `port_xmit` has the bit.
    void Transmit(const Settings& settings, int xmit_bit, const QByteArray& sentences) const;
    void SendToRadars(const Settings& settings, const QByteArrayList& sentences) const;

    SensorPorts& ports_;
    AlertOutput& queues_;
    const NetworkOutputs network_;
};

}  // namespace kestrova
