#include "weather/forecast_loader.h"

#include <QFileInfo>
#include <QList>
#include <algorithm>
#include <chrono>

#include "platform/child_process.h"
#include "platform/program_folder.h"

namespace kestrova {
namespace {

/// The decoder's line, as far as it is one that can be shown.
QString ReasonOf(const QByteArray& output) {
    constexpr qsizetype kLongest = 400;
    const QString line = QString::fromUtf8(output.left(kLongest)).section('\n', 0, 0).trimmed();
    for (const QChar c : line) {
        if (!c.isPrint()) return {};
    }
    return line;
}

}  // namespace

QString ForecastLoadErrorText(ForecastLoadError error) {
    switch (error) {
        case ForecastLoadError::kNone: return {};
        case ForecastLoadError::kFileNotFound: return "File is not found.";
        case ForecastLoadError::kWrongFormat: return "Corrupted or wrong format file.";
        case ForecastLoadError::kNoAccess: return "The file data cannot be accessed.";
        case ForecastLoadError::kNoDecoder:
            return "The internal component processing the weather data cannot be created.";
    }
    return "The weather file could not be loaded.";
}

QString ForecastLoadMessage(const ForecastLoad& load) {
    if (load.store) {
        // A file damaged throughout would fill the window with its fields; the first few tell what happened.
        constexpr qsizetype kMostLines = 5;
        const QStringList& notes = load.store->Notes();
        if (notes.size() <= kMostLines) return notes.join('\n');
        return (notes.mid(0, kMostLines - 1) +
                QStringList{QString("%1 more fields were left out.").arg(notes.size() - (kMostLines - 1))})
            .join('\n');
    }
    if (load.error == ForecastLoadError::kNone) return {};
    return load.reason.isEmpty() ? ForecastLoadErrorText(load.error) : load.reason;
}

bool LooksLikeGrib(const QByteArray& bytes) {
    for (qsizetype at = bytes.indexOf("GRIB"); at >= 0 && at + 8 <= bytes.size(); at = bytes.indexOf("GRIB", at + 1)) {
        const char edition = bytes[at + 7];
        if (edition == 1 || edition == 2) return true;
    }
    return false;
}

bool HoldsGrib(QIODevice& file, qint64 most_read) {
    // A record or bulletin header of any length may come before the first message, as ecCodes reads it.
    constexpr qint64 kChunk = qint64{1} << 20;
    constexpr qsizetype kCarried = 7;  // Of a start cut by the chunk's end.
    QByteArray bytes;
    for (qint64 left = most_read; left > 0 && !file.atEnd();) {
        const QByteArray chunk = file.read(std::min(kChunk, left));
        if (chunk.isEmpty()) return false;
        left -= chunk.size();
        bytes = bytes.right(kCarried) + chunk;
        if (LooksLikeGrib(bytes)) return true;
    }
    return false;
}

QByteArray DecoderRequest::Serialise() const {
    // A path holds no NUL.
    QByteArray bytes = path.toUtf8();
    for (const int message : left_out) bytes += '\0' + QByteArray::number(message);
    return bytes;
}

std::optional<DecoderRequest> DecoderRequest::Parse(const QByteArray& bytes) {
    const QList<QByteArray> parts = bytes.split('\0');
    DecoderRequest request{.path = QString::fromUtf8(parts.front())};
    if (request.path.isEmpty()) return std::nullopt;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        bool readable = false;
        const int message = parts[i].toInt(&readable);
        if (!readable || message < 1) return std::nullopt;
        request.left_out.push_back(message);
    }
    return request;
}

namespace {
constexpr char kMarkStart = '\x1e';  // ASCII's record separator: neither a store nor a refusal begins with it.
}  // namespace

QByteArray MessageMark(int message) {
    return kMarkStart + QByteArray::number(message) + '\n';
}

DecoderOutput SplitDecoderOutput(const QByteArray& output) {
    DecoderOutput split;
    qsizetype at = 0;
    while (at < output.size() && output[at] == kMarkStart) {
        const qsizetype end = output.indexOf('\n', at);
        if (end < 0) return split;  // A mark cut short by the decoder's end.
        bool readable = false;
        const int message = output.mid(at + 1, end - at - 1).toInt(&readable);
        if (readable) split.last_message = message;
        at = end + 1;
    }
    split.rest = output.mid(at);
    return split;
}

QString FindWeatherDecoder() {
    for (const char* place : {"/weatherdecoder", "/../bin/weatherdecoder"}) {
        const QFileInfo program(ExecutableFolder() + place);
        if (program.isFile() && program.isExecutable()) return program.absoluteFilePath();
    }
    return {};
}

ForecastLoad LoadForecastFile(const QString& decoder, const QString& path, const std::stop_token& stop,
                              std::chrono::milliseconds patience) {
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists()) return {.error = ForecastLoadError::kFileNotFound};
    if (!file.isFile() || !file.isReadable()) return {.error = ForecastLoadError::kNoAccess};
    if (decoder.isEmpty()) return {.error = ForecastLoadError::kNoDecoder};
    DecoderRequest request{.path = file.absoluteFilePath()};
    // Each run that dies on a message, or is still inside one when its time is up (ecCodes loops for ever on some),
    // goes without it; a file that kills the decoder on many is not tried for ever, and one that is merely too large
    // to decode in time runs out of it on each message in turn: it is not waited for more than three times.
    constexpr std::size_t kMostLeftOut = 16;
    constexpr int kMostTimedOut = 3;
    int timed_out = 0;
    ChildResult result;
    DecoderOutput output;
    for (;;) {
        result = RunChildProcess(decoder, request.Serialise(), patience, stop);
        output = SplitDecoderOutput(result.output);
        const bool answered =
            result.end == ChildResult::End::kExited &&
            (result.exit_code == 0 || result.exit_code == kDecoderNoAccess || result.exit_code == kDecoderWrongFormat);
        const bool died =
            !answered && (result.end == ChildResult::End::kCrashed || result.end == ChildResult::End::kExited ||
                          result.end == ChildResult::End::kTimedOut);
        const int culprit = output.last_message.value_or(0);
        if (result.end == ChildResult::End::kTimedOut) ++timed_out;
        if (!died || culprit < 1 || std::ranges::find(request.left_out, culprit) != request.left_out.end() ||
            request.left_out.size() >= kMostLeftOut || timed_out >= kMostTimedOut) {
            break;
        }
        request.left_out.push_back(culprit);
    }
    using enum ChildResult::End;
    switch (result.end) {
        case kNotStarted: return {.error = ForecastLoadError::kNoDecoder};
        case kStopped: return {};
        case kCrashed:
        case kTimedOut: return {.error = ForecastLoadError::kWrongFormat};
        case kExited: break;
    }
    if (result.exit_code == kDecoderNoAccess || result.exit_code == kDecoderWrongFormat) {
        return {.error = result.exit_code == kDecoderNoAccess ? ForecastLoadError::kNoAccess
                                                              : ForecastLoadError::kWrongFormat,
                .reason = ReasonOf(output.rest)};
    }
    if (result.exit_code != 0) return {.error = ForecastLoadError::kWrongFormat};
    auto store = ForecastStore::Parse(output.rest);
    if (!store || store->Items().empty()) return {.error = ForecastLoadError::kWrongFormat};
    return {.store = std::make_shared<const ForecastStore>(std::move(*store))};
}

}  // namespace kestrova
