/// The communication settings of the weather download: how the data-centre link reaches the data centre, kept in
/// `configuration.xml` and written back into the very document they were read from, so that whatever else it holds
/// survives a save.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <string_view>

#include "core/chart_sdk.h"

namespace kestrova {

class Weather_Cfg_Main;

/// The data centre's web service and mail addresses of a new configuration.
inline constexpr char kDataCentreServiceUrl[] = "http://datacentre.kestrova.net/datacenterx/DataCenter.asmx";
inline constexpr char kDataCentreMailAddress[] = "weather@datacentre.kestrova.net";

/// The communication types the weather window offers.
inline constexpr int kProtocolInternet = 1;
inline constexpr int kProtocolEmail = 5;

/// From this chart kit level on the configuration has its second layout.
inline constexpr int kSecondConfigurationLayout = 405;

class WeatherDLConfig {
public:
    explicit WeatherDLConfig(int sdk_version = ChartSdkVersion);
    ~WeatherDLConfig();
    WeatherDLConfig(const WeatherDLConfig&) = delete;
    WeatherDLConfig& operator=(const WeatherDLConfig&) = delete;

    /// Every field at its default, not loaded, no document. Only while no document is held.
    void SetDefaults();

    /// True when the file was read completely; a missing file changes nothing.
    bool LoadFromFile(const QString& path);
    /// True when the text was read completely. An empty text changes nothing.
    bool LoadFromXml(std::string_view text);
    /// The held document with the record's values written into it. False without a document.
    bool SaveToXml(std::string& text);
    /// Writes the file (only its owner may read it: it holds passwords). Without a held document the file itself is
    /// read first to give one.
    bool SaveToFile(const QString& path);

    bool ReadFirstLayout(std::string_view text);
    bool ReadSecondLayout(std::string_view text);
    bool WriteFirstLayout(std::string& text);
    bool WriteSecondLayout(std::string& text);

    int SdkVersion() const { return sdk_version_; }
    bool SecondLayout() const { return sdk_version_ >= kSecondConfigurationLayout; }

    int ProtocolType;
    int Host;
    int Timeout;         ///< Seconds.
    int AttachmentSize;  ///< Kilobytes.
    bool HttpAutoSendReceive;
    bool EnableBreakRecovery;
    int HTTPProxyType;  ///< 0 Auto, 1 Direct, 3 Manual.
    QString HTTPProxyServer;
    int HTTPProxyPort;
    int HTTPProxyAuthType;  ///< 1 manual login, 2 none.
    QString HTTPProxyUser;
    QString HTTPProxyPassword;
    bool SmtpAutoSendReceive;
    int POP3CheckReplyInterval;
    QString ReplyToAddress;
    QString SMTPServerName;
    int SMTPServerPort;
    QString SMTPUserName;
    QString SMTPPassword;
    QString POP3ServerName;
    int POP3ServerPort;
    QString POP3UserName;
    QString POP3Password;
    QString SendPath;
    QString ReceivePath;
    bool FldRmAftDwnld;
    bool FileRmAftDwnld;
    QString HttpHost;
    int HttpCheckReplyInterval;
    QString SmtpMailAddress;
    int SmtpTimeout;  ///< Seconds.
    int SmtpAttachmentSize;
    QString MapiMailAddress;
    int MapiAttachmentSize;
    int MapiCheckReplyInterval;
    int FolderAttachmentSize;
    int FileAttachmentSize;
    bool Loaded;
    /// The document the record was read from; the writers put the values back into it.
    std::unique_ptr<Weather_Cfg_Main> Document;

private:
    bool ReadLayout(std::string_view text, bool second);
    bool WriteLayout(std::string& text, bool second);

    int sdk_version_;
};

/// A configuration number: blanks, a sign, then decimal digits or hexadecimal after "$", "x" or "0x"; -1 for anything
/// else or outside 32 bits.
int ConfigurationNumber(std::string_view text);

}  // namespace kestrova
