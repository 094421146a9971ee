/*
 * Converts subscription and data requests between their records and the XML documents exchanged
 * with the data centre or stored on disk. Both record types share the same path: StartRequests
 * builds the common part, PrintRequests gives the text its outer form, and ReadRequests undoes the
 * renaming and parses. The data request adds its products and a few fields of its own. Writing may
 * change the record, since a missing Id and send time are filled in; reading takes only the first
 * SentRequest of a document.
 */
#include "datacentre/weather_requests.h"

#include <QFileInfo>
#include <QTimeZone>
#include <QUuid>
#include <memory>

#include "datacentre/download_files.h"
#include "platform/clock.h"
#include "xmlbind/weather_acceptor.h"
#include "xmlbind/xmlb_buffer.h"
#include "xmlbind/xmlb_context.h"

namespace kestrova {
namespace {

constexpr char kProlog[] = R"(<?xml version="1.0" encoding="UTF-16" standalone="no"?>)";
// The XML classes print and read the root under the first name, while the documents carry the
// second. PrintRequests and ReadRequests swap them, so the two constants must stay a matching
// pair.
constexpr std::string_view kPrintedRoot = "DataCenter_Requests";
constexpr std::string_view kSentRoot = "DCAM_Requests";

// The search resumes behind the inserted text. Without that, replacing ">" by ">\r\n" would find
// its own ">" again and never end. `from` must not be empty, since an empty string is found at
// every position.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// The result always holds a string, even for empty input, so a caller that wants a value left out
// must not set it at all.
std::optional<std::string> Utf8(const QString& text) {
    return text.toStdString();
}

/// The documents' send time: the computer's local time less its standard offset, so UTC but for daylight saving.
DayCount SendTimeNow(const Clock* clock) {
    const SystemClock system;
    const QDateTime utc = (clock ? *clock : static_cast<const Clock&>(system)).Utc();
    // With a standard offset of one hour and one more for daylight saving, 14:00 local time is
    // 12:00 UTC; adding the daylight hour gives 13:00. In winter the addition is 0.
    const int daylight = QTimeZone::systemTimeZone().daylightTimeOffset(utc);
    return ToDayCount(utc.addSecs(daylight));
}

QString NewRequestId() {
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

/// The printed root, renamed and broken into one tag per CR LF line as the data centre reads it.
std::string PrintRequests(const Weather_Req_Main_New& root) {
    xmlBStringBuffer buffer;
    root.Print(buffer);
    std::string text(buffer.View());
    // The whole text is searched, so the start tag and the end tag of the root are both renamed.
    ReplaceAll(text, kPrintedRoot, kSentRoot);
    ReplaceAll(text, ">", ">\r\n");
    return text;
}

/// The root with one SentRequest that carries the common attributes; the Id and send time are filled in first.
template <class Record>
std::unique_ptr<Weather_Req_Main_New> StartRequests(Record& record, const Clock* clock,
                                                    Weather_Req_SentRequest_New*& sent) {
    auto root = std::make_unique<Weather_Req_Main_New>();
    root->SetProlog(kProlog);
    auto request = std::make_unique<Weather_Req_SentRequest_New>();
    // Both values are written back to the record, so printing the same record again repeats its Id
    // and send time. To send a record as a new request, empty the Id and unset the time first.
    if (record.Id.isEmpty()) record.Id = NewRequestId();
    if (record.SendTime == kUnsetTime) record.SendTime = SendTimeNow(clock);
    request->SetType("Weather");
    request->SetSendTime(Utf8(DateTimeToXmlTime(record.SendTime)));
    request->SetId(Utf8(record.Id));
    // 0 is a real percentage and is written; only negative values count as unset. The Present flag
    // has to be set along with the value, as ReadXml goes by the flag and not by the number.
    if (record.Percentage >= 0) {
        request->Percentage = record.Percentage;
        request->PercentagePresent = true;
    }
    if (!record.Error.isEmpty()) request->SetError(Utf8(record.Error));
    if (record.State >= 0) {
        request->State = record.State;
        request->StatePresent = true;
    }
    if (record.ScheduledTime > kUnsetTime) {
        request->SetScheduledTime(Utf8(DateTimeToXmlTime(record.ScheduledTime)));
        request->ScheduledTimePresent = true;
    }
    if (record.StartDate > kUnsetTime) {
        request->SetStartDate(Utf8(DateTimeToXmlTime(record.StartDate)));
        request->StartDatePresent = true;
    }
    // The pointer is taken before the move empties `request`. The root owns the element, so `sent`
    // may be used only while the returned root lives.
    sent = request.get();
    root->AddSentRequest(std::move(request));
    return root;
}

/// The first SentRequest of a reply, with the root read under its printed name; null when the text is rejected.
std::unique_ptr<Weather_Req_Main_New> ReadRequests(std::string& text) {
    if (text.empty()) return nullptr;
    // This changes the caller's text, and the change stays even if the document is then rejected.
    ReplaceAll(text, kSentRoot, kPrintedRoot);
    xmlBStringContext<std::string> context;
    context.AppendText(text);
    std::unique_ptr<Weather_Req_Main_New> root = TheWeatherxmlAcceptor.ReadDataCenterRequestsDocument(context);
    // At least one SentRequest is guaranteed to the callers, which therefore take
    // GetSentRequest(0) without a check of their own.
    if (!root || context.HasError() || root->GetSentRequestCount() < 1) return nullptr;
    return root;
}

QString Text(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

// An absent time and one that cannot be read both give kUnsetTime.
DayCount TimeOf(const std::optional<std::string>& text) {
    return text ? XmlTimeToDateTime(QString::fromStdString(*text)) : kUnsetTime;
}

// A missing file leaves the record untouched, including Loaded. Once the file exists, Loaded is
// false unless the whole read succeeds.
template <class Record>
bool LoadRecord(Record& record, const QString& path) {
    if (!QFileInfo::exists(path)) return false;
    record.Loaded = false;
    std::optional<std::string> text = LoadUnicodeTextFile(path);
    return text && record.ReadXml(*text);
}

// The record is not const because MakeXml may fill in its Id and send time; these stay even when
// writing the file fails.
template <class Record>
bool SaveRecord(Record& record, const QString& path, const Clock* clock) {
    std::string text;
    return record.MakeXml(text, clock) && SaveUnicodeTextFile(path, text);
}

}  // namespace

bool WeatherSubRequest::LoadFromFile(const QString& path) {
    return LoadRecord(*this, path);
}

bool WeatherSubRequest::SaveToFile(const QString& path, const Clock* clock) {
    return SaveRecord(*this, path, clock);
}

bool WeatherSubRequest::MakeXml(std::string& text, const Clock* clock) {
    Weather_Req_SentRequest_New* sent = nullptr;
    const std::unique_ptr<Weather_Req_Main_New> root = StartRequests(*this, clock, sent);
    text = PrintRequests(*root);
    return true;
}

// A rejected text clears only Loaded and keeps the other fields, unlike WeatherRequest::ReadXml,
// which empties the record first. On success each field is overwritten, absent numbers with -1.
bool WeatherSubRequest::ReadXml(std::string& text) {
    Loaded = false;
    const std::unique_ptr<Weather_Req_Main_New> root = ReadRequests(text);
    if (!root) return false;
    const Weather_Req_SentRequest_New& sent = *root->GetSentRequest(0);
    State = sent.StatePresent ? sent.State : -1;
    Percentage = sent.PercentagePresent ? sent.Percentage : -1;
    Error = Text(sent.Error);
    Id = Text(sent.id);
    SendTime = TimeOf(sent.SendTime);
    StartDate = TimeOf(sent.StartDate);
    ScheduledTime = TimeOf(sent.ScheduledTime);
    Loaded = true;
    return true;
}

void WeatherRequest::Clear() {
    *this = WeatherRequest{};
}

bool WeatherRequest::LoadFromFile(const QString& path) {
    return LoadRecord(*this, path);
}

bool WeatherRequest::SaveToFile(const QString& path, const Clock* clock) {
    return SaveRecord(*this, path, clock);
}

bool WeatherRequest::MakeXml(std::string& text, const Clock* clock) {
    Weather_Req_SentRequest_New* sent = nullptr;
    const std::unique_ptr<Weather_Req_Main_New> root = StartRequests(*this, clock, sent);
    if (RequestID >= 0) {
        sent->RequestID = RequestID;
        sent->RequestIDPresent = true;
    }
    if (HistoricalDate > kUnsetTime) {
        sent->SetHistoricalDate(Utf8(DateTimeToXmlTime(HistoricalDate)));
        sent->HistoricalDatePresent = true;
    }
    if (!Format.isEmpty()) {
        sent->SetFormat(Utf8(Format));
        sent->FormatPresent = true;
    }
    // Products and their object ids are written in the order of the vectors, and ReadXml restores
    // that order.
    for (const WeatherRequestProduct& product : Products) {
        auto element = std::make_unique<Weather_Req_Product>();
        auto coverage = std::make_unique<Weather_Req_Coverage>();
        coverage->East = product.East;
        coverage->North = product.North;
        coverage->South = product.South;
        coverage->West = product.West;
        element->SetCoverage(std::move(coverage));
        element->Period = product.Period;
        element->TimeStep = product.TimeStep;
        element->id = product.ProductId;
        for (const int id : product.ObjectIds) {
            auto object = std::make_unique<Weather_Req_Object>();
            object->id = id;
            element->AddObject(std::move(object));
        }
        sent->AddProduct(std::move(element));
    }
    text = PrintRequests(*root);
    return true;
}

bool WeatherRequest::ReadXml(std::string& text) {
    // Clearing first supplies the values for whatever the document omits: Percentage, RequestID
    // and State stay -1 and Format stays "grib". It also means that a rejected text leaves an
    // empty record, so keep a copy if the old one is still needed.
    Clear();
    const std::unique_ptr<Weather_Req_Main_New> root = ReadRequests(text);
    if (!root) return false;
    const Weather_Req_SentRequest_New& sent = *root->GetSentRequest(0);
    Id = Text(sent.id);
    SendTime = TimeOf(sent.SendTime);
    if (sent.PercentagePresent) Percentage = sent.Percentage;
    if (sent.RequestIDPresent) RequestID = sent.RequestID;
    Error = Text(sent.Error);
    if (sent.FormatPresent && sent.Format) Format = Text(sent.Format);
    if (sent.StatePresent) State = sent.State;
    StartDate = TimeOf(sent.StartDate);
    ScheduledTime = TimeOf(sent.ScheduledTime);
    HistoricalDate = TimeOf(sent.HistoricalDate);
    for (int i = 0; i < sent.GetProductCount(); ++i) {
        const Weather_Req_Product& element = *sent.GetProduct(i);
        WeatherRequestProduct product;
        product.Period = element.Period;
        product.TimeStep = element.TimeStep;
        product.ProductId = element.id;
        // A product without coverage is still taken, with all four limits at 0.
        if (const Weather_Req_Coverage* coverage = element.Coverage.get()) {
            product.North = coverage->North;
            product.South = coverage->South;
            product.West = coverage->West;
            product.East = coverage->East;
        }
        for (int j = 0; j < element.GetObjectCount(); ++j) product.ObjectIds.push_back(element.GetObject(j)->id);
        Products.push_back(std::move(product));
    }
    Loaded = true;
    return true;
}

DayCount XmlTimeToDateTime(const QString& text) {
    if (text.size() < 19) return kUnsetTime;
    // `from` counts characters from 1: in 2009-03-15T14:05:09Z the month is field(6, 2) and the
    // seconds are field(18, 2). Separators are not checked, and text after the 19th character is
    // ignored. A field that is no number takes its fallback, so 2009-xx-15 reads as 15 December,
    // while 2009-02-xx becomes 31 February and gives kUnsetTime.
    const auto field = [&text](int from, int length, int fallback) {
        bool ok = false;
        const int value = text.mid(from - 1, length).toInt(&ok);
        return ok ? value : fallback;
    };
    const QDate date(field(1, 4, 1899), field(6, 2, 12), field(9, 2, 31));
    const QTime time(field(12, 2, 23), field(15, 2, 59), field(18, 2, 58));
    if (!date.isValid() || !time.isValid()) return kUnsetTime;
    return ToDayCount(QDateTime(date, time, Qt::UTC));
}

// Has no special case for kUnsetTime: StartRequests and MakeXml test the optional times before
// calling it. The quotes in the pattern make T and Z plain letters.
QString DateTimeToXmlTime(DayCount time) {
    return FromDayCount(time).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

}  // namespace kestrova
