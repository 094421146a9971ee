/// The tick's input step: moves what has arrived on every input to where it belongs.
#pragma once

#include <QByteArray>
#include <string_view>

namespace kestrova {

class SensorPorts;
class SentenceParser;
struct NetworkBuffers;
struct SensorContext;

class SensorReader {
public:
    SensorReader(SensorPorts& ports, NetworkBuffers& network, SentenceParser& parser);

    /// Once, before the first read. The streamer inputs run out at once, which empties their tables.
    void ResetDataAges();
    /// Every 100 ms. Never waits, and does a bounded amount of work however much is sent.
    void ReadSensors();

private:
    void ReadSerialSensorPort(int index);
    void ReadTcpSensorBuffers();
    void Parse(int input, std::string_view bytes);
    void PressAlertContact();
    void PressEventContact();

    SensorPorts& ports_;
    NetworkBuffers& network_;
    SentenceParser& parser_;
    const SensorContext& context_;
};

}  // namespace kestrova
