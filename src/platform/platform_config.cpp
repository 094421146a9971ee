/*
 * Turns Platform.ini into one PlatformConfig, in which a setting that is missing or unusable keeps
 * its default or is left out. Load reads the file once, so later edits go unseen until it is
 * called again. GiveNewConsoleItsOwnLogin has to run before Load if a new folder is to use its own
 * login.
 */
#include "platform/platform_config.h"

#include <QFile>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "platform/files.h"
#include "platform/host_address.h"
#include "platform/ini_file.h"
#include "platform/program_folder.h"
#include "platform/text.h"

namespace kestrova {
namespace {

// The login of an installation that names none of its own.
constexpr char kDefaultFtpUser[] = "R%m38X4";
constexpr char kDefaultFtpPassword[] = "3PwD!r$";

/// The id that systemd gives the installation, empty where there is none.
QString MachineId() {
    QFile file("/etc/machine-id");
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.read(64)).trimmed();
}

RadarNetworkConfig ReadRadarNetwork(const IniFile& ini) {
    const QString section = "Radar";
    RadarNetworkConfig radar;
    radar.address = ParseOctets(ini.ReadString(section, "Address"));
    if (const auto mask = ParseOctets(ini.ReadString(section, "Mask"))) radar.mask = *mask;
    if (const auto port = ParseInt(ini.ReadString(section, "BasePort"))) radar.base_port = *port;
    radar.echo_group = ParseOctets(ini.ReadString(section, "EchoGroup"));
    // Value instead of ReadString, because an empty Handshake counts as given and only a missing
    // one leaves the link its default.
    if (const auto handshake = ini.Value(section, "Handshake")) radar.handshake = handshake->toLatin1().toStdString();
    return radar;
}

}  // namespace

std::optional<Octets> ParseOctets(const QString& text) {
    const QHostAddress address = ReadHostAddress(text);
    if (address.protocol() != QAbstractSocket::IPv4Protocol) return std::nullopt;
    // The first octet is the highest byte. For 0x01020304 the shift by 24 gives 1, and the shift
    // by 16 gives 0x0102, which the cast cuts to 2.
    const quint32 value = address.toIPv4Address();
    return Octets{std::uint8_t(value >> 24), std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value)};
}

PlatformConfig PlatformConfig::Load(const ProgramFolder& folder) {
    const IniFile ini(folder.Path("Platform.ini"));
    PlatformConfig config;

    const QString port_prefix = "COM";
    for (const QString& key : ini.Keys("Serial")) {
        // Cut out before the prefix is known to be there, so it counts only once the key passes
        // the check below. "COM3" gives 3.
        const auto number = ParseInt(key.mid(port_prefix.size()));
        const QString device = ini.ReadString("Serial", key);
        if (key.startsWith(port_prefix, Qt::CaseInsensitive) && number && !device.isEmpty()) {
            config.serial_devices[*number] = device;
        }
    }
    // Keys are matched case-blind, so "d=" is found as well, but the map holds capitals only.
    // UnitMaskOf relies on that when it subtracts 'A'.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const QString path = ini.ReadString("Drives", QChar(letter));
        if (!path.isEmpty()) config.drives[letter] = path;
    }
    config.host = {.power_off = ini.ReadBool("Host", "PowerOff", false),
                   .set_clock = ini.ReadBool("Host", "SetClock", false),
                   .set_time_zone = ini.ReadBool("Host", "SetTimeZone", false),
                   .system_mixer = ini.ReadBool("Host", "SystemMixer", false),
                   .lock_desktop = ini.ReadBool("Host", "LockDesktop", false)};
    config.broadcast_address = ini.ReadString("Network", "Broadcast", config.broadcast_address);
    const auto port = ParseInt(ini.ReadString("Network", "FtpPort"));
    // The range is checked before the value is narrowed to 16 bits, where 70000 would wrap to
    // 4464.
    if (port && *port > 0 && *port <= UINT16_MAX) config.network.ftp_port = static_cast<quint16>(*port);
    config.network.ftp_user = ini.ReadString("Network", "FtpUser", kDefaultFtpUser);
    config.network.ftp_password = ini.ReadString("Network", "FtpPassword", kDefaultFtpPassword);
    // Asked through Value, since the result of ReadString does not show whether the fallback was
    // used.
    config.network.ftp_login_built_in = !ini.Value("Network", "FtpUser") || !ini.Value("Network", "FtpPassword");
    // Trimmed before the test below, which needs a key of blanks to have become empty.
    config.network.replication_key = ini.ReadString("Network", "ReplicationKey").trimmed().toUtf8();
    config.network.replication_key_blank =
        ini.Value("Network", "ReplicationKey").has_value() && config.network.replication_key.isEmpty();
    // A run of separators counts as one, so ", " makes no empty entry. Parts that give no address
    // are passed over.
    for (const QString& host : ini.ReadString("Network", "RemoteViewers").split(QRegularExpression("[,; ]+"))) {
        if (const QHostAddress address = ReadHostAddress(host); !address.isNull())
            config.network.remote_viewers.push_back(address);
    }
    config.radar = ReadRadarNetwork(ini);
    config.weather_system_id = ini.ReadString("Weather", "SystemID", MachineId()).trimmed();
    config.planner = {.program = ini.ReadString("Planner", "Program"),
                      .route_folder = ini.ReadString("Planner", "RouteFolder")};
    return config;
}

void ProtectPlatformFile(const ProgramFolder& folder) {
    const QString path = folder.Path("Platform.ini");
    if (QFile::exists(path)) QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

namespace {

/// Letters and digits from the system's own source of randomness.
QString RandomText(int length) {
    // 57 characters, without I, O, l, 0 and 1, which are easily mistaken for one another when a
    // login is copied by hand.
    static constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString text;
    // sizeof counts the closing zero and bounded() excludes its limit, so the index runs from 0 to
    // 56.
    for (int i = 0; i < length; ++i)
        text += kAlphabet[QRandomGenerator::system()->bounded(static_cast<int>(sizeof(kAlphabet) - 1))];
    return text;
}

}  // namespace

bool GiveNewConsoleItsOwnLogin(const ProgramFolder& folder) {
    const QString path = folder.Path("Platform.ini");
    if (QFile::exists(path)) return true;
    constexpr int kUserLength = 12;
    constexpr int kPasswordLength = 24;
    // Lives in memory only and serves to format the text; SaveFile below creates the file with its
    // access already set.
    IniFile ini = IniFile::FromBytes({});
    ini.WriteString("Network", "FtpUser", RandomText(kUserLength));
    ini.WriteString("Network", "FtpPassword", RandomText(kPasswordLength));
    // Never readable by others, not even for a moment.
    return SaveFile(path, ini.ToBytes(), FileAccess::kOwnerOnly);
}

QString PlatformConfig::SerialDevice(int number) const {
    const auto found = serial_devices.find(number);
    // The system counts its ports from 0, so COM3 without an entry becomes /dev/ttyS2.
    return found != serial_devices.end() ? found->second : Format("/dev/ttyS%d", number - 1);
}

}  // namespace kestrova
