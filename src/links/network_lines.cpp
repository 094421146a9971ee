/*
 * Builds the sensor lines, the station server and the route broadcast from the settings, and opens
 * or closes them together for their owner.
 */
#include "links/network_lines.h"

#include "core/settings/settings.h"
#include "nmea/ports/network_buffers.h"
#include "platform/host_address.h"

namespace kestrova {

NetworkLines::NetworkLines(const Settings& settings, NetworkBuffers& buffers, SocketErrors errors,
                           const QHostAddress& broadcast)
    : settings_(settings), broadcast_(broadcast), stations_(settings, errors), route_to_radar_(errors) {
    for (int line = 0; line < NetworkBuffers::kLines; ++line) lines_.emplace_back(line, settings, buffers, errors);
}

void NetworkLines::SuperviseNetworkLines() {
    for (SensorLine& line : lines_) line.Supervise();
    route_to_radar_.Open(ReadHostAddress(settings_.route_to_radar_local_ip),
                         static_cast<quint16>(settings_.route_to_radar_port), broadcast_);
    // The station server listens only if `conning_ip` is set.
    if (settings_.conning_ip) stations_.Listen(ReadHostAddress(settings_.sorvik_net_own_ip));
}

void NetworkLines::Close() {
    for (SensorLine& line : lines_) line.Close();
    stations_.Close();
    route_to_radar_.Close();
}

}  // namespace kestrova
