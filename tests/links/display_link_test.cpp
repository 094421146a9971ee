/*
 * Checks the frames exchanged with a display, the parsing of its replies, and how a display tool
 * starts from its command line and ini file. A frame is 07, then FF in a request or 00 in a reply,
 * three letters, a data length and a check over those six bytes; data, if any, follow with a check
 * of their own. A check is 0xFF less the low byte of the sum. No port is opened: the replies are
 * written out as hex.
 */
#include "links/display_link.h"

#include "support/test_support.h"

namespace kestrova {
namespace {

// fromHex skips what is not a hex digit, so the replies below can be spaced by field.
QByteArray Hex(const char* text) {
    return QByteArray::fromHex(text);
}

TEST(DisplayFrames, AreTheOnesTheDisplayKnows) {
    // For BlockRequest(5) the first six bytes add up to 0x1E5, which gives the check 0x1A, and the
    // data byte 05 gives 0xFA.
    const std::vector<std::pair<QByteArray, const char*>> frames{
        {display_frame::kBuzzerOn, "07FF425A5A0102FF00"},  {display_frame::kBuzzerOff, "07FF425A5A010200FF"},
        {BrightnessFrame(1, 9600), "07FF4252540110FF00"},  {BrightnessFrame(2, 9600), "07FF42525401108C73"},
        {BrightnessFrame(3, 4800), "07FF425254011052AD"},  {BrightnessFrame(1, 19200), "07FF454344012C00FF"},
        {BrightnessFrame(2, 19200), "07FF454344012C01FE"}, {BrightnessFrame(3, 19200), "07FF454344012C02FD"},
        {display_frame::kModelQuery, "07FF54595000FC"},    {display_frame::kProfileQuery, "07FF444C3F002A"},
        {BlockRequest(5), "07FF444C4E011A05FA"},           {BlockRequest(255), "07FF444C4E011AFF00"},
    };
    for (const auto& [frame, hex] : frames) EXPECT_EQ(frame.toHex().toUpper(), QByteArray(hex)) << hex;
}

TEST(DisplayReplies, TheModelNameMustHaveComeWhole) {
    const QByteArray reply = Hex("0700545950 02 F9 4142 7C");
    EXPECT_EQ(FindModelName(reply), "AB");
    EXPECT_EQ(FindModelName(display_frame::kModelQuery + reply), "AB") << "the line gave our request back";
    // A zero byte inside the name is turned into a space.
    EXPECT_EQ(FindModelName(Hex("0700545950 03 F8 410042 7C")), "A B");
    // The header check 0xBB is right for the length 0x40, so only the count of bytes present can
    // reject this reply.
    EXPECT_EQ(FindModelName(Hex("0700545950 40 BB 4142 7C")), std::nullopt) << "a length beyond what came";
    EXPECT_EQ(FindModelName(Hex("0700545950 02")), std::nullopt);
}

TEST(DisplayReplies, AProfileOfNoBlocksIsNone) {
    EXPECT_EQ(FindBlockCount(Hex("0700444C3F 01 28 03 FC")), 3);
    EXPECT_EQ(FindBlockCount(display_frame::kProfileQuery + Hex("0700444C3F 01 28 03 FC")), 3);
    EXPECT_EQ(FindBlockCount(Hex("0700444C3F 01 28 00 FF")), std::nullopt);
    EXPECT_EQ(FindBlockCount(Hex("0700444C3F 01 28")), std::nullopt);
}

TEST(DisplayReplies, ABlockIsJudgedByItsDataCheck) {
    const QByteArray good = Hex("0700444C4E 05 15 0000 783D31 19");
    EXPECT_EQ(CheckBlockReply(good).verdict, BlockReply::Verdict::kAccepted);
    // The length of 5 includes two leading bytes that are not part of the text.
    EXPECT_EQ(CheckBlockReply(good).text, "x=1");
    // Data that add up to 0xFF carry the check 0x00.
    EXPECT_EQ(CheckBlockReply(Hex("0700444C4E 03 00 00FE01 00")).verdict, BlockReply::Verdict::kAccepted);
    QByteArray bad = good;
    bad.back() = 0x18;
    EXPECT_EQ(CheckBlockReply(bad).verdict, BlockReply::Verdict::kBadCheck);
    EXPECT_EQ(CheckBlockReply(good.left(10)).verdict, BlockReply::Verdict::kShort);
}

TEST(DisplayToolStart, WritesBackTheCommandLineWhereTheToolDoes) {
    TempFolder home;
    // The port is accepted with spaces around it. DELAY is not on the command line, so the 200
    // written is a default.
    auto settings = StartDisplayTool(home.Folder(), DisplayTool::kPanelTest, {" 3 ", "19200"});
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->port, 3);
    EXPECT_EQ(settings->save_folder, home.Path("Color"));
    const QByteArray written = home.Read("paneltest.ini");
    EXPECT_TRUE(written.contains("PORT=3") && written.contains("BAUDRATE=19200") && written.contains("DELAY=200"));

    // panelreader keeps a changed baud to itself.
    auto reader = StartDisplayTool(home.Folder(), DisplayTool::kPanelReader, {"3", "9600"});
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->baud, 9600);
    EXPECT_TRUE(home.Read("paneltest.ini").contains("BAUDRATE=19200"));

    EXPECT_FALSE(StartDisplayTool(home.Folder(), DisplayTool::kPanelTest, {"x"}));
}

}  // namespace
}  // namespace kestrova
