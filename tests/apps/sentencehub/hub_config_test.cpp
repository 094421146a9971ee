/*
 * Checks the fixed-size binary settings file by setting single bytes and reading them back through
 * the accessors, and the other way round. Bytes without a meaning must survive a load and a save.
 */
#include "apps/sentencehub/hub_config.h"

#include "support/test_support.h"

namespace kestrova {
namespace {

TEST(HubConfig, ASavedFileKeepsWhatCarriesNothing) {
    TempFolder home;
    QByteArray bytes(HubConfig::kSize, '\0');
    bytes[3] = 7;                 // not used
    bytes[72 + 24 * 2 + 21] = 9;  // a filter's unused byte
    // Output groups take one byte per port from byte 48, so this is port 5.
    bytes[48 + 5] = 3;
    // The low byte comes first: 0x01F4 is 500.
    bytes[1162] = char(0xF4);
    bytes[1163] = 0x01;
    const HubConfig config = HubConfig::FromBytes(bytes);
    EXPECT_EQ(config.OutputGroup(5), 3);
    EXPECT_EQ(config.ForwardOffset(), 500);

    const QString path = home.Path("nmea24.res");
    ASSERT_TRUE(SaveHubConfig(path, config));
    EXPECT_EQ(home.Read("nmea24.res"), bytes);
}

TEST(HubConfig, AShortOrMissingFileFillsOnlyWhatItHas) {
    TempFolder home;
    EXPECT_EQ(LoadHubConfig(home.Path("nmea24.res")).ToBytes(), QByteArray(HubConfig::kSize, '\0'));
    // The 30 bytes end after the value of port 5, so port 6 and what follows keep 0.
    const HubConfig config = LoadHubConfig(home.Write("nmea24.res", QByteArray(30, '\2')));
    EXPECT_EQ(config.Baud(5), 2);
    EXPECT_EQ(config.Baud(6), 0);
}

TEST(HubConfig, ANoteOfTwentyCharactersIsStoredWithItsEnd) {
    HubConfig config;
    config.SetText(1, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(config.Text(1), "abcdefghijklmnopqrst");
    // Each note has 21 bytes from byte 648: note 1 starts at 669, and its end mark is at 689.
    EXPECT_EQ(config.ToBytes()[648 + 21 + 20], '\0');
    QByteArray full = config.ToBytes();
    full[648 + 21 + 20] = 'X';
    EXPECT_EQ(HubConfig::FromBytes(full).Text(1), "abcdefghijklmnopqrst") << "byte 20 is forced to 0 when read";
}

TEST(HubConfig, AFailedSaveIsReported) {
    TempFolder home;
    EXPECT_FALSE(SaveHubConfig(home.Path("Gone/nmea24.res"), HubConfig()));
}

}  // namespace
}  // namespace kestrova
