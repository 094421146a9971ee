/// The radar module's network on the vaxlink library.
#pragma once

#include "radarlink/radar/radar_network.h"

namespace kestrova::radar {

// Objects of this class are interchangeable, as the listener belongs to the process and the rest
// is held by the library.
class VaxlinkNetwork final : public RadarNetwork {
public:
    int Send(int channel, const char* text) override;
    bool IsServer() override;
    // Null ends listening and takes both hooks off the library.
    void Listen(LinkListener* listener) override;
    int InitialClient() override;
    int InitialServer() override;
    int ConnectServer(const char* host) override;
    int ConnectServerEx(const char* host, int channel) override;
    int FunctionCode() override;
    int ConnectionHosts(char* names, int count, int code) override;
    int WatchServer(const char* host, int code) override;
    int WatchClient(int slot, int code) override;
    // Asks for a single byte, so a message is gathered over repeated calls.
    int ReadReply(int channel, int slot, std::uint8_t* byte) override;
    int InitialTargets() override;
    int ReadTarget(int kind, int queue, std::uint8_t* byte) override;
};

}  // namespace kestrova::radar
