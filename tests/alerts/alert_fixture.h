/// An alert manager on a manual clock, and its ports as lists of sentences.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "alerts/alarm_manager.h"
#include "core/settings/settings.h"
#include "core/text/sentence.h"
#include "platform/clock.h"
#include "support/test_support.h"

namespace kestrova {

class AlertTest : public testing::Test {
protected:
    using Sentences = std::vector<std::string>;

    AlertTest() { Start(AlarmComType::kAlf); }

    /// Anew, with the settings as they are now.
    void Start(AlarmComType dialect) {
        settings.alarm_com_type = dialect;
        alerts.emplace(clock, settings);
    }

    void Pass(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            clock.Advance(std::chrono::seconds(1));
            alerts->SendPeriodicSentences();
        }
    }

    /// Checks the framing and strips it. With a formatter, only those sentences.
    static Sentences Split(const QByteArray& bytes, const char* formatter = "") {
        Sentences sentences;
        for (const QByteArray& line : bytes.split('\n')) {
            if (line.isEmpty()) continue;
            const QByteArray body = line.left(line.indexOf('*'));
            EXPECT_EQ(AppendNmeaChecksum(body), line + '\n');
            if (body.mid(3).startsWith(formatter)) sentences.push_back(body.toStdString());
        }
        return sentences;
    }
    Sentences Sent(const char* formatter = "") {
        return Split(alerts->Output().TakeAlarmPortMessages(1 << 20), formatter);
    }
    Sentences SentToAutopilot() { return Split(alerts->Output().TakeNp5000Messages()); }

    /// The first sentences of the ALFs sent, as "identifier priority state revision escalation".
    Sentences Changes() {
        Sentences changes;
        for (const std::string& sentence : Sent("ALF")) {
            const QList<QByteArray> field = QByteArray::fromStdString(sentence).split(',');
            if (field[2] != "1") continue;
            changes.push_back(
                QByteArrayList{field[9], field[6], field[7], field[11], field[12]}.join(' ').toStdString());
        }
        return changes;
    }

    std::vector<AlertCode> Codes() const {
        std::vector<AlertCode> codes;
        for (const TAlarm& alert : alerts->Alerts()) codes.push_back(alert.code);
        return codes;
    }

    ManualClock clock;
    Settings settings;
    std::optional<AlarmManager> alerts;
};

}  // namespace kestrova
