/// Platform.ini: what is particular to this machine.
#pragma once

#include <QHostAddress>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kestrova {

class ProgramFolder;

/// [Host]: what the programs may do to the computer. Each key is 1 or 0; by default nothing is allowed.
struct HostPermissions {
    bool power_off = false;      ///< PowerOff
    bool set_clock = false;      ///< SetClock
    bool set_time_zone = false;  ///< SetTimeZone
    bool system_mixer = false;   ///< SystemMixer
    bool lock_desktop = false;   ///< LockDesktop
};

/// [Network]: the transfer between consoles.
struct NetworkConfig {
    quint16 ftp_port = 21;  ///< FtpPort
    QString ftp_user;       ///< FtpUser; never logged or shown.
    QString ftp_password;   ///< FtpPassword; never logged or shown.
    /// Either of the two is not set, and the login that every installation shares stands in for it.
    bool ftp_login_built_in = true;
    /// ReplicationKey: shared by two consoles, it seals their transfer archives and acknowledgements. Never logged,
    /// shown or sent; empty, as by default, for consoles that trust each other's address.
    QByteArray replication_key;
    /// ReplicationKey stands in the file but holds only blanks: it is taken as none.
    bool replication_key_blank = false;
    /// RemoteViewers: the hosts besides the peer consoles and this computer that may use the command port.
    std::vector<QHostAddress> remote_viewers;
};

/// What the console and Setup say while the shared login is in use.
inline constexpr char kBuiltInFtpLoginNotice[] =
    "The transfer of routes between consoles uses the login that every installation shares, so any computer on the "
    "ship's network could use it. Set FtpUser and FtpPassword under [Network] in Platform.ini, the same on both "
    "consoles, and restart them.";

/// A replication key shorter than this could be guessed offline from one sealed archive: it is refused.
inline constexpr qsizetype kShortestReplicationKey = 16;

/// What the console says at start of a replication key that it refuses, or that it takes as none.
inline constexpr char kShortReplicationKeyNotice[] =
    "The replication key (ReplicationKey under [Network] in Platform.ini) is shorter than 16 characters, so that it "
    "could be guessed: this console sends and takes no routes until it has a longer one. Give both consoles the same "
    "long random key, such as the output of openssl rand -hex 32, and restart them.";
inline constexpr char kBlankReplicationKeyNotice[] =
    "The replication key (ReplicationKey under [Network] in Platform.ini) is blank, so this console runs without one "
    "and trusts the other consoles by their addresses. Give both consoles the same long random key and restart them, "
    "or remove the line.";

/// [Planner]: the route-planning program beside the console, when one is installed.
struct PlannerConfig {
    QString program;       ///< Program: the path of its program file
    QString route_folder;  ///< RouteFolder: its route library
};

/// An IPv4 address or mask, first octet first.
using Octets = std::array<std::uint8_t, 4>;

/// [Radar]: the radar link's place on the ship's radar network. What is not given keeps the link's own default.
struct RadarNetworkConfig {
    std::optional<Octets> address;         ///< Address: the link's own, used as given; else the adapters decide
    Octets mask{255, 255, 255, 0};         ///< Mask, with Address
    std::optional<int> base_port;          ///< BasePort, 10000 to 30000
    std::optional<Octets> echo_group;      ///< EchoGroup: where the radar sends its echoes
    std::optional<std::string> handshake;  ///< Handshake: the 44 bytes that the stations compare in a port query
};

/// Dotted decimal, whatever the padding of each part ("010" is ten); none for anything else.
std::optional<Octets> ParseOctets(const QString& text);

struct PlatformConfig {
    static PlatformConfig Load(const ProgramFolder& folder);

    /// The device of COM`number`, counted from 1; /dev/ttyS0 and so on where none is named.
    QString SerialDevice(int number) const;

    std::map<int, QString> serial_devices;  ///< [Serial] COM1=/dev/ttyUSB0
    std::map<char, QString> drives;         ///< [Drives] D=/media/usb, by capital letter
    HostPermissions host;
    /// [Network] Broadcast: where the programs send what is meant for every computer on the ship's network.
    QString broadcast_address = "255.255.255.255";
    NetworkConfig network;
    RadarNetworkConfig radar;
    /// [Weather] SystemID: how the weather data centre knows this console; the machine's id when none is named.
    QString weather_system_id;
    PlannerConfig planner;
};

/// Platform.ini may hold a login: only its owner may read it.
void ProtectPlatformFile(const ProgramFolder& folder);

/// A new console folder, one without Platform.ini, gets one that holds a random FTP login of its own, readable by
/// its owner alone. A folder that has the file keeps it as it is: its peers may know only the login it uses now.
/// False when the file could not be written.
bool GiveNewConsoleItsOwnLogin(const ProgramFolder& folder);

}  // namespace kestrova
