/*
 * Checks what the data centre delivers before the rest of the program uses it. ReadFileList
 * refuses the whole list at the first bad name, while ReadReplyFile leaves out oddly named members
 * but insists on exactly one readable state with a request id.
 */
#include "datacentre/reply_file.h"

#include "datacentre/download_files.h"
#include "datacentre/weather_requests.h"
#include "platform/files.h"
#include "platform/zip_archive.h"

namespace kestrova {

namespace {

constexpr int kMostFiles = 64;

}  // namespace

std::optional<QStringList> ReadFileList(const QByteArray& body) {
    QStringList names;
    // Blank lines are skipped and trimming also takes off a carriage return, so an empty body
    // gives an empty list, not a refusal.
    for (const QByteArray& line : body.split('\n')) {
        const QString name = QString::fromUtf8(line.trimmed());
        if (name.isEmpty()) continue;
        if (!IsPlainFileName(name) || names.size() >= kMostFiles) return std::nullopt;
        names << name;
    }
    return names;
}

QString RequestIdOf(std::string text) {
    WeatherRequest request;
    return request.ReadXml(text) ? request.Id : QString();
}

std::optional<ReplyFile> ReadReplyFile(const QString& path) {
    std::optional<std::vector<ZipMember>> members = ReadZip(path, {QStringLiteral("*")});
    if (!members) return std::nullopt;
    ReplyFile reply;
    bool has_state = false;
    for (ZipMember& member : *members) {
        if (member.name == QLatin1String(kReplyStateName)) {
            // With two states it would be open which one counts, so the archive is refused.
            if (has_state) return std::nullopt;
            has_state = true;
            std::optional<std::string> state = DecodeUnicodeText(member.content);
            if (!state) return std::nullopt;
            reply.state = std::move(*state);
        } else if (IsPlainFileName(member.name)) {
            reply.files.push_back({member.name, std::move(member.content)});
        }
    }
    if (!has_state) return std::nullopt;
    reply.request_id = RequestIdOf(reply.state);
    // Without an id the reply could not be matched to a request.
    if (reply.request_id.isEmpty()) return std::nullopt;
    return reply;
}

}  // namespace kestrova
