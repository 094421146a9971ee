#include "datacentre/download_config.h"

#include <QFileInfo>
#include <charconv>
#include <limits>
#include <vector>

#include "datacentre/download_files.h"
#include "xmlbind/weather_acceptor.h"

namespace kestrova {
namespace {

enum class Kind { kPositive, kNonNegative, kFlag, kText };

/// One key of a layout and the record field it fills.
struct Key {
    const char* id;
    Kind kind;
    int WeatherDLConfig::*number = nullptr;
    bool WeatherDLConfig::*flag = nullptr;
    QString WeatherDLConfig::*text = nullptr;
};

Key Positive(const char* id, int WeatherDLConfig::*field) {
    return {id, Kind::kPositive, field};
}
Key NonNegative(const char* id, int WeatherDLConfig::*field) {
    return {id, Kind::kNonNegative, field};
}
Key Flag(const char* id, bool WeatherDLConfig::*field) {
    return {id, Kind::kFlag, nullptr, field};
}
Key Text(const char* id, QString WeatherDLConfig::*field) {
    return {id, Kind::kText, nullptr, nullptr, field};
}

/// How a group's nested groups are walked.
enum class Nesting {
    kNone,
    kFirst,  ///< Only the first nested group, and only when its ID is the one rule's name.
    kAny,    ///< Every nested group whose ID names one of the rules.
};

struct GroupRule {
    const char* id;
    std::vector<Key> keys;
    Nesting nesting = Nesting::kNone;
    std::vector<GroupRule> nested;
    bool first_field_only = false;
};

struct Layout {
    std::vector<Key> root;
    std::vector<GroupRule> groups;
};

using C = WeatherDLConfig;

GroupRule ProxyRule() {
    return {"HTTPProxy",
            {Text("HTTPProxyServer", &C::HTTPProxyServer), NonNegative("HTTPProxyPort", &C::HTTPProxyPort),
             Positive("HTTPProxyAuthType", &C::HTTPProxyAuthType)},
            Nesting::kFirst,
            {{"HTTPProxyCredentials",
              {Text("HTTPProxyUser", &C::HTTPProxyUser), Text("HTTPProxyPassword", &C::HTTPProxyPassword)}}}};
}

std::vector<GroupRule> MailRules() {
    return {{"SMTP",
             {Text("ReplyToAddress", &C::ReplyToAddress), Text("SMTPServerName", &C::SMTPServerName),
              NonNegative("SMTPServerPort", &C::SMTPServerPort), Text("SMTPUserName", &C::SMTPUserName),
              Text("SMTPPassword", &C::SMTPPassword)}},
            {"POP3",
             {Text("POP3ServerName", &C::POP3ServerName), NonNegative("POP3ServerPort", &C::POP3ServerPort),
              Text("POP3UserName", &C::POP3UserName), Text("POP3Password", &C::POP3Password)}}};
}

const Layout& FirstLayoutRules() {
    static const Layout layout{
        {Positive("ProtocolType", &C::ProtocolType), Positive("Host", &C::Host), NonNegative("Timeout", &C::Timeout),
         NonNegative("AttachmentSize", &C::AttachmentSize)},
        {{"HTTPGroup",
          {Flag("HttpAutoSendReceive", &C::HttpAutoSendReceive), Flag("EnableBreakRecovery", &C::EnableBreakRecovery),
           NonNegative("HTTPProxyType", &C::HTTPProxyType)},
          Nesting::kFirst,
          {ProxyRule()}},
         {"MAIL",
          {Flag("SmtpAutoSendReceive", &C::SmtpAutoSendReceive),
           NonNegative("POP3CheckReplyInterval", &C::POP3CheckReplyInterval)},
          Nesting::kAny,
          MailRules()},
         {"Folder",
          {Text("SendPath", &C::SendPath), Text("ReceivePath", &C::ReceivePath),
           Flag("FldRmAftDwnld", &C::FldRmAftDwnld)}},
         {"File", {Flag("FileRmAftDwnld", &C::FileRmAftDwnld)}, Nesting::kNone, {}, true}}};
    return layout;
}

const Layout& SecondLayoutRules() {
    static const Layout layout{
        {Positive("ProtocolType", &C::ProtocolType)},
        {{"HTTPGroup",
          {Text("HttpHost", &C::HttpHost), NonNegative("HttpTimeout", &C::Timeout),
           Flag("HttpAutoSendReceive", &C::HttpAutoSendReceive), Flag("EnableBreakRecovery", &C::EnableBreakRecovery),
           NonNegative("HttpCheckReplyInterval", &C::HttpCheckReplyInterval),
           NonNegative("HTTPProxyType", &C::HTTPProxyType)},
          Nesting::kFirst,
          {ProxyRule()}},
         {"SMTPPOP3Group",
          {Text("SmtpMailAddress", &C::SmtpMailAddress), NonNegative("SmtpTimeout", &C::SmtpTimeout),
           Flag("SmtpAutoSendReceive", &C::SmtpAutoSendReceive),
           NonNegative("POP3CheckReplyInterval", &C::POP3CheckReplyInterval),
           NonNegative("SmtpAttachmentSize", &C::SmtpAttachmentSize)},
          Nesting::kAny,
          MailRules()},
         {"MAPIGroup",
          {Text("MapiMailAddress", &C::MapiMailAddress), NonNegative("MapiAttachmentSize", &C::MapiAttachmentSize),
           NonNegative("MapiCheckReplyInterval", &C::MapiCheckReplyInterval)}},
         {"FOLDERGroup",
          {Text("SendPath", &C::SendPath), Text("ReceivePath", &C::ReceivePath),
           NonNegative("FolderAttachmentSize", &C::FolderAttachmentSize)}},
         {"FILEGroup", {NonNegative("FileAttachmentSize", &C::FileAttachmentSize)}, Nesting::kNone, {}, true}}};
    return layout;
}

/// What the walk does with each field whose ID is a key of the layout.
using FieldVisit = void (*)(WeatherDLConfig& config, Weather_Cfg_Field& field, const Key& key);

void TakeValue(WeatherDLConfig& config, Weather_Cfg_Field& field, const Key& key) {
    const std::string& value = *field.value;
    switch (key.kind) {
        case Kind::kPositive:
        case Kind::kNonNegative: {
            const int number = ConfigurationNumber(value);
            if (key.kind == Kind::kPositive ? number > 0 : number >= 0) config.*key.number = number;
            return;
        }
        case Kind::kFlag: config.*key.flag = value == "true"; return;
        case Kind::kText: config.*key.text = QString::fromStdString(value); return;
    }
}

void GiveValue(WeatherDLConfig& config, Weather_Cfg_Field& field, const Key& key) {
    switch (key.kind) {
        case Kind::kPositive:
        case Kind::kNonNegative: field.SetValue(std::to_string(config.*key.number)); return;
        case Kind::kFlag: field.SetValue(config.*key.flag ? "true" : "false"); return;
        case Kind::kText: field.SetValue((config.*key.text).toStdString()); return;
    }
}

/// The reader skips a field without a value; the writer gives it one.
void VisitField(WeatherDLConfig& config, Weather_Cfg_Field& field, const std::vector<Key>& keys, FieldVisit visit,
                bool reading) {
    if (reading && !field.value) return;
    if (!field.ID) return;
    for (const Key& key : keys) {
        if (*field.ID == key.id) visit(config, field, key);
    }
}

template <class Element>
void VisitFields(WeatherDLConfig& config, Element& element, const std::vector<Key>& keys, FieldVisit visit,
                 bool reading) {
    for (int i = 0; i < element.GetFieldCount(); ++i) VisitField(config, *element.GetField(i), keys, visit, reading);
}

void VisitGroup(WeatherDLConfig& config, Weather_Cfg_Group& group, const GroupRule& rule, FieldVisit visit,
                bool reading) {
    if (rule.first_field_only) {
        if (group.GetFieldCount() > 0) VisitField(config, *group.GetField(0), rule.keys, visit, reading);
        return;
    }
    VisitFields(config, group, rule.keys, visit, reading);
    switch (rule.nesting) {
        case Nesting::kNone: return;
        case Nesting::kFirst: {
            if (group.GetGroupCount() == 0) return;
            Weather_Cfg_Group& first = *group.GetGroup(0);
            if (first.ID == rule.nested.front().id) VisitGroup(config, first, rule.nested.front(), visit, reading);
            return;
        }
        case Nesting::kAny:
            for (int i = 0; i < group.GetGroupCount(); ++i) {
                Weather_Cfg_Group& nested = *group.GetGroup(i);
                for (const GroupRule& nested_rule : rule.nested) {
                    if (nested.ID == nested_rule.id) VisitGroup(config, nested, nested_rule, visit, reading);
                }
            }
            return;
    }
}

/// Reader and writer walk the document alike: root fields, then root groups, in document order.
void Walk(WeatherDLConfig& config, Weather_Cfg_Main& document, const Layout& layout, FieldVisit visit, bool reading) {
    VisitFields(config, document, layout.root, visit, reading);
    for (int i = 0; i < document.GetGroupCount(); ++i) {
        Weather_Cfg_Group& group = *document.GetGroup(i);
        for (const GroupRule& rule : layout.groups) {
            if (group.ID == rule.id) VisitGroup(config, group, rule, visit, reading);
        }
    }
}

std::unique_ptr<Weather_Cfg_Main> ParseConfiguration(std::string_view text) {
    xmlBStringContext<std::string> context;
    if (!context.AppendText(text)) return nullptr;
    std::unique_ptr<Weather_Cfg_Main> document = TheWeatherxmlAcceptor.ReadSavedConfigurationDocument(context);
    if (context.HasError()) return nullptr;
    return document;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::string result;
    result.reserve(text.size());
    std::size_t at = 0;
    for (std::size_t found; (found = text.find(from, at)) != std::string::npos; at = found + from.size()) {
        result.append(text, at, found - at);
        result += to;
    }
    result.append(text, at);
    text = std::move(result);
}

constexpr char kFirstLayoutProlog[] = "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"no\"?>\n";

}  // namespace

int ConfigurationNumber(std::string_view text) {
    constexpr int kInvalid = -1;
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    int base = 10;
    const std::string_view rest = text.substr(at);
    if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
        base = 16;
        at += 1;
    } else if (rest.starts_with("0x") || rest.starts_with("0X")) {
        base = 16;
        at += 2;
    }
    const std::string_view digits = text.substr(at);
    if (digits.empty()) return kInvalid;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    if (error != std::errc() || end != digits.data() + digits.size()) return kInvalid;
    if (base == 16) {
        // Hexadecimal fills the 32 bits, as a bit pattern.
        if (magnitude > std::numeric_limits<std::uint32_t>::max()) return kInvalid;
        const auto bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
        return negative ? static_cast<int>(-static_cast<std::int64_t>(bits)) : bits;
    }
    const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    if (magnitude > std::uint64_t{1} << 31 || value > std::numeric_limits<std::int32_t>::max()) return kInvalid;
    return static_cast<int>(value);
}

WeatherDLConfig::WeatherDLConfig() {
    SetDefaults();
}

WeatherDLConfig::~WeatherDLConfig() = default;

void WeatherDLConfig::SetDefaults() {
    ProtocolType = kProtocolInternet;
    Host = 1;
    Timeout = 30;
    AttachmentSize = 1000;
    HttpAutoSendReceive = true;
    EnableBreakRecovery = true;
    HTTPProxyType = 0;
    HTTPProxyServer.clear();
    HTTPProxyPort = 3128;
    HTTPProxyAuthType = 2;
    HTTPProxyUser.clear();
    HTTPProxyPassword.clear();
    SmtpAutoSendReceive = true;
    POP3CheckReplyInterval = 5;
    ReplyToAddress.clear();
    SMTPServerName.clear();
    SMTPServerPort = 25;
    SMTPUserName.clear();
    SMTPPassword.clear();
    POP3ServerName.clear();
    POP3ServerPort = 110;
    POP3UserName.clear();
    POP3Password.clear();
    SendPath.clear();
    ReceivePath.clear();
    FldRmAftDwnld = true;
    FileRmAftDwnld = true;
    HttpHost = kDataCentreServiceUrl;
    HttpCheckReplyInterval = 20;
    SmtpMailAddress = kDataCentreMailAddress;
    SmtpTimeout = 30;
    SmtpAttachmentSize = 1000;
    MapiMailAddress = kDataCentreMailAddress;
    MapiAttachmentSize = 1000;
    MapiCheckReplyInterval = 5;
    FolderAttachmentSize = 1000;
    FileAttachmentSize = 1000;
    Loaded = false;
    Document.reset();
}

bool WeatherDLConfig::LoadFromFile(const QString& path) {
    if (!QFileInfo(path).isFile()) return false;
    Loaded = false;
    const std::optional<std::string> text = LoadUnicodeTextFile(path);
    if (!text) return false;
    return LoadFromXml(*text);
}

bool WeatherDLConfig::LoadFromXml(const std::string& text) {
    return SecondLayout() ? ReadSecondLayout(text) : ReadFirstLayout(text);
}

bool WeatherDLConfig::SaveToXml(std::string& text) {
    return SecondLayout() ? WriteSecondLayout(text) : WriteFirstLayout(text);
}

bool WeatherDLConfig::SaveToFile(const QString& path) {
    if (!Document) {
        const std::optional<std::string> text = LoadUnicodeTextFile(path);
        if (!text) return false;
        Document = ParseConfiguration(*text);
        if (!Document) return false;
    }
    std::string text;
    if (!SaveToXml(text)) return false;
    return SaveUnicodeTextFile(path, text, FileAccess::kOwnerOnly);
}

bool WeatherDLConfig::ReadFirstLayout(const std::string& text) {
    return ReadLayout(text, false);
}
bool WeatherDLConfig::ReadSecondLayout(const std::string& text) {
    return ReadLayout(text, true);
}
bool WeatherDLConfig::WriteFirstLayout(std::string& text) {
    return WriteLayout(text, false);
}
bool WeatherDLConfig::WriteSecondLayout(std::string& text) {
    return WriteLayout(text, true);
}

bool WeatherDLConfig::ReadLayout(const std::string& text, bool second) {
    if (text.empty()) return false;
    Loaded = false;
    Document.reset();
    SetDefaults();
    std::unique_ptr<Weather_Cfg_Main> document = ParseConfiguration(text);
    if (!document) return false;
    Document = std::move(document);
    Walk(*this, *Document, second ? SecondLayoutRules() : FirstLayoutRules(), TakeValue, true);
    Loaded = true;
    return true;
}

bool WeatherDLConfig::WriteLayout(std::string& text, bool second) {
    if (!Document) return false;
    Document->SetProlog(std::string(second ? "" : kFirstLayoutProlog));
    Walk(*this, *Document, second ? SecondLayoutRules() : FirstLayoutRules(), GiveValue, false);
    xmlBStringBuffer buffer;
    Document->Print(buffer);
    if (buffer.Overflowed()) return false;
    // The printer writes no line breaks; the component's files have every tag on a line of its own, and a field
    // without items as an empty-element tag. Values are printed with their markup characters as entities, so only
    // markup is touched here.
    std::string printed(buffer.View());
    ReplaceAll(printed, "\r\n", "");
    ReplaceAll(printed, "\"></field>", "\"/>");
    ReplaceAll(printed, ">", ">\r\n");
    text = std::move(printed);
    return true;
}

}  // namespace kestrova
