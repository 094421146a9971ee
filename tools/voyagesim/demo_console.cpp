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
constexpr int kAutopilotPort = 1;

/// What the voyage needs at every start: her sensors on the UDP line, her name, and her autopilot on its port.
bool ConnectSensors(const ProgramFolder& folder, const Voyage& voyage, int port, Autopilot autopilot) {
    IniFile ini(folder.Path("Kestrova.ini"));
    using enum SensorSlot;
    for (const SensorSlot slot : {kPosition1, kCogSog1, kHeading1, kWaterSpeed, kRadarTargets1, kAis, kDepth, kWind}) {
        ini.WriteInteger("NmeaPort", Format("sensor_port_%d", static_cast<int>(slot) + 1), kFirstNetworkLine);
    }
    ini.WriteBool("NmeaPort", Format("port_active_%d", kFirstNetworkLine), true);
    ini.WriteString("NmeaPort", "tcp_adr_1", "0.0.0.0");
    ini.WriteInteger("NmeaPort", "tcp_port_1", port);
    // A console without an address of its own on the ship's network gets one; one that has been given an address,
    // such as the second console of a pair on one computer, keeps it.
    const QString own_address = ini.ReadString("Setup", "sorvik_net_own_ip").trimmed();
    if (own_address.isEmpty() || own_address == "0.0.0.0") ini.WriteString("Setup", "sorvik_net_own_ip", "127.0.0.1");
    ini.WriteString("ShipData", "name", voyage.own_ship.name);
    ini.WriteInteger("ShipData", "mmsi", kOwnShipMmsi);
    if (autopilot == Autopilot::kNone) return ini.Save();
    // APB steers her, and the waypoint list gives her the radius of each turn.
    ini.WriteInteger("NmeaPort", Format("port_xmit_%d", kAutopilotPort), kXmitApb | kXmitRoute);
    IniFile machine(folder.Path("Platform.ini"));
    machine.WriteString("Serial", Format("COM%d", kAutopilotPort), AutopilotLinkPath(folder));
    return ini.Save() && machine.Save();
}

/// What a navigator would choose for this voyage; only on the first start, for later he may have chosen otherwise.
bool ChooseWatchSettings(const ProgramFolder& folder) {
    IniFile ini(folder.Path("Kestrova.ini"));
    ini.WriteBool("MenuSetup", "rt_activate", true);
    ini.WriteBool("MenuSetup", "warning_special", false);  // or the fairway itself would sound a warning
    ini.WriteInteger("MenuSetup", "safe_sector", kTenDegrees);
    return ini.Save();
}

constexpr char kStampFile[] = "VoyageSim.ini";

/// The voyage's route, which the charts decide: when it changes, so did they.
QString RouteStamp(const Voyage& voyage) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(voyage.route_name.toUtf8());
    for (const GeoPoint point : voyage.route) hash.addData(Format("%d %d;", point.La, point.Fi).toUtf8());
    return QString::fromLatin1(hash.result().toHex());
}

/// Stores the voyage's route as the one in use, unless a stored route is in use already and the charts are those of
/// the route that the last preparation laid: on other charts a route of before lies out of her reach. False when it
/// cannot.
bool StoreRoute(const ProgramFolder& folder, UserData& data, const Voyage& voyage, Settings& settings, bool& first) {
    R_typ in_use;
    first = settings.route_id == 0 || !data.routes.Load(in_use, settings.route_id);
    IniFile stamps(folder.Path(kStampFile));
    const QString stamp = RouteStamp(voyage);
    const bool charts_changed = stamps.ReadString("Voyage", "Route") != stamp;
    stamps.WriteString("Voyage", "Route", stamp);
    if (!first && !charts_changed) return stamps.Save();
    if (voyage.route.size() < 2) {
        // She lies still: no route of other charts is left to be monitored.
        if (!first) settings.route_id = 0;
        return stamps.Save();
    }
    const RouteDefaults defaults = {.speed = Round<std::int16_t>(voyage.own_ship.speed * 10),
                                    .turn_radius = Round<std::int16_t>(voyage.turn_radius * 100)};
    const auto id = data.routes.Create(voyage.route, voyage.route_name, defaults.Completed());
    if (!id) return false;
    settings.route_id = *id;
    settings.route_reversed = false;
    return stamps.Save();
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

QString AutopilotLinkPath(const ProgramFolder& folder) {
    return folder.Path("autopilot-line");
}

bool HasAutopilotLine(const ProgramFolder& folder) {
    return IniFile(folder.Path("Platform.ini")).ReadString("Serial", Format("COM%d", kAutopilotPort)) ==
           AutopilotLinkPath(folder);
}

bool PrepareConsole(const ProgramFolder& folder, const Voyage& voyage, int port, Autopilot autopilot) {
    auto settings = std::make_unique<Settings>();
    SettingsRecords records;
    records.LoadSettingsRecords(folder, *settings);
    const SystemClock clock;
    UserData data(folder, *settings, clock);
    bool first = false;
    if (!data.Open() || !ConnectSensors(folder, voyage, port, autopilot) ||
        !StoreRoute(folder, data, voyage, *settings, first)) {
        return false;
    }
    if (first) {
        if (!ChooseWatchSettings(folder)) return false;
        if (settings->OwnTrackStyle == TrackStyle::kOff) settings->OwnTrackStyle = TrackStyle::kThin;
        settings->ais_btn_down = settings->arpa1_btn_down = settings->track_btn_down = settings->symbol_btn_down = true;
        // She sounds the demo chart's depths as she goes, and the console records them.
        settings->DepthRecordingOn = true;
        settings->DepthSaveMode = 1;
    }
    // She sets out anew, from where the voyage begins: the track of the last run would join the two with a line.
    settings->OwnTrackRing = {};
    settings->OwnTrackHead = 0;
    settings->OwnTrackRing.front().position = voyage.own_ship.After(0).position;
    return records.first.Save(folder, *settings) && records.second.Save(folder, *settings);
}

}  // namespace kestrova
