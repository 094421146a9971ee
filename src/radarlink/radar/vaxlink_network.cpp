/*
 * Forwards the radar module's network calls to the vaxlink library's Nc functions and brings the
 * library's echo and connection events back to a LinkListener. The library takes plain function
 * pointers, so Listen stores the listener in one process-wide atomic that both hooks read. The
 * class adds no state of its own: a later Listen call, on whichever object, replaces the listener
 * set before.
 */
#include "radarlink/radar/vaxlink_network.h"

#include <atomic>

#include "radarlink/vaxlink/vaxlink.h"

namespace kestrova::radar {
namespace {

// The link's hooks carry no context: they reach the one listener of the process through here.
std::atomic<LinkListener*> listening{nullptr};

// The pointer is loaded once into a local, so a Listen(nullptr) on another thread cannot turn it
// null between the test and the call.
void EchoHook(const uint8_t* datagram, int length, int channel) {
    if (LinkListener* listener = listening; listener != nullptr) listener->OnEcho(datagram, length, channel);
}

void ConnectionHook(int open) {
    if (LinkListener* listener = listening; listener != nullptr) listener->OnConnection(open);
}

}  // namespace

int VaxlinkNetwork::Send(int channel, const char* text) {
    return NcSendRadarCommandEx(channel, text);
}

bool VaxlinkNetwork::IsServer() {
    return NcIsRadarServer() == 1;
}

void VaxlinkNetwork::Listen(LinkListener* listener) {
    // Stored before the hooks are set, so the first event already finds its listener.
    listening = listener;
    NcSetRadarEchoCallbackFunc(listener != nullptr ? &EchoHook : nullptr);
    NcSetRadarConnectionFunc(listener != nullptr ? &ConnectionHook : nullptr);
}

int VaxlinkNetwork::InitialClient() {
    return NcInitialRadarClient(0);
}

int VaxlinkNetwork::InitialServer() {
    return NcInitialRadarServer(0);
}

int VaxlinkNetwork::ConnectServer(const char* host) {
    return NcConnectRadarServer(host);
}

int VaxlinkNetwork::ConnectServerEx(const char* host, int channel) {
    return NcConnectRadarServerEx(host, channel);
}

int VaxlinkNetwork::FunctionCode() {
    // Gives 0 if the library leaves the output unwritten.
    int code = 0;
    NcGetRadarFunctionCode(&code);
    return code;
}

int VaxlinkNetwork::ConnectionHosts(char* names, int count, int code) {
    return NcGetConnectionHost(names, count, code, 0);
}

int VaxlinkNetwork::WatchServer(const char* host, int code) {
    return NcWatchAlarmVaxlinkServerDown(host, code);
}

int VaxlinkNetwork::WatchClient(int slot, int code) {
    return NcWatchAlarmVaxlinkClientDown(slot, code);
}

int VaxlinkNetwork::ReadReply(int channel, int slot, std::uint8_t* byte) {
    return NcReadRadarData(channel, slot, byte, 1);
}

int VaxlinkNetwork::InitialTargets() {
    return NcInitialTargetInfo();
}

int VaxlinkNetwork::ReadTarget(int kind, int queue, std::uint8_t* byte) {
    // Kind 0 reads the target data, any other value the NMEA 0183 queue.
    return kind == 0 ? NcReadTargetData(queue, byte, 1) : NcReadTargetDataForNMEA0183(queue, byte, 1);
}

}  // namespace kestrova::radar
