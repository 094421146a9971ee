/// What the radar module asks of the network link: its radar channel, the host table and the target queues.
#pragma once

#include <cstdint>

#include "radarlink/radar/radar_parameters.h"

namespace kestrova::radar {

/// Where the link reports to the module; called on the link's own tasks.
class LinkListener {
public:
    virtual ~LinkListener() = default;
    /// One echo datagram and the link channel whose radar sent it, or -1.
    virtual void OnEcho(const std::uint8_t* datagram, int length, int channel) = 0;
    /// 1 when a radar channel's connection opens, 0 when it closes.
    virtual void OnConnection(int open) = 0;
};

/// Results are the link's: 0 success, negative failure, unless said otherwise.
class RadarNetwork : public RadarLink {
public:
    /// Echo datagrams and connection news go to `listener` from now on (null: nowhere).
    virtual void Listen(LinkListener* listener) = 0;
    virtual int InitialClient() = 0;
    virtual int InitialServer() = 0;
    /// Link channel 0 to the host.
    virtual int ConnectServer(const char* host) = 0;
    /// An empty name releases the channel.
    virtual int ConnectServerEx(const char* host, int channel) = 0;
    virtual int FunctionCode() = 0;
    /// Up to `count` names of hosts offering `code`, into 9-byte places; their number.
    virtual int ConnectionHosts(char* names, int count, int code) = 0;
    /// 0 connected or the own host, 1 never connected since start, -1 lost after having been connected, 2 no name.
    virtual int WatchServer(const char* host, int code) = 0;
    /// 0 while the client slot is in use.
    virtual int WatchClient(int slot, int code) = 0;
    /// One byte of the link channel's replies (of client slot `slot` for a server, 0 for a client): 1 read, 0 or -999
    /// nothing waiting, else a failed read.
    virtual int ReadReply(int channel, int slot, std::uint8_t* byte) = 0;
    virtual int InitialTargets() = 0;
    /// One byte of target queue `queue` from reader kind 0 or 1; results as `ReadReply`.
    virtual int ReadTarget(int kind, int queue, std::uint8_t* byte) = 0;
};

}  // namespace kestrova::radar
