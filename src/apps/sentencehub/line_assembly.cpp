#include "apps/sentencehub/line_assembly.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace kestrova {
namespace {

constexpr int kHeaderLength = 6;
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr int kAlarmFields = 8;
constexpr int kDataFields = 16;
constexpr std::array kAlarmSentences{3, 4, 5, 6, 9, 10, 11, 12};
constexpr std::array kDataSentences{1, 2, 7, 8, 13, 14};

/// Walks one group of a record from `position`. Nothing when the group may not be sent.
std::optional<QByteArray> TakeGroup(QByteArrayView record, qsizetype& position, char separator, int fields,
                                    bool stops_at_other_section) {
    const char other = separator == '#' ? '@' : '#';
    QByteArray text;
    int separators = 0;
    for (;; ++position) {
        if (position >= record.size() || record[position] == '*') return std::nullopt;
        const char c = record[position];
        if (c == other) {
            // The alarm section ends where the data begins; data cannot be followed by alarms.
            if (stops_at_other_section) break;
            return std::nullopt;
        }
        if (c == separator) {
            if (separators == fields) break;  // This one opens the next group.
            ++separators;
            text += ',';
        } else {
            text += c;
        }
    }
    if (separators == 0) return std::nullopt;
    text += QByteArray(fields - separators, ',');
    return text;
}

}  // namespace

int FilterIndexOf(QByteArrayView header) {
    if (header.size() < kHeaderLength) return 0;
    const std::string_view types(kFilterTypes);
    const std::string key{header[0], header[3], header[4], header[5]};
    const auto found = types.find(key);
    if (found == std::string_view::npos || found % 4 != 0) return 0;
    return static_cast<int>(found / 4) + 1;
}

QString ErrorText(const SerialErrors& errors) {
    QString word;
    if (errors.line_break) word = " Break";
    if (errors.framing) word = " Frame";
    if (errors.overrun) word = " Overrun";
    if (errors.buffer_overrun) word = " Rxoverrun";
    if (errors.parity) word = " Parity";
    return word + " Error!";
}

std::vector<QByteArray> ConvertKvRecord(QByteArrayView record) {
    std::vector<QByteArray> sentences;
    qsizetype position = 1;  // After the leading "A".
    for (const int number : kAlarmSentences) {
        if (auto fields = TakeGroup(record, position, '#', kAlarmFields, true)) {
            sentences.push_back(QByteArray("$PZWQA,") + QByteArray::number(number) + ",A" + *fields + "\r\n");
        }
    }
    for (const int number : kDataSentences) {
        if (auto fields = TakeGroup(record, position, '@', kDataFields, false)) {
            sentences.push_back(QByteArray("$PZWQA,") + QByteArray::number(number) + ",D" + *fields + "\r\n");
        }
    }
    return sentences;
}

bool PortAssembler::IsStart(QByteArrayView read, qsizetype at, const HubConfig& config) const {
    const char c = read[at];
    if (!config.IsKvPort(port_)) return c == '$' || c == '!';
    // A record begins with "A#", or with an "A" at the start of a line; both looked for within this read only.
    const bool before_hash = at + 1 < read.size() && read[at + 1] == '#';
    const bool after_line_feed = at > 0 && read[at - 1] == kLineFeed;
    return c == 'A' && (before_hash || after_line_feed);
}

bool PortAssembler::AssembleLines(QByteArrayView read, QString error, const HubConfig& config, LineSink& sink) {
    bool completed = false;
    for (qsizetype at = 0; at < read.size(); ++at) {
        if (!in_line_) {
            if (!IsStart(read, at, config)) continue;
            line_.clear();
            // A line too short to name its type is judged by "All" alone, not by the type of the line before.
            filter_index_ = 0;
            in_line_ = true;
        }
        if (line_.size() == kHeaderLength) filter_index_ = FilterIndexOf(line_);
        if (!error.isEmpty()) {
            in_line_ = false;
            sink.ShowError(port_, std::exchange(error, {}));
            continue;
        }
        const char c = read[at];
        if (c == kCarriageReturn) {
            EndLine(config, sink);
            completed = true;
            continue;
        }
        if (line_.size() < kLongestLine) line_ += c;
    }
    return completed;
}

void PortAssembler::EndLine(const HubConfig& config, LineSink& sink) {
    in_line_ = false;
    const bool passed = config.Filter(port_, 0) != 0 || config.Filter(port_, filter_index_) != 0;
    if (passed) {
        if (config.IsKvPort(port_)) {
            for (const QByteArray& sentence : ConvertKvRecord(line_)) sink.SendToGroup(sentence, port_);
        } else {
            sink.SendToGroup(line_ + "\r\n", port_);
        }
    }
    sink.ShowLine(port_, line_, passed);
}

}  // namespace kestrova
