/// The communication configuration of the weather download: the record the connection page edits, read from and
/// written to "DCAM\configuration.xml" (and the link's configuration text) with every unknown part of the document
/// kept.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <string_view>

#include "core/chart_sdk.h"

namespace kestrova {

class Weather_Cfg_Main;

/// Protocols: 1 Internet (the data centre's web service), 5 E-Mail (request files sent by hand, reply files loaded).
inline constexpr int kProtocolInternet = 1;
inline constexpr int kProtocolEmail = 5;

/// The data centre's web service and mail address of a new configuration.
inline constexpr char kDataCentreServiceUrl[] = "http://datacentre.kestrova.net/datacenterx/DataCenter.asmx";
inline constexpr char kDataCentreMailAddress[] = "weather@datacentre.kestrova.net";

/// From this chart kit level on the configuration file has its second layout.
inline constexpr int kSecondConfigurationLayout = 405;

struct WeatherDLConfig {
    WeatherDLConfig();
    ~WeatherDLConfig();
    WeatherDLConfig(const WeatherDLConfig&) = delete;
    WeatherDLConfig& operator=(const WeatherDLConfig&) = delete;

    int ProtocolType = kProtocolInternet;
    int Host = 1;
    int Timeout = 30;  ///< Seconds.
    int AttachmentSize = 1000;
    bool HttpAutoSendReceive = true;
    bool EnableBreakRecovery = true;
    int HTTPProxyType = 0;  ///< 0 Auto, 1 Direct, 3 Manual.
    QString HTTPProxyServer;
    int HTTPProxyPort = 3128;
    int HTTPProxyAuthType = 2;  ///< 1 manual login, 2 none.
    QString HTTPProxyUser;
    QString HTTPProxyPassword;  ///< Never logged or shown.
    bool SmtpAutoSendReceive = true;
    int POP3CheckReplyInterval = 5;
    QString ReplyToAddress;
    QString SMTPServerName;
    int SMTPServerPort = 25;
    QString SMTPUserName;
    QString SMTPPassword;  ///< Never logged or shown.
    QString POP3ServerName;
    int POP3ServerPort = 110;
    QString POP3UserName;
    QString POP3Password;  ///< Never logged or shown.
    QString SendPath;
    QString ReceivePath;
    bool FldRmAftDwnld = true;
    bool FileRmAftDwnld = true;
    QString HttpHost;
    int HttpCheckReplyInterval = 20;
    QString SmtpMailAddress;
    int SmtpTimeout = 30;
    int SmtpAttachmentSize = 1000;
    QString MapiMailAddress;
    int MapiAttachmentSize = 1000;
    int MapiCheckReplyInterval = 5;
    int FolderAttachmentSize = 1000;
    int FileAttachmentSize = 1000;
    bool Loaded = false;
    std::unique_ptr<Weather_Cfg_Main> Document;  ///< The parsed document the record came from.
    /// The chart kit level whose layout is read and written.
    int SdkVersion = ChartSdkVersion;

    /// Every field to its default, Loaded false, no document.
    void SetDefaults();
    bool LoadFromFile(const QString& path);
    bool LoadFromXml(const std::string& text);
    bool SaveToXml(std::string& text);
    /// Written owner-only, since the file holds the proxy and mail passwords.
    bool SaveToFile(const QString& path);

    /// The two layouts: below kSecondConfigurationLayout the first, from it on the second. The readers start from
    /// the defaults and keep the document; the writers put the record's values into it and print it.
    bool ReadFirstLayout(const std::string& text);
    bool ReadSecondLayout(const std::string& text);
    bool WriteFirstLayout(std::string& text);
    bool WriteSecondLayout(std::string& text);
    bool SecondLayout() const { return SdkVersion >= kSecondConfigurationLayout; }

private:
    bool ReadLayout(const std::string& text, bool second);
    bool WriteLayout(std::string& text, bool second);
};

/// A configuration number: blanks, a sign, then decimal digits or hexadecimal after "$", "x" or "0x"; -1 for anything
/// else or outside 32 bits.
int ConfigurationNumber(std::string_view text);

}  // namespace kestrova
