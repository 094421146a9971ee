/// Loads a forecast file: the weather decoder reads it in a child process, so that a damaged or hostile file cannot
/// take the console down, and hands back an immutable store.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

#include "weather/forecast_store.h"

namespace kestrova {

/// The codes of a failed load; the manager shows their texts.
enum class ForecastLoadError : std::uint32_t {
    kNone = 0,
    kFileNotFound = 0xE0000001,
    kWrongFormat = 0xE0000002,
    kNoAccess = 0xE0000003,
    kNoDecoder = 0xE0000021,
};

/// The decoder's exit codes other than success. With either it writes the reason, in a line of UTF-8, in place of the
/// store.
enum WeatherDecoderExit : int {
    kDecoderWrongFormat = 2,
    kDecoderNoAccess = 3,
};

/// What the decoder is handed on its standard input: the file, and the messages (numbered from 1) to pass over as
/// damaged, which a decoder died on before.
struct DecoderRequest {
    QString path;
    std::vector<int> left_out;

    QByteArray Serialise() const;
    static std::optional<DecoderRequest> Parse(const QByteArray& bytes);
};

/// Before the store or its refusal, the decoder writes a mark each time it begins to work on another message, so that
/// where it dies the mark says on which (0 once it is done with them all).
QByteArray MessageMark(int message);
struct DecoderOutput {
    std::optional<int> last_message;  ///< Of the last whole mark.
    QByteArray rest;                  ///< The store, or the line of the refusal.
};
DecoderOutput SplitDecoderOutput(const QByteArray& output);

struct ForecastLoad {
    std::shared_ptr<const ForecastStore> store;  ///< None after a failure, or when the load was stopped.
    ForecastLoadError error = ForecastLoadError::kNone;
    QString reason;  ///< What the decoder says of a file it refuses, in a line; empty when it says nothing.
};

/// The text a load code stands for; a code of no meaning here gets a general text.
QString ForecastLoadErrorText(ForecastLoadError error);
/// What the operator is told of a load: why it failed, or what of the file was left out; empty for a whole load.
QString ForecastLoadMessage(const ForecastLoad& load);

/// True when the bytes hold the start of a GRIB 1 or 2 message, anywhere among them.
bool LooksLikeGrib(const QByteArray& bytes);
/// True when the file holds a GRIB message, however far in, whatever the file is called: the decoder takes a file
/// that this is true of. With a limit, no more than that many bytes are read: false then says only that none begins
/// within them, and the file is not at its end when more is left unread.
bool HoldsGrib(QIODevice& file, qint64 most_read = std::numeric_limits<qint64>::max());

/// The weather decoder beside this program; empty when it is missing.
QString FindWeatherDecoder();

/// A forecast of a few megabytes decodes in well under a second; a file that takes this long is not one.
inline constexpr std::chrono::milliseconds kDecoderPatience{60'000};

/// Runs on any thread; a stop request ends the decoder. Where the decoder dies on a message, or runs out of
/// `patience` inside one, the file is decoded again without it, so that the rest of the file still loads.
ForecastLoad LoadForecastFile(const QString& decoder, const QString& path, const std::stop_token& stop,
                              std::chrono::milliseconds patience = kDecoderPatience);

}  // namespace kestrova
