/*
 * Checks that addresses padded with zeros are read as decimal, both as plain text and as four
 * octets, and that anything malformed is refused.
 */
#include "platform/host_address.h"

#include "platform/platform_config.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

TEST(HostAddress, PaddedPartsAreDecimal) {
    // Spaces around the address are dropped and a part may have up to three digits, so "010" is
    // 10, while "0010" is refused although its value would fit. An empty result means the text is
    // no address; host names count as that too.
    const std::pair<const char*, const char*> cases[] = {
        {"127.168.001.002", "127.168.1.2"},
        {"127.0.0.010", "127.0.0.10"},
        {" 127.000.000.011 ", "127.0.0.11"},
        {"127.010.008.009", "127.10.8.9"},
        {"::1", "::1"},
        {"127.0.0.256", ""},
        {"127.0.1", ""},
        {"127.0.0.0010", ""},
        {"0x7F.0.0.1", ""},
        {"127..0.1", ""},
        {"", ""},
        {"console-b", ""},
    };
    for (const auto& [text, plain] : cases) EXPECT_EQ(PlainHostAddress(text), plain) << text;
    EXPECT_TRUE(ReadHostAddress("127.000.000.012").isEqual(QHostAddress("127.0.0.12")));
}

// The radar's own address and mask are read the same way: "010" must not send the link to 10.0.0.8.
TEST(HostAddress, RadarOctetsArePaddedDecimal) {
    EXPECT_EQ(ParseOctets("010.000.000.010"), (Octets{10, 0, 0, 10}));
    EXPECT_EQ(ParseOctets(" 255.255.255.000 "), (Octets{255, 255, 255, 0}));
    EXPECT_FALSE(ParseOctets("10.0.1"));
    EXPECT_FALSE(ParseOctets("::1"));
    EXPECT_FALSE(ParseOctets("radar"));
}

}  // namespace
}  // namespace kestrova
