/*
 * Reads the link's settings out of the configuration document and supplies the document to start
 * from. ReadLinkSettings parses the text, flattens the fields of the root and its nested groups
 * into one map from ID to value, and copies the keys it knows over a LinkSettings that already
 * holds the defaults. The nesting, captions and filters of the document play no part in the
 * result.
 */
#include "datacentre/link_settings.h"

#include <map>
#include <memory>

#include "datacentre/download_config.h"
#include "xmlbind/weather_acceptor.h"
#include "xmlbind/xmlb_context.h"

namespace kestrova {
namespace {

using Values = std::map<QString, QString>;

// A field without an ID or a value is passed over. emplace does not overwrite, so a repeated ID
// keeps the value collected first.
void Collect(const Weather_Cfg_Field& field, Values& values) {
    if (field.ID && field.value)
        values.emplace(QString::fromStdString(*field.ID), QString::fromStdString(*field.value));
}

// The limit bounds the recursion on a deeply nested document: top-level groups come in at depth 0,
// so 17 levels are read and anything below is ignored. A group's own fields go in before those of
// its subgroups, so the outer one wins if an ID occurs in both.
void Collect(const Weather_Cfg_Group& group, Values& values, int depth) {
    if (depth > 16) return;
    for (int i = 0; i < group.GetFieldCount(); ++i) Collect(*group.GetField(i), values);
    for (int i = 0; i < group.GetGroupCount(); ++i) Collect(*group.GetGroup(i), values, depth + 1);
}

// Changes out only for a whole number of zero or more, so a bad value leaves the default standing:
// with a default of 30, " 45 " gives 45, while "-1", "abc" and an empty value leave 30.
void Take(const Values& values, const char* key, int& out) {
    const auto found = values.find(QLatin1String(key));
    if (found == values.end()) return;
    bool ok = false;
    const int value = found->second.trimmed().toInt(&ok);
    if (ok && value >= 0) out = value;
}

// Text is taken as it stands, without trimming, and an empty value does replace the default.
void Take(const Values& values, const char* key, QString& out) {
    if (const auto found = values.find(QLatin1String(key)); found != values.end()) out = found->second;
}

}  // namespace

std::optional<LinkSettings> ReadLinkSettings(const std::string& text) {
    xmlBStringContext<std::string> context;
    context.AppendText(text);
    const std::unique_ptr<Weather_Cfg_Main> root = TheWeatherxmlAcceptor.ReadSavedConfigurationDocument(context);
    // A document that was read but left an error in the context is refused as a whole, so no
    // half-read settings get out.
    if (!root || context.HasError()) return std::nullopt;
    // Keys are unique across the groups of the document, so the first of each name is the one.
    Values values;
    for (int i = 0; i < root->GetFieldCount(); ++i) Collect(*root->GetField(i), values);
    for (int i = 0; i < root->GetGroupCount(); ++i) Collect(*root->GetGroup(i), values, 0);
    LinkSettings settings;
    Take(values, "ProtocolType", settings.protocol);
    Take(values, "HttpHost", settings.http_host);
    Take(values, "HttpTimeout", settings.timeout_seconds);
    Take(values, "HttpCheckReplyInterval", settings.check_interval_seconds);
    Take(values, "HTTPProxyType", settings.proxy_type);
    Take(values, "HTTPProxyServer", settings.proxy_server);
    Take(values, "HTTPProxyPort", settings.proxy_port);
    Take(values, "HTTPProxyAuthType", settings.proxy_login);
    Take(values, "HTTPProxyUser", settings.proxy_user);
    Take(values, "HTTPProxyPassword", settings.proxy_password);
    Take(values, "SendPath", settings.send_path);
    Take(values, "ReceivePath", settings.receive_path);
    return settings;
}

std::string DefaultConfiguration() {
    // The link's constructor reads its first settings from this text, so the IDs must match the
    // keys in ReadLinkSettings. The protocol, time-out, interval and proxy values repeat the
    // defaults of LinkSettings and should change together with them; the web service address is
    // set only here. The two constants are pasted into attribute values unescaped, so they must
    // not contain a quote, an ampersand or a less-than sign.
    return std::string(
        R"(<?xml version="1.0" encoding="UTF-16" standalone="no"?>)"
        R"(<Saved_Configuration>)"
        R"(<field ID="ProtocolType" caption="Protocol" type="list" value="1">)"
        R"(<item ID="1" caption="Internet" value="1"/><item ID="5" caption="E-Mail" value="5"/></field>)"
        R"(<group ID="HTTPGroup" caption="Internet" filter="1">)"
        R"(<field ID="HttpHost" caption="Web service" value=")" +
        std::string(kDataCentreServiceUrl) +
        R"("/>)"
        R"(<field ID="HttpTimeout" caption="Time-out" value="30"/>)"
        R"(<field ID="HttpAutoSendReceive" caption="Automatic send and receive" type="bool" value="true"/>)"
        R"(<field ID="EnableBreakRecovery" caption="Break recovery" type="bool" value="true"/>)"
        R"(<field ID="HttpCheckReplyInterval" caption="Check for replies" value="20"/>)"
        R"(<field ID="HTTPProxyType" caption="Proxy" type="list" value="0">)"
        R"(<item ID="0" caption="Auto" value="0"/><item ID="1" caption="Direct" value="1"/>)"
        R"(<item ID="3" caption="Manual" value="3"/></field>)"
        R"(<group ID="HTTPProxy" caption="Proxy" filter="3">)"
        R"(<field ID="HTTPProxyServer" caption="Server" value=""/>)"
        R"(<field ID="HTTPProxyPort" caption="Port" value="3128"/>)"
        R"(<field ID="HTTPProxyAuthType" caption="Login" type="list" value="2">)"
        R"(<item ID="1" caption="Manual" value="1"/><item ID="2" caption="None" value="2"/></field>)"
        R"(<group ID="HTTPProxyCredentials" caption="Credentials" filter="1">)"
        R"(<field ID="HTTPProxyUser" caption="User" value=""/>)"
        R"(<field ID="HTTPProxyPassword" caption="Password" type="password" value=""/>)"
        R"(</group></group></group>)"
        R"(<group ID="SMTPPOP3Group" caption="E-Mail" filter="5">)"
        R"(<field ID="SmtpMailAddress" caption="Data centre address" value=")" +
        kDataCentreMailAddress +
        R"("/>)"
        R"(<field ID="SmtpTimeout" caption="Time-out" value="30"/>)"
        R"(<field ID="SmtpAutoSendReceive" caption="Automatic send and receive" type="bool" value="true"/>)"
        R"(<field ID="POP3CheckReplyInterval" caption="Check for replies" value="5"/>)"
        R"(<field ID="SmtpAttachmentSize" caption="Largest attachment" value="1000"/>)"
        R"(</group>)"
        R"(<group ID="FOLDERGroup" caption="Folder" filter="2">)"
        R"(<field ID="SendPath" caption="Send folder" value=""/>)"
        R"(<field ID="ReceivePath" caption="Receive folder" value=""/>)"
        R"(<field ID="FolderAttachmentSize" caption="Largest attachment" value="1000"/>)"
        R"(</group>)"
        R"(</Saved_Configuration>)");
}

}  // namespace kestrova
