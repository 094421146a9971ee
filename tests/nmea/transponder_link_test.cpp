/*
 * Builds the sentences that hand a text or voyage data to the transponder, and checks them by
 * taking them apart again. The payload is joined from the seventh field of each sentence and
 * decoded, once by the program's own AisPayload and once by gpsdecode, which knows nothing of this
 * code. Further tests compare whole sentences, to pin down the addressing, the fill bits and the
 * escaping of typed text.
 */
#include "nmea/ais/transponder_link.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include "core/text/sentence.h"
#include "nmea/ais/ais_payload.h"
#include "platform/text.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

TEST(TransponderSentences, AMessageUnpacksToItsText) {
    struct Case {
        bool safety;
        int length;
        std::vector<int> parts;
    };
    // The parts are payload symbols per sentence, at 6 bits a symbol. Safety text takes one symbol
    // a character: 150 is 42 + 54 + 54. Other text has 28 bits in front: 44 characters make 28 +
    // 264 = 292 bits, hence 49 symbols, split 48 and 1, with 2 bits of fill.
    for (const Case& test :
         {Case{true, 48, {48}}, {false, 44, {48, 1}}, {true, 150, {42, 54, 54}}, {false, 150, {42, 54, 59}}}) {
        // Six repeats give 156 characters, enough for the longest case. The comma and the
        // asterisks would upset the splitting below if they went out unencoded.
        const QString text = QString("Keep clear (1 NM), *over*?").repeated(6).left(test.length - 1) + '.';
        const QByteArray sentences = AisMessageSentences({{}, text, test.safety, AisChannel::kBoth}, 257000001, 2);
        QByteArray payload;
        std::vector<int> parts;
        int fill = 0;
        for (const QByteArray& line : sentences.trimmed().split('\n')) {
            const QList<QByteArray> fields = line.split('*').first().split(',');
            ASSERT_EQ(fields.size(), 8);
            payload += fields[6];
            parts.push_back(static_cast<int>(fields[6].size()));
            // Summed over the sentences, so fill bits reported in an earlier one would show up as
            // well.
            fill += fields[7].toInt();
        }
        EXPECT_EQ(parts, test.parts);
        EXPECT_EQ(fill, test.safety ? 0 : 2);
        // Upper case, because the six-bit alphabet has no small letters.
        EXPECT_EQ(AisPayload(AsView(payload), fill).TextToEnd(test.safety ? 0 : 28), text.toUpper());
    }
}

/// What a receiver gets of a safety broadcast is message 14: its header, and then the payload's symbols as they went
/// out. Put together so, gpsd's decoder must read the text that was typed.
TEST(TransponderSentences, GpsdecodeReadsTheSafetyTextThatGoesOut) {
    const QString gpsdecode = QStandardPaths::findExecutable("gpsdecode");
    if (gpsdecode.isEmpty()) GTEST_SKIP() << "gpsdecode is not installed (gpsd-clients)";
    constexpr int kSafetyBroadcast = 14;
    constexpr std::int32_t kSender = 257000001;
    const QString text = "Keep clear (1 NM), *over*? 5 kn.";
    QByteArray symbols;
    for (const QByteArray& line :
         AisMessageSentences({{}, text, true, AisChannel::kA}, kSender, 0).trimmed().split('\n'))
        symbols += line.split('*').first().split(',').value(6);

    const auto bits = [](int value, int width) { return QByteArray::number(value, 2).rightJustified(width, '0'); };
    // The header is 6 + 2 + 30 + 2 = 40 bits, not a multiple of 6. The text therefore starts in
    // the middle of a symbol, and the whole message has to be regrouped bit by bit.
    QByteArray message = bits(kSafetyBroadcast, 6) + bits(0, 2) + bits(kSender, 30) + bits(0, 2);
    for (const char c : symbols) {
        // The symbol alphabet has a gap of 8 codes after 39: 'W' (87) is 39 and '`' (96) is 40.
        // The loop below puts the gap back.
        const int armoured = c - 48;
        message += bits(armoured > 40 ? armoured - 8 : armoured, 6);
    }
    // Here 40 + 32 * 6 = 232 bits, which leaves 4 over and needs 2 of fill. The outer remainder
    // turns 6 into 0 when nothing is over.
    const auto fill = static_cast<int>((6 - message.size() % 6) % 6);
    message += QByteArray(fill, '0');
    QByteArray payload;
    for (qsizetype i = 0; i < message.size(); i += 6) {
        const int symbol = message.mid(i, 6).toInt(nullptr, 2);
        payload += static_cast<char>(symbol + (symbol < 40 ? 48 : 56));
    }

    QProcess reader;
    reader.start(gpsdecode, {"-j"});
    ASSERT_TRUE(reader.waitForStarted());
    reader.write(AppendNmeaChecksum("!AIVDM,1,1,,A," + payload + ',' + QByteArray::number(fill)));
    // The end of input lets gpsdecode finish; without it the wait below would run out.
    reader.closeWriteChannel();
    ASSERT_TRUE(reader.waitForFinished());
    const QJsonObject report = QJsonDocument::fromJson(reader.readAllStandardOutput().trimmed()).object();
    EXPECT_EQ(report["type"].toInt(), kSafetyBroadcast);
    EXPECT_EQ(report["mmsi"].toInt(), kSender);
    EXPECT_EQ(report["text"].toString(), text.toUpper());
}

TEST(TransponderSentences, OnlyTheFirstSentenceIsAddressed) {
    const QString text(44, u'A');
    const QList<QByteArray> lines =
        AisMessageSentences({211000001, text, false, AisChannel::kA}, 257000001, 3).split('\n');
    EXPECT_TRUE(lines[0].startsWith("!AIABM,2,1,3,211000001,1,6,J@10`")) << lines[0].data();
    // The last 'A' is 000001. Its final four bits and two of fill make 000100, the symbol '4'.
    // Splitting took the line feed away, so it is added again.
    EXPECT_EQ(lines[1] + '\n', AppendNmeaChecksum("!AIABM,2,2,3,,,,4,2"));
    // Without an address the sentence is a BBM. 'A', blank and '(' are 1, 32 and 40, which become
    // '1', 'P' and '`'.
    EXPECT_EQ(AisMessageSentences({{}, "A (", true}, 0, 0), AppendNmeaChecksum("!AIBBM,1,1,0,0,14,1P`,0"));
}

TEST(TransponderSentences, ADestinationCannotForgeFields) {
    // Comma, asterisk and dollar sign go out as ^ and their hex code, and the line break is
    // dropped, so the destination stays one field.
    EXPECT_EQ(VoyageDataSentence({71, 8.5, 12, "kiel,1*\r\n$X", 21, 3, 12, 34, 0}),
              AppendNmeaChecksum("$AIVSD,71,8.5,12,KIEL^2C1^2A^24X,123400,21,3,0,"));
    // Hour 25 becomes 24 and takes the minute with it to 60, although 10 would be valid alone. Day
    // 40 becomes 31, and an empty destination a single blank.
    EXPECT_EQ(VoyageDataSentence({.eta_day = 40, .eta_hour = 25, .eta_minute = 10}),
              AppendNmeaChecksum("$AIVSD,,0.0,0, ,246000,31,0,,"));
}

}  // namespace
}  // namespace kestrova
