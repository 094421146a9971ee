/*
 * Checks the three steps that make a text fit to send: escaping it, cutting it to length and
 * closing the sentence with checksum and line end.
 */
#include "core/text/sentence.h"

#include "support/test_support.h"

namespace kestrova {
namespace {

TEST(Sentence, GetsItsChecksumAndLineEnd) {
    EXPECT_EQ(AppendNmeaChecksum("$GPGLL,5057.970,N,00146.110,E,142451,A"),
              "$GPGLL,5057.970,N,00146.110,E,142451,A*27\r\n");
    // The checksum leaves out the first character: 0x41 xor 0x4B is 0x0A.
    EXPECT_EQ(AppendNmeaChecksum("!AK"), "!AK*0A\r\n");
    EXPECT_EQ(AppendNmeaChecksum({}), "");
}

TEST(Sentence, EscapesWhatWouldBreakAField) {
    EXPECT_EQ(EscapeSentenceText("a,b*$!\\~\r\n\xB0 ^2C"), "a^2Cb^2A^24^21^5C^7E^0D^0A^B0 ^5E2C");
    EXPECT_EQ(EscapeSentenceText("^2C, ^G1 ^2", ExistingEscapes::kKeep), "^2C^2C ^5EG1 ^5E2");
}

TEST(Sentence, IsNeverCutInsideAnEscape) {
    const char* expected[] = {"", "a", "a", "a", "a^2C", "a^2Cb", "a^2Cb"};
    // Lengths 2 and 3 would split "^2C" and so give "a".
    for (int length = 0; length < std::ssize(expected); ++length) {
        EXPECT_EQ(CutSentenceText("a^2Cb", length), expected[length]);
    }
}

}  // namespace
}  // namespace kestrova
