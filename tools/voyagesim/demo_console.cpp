#include "voyagesim/demo_console.h"

#include <QCryptographicHash>
#include <QUdpSocket>

#include "core/settings/settings.h"
#include "core/settings/settings_records.h"
#include "geo/units.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "platform/text.h"
#include "userdata/user_data.h"
#include "voyagesim/bridge_sentences.h"

namespace kestrova {
namespace {

constexpr int kFirstNetworkLine = 13;
constexpr quint16 kFirstDemoPort = 10110;
constexpr quint16 kDemoPorts = 1000;
constexpr int kTenDegrees = 3;  // in kLookAheadSectorChoices

bool ConnectSensors(const ProgramFolder& folder, const Voyage& voyage, int port) {
    IniFile ini(folder.Path("Kestrova.ini"));
    using enum SensorSlot;
    for (const SensorSlot slot : {kPosition1, kCogSog1, kHeading1, kWaterSpeed, kRadarTargets1, kAis, kDepth, kWind}) {
        ini.WriteInteger("NmeaPort", Format("sensor_port_%d", static_cast<int>(slot) + 1), kFirstNetworkLine);
    }
    ini.WriteBool("NmeaPort", Format("port_active_%d", kFirstNetworkLine), true);
    ini.WriteString("NmeaPort", "tcp_adr_1", "0.0.0.0");
    ini.WriteInteger("NmeaPort", "tcp_port_1", port);
    ini.WriteString("Setup", "sorvik_net_own_ip", "127.0.0.1");
    ini.WriteString("ShipData", "name", voyage.own_ship.name);
    ini.WriteInteger("ShipData", "mmsi", kOwnShipMmsi);
    ini.WriteBool("MenuSetup", "rt_activate", true);
    ini.WriteBool("MenuSetup", "warning_special", false);  // or the fairway itself would sound a warning
    ini.WriteInteger("MenuSetup", "safe_sector", kTenDegrees);
    return ini.Save();
}

bool StoreRoute(const ProgramFolder& folder, const Voyage& voyage, Settings& settings) {
    const SystemClock clock;
    UserData data(folder, settings, clock);
    if (!data.Open()) return false;
    const RouteDefaults defaults = {.speed = Round<std::int16_t>(voyage.own_ship.speed * 10),
                                    .turn_radius = Round<std::int16_t>(voyage.turn_radius * 100)};
    const auto id = data.routes.Create(voyage.route, voyage.route_name, defaults.Completed());
    if (!id) return false;
    settings.route_id = *id;
    settings.route_reversed = false;
    return true;
}

bool IsFreeUdpPort(quint16 port) {
    QUdpSocket probe;
    return probe.bind(QHostAddress::AnyIPv4, port, QAbstractSocket::DontShareAddress);
}

}  // namespace

quint16 ChooseDemoPort(const ProgramFolder& folder) {
    const QByteArray digest = QCryptographicHash::hash(folder.Root().toUtf8(), QCryptographicHash::Sha1);
    const auto first =
        static_cast<quint16>((static_cast<quint8>(digest[0]) << 8 | static_cast<quint8>(digest[1])) % kDemoPorts);
    for (quint16 i = 0; i < kDemoPorts; ++i) {
        const auto port = static_cast<quint16>(kFirstDemoPort + (first + i) % kDemoPorts);
        if (IsFreeUdpPort(port)) return port;
    }
    return kFirstDemoPort + first;
}

quint16 PreparedDemoPort(const ProgramFolder& folder) {
    const std::int32_t stored = IniFile(folder.Path("Kestrova.ini")).ReadInteger("NmeaPort", "tcp_port_1", 0);
    return stored > 0 && stored <= 0xFFFF ? static_cast<quint16>(stored) : ChooseDemoPort(folder);
}

bool PrepareConsole(const ProgramFolder& folder, const Voyage& voyage, int port) {
    Settings settings;
    SettingsRecords records;
    records.LoadSettingsRecords(folder, settings);
    if (!ConnectSensors(folder, voyage, port) || !StoreRoute(folder, voyage, settings)) return false;

    settings.OwnTrackRing = {};
    settings.OwnTrackHead = 0;
    if (settings.OwnTrackStyle == TrackStyle::kOff) settings.OwnTrackStyle = TrackStyle::kThin;
    settings.OwnTrackRing.front().position = voyage.own_ship.After(0).position;
    settings.ais_btn_down = settings.arpa1_btn_down = settings.track_btn_down = settings.symbol_btn_down = true;
    return records.first.Save(folder, settings) && records.second.Save(folder, settings);
}

}  // namespace kestrova
