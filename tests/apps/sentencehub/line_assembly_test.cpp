/*
 * Checks how bytes from a serial port become sentences that are filtered, shown and sent on, and
 * how recorder records are turned into sentences. The assembler keeps an unfinished line between
 * calls, and the sink collects results over a whole test, so the expected counts grow from one
 * feed to the next.
 */
#include "apps/sentencehub/line_assembly.h"

#include "support/test_support.h"

namespace kestrova {
namespace {

// Filter positions of the two sentence types, the same numbers FilterIndexOf gives for their
// headers.
constexpr int kGga = 4;
constexpr int kHdt = 7;

// Keeps each call with its port, in order. SentLines leaves out the port and returns all lines
// sent so far, not just those of the last feed.
struct Recorded : LineSink {
    void SendToGroup(const QByteArray& line, int port) override { sent.push_back({port, line}); }
    void ShowLine(int port, const QByteArray& line, bool passed) override { shown.push_back({port, line, passed}); }
    void ShowError(int port, const QString& error) override { errors.push_back({port, error}); }
    QByteArrayList SentLines() const {
        QByteArrayList lines;
        for (const auto& [port, line] : sent) lines << line;
        return lines;
    }
    std::vector<std::pair<int, QByteArray>> sent;
    std::vector<std::tuple<int, QByteArray, bool>> shown;
    std::vector<std::pair<int, QString>> errors;
};

class Assembly : public testing::Test {
protected:
    Assembly() { config.OutputGroup(0) = 1; }
    QByteArrayList Feed(QByteArrayView bytes, QString error = {}) {
        assembler.AssembleLines(bytes, std::move(error), config, sink);
        return sink.SentLines();
    }
    HubConfig config;
    PortAssembler assembler{0};
    Recorded sink;
};

// The two talker letters do not matter, as $SD, $GP and $HE show. An unknown or cut-off header
// gives 0, which is also the position of the "All" filter, so such lines pass only when that is
// on.
TEST(FilterIndex, FollowsTheListAndKnowsNothingElse) {
    const std::vector<std::pair<const char*, int>> cases{{"$SDDBT", 1}, {"$GPGGA", 4}, {"$HEHDT", 7}, {"$GPWPL", 19},
                                                         {"!AIVDM", 0}, {"$GPXXX", 0}, {"$GP", 0}};
    for (const auto& [header, index] : cases) EXPECT_EQ(FilterIndexOf(header), index) << header;
}

TEST_F(Assembly, OnlyTheChosenTypesPassButEveryLineIsShown) {
    config.Filter(0, kGga) = 1;
    // Only the GGA line passes, but all three are shown. A carriage return ends a line, the line
    // feed is skipped, and the sent line gets both again.
    EXPECT_EQ(Feed("$GPGGA,1*00\r\n$HEHDT,2*00\r\n!AIVDM,3*00\r\n"), QByteArrayList{"$GPGGA,1*00\r\n"});
    ASSERT_EQ(sink.shown.size(), 3U);
    EXPECT_FALSE(std::get<2>(sink.shown[1]));
    EXPECT_FALSE(std::get<2>(sink.shown[2]));

    EXPECT_EQ(Feed("$GPGGA,4*00\r$GP\r").size(), 2)
        << "a line too short to name its type is not taken for the one before";

    config.Filter(0, 0) = 1;
    EXPECT_EQ(Feed("!AIVDM,3*00\r").size(), 3) << "All lets every sentence through";
}

TEST_F(Assembly, LinesMaySpanReadsAndAStartInsideALineStartsNothing) {
    config.Filter(0, kHdt) = 1;
    // Text before the first "$" is dropped. Once a line has begun, a further "$" or "!" is
    // ordinary text.
    Feed("noise$HE");
    Feed("HDT,1$2!3");
    EXPECT_EQ(Feed("*00\r\n"), QByteArrayList{"$HEHDT,1$2!3*00\r\n"});
}

TEST_F(Assembly, ALongLineKeepsItsFirst500Characters) {
    config.Filter(0, 0) = 1;
    // Seven characters of header and 593 more make 600; the last 100 are lost, and the line end is
    // still added.
    const QByteArray line = "$GPGGA," + QByteArray(593, 'x');
    EXPECT_EQ(Feed(line + "\r"), QByteArrayList{line.left(kLongestLine) + "\r\n"});
}

TEST_F(Assembly, ALineErrorCostsTheSentenceInProgress) {
    config.Filter(0, 0) = 1;
    Feed("$GPGGA,1");
    SerialErrors errors{.framing = true, .overrun = true};
    // The error drops both the begun line and the bytes that come with it, so the next carriage
    // return ends nothing and only sentence 3 is sent.
    Feed(",2", ErrorText(errors));
    EXPECT_TRUE(Feed("\r$GPGGA,3\r").contains("$GPGGA,3\r\n"));
    EXPECT_EQ(sink.SentLines().size(), 1);
    ASSERT_EQ(sink.errors.size(), 1U);
    EXPECT_EQ(sink.errors[0].second, " Overrun Error!") << "the last matching flag names it";
    EXPECT_EQ(ErrorText({}), " Error!");
}

TEST_F(Assembly, RecorderRecordsAreConvertedOnTheirPortOnly) {
    config.Filter(0, 0) = 1;
    config.KvConversion() = 1;
    config.KvPort() = 0;
    // On the recorder port the NMEA line is ignored. The three values fill the first of eight
    // fields and the other five stay empty.
    EXPECT_EQ(Feed("$GPGGA,1\rA#1#2#3@\r"), QByteArrayList{"$PZWQA,3,A,1,2,3,,,,,\r\n"});

    // The start test looks only inside the read: an "A" that ends a read, or begins one after a line feed of the
    // previous read, starts nothing.
    PortAssembler other(0);
    Recorded edge;
    other.AssembleLines("xA", {}, config, edge);
    other.AssembleLines("#1@\r", {}, config, edge);
    EXPECT_TRUE(edge.sent.empty());

    config.Filter(0, 0) = 0;
    Feed("A#4@\r");
    EXPECT_EQ(sink.SentLines().size(), 1) << "a record that fails the filter is only shown";
    EXPECT_FALSE(std::get<2>(sink.shown.back()));

    config.KvPort() = kNoChoice;
    config.Filter(0, kGga) = 1;
    EXPECT_TRUE(Feed("$GPGGA,2\r").contains("$GPGGA,2\r\n")) << "with no port chosen every port reads NMEA";
}

// Puts the separator before each value and none at the end: from 1, three values with "#" give
// "#1#2#3".
QByteArray Values(char separator, int first, int count) {
    QByteArray text;
    for (int value = first; value < first + count; ++value) text += separator + QByteArray::number(value);
    return text;
}

TEST(KvConversion, FillsEightAlarmSentencesThenSixDataSentences) {
    // 64 alarm values in groups of 8 make 8 sentences, and 96 data values in groups of 16 make 6.
    // The eighth alarm group starts at 7 * 8 + 1 = 57 and the sixth data group at 101 + 5 * 16 =
    // 181. The sentence numbers are not consecutive: the eighth is 12.
    const QByteArray record = "A" + Values('#', 1, 64) + Values('@', 101, 96) + "@";
    const std::vector<QByteArray> sentences = ConvertKvRecord(record);
    ASSERT_EQ(sentences.size(), 14U);
    EXPECT_EQ(sentences[0], "$PZWQA,3,A,1,2,3,4,5,6,7,8\r\n");
    EXPECT_EQ(sentences[1], "$PZWQA,4,A,9,10,11,12,13,14,15,16\r\n");
    EXPECT_TRUE(sentences[7].startsWith("$PZWQA,12,A,57,"));
    EXPECT_EQ(sentences[8], "$PZWQA,1,D" + Values(',', 101, 16) + "\r\n");
    EXPECT_TRUE(sentences[13].startsWith("$PZWQA,14,D,181,"));
}

TEST(KvConversion, ShortSectionsPadOrLoseTheirLastGroup) {
    // 20 values make two full groups and a third with four values and four empty fields. The
    // closing "@" alone adds no data sentence.
    const std::vector<QByteArray> twenty = ConvertKvRecord("A" + Values('#', 1, 20) + "@");
    ASSERT_EQ(twenty.size(), 3U);
    EXPECT_EQ(twenty[2], "$PZWQA,5,A,17,18,19,20,,,,\r\n");

    // The last data group goes only when another "@" follows it.
    EXPECT_EQ(ConvertKvRecord("A#1" + Values('@', 1, 32)).size(), 2U);
    EXPECT_EQ(ConvertKvRecord("A#1" + Values('@', 1, 32) + "*").size(), 2U);
    EXPECT_EQ(ConvertKvRecord("A#1" + Values('@', 1, 32) + "@").size(), 3U);
    EXPECT_TRUE(ConvertKvRecord("A").empty());
}

}  // namespace
}  // namespace kestrova
