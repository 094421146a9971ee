/*
 * Feeds text lines to a RadarParameters object and checks its cache, its command reports and the
 * texts it sends. Lines enter through HandleLine, the opening letter telling a notification (N), a
 * setting (S) and a request (R) apart and two hex digits giving the code. A client builds its own
 * S and R lines through Set and Request, while a server stores settings, tells its clients and
 * answers requests from the cache. Results are compared as numbers: -3 where nothing is stored
 * yet, -4 for a value or text out of bounds, -5 when the link fails to send.
 */
#include "radarlink/radar/radar_parameters.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kestrova::radar {
namespace {

// Stands in for the network: it keeps each text with its channel in the order sent, and `result`
// is what Send returns, so setting it to -1 plays a failing link. The text is recorded even then.
struct FakeLink : RadarLink {
    std::vector<std::pair<int, std::string>> sent;
    bool server = false;
    int result = 0;
    int Send(int channel, const char* text) override {
        sent.emplace_back(channel, text);
        return result;
    }
    bool IsServer() override { return server; }
};

// The report callback is a lambda without captures, so it can reach the rig only through this
// pointer. The newest rig owns it: with two rigs alive at once, the reports of both would land in
// the later one.
std::vector<std::pair<int, int>>* reports = nullptr;

/// A client with source 0 on (channel 0, antenna 0), or a server; reports go to `reported`.
struct ParameterRig {
    // Declaration order is construction order. `sources` takes the lock and `parameters` takes the
    // four members above it, so those must stay above it.
    ModuleLock lock;
    RadarSources sources{lock};
    FakeLink link;
    CommandReports settings;
    RadarParameters parameters{sources, lock, link, settings};
    std::vector<std::pair<int, int>> reported;

    explicit ParameterRig(bool server = false) {
        sources.SetServerMode(server);
        link.server = server;
        // Only a client gets a source here. A server rig works with no source bound, and its tests
        // address antennas by source number directly.
        if (!server) sources.SetFirst("RADAR");
        reports = &reported;
        // Set after `parameters` was built from the same `settings` object. The tests rely on such
        // later changes taking effect, as they also do for settings[37] and the free command
        // callbacks.
        settings.command = [](std::int32_t index, std::int32_t source) { reports->emplace_back(index, source); };
    }
    int Line(const std::string& text, int channel = 0) { return parameters.HandleLine(text.c_str(), channel); }
    std::vector<std::string> Sent() const {
        std::vector<std::string> texts;
        for (const auto& [channel, text] : link.sent) texts.push_back(text);
        return texts;
    }
};

// Values are numbered from 1, as in the command table: Values({2, 7}) sets values[1] to 2 and
// values[2] to 7 and leaves the others at their defaults.
ParameterValues Values(std::initializer_list<std::int32_t> numbers) {
    ParameterValues values;
    int i = 1;
    for (std::int32_t n : numbers) values[i++] = n;
    return values;
}

// Reads code 0x85 for source 0 into an int16, the width the export writes. It starts from -1, so a
// read that writes nothing cannot pass for a stored 0.
std::int16_t NearStc(ParameterRig& rig, int* result = nullptr) {
    std::int16_t value = -1;
    const OutValue out[] = {Out(&value)};
    const int r = rig.parameters.Read(0x85, 0, nullptr, out);
    if (result != nullptr) *result = r;
    return value;
}

TEST(RadarReplies, StoresChecksAndReports) {
    ParameterRig rig;
    EXPECT_EQ(rig.Line("$N85,2\r\n"), 0);
    int result = 0;
    EXPECT_EQ(NearStc(rig, &result), 2);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(rig.reported, (std::vector<std::pair<int, int>>{{37, 0}}));

    EXPECT_EQ(rig.Line("$N85,4\r\n"), -4) << "over its limit";
    EXPECT_EQ(rig.Line("$N85\r\n"), -4) << "without its field";
    // A refused line must leave the cache as it was: the 2 stored first survives both the value 4
    // and the missing field, and no report is added for either.
    EXPECT_EQ(NearStc(rig), 2);
    EXPECT_EQ(rig.reported.size(), 1u);

    EXPECT_EQ(rig.Line("$X85,3\r\n"), -1) << "an unknown kind stores nothing and is reported";
    EXPECT_EQ(NearStc(rig), 2);
    EXPECT_EQ(rig.reported.size(), 2u);

    // Codes that are not handled are passed over without an error: G is no hex digit, and A3 is
    // taken with result 0. Neither adds a report.
    EXPECT_EQ(rig.Line("$N8G,1\r\n"), 0);
    EXPECT_EQ(rig.Line("$NA3,1,2\r\n"), 0);
    EXPECT_EQ(rig.reported.size(), 2u);

    // The index is the same 37 that the callback is given for code 0x85. The value 2 silences the
    // report, but the line is still stored.
    rig.settings.settings[37] = 2;
    EXPECT_EQ(rig.Line("$N85,1\r\n"), 0);
    EXPECT_EQ(NearStc(rig), 1) << "stored, not reported";
    EXPECT_EQ(rig.reported.size(), 2u);
}

TEST(RadarReplies, TransmitStateAndDisplayMode) {
    ParameterRig rig;
    std::int16_t v1 = -1, v2 = -1;
    std::int32_t v3 = -1, v4 = -1;
    const OutValue outs[] = {Out(&v1), Out(&v2), Out(&v3), Out(&v4)};
    // A read before anything is stored returns -3 and still writes its outputs: v1 goes from -1 to
    // 0.
    EXPECT_EQ(rig.parameters.Read(0x69, 0, nullptr, outs), -3);
    EXPECT_EQ(v1, 0);
    EXPECT_EQ(rig.Line("$N69,2,0,0,0,0,0\r\n"), 0);
    EXPECT_EQ(rig.parameters.Read(0x69, 0, nullptr, outs), 0);
    EXPECT_EQ(v1, 2);
    EXPECT_EQ(rig.Line("$N69,2,0,5\r\n"), 0);
    rig.parameters.Read(0x69, 0, nullptr, outs);
    // The second field of the line is not among the values read: from 2,0,5 the outputs get 2 and
    // 5, and the fields left out arrive as 0.
    EXPECT_EQ((std::vector<int>{v1, v2, v3, v4}), (std::vector<int>{2, 5, 0, 0}));
    EXPECT_EQ(rig.parameters.Read(0x69, 1, nullptr, outs), -1) << "source 1 is not bound";
    // Source 1 is a valid number that is not bound yet, giving -1, whereas 2 lies outside the
    // source numbers and gives -4.
    EXPECT_EQ(rig.parameters.Read(0x69, 2, nullptr, outs), -4);

    rig.sources.Bind(1, "RADAR", 1, nullptr);
    EXPECT_EQ(rig.Line("$N61,3,900,1\r\n"), 0);
    for (int source : {0, 1}) {
        std::int16_t mode = 0, angle = 0;
        const OutValue disp[] = {Out(&mode), Out(&angle)};
        EXPECT_EQ(rig.parameters.Read(0x61, source, nullptr, disp), 0);
        EXPECT_EQ(mode, 3);
        EXPECT_EQ(angle, 900);
    }
}

TEST(RadarReplies, CustomPicturesAndPolygons) {
    ParameterRig rig;
    rig.sources.Bind(1, "RADAR", 1, nullptr);
    // The first field packs antenna and picture as antenna * 100 + picture, so 105 is picture 5 of
    // antenna 1. The values and both reports therefore belong to source 1, which was bound to that
    // antenna above.
    EXPECT_EQ(rig.Line("$N66,105,1,2\r\n"), 0);
    std::int32_t picture = -1;
    std::array<std::int16_t, 26> values{};
    EXPECT_EQ(rig.parameters.ReadCustomPictureAll(1, &picture, values.data()), 0);
    EXPECT_EQ(picture, 5);
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[1], 2);
    EXPECT_EQ(rig.reported, (std::vector<std::pair<int, int>>{{6, 1}, {7, 1}}));
    EXPECT_EQ(rig.parameters.ReadCustomPictureAll(0, &picture, values.data()), -3) << "antenna 0 has none";

    rig.reported.clear();
    // A polygon arrives one point per line: point number, number of points, then four values. It
    // is reported once, after the last point. Reading gives one array per value, so points[0][2]
    // is the first value of the third point, 9, and points[3][1] the last value of the second, 8.
    for (const char* line : {"$N9B,1,3,1,2,3,4\r\n", "$N9B,2,3,5,6,7,8\r\n", "$N9B,3,3,9,10,11,12\r\n"})
        EXPECT_EQ(rig.Line(line), 0);
    EXPECT_EQ(rig.reported, (std::vector<std::pair<int, int>>{{59, 0}}));
    // Passing -1 asks for the current zone, and the read writes back the one it used. These lines
    // carry no zone field, which means zone 1.
    std::int32_t zone = -1;
    std::int16_t count = 0;
    std::array<std::array<std::int32_t, 10>, 4> points{};
    std::array<std::int32_t*, 4> arrays{points[0].data(), points[1].data(), points[2].data(), points[3].data()};
    EXPECT_EQ(rig.parameters.ReadGuardPolygon(0, &zone, &count, arrays), 0);
    EXPECT_EQ(zone, 1);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(points[0][2], 9);
    EXPECT_EQ(points[3][1], 8);
    EXPECT_EQ(rig.Line("$N9B,11,11,1,1,1,1\r\n"), -4) << "a polygon holds ten points";
    // The last value of a whole polygon: the zone, the count and 40 point values fill the values of a code.
    EXPECT_EQ(rig.Line("$N9B,10,10,41,42,43,44\r\n"), 0);
    ASSERT_EQ(rig.parameters.ReadGuardPolygon(0, &zone, &count, arrays), 0);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(points[3][9], 44);
}

TEST(RadarReplies, TargetCommandsOnlyWhileTransmitting) {
    ParameterRig rig;
    EXPECT_EQ(rig.Line("$N6B,1,2,3\r\n"), 0);
    // Before the radar is known to transmit, the target command is accepted with 0 but neither
    // stored nor reported. The 2 in the $N69 line below opens the way for it.
    EXPECT_TRUE(rig.reported.empty());
    rig.Line("$N69,2,0\r\n");
    rig.reported.clear();
    EXPECT_EQ(rig.Line("$N6B,1,2,3\r\n"), 0);
    EXPECT_EQ(rig.reported, (std::vector<std::pair<int, int>>{{11, 0}}));
}

TEST(RadarServer, AnswersAndTellsEveryClient) {
    ParameterRig rig(true);
    EXPECT_EQ(rig.Line("$R62\r\n"), -3);
    EXPECT_TRUE(rig.link.sent.empty());
    EXPECT_EQ(rig.Line("$S62,5,1\r\n"), 0);
    EXPECT_EQ(rig.Line("$R62\r\n"), 0);
    // One text comes from telling the clients about the setting, the other from answering the
    // request, and both are built from the cache. The antenna field missing from the setting is
    // written out as 0.
    EXPECT_EQ(rig.Sent(), (std::vector<std::string>{"$N62,5,1,0\r\n", "$N62,5,1,0\r\n"}));

    // A setting export of a server stores and tells; source 1 is antenna 1.
    EXPECT_EQ(rig.parameters.Set(0x62, 1, Values({7, 2})), 0);
    EXPECT_EQ(rig.Sent().back(), "$N62,7,2,1\r\n");
}

TEST(RadarSentences, BuildsTheCommandTable) {
    ParameterRig rig;
    rig.sources.Bind(1, "RADAR", 1, nullptr);
    EXPECT_EQ(rig.parameters.Request(0x7A, 0, {}), 0);
    EXPECT_EQ(rig.parameters.Request(0x62, 1, {}), 0);
    // Picture -1 means the current one and is sent as no field at all. The next call shows a
    // chosen picture, 3 on source 1, going out as 103.
    EXPECT_EQ(rig.parameters.Request(0x66, 0, Values({-1})), 0);
    EXPECT_EQ(rig.parameters.Request(0x66, 1, Values({3})), 0);
    EXPECT_EQ(rig.parameters.Request(0x67, 0, Values({2, 7})), 0);
    EXPECT_EQ(rig.parameters.Set(0x62, 0, Values({5, 1})), 0);
    // The two fields are written differently: -1 becomes 65535 in the first, as an unsigned 16-bit
    // number, but stays -1 in the second.
    EXPECT_EQ(rig.parameters.Set(0x83, 0, Values({-1, -1})), 0);
    EXPECT_EQ(rig.parameters.Request(0x85, 1, {}), -1) << "host-wide, antenna 1";
    EXPECT_EQ(rig.parameters.Set(0x61, 0, Values({1, 2})), 0) << "a client's display mode goes nowhere";
    ParameterValues polygon = Values({0, 3});
    // From values[3] on there are four blocks of ten, one block for each value of a point, so
    // value k of point p is at 3 + 10 * k + p. With i as content the first point holds 0, 10, 20
    // and 30, which is what the first $S9B line carries, ahead of the zone 0.
    for (int i = 0; i < 40; ++i) polygon[3 + i] = i;
    EXPECT_EQ(rig.parameters.Set(0x9B, 0, polygon), 0);
    EXPECT_EQ(rig.Sent(),
              (std::vector<std::string>{"$R7A,0\r\n", "$R62,0,0,1\r\n", "$R66\r\n", "$R66,103\r\n", "$R67,2,7,,0\r\n",
                                        "$S62,5,1,0\r\n", "$S83,65535,-1\r\n", "$S9B,1,3,0,10,20,30,0\r\n",
                                        "$S9B,2,3,1,11,21,31,0\r\n", "$S9B,3,3,2,12,22,32,0\r\n"}));

    rig.link.sent.clear();
    ParameterValues texts;
    texts.text = {"A", "B", "C", "D", "E", "F", "G"};
    EXPECT_EQ(rig.parameters.Set(0x96, 0, texts), 0);
    // This command ends in a bare line feed, unlike the others here, which end in carriage return
    // and line feed.
    EXPECT_EQ(rig.Sent().back(), "$S96,A,B,C,D,E,F,G\n");
    ParameterValues key;
    // Characters that would split the line are sent as ^ and their hex code: the comma, 0x2C,
    // becomes ^2C and the backslash, 0x5C, becomes ^5C.
    key.text[0] = "a,b\\c";
    EXPECT_EQ(rig.parameters.Set(0x6F, 0, key), 0);
    EXPECT_EQ(rig.Sent().back(), "$S6F,a^2Cb^5Cc\r\n");
    // A line break or a $ inside a text could start a second command on the receiving side, so
    // such a text is refused, not escaped.
    for (const char* bad : {"a\r\n$S85,3", "x$y"}) {
        key.text[0] = bad;
        EXPECT_EQ(rig.parameters.Set(0x6F, 0, key), -4) << bad;
    }
    const std::string long_key(100, 'k');
    key.text[0] = long_key.c_str();
    EXPECT_EQ(rig.parameters.Set(0x6F, 0, key), -4) << "a key command holds 99 characters";
    EXPECT_EQ(rig.parameters.Set(0xA1, 0, Values({100, 1})), -4);
    // Only the two good commands went out: a refused Set must return before it reaches the link.
    EXPECT_EQ(rig.Sent().size(), 2u);

    rig.link.result = -1;
    EXPECT_EQ(rig.parameters.Set(0x85, 0, Values({1})), -5);
}

TEST(RadarReplies, OverlongLinesAndTextsStayInTheirBuffers) {
    ParameterRig rig;
    const std::string key(150, 'k');
    EXPECT_EQ(rig.Line("$N6F," + key + "\r\n"), -4);
    EXPECT_EQ(rig.Line("$NCA,0123456789012345678901\r\n"), -4);
    EXPECT_EQ(rig.Line("$ND5,1,2,0123456789\r\n"), -4);
    // Nine characters are the most that fit, since the caller's buffer of ten also has to hold the
    // terminating zero. The line above, with ten, is refused whole and not cut short.
    EXPECT_EQ(rig.Line("$ND5,1,2,012345678\r\n"), 0);
    std::int16_t a = 0, b = 0;
    std::array<char, 10> text{};
    const OutValue outs[] = {Out(&a), Out(&b), Out(text.data())};
    EXPECT_EQ(rig.parameters.Read(0xD5, 0, nullptr, outs), 0);
    EXPECT_STREQ(text.data(), "012345678");
}

}  // namespace
}  // namespace kestrova::radar

namespace kestrova::radar {
namespace {

// One line for a fresh rig, the result HandleLine should give, and the exact list of (report
// index, source) pairs, where an empty list means no report at all.
struct ReplyCase {
    const char* line;
    int result;
    std::vector<std::pair<int, int>> reports;
};

/// Rows of the reply table whose checks, defaults and reports are their own.
TEST(RadarReplyRows, ChecksDefaultsAndReports) {
    // Many rows stand in pairs on both sides of a limit: F6 takes 101 as its second field but not
    // 102, and F5 takes 21 as its first but not 22. A result of -1 does not rule out a report, as
    // X97 and XA4 show.
    const ReplyCase cases[] = {
        {"$N67,1,2,100\r\n", -4, {}},  // a picture value lies in -100..99
        {"$N67,1,2,-101\r\n", -4, {}},
        {"$N67,1,2,-100\r\n", 0, {{7, 0}}},
        {"$N63,1,2,0,0,12\r\n", -4, {}},  // picture -2 or 0..11
        {"$N63,1,2,0,0,-2\r\n", 0, {{3, 0}}},
        {"$NA2\r\n", -4, {}},  // its value is required
        {"$NA2,1\r\n", 0, {{66, 0}}},
        {"$X97\r\n", -1, {{55, 0}}},  // reported for every kind
        {"$XA4\r\n", -1, {{68, 0}}},
        {"$N72\r\n", 0, {{18, 0}}},
        {"$R6C,1,2\r\n", -1, {{12, 0}}},  // no read export: refused, and reported
        {"$s6C,1,2\r\n", 0, {{12, 0}}},
        {"$N96\r\n", -4, {}},          // the first version text is required
        {"$N90,1\r\n", 0, {{48, 0}}},  // value 2 unchecked
        {"$NF6,3,102\r\n", -4, {}},
        {"$NF6,3,101\r\n", 0, {{150, 0}}},
        {"$NF5,22\r\n", -4, {}},
        {"$NF5,21\r\n", 0, {{149, 0}}},
        {"$NA1,100,1\r\n", -4, {}},
        {"$N81,3600\r\n", -4, {}},
        {"$N98,1,4\r\n", -4, {}},
        {"$N8C,2\r\n", -4, {}},
    };
    for (const ReplyCase& c : cases) {
        // A new rig for each row keeps one row's cached values and reports out of the next.
        ParameterRig rig;
        EXPECT_EQ(rig.Line(c.line), c.result) << c.line;
        EXPECT_EQ(rig.reported, c.reports) << c.line;
    }
}

// Code 9A is the exception among the requests tried here: a server that answers it also reports
// it, while an answered $R85 leaves the reports empty.
TEST(RadarReplyRows, GuardFanIsReportedAfterAnAnsweredRequest) {
    ParameterRig rig(true);
    EXPECT_EQ(rig.Line("$S9A,1,2,3,4\r\n"), 0);
    rig.reported.clear();
    rig.link.sent.clear();
    EXPECT_EQ(rig.Line("$R9A\r\n"), 0);
    EXPECT_EQ(rig.Sent(), (std::vector<std::string>{"$N9A,1,2,3,4\r\n"}));
    EXPECT_EQ(rig.reported, (std::vector<std::pair<int, int>>{{58, 0}}));
    rig.reported.clear();
    EXPECT_EQ(rig.Line("$R62\r\n"), -3);
    EXPECT_EQ(rig.Line("$S85,1\r\n"), 0);
    rig.reported.clear();
    EXPECT_EQ(rig.Line("$R85\r\n"), 0);
    EXPECT_TRUE(rig.reported.empty()) << "no report for an answered request";
}

TEST(RadarReplyRows, PolygonZoneDefaultsToOne) {
    ParameterRig rig;
    EXPECT_EQ(rig.Line("$N9B,1,1,1,2,3,4\r\n"), 0);
    std::int32_t zone = 0;
    std::int16_t count = 0;
    std::array<std::array<std::int32_t, 10>, 4> points{};
    std::array<std::int32_t*, 4> arrays{points[0].data(), points[1].data(), points[2].data(), points[3].data()};
    // The zone is an input as well as an output. Zone 1 finds the polygon although its line named
    // no zone, and zone 0 finds nothing and gives -3.
    zone = 1;
    EXPECT_EQ(rig.parameters.ReadGuardPolygon(0, &zone, &count, arrays), 0);
    EXPECT_EQ(count, 1);
    zone = 0;
    EXPECT_EQ(rig.parameters.ReadGuardPolygon(0, &zone, &count, arrays), -3);
}

TEST(RadarRequestRows, SelectorsOutsideTheirRanges) {
    ParameterRig rig;
    struct Case {
        int code;
        ParameterValues selectors;
        int result;
    };
    // Code 0x66 takes -1 as the current picture, but 0x67 refuses it and needs a picture of its
    // own. Its second selector is refused at 26, one past the indexes of the 26 values a picture
    // holds.
    const Case cases[] = {
        {0x66, Values({12}), -4},    {0x66, Values({-2}), -4},    {0x66, Values({11}), 0}, {0x67, Values({12, 0}), -4},
        {0x67, Values({0, 26}), -4}, {0x67, Values({-1, 0}), -4}, {0x78, Values({2}), -4}, {0xA1, Values({100}), -4},
        {0xB3, Values({4}), -4},     {0xF5, Values({22}), -4},    {0xFE, Values({4}), -4}, {0x98, Values({2}), -4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rig.parameters.Request(c.code, 0, c.selectors), c.result) << std::hex << c.code;
}

}  // namespace
}  // namespace kestrova::radar

namespace kestrova::radar {
namespace {

TEST(RadarServerRows, WhatAServerPassesOnAndWhatItKeeps) {
    ParameterRig rig(true);
    // Actions are passed on; ArpaTest, the acknowledgement and TrailClear are taken and dropped.
    EXPECT_EQ(rig.Line("$S72\r\n"), 0);
    EXPECT_EQ(rig.Line("$S97\r\n"), 0);
    EXPECT_EQ(rig.Line("$SA2,1\r\n"), 0);
    EXPECT_EQ(rig.Line("$SA4\r\n"), 0);
    EXPECT_EQ(rig.Line("$SC8\r\n"), 0);
    // A display mode is stored, never told.
    EXPECT_EQ(rig.Line("$S61,1,2\r\n"), 0);
    // Two texts from six lines: only codes 72 and C8 are passed on.
    EXPECT_EQ(rig.Sent(), (std::vector<std::string>{"$N72\r\n", "$NC8\r\n"}));

    rig.link.sent.clear();
    EXPECT_EQ(rig.Line("$S62,3,1,1\r\n"), 0) << "the antenna field is the source";
    // A picture sent without values is still stored, as zeros, for antenna 1, picture 4. That is
    // why the later request for 104 has an answer while the plain $R66 for antenna 0 has none.
    EXPECT_EQ(rig.Line("$S66,104\r\n"), 0);
    EXPECT_EQ(rig.Line("$R66\r\n"), -3) << "antenna 0 has no picture: no answer";
    EXPECT_EQ(rig.Line("$R66,104\r\n"), 0);
    const std::string zeros = ",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    EXPECT_EQ(rig.Sent(),
              (std::vector<std::string>{"$N62,3,1,1\r\n", "$N66,104" + zeros + "\r\n", "$N66,104" + zeros + "\r\n"}));
    rig.link.sent.clear();
    // The 3,1 in the expected text come from the $S62 line above. Clearing the link's list does
    // not touch the cache, so this step depends on that earlier one.
    EXPECT_EQ(rig.Line("$S68,7,1\r\n"), 0) << "range index and table from the cached range of antenna 1";
    EXPECT_EQ(rig.Sent(), (std::vector<std::string>{"$N68,7,1,3,1,0\r\n"}));
    EXPECT_EQ(rig.Line("$SD3,1,1\r\n"), 0) << "its antenna field is not read";
    std::int16_t memory = 0;
    const OutValue out[] = {Out(&memory)};
    EXPECT_EQ(rig.parameters.Read(0xD3, 0, nullptr, out), 0);
    EXPECT_EQ(memory, 1);
}

}  // namespace
}  // namespace kestrova::radar

namespace kestrova::radar {
namespace {

TEST(RadarReadRows, IndexesPicturesAndMarks) {
    ParameterRig rig;
    std::int16_t a = -1, b = -1;
    const OutValue pair[] = {Out(&a), Out(&b)};
    std::int32_t index = -1;
    EXPECT_EQ(rig.parameters.Read(0x78, 0, &index, pair), -3);
    EXPECT_EQ(index, 0) << "no store sets the current position index";
    // The third field stores the pair under index 1 but does not select it, so reading with -1
    // still gives index 0.
    rig.Line("$N78,5,6,1\r\n");
    index = -1;
    rig.parameters.Read(0x78, 0, &index, pair);
    EXPECT_EQ(index, 0);

    std::int32_t w = 0, x = 0, y = 0, z = 0;
    const OutValue fan[] = {Out(&w), Out(&x), Out(&y), Out(&z)};
    std::int32_t zone = 2;
    EXPECT_EQ(rig.parameters.Read(0x99, 0, &zone, fan), -4);
    // Stored through code 9A without a zone and read back through code 99: the fan lands in zone
    // 1, which is also what -1 selects.
    EXPECT_EQ(rig.Line("$N9A,1,2,3,4\r\n"), 0);
    zone = -1;
    EXPECT_EQ(rig.parameters.Read(0x99, 0, &zone, fan), 0);
    EXPECT_EQ(zone, 1);
    EXPECT_EQ(w, 1);

    std::int16_t polarity = 0;
    const OutValue one[] = {Out(&polarity)};
    index = 2;
    // The read fails because nothing is stored, yet it still selects index 2, as the next read
    // with -1 shows.
    EXPECT_EQ(rig.parameters.Read(0xB3, 0, &index, one), -3);
    index = -1;
    rig.parameters.Read(0xB3, 0, &index, one);
    EXPECT_EQ(index, 2) << "a read of the polarity selects its index";

    // The GAIN of the current custom picture, not the working copy.
    EXPECT_EQ(rig.Line("$N63,1,20,0,30,3\r\n"), 0);
    // Picture -2 addresses the working copy, and $N66,3 then makes picture 3 current. Had the read
    // used the working copy it would give 10 for the second value and not 20.
    EXPECT_EQ(rig.Line("$N63,0,10,0,0,-2\r\n"), 0);
    EXPECT_EQ(rig.Line("$N66,3\r\n"), 0);
    std::int16_t g1 = 0, g2 = 0, g3 = 0;
    std::int16_t* const gain[] = {&g1, &g2, &g3};
    EXPECT_EQ(rig.parameters.ReadClutter(0x63, 0, nullptr, gain), 0);
    EXPECT_EQ((std::vector<int>{g1, g2, g3}), (std::vector<int>{1, 20, 30}));

    std::int16_t width = 0, range_index = -1, range_table = 4;
    std::int32_t picture = -2;
    EXPECT_EQ(rig.parameters.ReadPulseWidth(0, &width, &range_index, &range_table, &picture), -4);

    std::int16_t m1 = -1, m2 = -1, m3 = -1;
    EXPECT_EQ(rig.parameters.ReadMagnetron(0, &m1, &m2, &m3), -1);
    EXPECT_EQ(rig.Line("$NF9,1,1,1\r\n"), 0);
    // A stored state is not enough: with 1 as the second field the read still gives -1, and with 2
    // it succeeds.
    EXPECT_EQ(rig.parameters.ReadMagnetron(0, &m1, &m2, &m3), -1);
    EXPECT_EQ(rig.Line("$NF9,1,2,1\r\n"), 0);
    EXPECT_EQ(rig.parameters.ReadMagnetron(0, &m1, &m2, &m3), 0);
    EXPECT_EQ(m2, 2);

    rig.sources.Bind(1, "RADAR", 1, nullptr);
    EXPECT_EQ(rig.parameters.Read(0x85, 1, nullptr, one), -1) << "host-wide, antenna 1";
}

}  // namespace
}  // namespace kestrova::radar

namespace kestrova::radar {
namespace {

/// What a notification leaves in the cache, read back by the code's read export with the member table's widths
/// (h int16, i int32).
TEST(RadarReplyRows, DefaultsAndWidthsAsStored) {
    struct Case {
        std::vector<std::string> lines;
        int code;
        // The marker is -9 because -1 already means the current index to the read exports.
        std::int32_t index;  ///< -9: not indexed
        std::string widths;
        std::vector<int> values;
    };
    // Fields left out read back as 0 except the fifth value of 6D, which defaults to 100. The
    // 70000 rows need an int32 output, since that number does not fit in 16 bits.
    const Case cases[] = {
        {{"$N6D,1,2,3\r\n"}, 0x6D, -9, "hhhhhh", {1, 2, 3, 0, 100, 0}},
        {{"$N6E,1,2\r\n"}, 0x6E, -9, "hhhhhh", {1, 2, 0, 0, 0, 0}},
        {{"$N76,4\r\n"}, 0x76, -9, "hh", {4, 0}},
        {{"$N83,7\r\n"}, 0x83, -9, "hh", {7, 0}},
        {{"$ND0,1,70000\r\n"}, 0xD0, -9, "hii", {1, 70000, 0}},
        {{"$N7D,65537\r\n"}, 0x7D, -9, "h", {1}},  // the low 16 bits
        {{"$NAF,-1\r\n"}, 0xAF, -9, "h", {-1}},
        {{"$N74,1,2,3,70000,5\r\n"}, 0x74, -9, "hhhii", {1, 2, 3, 70000, 5}},
        {{"$N77,1,2,3,4,5\r\n"}, 0x77, -9, "hhhhh", {1, 2, 4, 3, 5}},  // values 3 and 4 travel swapped
        {{"$N6B,1,2,3\r\n"}, 0x6B, -9, "iii", {0, 0, 0}},              // not transmitting: ignored
        {{"$N8C,1\r\n", "$N78,5,6\r\n"}, 0x78, 1, "hh", {5, 6}},       // the index from MonitorSelect
        {{"$N84,5\r\n"}, 0x84, 0, "hh", {5, 0}},
        {{"$NA1,5,9\r\n"}, 0xA1, 7, "h", {0}},  // one valid flag for all presets
        {{"$NF5,3,70000,1,2,3\r\n"}, 0xF5, 3, "ihhh", {70000, 1, 2, 3}},
        {{"$N90,1,70000\r\n"}, 0x90, -9, "hi", {1, 70000}},
        {{"$N69,1,0,2,70000,4,5\r\n"}, 0x69, -9, "hhii", {1, 2, 70000, 4}},
    };
    for (const Case& c : cases) {
        ParameterRig rig;
        for (const std::string& line : c.lines) EXPECT_EQ(rig.Line(line), 0) << line;
        // Both arrays are indexed by value position, so "hii" uses shorts[0], numbers[1] and
        // numbers[2]. They have a fixed size, so the addresses handed to Out stay valid.
        std::array<std::int32_t, 8> numbers{};
        std::array<std::int16_t, 8> shorts{};
        std::vector<OutValue> outs;
        for (std::size_t i = 0; i < c.widths.size(); ++i)
            outs.push_back(c.widths[i] == 'i' ? Out(&numbers[i]) : Out(&shorts[i]));
        // A copy, because the read may write the index back and the row is const.
        std::int32_t index = c.index;
        // The 6B line is accepted but dropped while not transmitting, so its read finds nothing
        // stored.
        const int expected = c.code == 0x6B ? -3 : 0;
        EXPECT_EQ(rig.parameters.Read(c.code, 0, c.index == -9 ? nullptr : &index, outs), expected) << c.lines.back();
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            const int got = c.widths[i] == 'i' ? numbers[i] : shorts[i];
            EXPECT_EQ(got, c.values[i]) << c.lines.back() << " value " << i + 1;
        }
    }
}

}  // namespace
}  // namespace kestrova::radar

namespace kestrova::radar {
namespace {

// Like `reports`, this lets a lambda without captures reach the test's own list, so it must be set
// before the first line is handled.
std::vector<std::string>* free_commands = nullptr;

TEST(RadarReplyRows, FreeCommandsAreAlwaysHeard) {
    ParameterRig rig;
    std::vector<std::string> heard;
    free_commands = &heard;
    rig.settings.free_command = [](std::int32_t source, const char* first, const char* second) {
        free_commands->push_back(std::to_string(source) + ":" + first + ":" + second);
    };
    EXPECT_EQ(rig.Line("$N00,abc,def\r\n"), 0);
    EXPECT_EQ(rig.Line("$N00,abc\r\n"), -4);
    EXPECT_EQ(rig.Line("$R00,abc\r\n"), -1) << "no one gives the data";
    // The callback writes its answer into the buffer it is given and returns 0 for success. Until
    // it is set, the request gives -1.
    rig.settings.free_command_data = [](std::int32_t, const char*, char* second) {
        std::strcpy(second, "xyz");
        return 0;
    };
    EXPECT_EQ(rig.Line("$R00,abc\r\n"), 0);
    EXPECT_EQ(rig.Sent(), (std::vector<std::string>{"$N00,abc,xyz\r\n"}));
    // One entry for each of the four lines, refused ones included. The last shows that the
    // callback hears a request after its data was fetched, since it already carries xyz.
    EXPECT_EQ(heard, (std::vector<std::string>{"0:abc:def", "0:abc:", "0:abc:", "0:abc:xyz"}));
    EXPECT_TRUE(rig.reported.empty()) << "a free command has no command report";
}

}  // namespace
}  // namespace kestrova::radar

namespace kestrova::radar {
namespace {

/// A server answers a request from its cache with the notification of the command table, the request's index
/// fields choosing the entry.
TEST(RadarServerRows, AnswersCarryTheIndexAsked) {
    struct Case {
        std::vector<std::string> settings;
        std::string request;
        int result;
        std::vector<std::string> answers;
    };
    // Index fields keep their place in a request, and the others may be 0 or empty: the picture is
    // the fifth field of $R63, and the zone the eighth of $R9B. That polygon is answered with one
    // line per point. The last field of $S69, 8, comes back as 0.
    const Case cases[] = {
        {{"$S67,2,7,-5\r\n"}, "$R67,2,7,,0\r\n", 0, {"$N67,2,7,-5,0\r\n"}},
        {{"$S63,1,2,0,3,4\r\n"}, "$R63,0,0,0,0,4\r\n", 0, {"$N63,1,2,0,3,4\r\n"}},
        {{"$S63,1,2,0,3,4\r\n"}, "$R63,0,0,0,0\r\n", -3, {}},  // picture 0 holds no gain
        {{"$S98,1,2,1\r\n"}, "$R98,0,0,1\r\n", 0, {"$N98,1,2,1\r\n"}},
        {{"$S9B,1,2,1,2,3,4,0\r\n", "$S9B,2,2,5,6,7,8,0\r\n"},
         "$R9B,,,,,,,0\r\n",
         0,
         {"$N9B,1,2,1,2,3,4,0\r\n", "$N9B,2,2,5,6,7,8,0\r\n"}},
        {{"$SA9,1,5,6\r\n"}, "$RA9,1\r\n", 0, {"$NA9,1,5,6\r\n"}},
        {{"$SA9,1,5,6\r\n"}, "$RA9,2\r\n", -4, {}},
        {{"$SB7,3,4\r\n"}, "$RB7,3\r\n", 0, {"$NB7,3,4\r\n"}},
        {{"$S96,A,B\r\n"}, "$R96\r\n", 0, {"$N96,A,B,,,,,\n"}},
        {{"$SD5,1,2,abc\r\n"}, "$RD5\r\n", 0, {"$ND5,1,2,abc\r\n"}},
        {{"$S69,2,0,5,6,7,8\r\n"}, "$R69,0,0,0,0,0,0\r\n", 0, {"$N69,2,0,5,6,7,0\r\n"}},
    };
    for (const Case& c : cases) {
        ParameterRig rig(true);
        for (const std::string& line : c.settings) EXPECT_EQ(rig.Line(line), 0) << line;
        // On a server the settings themselves are told to the clients, so their texts are dropped
        // to leave just the answer.
        rig.link.sent.clear();
        EXPECT_EQ(rig.Line(c.request), c.result) << c.request;
        EXPECT_EQ(rig.Sent(), c.answers) << c.request;
    }
}

}  // namespace
}  // namespace kestrova::radar
