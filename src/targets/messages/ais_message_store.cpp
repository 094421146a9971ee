#include "targets/messages/ais_message_store.h"

#include <QRegularExpression>
#include <algorithm>

#include "geo/units.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "userdata/store/user_database.h"

namespace kestrova {
namespace {

// A message's key is its time, which sets it apart from object ids and the MMSIs of weather stations.
constexpr std::int32_t kFirstMessageKey = 1'000'000'001;
constexpr std::int64_t kKeptSeconds = std::int64_t{31} * 24 * 3600;
/// The MMSI stands between two pairs of blanks after the date and the time, whose lengths are those of the short forms
/// of the computer's language when the message was received: it is found by its own shape, not at a fixed place.
bool IsWith(const AisMessageRecord& message, std::int32_t mmsi) {
    static const QRegularExpression kMmsiField(QStringLiteral("  (\\d{9})  "));
    const QRegularExpressionMatch field = kMmsiField.match(message.header);
    return mmsi != 0 && field.hasMatch() && field.captured(1).toInt() == mmsi;
}

}  // namespace

void AisMessageStore::Add(const AisMessageRecord& message) {
    if (!database_.IsOpen()) return;
    std::int32_t key = std::max(Truncate(static_cast<double>(clock_.UtcSeconds())), kFirstMessageKey);
    // Several may come within one second.
    while (key < INT32_MAX && database_.InfoBytes(key)) ++key;
    database_.SetInfoBytes(key, FormatBytes("%s\n%s", message.header, message.text));
}

std::vector<AisMessageRecord> AisMessageStore::Messages(std::optional<std::int32_t> mmsi) {
    std::vector<AisMessageRecord> messages;
    for (const auto& [key, bytes] : database_.InfoBytesFrom(kFirstMessageKey)) {
        if (key < clock_.UtcSeconds() - kKeptSeconds) {
            database_.ReplaceNotes(key, {});
            continue;
        }
        const QString stored = FromCp1252(bytes);
        const AisMessageRecord message{stored.section(u'\n', 0, 0), stored.section(u'\n', 1)};
        if (!mmsi || IsWith(message, *mmsi)) messages.push_back(message);
    }
    std::ranges::reverse(messages);
    return messages;
}

}  // namespace kestrova
