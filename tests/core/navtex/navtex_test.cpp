/*
 * Checks how positions are read out of Navtex warnings and how messages are filed, saved and
 * loaded. The parser gives points in the program's own angle unit, which are turned back to
 * degrees for comparison. Filing decides whether a message is new, a repeat or a better copy of
 * one already held. The store is a ring, so after a save and a load the messages are matched by
 * age and not by slot.
 */
#include "core/navtex/navtex_positions.h"
#include "core/navtex/navtex_store.h"
#include "platform/text.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

constexpr DayCount kNow = 46000.5;

NavtexMessage Message(const QString& code, const QString& text, int errors = 0) {
    return {.error_count = errors, .code = code, .received = kNow, .frequency = NavtexFrequency::k518, .text = text};
}

TEST(NavtexPositions, ReadsTheNotationsOfTheWarnings) {
    // Minutes are divided by 60: 30.5 gives 54.508333, and a decimal comma counts as a point. A
    // figure such as 54.50S is decimal degrees, not minutes. Whole minutes after a blank, a
    // garbled digit and a latitude above 90 each give no position at all.
    const std::pair<const char*, std::vector<LatLon>> kCases[] = {
        {"54-30N 010-15E", {{54.5, 10.25}}},
        {"BUOY 54 30.5N 010 15,2E UNLIT", {{54.508333, 10.253333}}},
        {"12-00S 045-30W", {{-12, -45.5}}},
        {"54 30.5 N - 010 15.2 E", {{54.508333, 10.253333}}},
        // The notations with "N - " are read in single precision: 54.508335, not 54.508333.
        {"54 30.5' N - 010 15.2' E", {{54.508335, 10.253333}}},
        {"54.50S - 010.25W", {{-54.5, -10.25}}},
        {"54.51N - 010.37E", {{54.509998, 10.37}}},
        {"AREA 54-30.00N 010-15.00E,\n55-00.00N 011-00.00E.", {{54.5, 10.25}, {55, 11}}},
        {"54 30N 010 15E", {}},
        {"5*-30N 010-15E", {}},
        {"95-30N 010-15E", {}},
        {"", {}},
    };
    for (const auto& [text, expected] : kCases) {
        const std::vector<GeoPoint> found = ParseNavtexMessage(text);
        // Ends the whole test on a wrong count, so the loop below cannot index past the expected
        // points.
        ASSERT_EQ(found.size(), expected.size()) << text;
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_NEAR(nrm2deg(found[i].Fi), expected[i].lat, 1e-6) << text;
            EXPECT_NEAR(nrm2deg(found[i].La), expected[i].lon, 1e-6) << text;
        }
    }
}

TEST(NavtexStore, ABetterCopyReplacesTheTextAndKeepsTheNotes) {
    NavtexState navtex;
    // The garbled latitude leaves this first copy without a position. Its error count of 1 is what
    // the next two copies are measured against.
    FileNavtexMessage(navtex, Message("KA12", "5*-30N 010-15E\nOperator Notes: seen", 1), kNow);
    EXPECT_EQ(FileNavtexMessage(navtex, Message("KA12", "worse", 1), kNow), NavtexFiling::kRepeat);
    // Fewer errors win: the text is replaced, the position is read anew, and the notes line typed
    // under the old text is carried over.
    EXPECT_EQ(FileNavtexMessage(navtex, Message("KA12", "54-30N 010-15E"), kNow + 2.7),
              NavtexFiling::kReplacedWorseCopy);
    EXPECT_EQ(navtex.messages[0].text, "54-30N 010-15E\nOperator Notes: seen");
    EXPECT_TRUE(navtex.messages[0].position.IsSet());
    // The same code 2.8 days on is filed as a new message, while 2.7 days still reached the stored
    // copy.
    EXPECT_EQ(FileNavtexMessage(navtex, Message("KA12", "a later one"), kNow + 2.8), NavtexFiling::kStored);
}

TEST(NavtexStore, AFullRingSurvivesSaveAndLoadNewestFirst) {
    const TempFolder temp;
    NavtexState saved;
    // Runs one past the ring size, so K200 takes slot 0 from K000 and the ring has wrapped before
    // it is saved.
    for (int i = 0; i <= kNavtexMessageCount; ++i) {
        FileNavtexMessage(saved, Message(Format("K%03d", i), Format("LINE %d\n## 54-30N 010-15E 55-30N 011-15E\n", i)),
                          kNow);
    }
    saved.messages[0].kept = true;
    ASSERT_TRUE(SaveNavtexMessages(saved, temp.Folder()));
    // The last number is the text length with each line end counted as one: 8 + 1 + 32 + 1 = 42,
    // though the file holds two bytes for it. The text has a line starting with ## itself, so a
    // reader must go by this length and not look for the next marker.
    EXPECT_THAT(temp.Read("Navtex.txt").toStdString(),
                testing::StartsWith("##  0 0 K200 46000.500000 1 0 2 650210327 122287263 42\r\r\nLINE 200\r\n##"));

    NavtexState loaded;
    LoadNavtexMessages(loaded, temp.Folder());
    for (int age = 0; age < kNavtexMessageCount; ++age) {
        const NavtexMessage& message = loaded.messages[loaded.IndexByAge(age)];
        EXPECT_EQ(message.code, Format("K%03d", 200 - age));
        EXPECT_EQ(message.text, saved.messages[saved.IndexByAge(age)].text);
        EXPECT_EQ(message.kept, age == 0);
        // The header carries a single latitude and longitude, so the second position has to come
        // from the text again.
        EXPECT_EQ(message.positions.size(), 2U);
    }
}

TEST(NavtexStore, DamageEndsTheLoading) {
    const TempFolder temp;
    // One record has a broken marker, the other a length far beyond the end of the file. Either
    // way the record before it stays, in the last slot, and the slot below remains empty.
    for (const char* damaged :
         {"#! 2 0 KA02 1.0 0 0 2 0 0 3\r\r\nTWO", "## 2 0 KA02 1.0 0 0 2 0 0 2000000000\r\r\nTWO"}) {
        temp.Write("Navtex.txt", QByteArray("## 1 0 KA01 1.0 0 0 2 0 0 3\r\r\nONE") + damaged);
        NavtexState navtex;
        LoadNavtexMessages(navtex, temp.Folder());
        EXPECT_EQ(navtex.messages[199].text, "ONE");
        EXPECT_EQ(navtex.messages[198].text, "");
    }
}

}  // namespace
}  // namespace kestrova
