/*
 * Reads ini text with untidy keys and values, and checks that saving changes just what was written
 * and leaves the other lines as they were.
 */
#include "platform/ini_file.h"

#include "support/test_support.h"

namespace kestrova {
namespace {

TEST(IniFile, ReadsAwkwardKeysAndValues) {
    // Of a repeated key the first value counts, so "twice" is 1. A number that can't be read to
    // its end, such as 12x, gives the caller's default. The lone byte B0 is not valid UTF-8 and is
    // read as the degree sign.
    const IniFile ini = IniFile::FromBytes(
        "stray=1\n[Ship]\n; name=comment\n  long name = a, b; c \nempty=\nhex=0x1F\nbad=12x\nreal=4,5\n"
        "quoted=\" x \"\ndegree=\xB0\ntwice=1\ntwice=2\n[ship]\nlater=1\n");
    EXPECT_EQ(ini.Value("SHIP", "Long Name"), "a, b; c");
    EXPECT_EQ(ini.Value("Ship", "empty"), "");
    EXPECT_EQ(ini.Value("Ship", "name"), std::nullopt);
    EXPECT_EQ(ini.ReadInteger("Ship", "hex", 7), 31);
    EXPECT_EQ(ini.ReadInteger("Ship", "bad", 7), 7);
    EXPECT_EQ(ini.ReadInteger("Ship", "twice", 7), 1);
    EXPECT_EQ(ini.ReadReal("Ship", "real", 0), 4.5);
    EXPECT_EQ(ini.Value("Ship", "quoted"), " x ");
    EXPECT_EQ(ini.Value("Ship", "degree"), "°");
    // [ship] differs from [Ship] in case alone, so it adds no second section.
    EXPECT_EQ(ini.Sections(), QStringList{"Ship"});
}

TEST(IniFile, SavingKeepsEverythingElse) {
    const TempFolder folder;
    IniFile ini(folder.Write("a.ini", "; head\r\n[A]\r\nOld = 1\r\nforeign = x\r\n\r\n; about B\r\n[B]\r\ngone=1\r\n"));
    ini.WriteInteger("a", "old", 2);
    ini.WriteString("A", "new", "two\nlines=1");
    ini.DeleteKey("B", "gone");
    ini.WriteString("C", "padded", " x");
    ASSERT_TRUE(ini.Save());
    // The changed key loses the spaces around its sign, while the untouched "foreign = x" keeps
    // them. The new key goes before the blank line that ends its section, a line break in a value
    // becomes a space, and a leading space is kept by quotes.
    EXPECT_EQ(folder.Read("a.ini"),
              "; head\r\n[A]\r\nOld=2\r\nforeign = x\r\nnew=two lines=1\r\n\r\n; about B\r\n[B]\r\n"
              "[C]\r\npadded=\" x\"\r\n");
}

TEST(IniFile, CaseExactModeKeepsKeysApart) {
    IniFile ini = IniFile::FromBytes("[S]\nBRIDGE=1\n", Qt::CaseSensitive);
    // With exact case this adds a second key instead of changing BRIDGE.
    ini.WriteInteger("S", "bridge", -1);
    EXPECT_EQ(ini.ReadInteger("S", "BRIDGE", 0), 1);
    EXPECT_EQ(ini.ReadInteger("S", "bridge", 0), -1);
}

}  // namespace
}  // namespace kestrova
