#include "weather/forecast_loader.h"

#include <QFileInfo>
#include <chrono>

#include "platform/child_process.h"
#include "platform/program_folder.h"

namespace kestrova {
namespace {

// A forecast of a few megabytes decodes in well under a second; a file that takes this long is not one.
constexpr std::chrono::seconds kPatience{60};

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

bool HoldsGrib(QIODevice& file) {
    // A record or bulletin header of any length may come before the first message, as ecCodes reads it.
    constexpr qint64 kChunk = qint64{1} << 20;
    constexpr qsizetype kCarried = 7;  // Of a start cut by the chunk's end.
    QByteArray bytes;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(kChunk);
        if (chunk.isEmpty()) return false;
        bytes = bytes.right(kCarried) + chunk;
        if (LooksLikeGrib(bytes)) return true;
    }
    return false;
}

QString FindWeatherDecoder() {
    for (const char* place : {"/weatherdecoder", "/../bin/weatherdecoder"}) {
        const QFileInfo program(ExecutableFolder() + place);
        if (program.isFile() && program.isExecutable()) return program.absoluteFilePath();
    }
    return {};
}

ForecastLoad LoadForecastFile(const QString& decoder, const QString& path, const std::stop_token& stop) {
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists()) return {.error = ForecastLoadError::kFileNotFound};
    if (!file.isFile() || !file.isReadable()) return {.error = ForecastLoadError::kNoAccess};
    if (decoder.isEmpty()) return {.error = ForecastLoadError::kNoDecoder};
    ChildResult result = RunChildProcess(decoder, file.absoluteFilePath().toUtf8(), kPatience, stop);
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
                .reason = ReasonOf(result.output)};
    }
    if (result.exit_code != 0) return {.error = ForecastLoadError::kWrongFormat};
    auto store = ForecastStore::Parse(result.output);
    if (!store || store->Items().empty()) return {.error = ForecastLoadError::kWrongFormat};
    return {.store = std::make_shared<const ForecastStore>(std::move(*store))};
}

}  // namespace kestrova
