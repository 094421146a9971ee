#include "platform/host_address.h"

#include "support/test_support.h"

namespace kestrova {
namespace {

TEST(HostAddress, PaddedPartsAreDecimal) {
    const std::pair<const char*, const char*> cases[] = {
        {"192.168.001.002", "192.168.1.2"},
        {"10.0.0.010", "10.0.0.10"},
        {" 127.000.000.011 ", "127.0.0.11"},
        {"010.008.009.255", "10.8.9.255"},
        {"::1", "::1"},
        {"10.0.0.256", ""},
        {"10.0.1", ""},
        {"10.0.0.0010", ""},
        {"0x0A.0.0.1", ""},
        {"10..0.1", ""},
        {"", ""},
        {"console-b", ""},
    };
    for (const auto& [text, plain] : cases) EXPECT_EQ(PlainHostAddress(text), plain) << text;
    EXPECT_TRUE(ReadHostAddress("127.000.000.012").isEqual(QHostAddress("127.0.0.12")));
}

}  // namespace
}  // namespace kestrova
