/// What the operator sends to own ship's AIS transponder: text messages, acknowledgements and voyage data.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace kestrova {

class AisMessageStore;
class Clock;
struct Settings;

inline constexpr int kLongestAisMessage = 150;
inline constexpr int kLongestAisDestination = 20;

/// In capitals, and without the characters that AIS cannot carry.
QString ToAisText(const QString& typed);

enum class AisChannel { kAny = 0, kA = 1, kB = 2, kBoth = 3 };

struct OutgoingAisMessage {
    std::optional<std::int32_t> addressee;  ///< None for a broadcast.
    QString text;
    bool safety = false;
    AisChannel channel = AisChannel::kAny;
};

struct VoyageData {
    std::optional<int> ship_and_cargo;
    double draught = 0;  ///< Metres.
    int persons = 0;
    QString destination;
    int eta_day = 0;
    int eta_month = 0;
    int eta_hour = 0;
    int eta_minute = 0;
    std::optional<int> nav_status;  ///< None leaves the transponder's as it is.
};

/// One to three ABM or BBM sentences.
QByteArray AisMessageSentences(const OutgoingAisMessage& message, std::int32_t own_mmsi, int sequence_id);
QByteArray VoyageDataSentence(const VoyageData& voyage);

/// Each action is false when nothing went out.
class TransponderLink {
public:
    /// Writes all of the sentences to the AIS port, or none.
    using Writer = std::function<bool(const QByteArray& sentences)>;

    TransponderLink(Writer write, AisMessageStore& messages, Settings& settings, const Clock& clock);

    /// A message that went out is stored.
    bool SendMessage(const OutgoingAisMessage& message);
    bool AcknowledgeAlarm(int number);
    /// Remembers the persons on board and the destination.
    bool SendVoyageData(const VoyageData& voyage);

private:
    Writer write_;
    AisMessageStore& messages_;
    Settings& settings_;
    const Clock& clock_;
    int AisMessageSequenceId = 0;
};

}  // namespace kestrova
