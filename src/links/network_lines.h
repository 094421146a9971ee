/// The sockets that carry sentences: four sensor lines in, the station server and the route broadcast out.
#pragma once

#include <deque>

#include "links/route_broadcast.h"
#include "links/sensor_line.h"
#include "links/station_server.h"

namespace kestrova {

class NetworkLines {
public:
    /// The route goes to `broadcast`, the address of every computer on the ship's network.
    NetworkLines(const Settings& settings, NetworkBuffers& buffers, SocketErrors errors,
                 const QHostAddress& broadcast = QHostAddress::Broadcast);

    /// At start-up and then once a minute: opens whatever is in use and closed.
    void SuperviseNetworkLines();
    void Close();

    /// `line` is 0 to 3; any other takes nothing.
    bool Send(int line, const QByteArray& sentences) {
        return line >= 0 && line < std::ssize(lines_) && lines_[line].Send(sentences);
    }

    StationServer& Stations() { return stations_; }
    RouteBroadcast& RouteToRadar() { return route_to_radar_; }

private:
    const Settings& settings_;
    const QHostAddress broadcast_;
    std::deque<SensorLine> lines_;
    StationServer stations_;
    RouteBroadcast route_to_radar_;
};

}  // namespace kestrova
