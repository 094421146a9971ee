/*
 * Checks the conversions of text, numbers, bytes and dates at their edges: characters the code
 * page lacks, numbers out of range, reads past the end, and values that are not numbers.
 */
#include "platform/text.h"

#include "platform/byte_io.h"
#include "platform/date_time.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

TEST(Text, EveryByteSurvivesTheCodePage) {
    QByteArray bytes;
    for (int code = 0; code < 256; ++code) bytes += static_cast<char>(code);
    EXPECT_EQ(ToCp1252(FromCp1252(bytes)), bytes);
    EXPECT_EQ(ToCp1252(u"€°Ω"), "\x80\xB0?");
}

TEST(Text, FormatsForScreenAndWire) {
    // The half in 7.25 goes to the even digit, giving 7.2, and zeros fill it up to five
    // characters.
    EXPECT_EQ(Format("%s %05.1f° %c", QString("Åland"), 7.25f, 'N'), "Åland 007.2° N");
    EXPECT_EQ(FormatBytes("%s,%02X", QString("Å"), 10), "\xC5,0A");
    // With too few arguments the format comes back as it is.
    EXPECT_EQ(Format("%d %d", 1), "%d %d");
}

TEST(Text, ParsesNumbers) {
    EXPECT_EQ(LeadingInt(" +12.9x"), 12);
    EXPECT_EQ(LeadingInt("-99999999999"), INT32_MIN);
    EXPECT_EQ(LeadingReal("-.5,3"), -0.5);
    EXPECT_EQ(LeadingReal("nan"), 0);
    EXPECT_EQ(ParseReal(u" 1,5 "), 1.5);
    EXPECT_EQ(ParseReal(u"inf"), std::nullopt);
    EXPECT_EQ(ParseInt(u""), std::nullopt);
}

TEST(ByteIo, KeepsReservedBytesAndCutsTexts) {
    ByteWriter writer("abcd");
    // Skip keeps the d at position 3 and fills position 4, beyond the old end, with zero. The text
    // field of 4 holds three letters and a closing zero.
    writer.Seek(1).Write<std::int16_t>(-2).Skip(2).WriteText("hello", 4);
    EXPECT_EQ(writer.Bytes(), QByteArray("a\xFE\xFF"
                                         "d\0hel\0",
                                         9));

    ByteReader reader(writer.Bytes());
    EXPECT_EQ(reader.Seek(1).Read<std::int16_t>(), -2);
    EXPECT_EQ(reader.Seek(5).ReadText(4), "hel");
    EXPECT_TRUE(reader.Ok());
    EXPECT_EQ(reader.Read<std::int32_t>(), 0);
    EXPECT_FALSE(reader.Ok());
}

TEST(DayCount, CountsFrom1899) {
    const QDateTime noon(QDate(1970, 1, 1), QTime(12, 0), Qt::UTC);
    // There are 25569 days from 30 December 1899 to 1 January 1970, and noon adds a half.
    EXPECT_EQ(ToDayCount(noon), 25569.5);
    EXPECT_EQ(FromDayCount(25569.5), noon);
    EXPECT_EQ(FromDayCount(NAN), FromDayCount(0));
}

}  // namespace
}  // namespace kestrova
