/*
 * Reads cyclone tracks from XML files and texts, checks which result each kind of fault gives, and
 * asks where a storm is at a given time. ReadFile and ReadText return a result together with the
 * cyclones. PositionAt interpolates along one track, and StormAt looks for a storm near a place at
 * a time. Times are seconds since 1970 in UTC.
 */
#include "weather/cyclone_set.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace kestrova {
namespace {

using Result = CycloneSet::ReadResult;

constexpr double kFeb14 = 1360800000;  // 2013-02-14T00:00Z
constexpr double kHour = 3600;

TEST(CycloneFiles, TheTestFilesRead) {
    const CycloneSet::Read storm = CycloneSet::ReadFile(SourcePath("tests/weather/cyclones/one-storm.xml"));
    ASSERT_EQ(storm.result, Result::kLoaded);
    ASSERT_EQ(storm.cyclones->Tracks().size(), 1u);
    const CycloneTrack& track = storm.cyclones->Tracks().front();
    EXPECT_EQ(track.name, "ALBA");
    EXPECT_EQ(track.wmo_header, "WTNT31 KNHC");
    EXPECT_EQ(track.category, 3);
    ASSERT_EQ(track.points.size(), 4u);
    EXPECT_EQ(track.points.front().time, kFeb14);
    EXPECT_EQ(track.points.back().category, 2);
    EXPECT_EQ(storm.cyclones->StartTime(), kFeb14);
    EXPECT_EQ(storm.cyclones->EndTime(), kFeb14 + 48 * kHour);

    const CycloneSet::Read none = CycloneSet::ReadFile(SourcePath("tests/weather/cyclones/none.xml"));
    EXPECT_EQ(none.result, Result::kNoCyclones);
    // A file without storms still yields an object, which is empty and has no start time; callers
    // must check StartTime before using it.
    ASSERT_TRUE(none.cyclones);
    EXPECT_TRUE(none.cyclones->Tracks().empty());
    EXPECT_FALSE(none.cyclones->StartTime());

    EXPECT_EQ(CycloneSet::ReadFile(QTemporaryDir().filePath("gone.xml")).result, Result::kFileNotFound);
}

TEST(CycloneFiles, BadFilesAreRefused) {
    constexpr char kPoint[] = R"(<Point Time="2013-02-14T00:00:00Z" Lat="30" Lon="-40"/>)";
    // Wraps a point in an otherwise correct document, so that the point alone decides the result.
    const auto storm = [&](const std::string& point) {
        return "<Cyclones><Storm Name=\"A\">" + point + "</Storm></Cyclones>";
    };
    // Text that is not well-formed XML, or has another root element, is a wrong format. A
    // well-formed document with an unusable point gives kWrongPoints: no time, an unreadable time,
    // a latitude beyond 90, a speed that is no finite number, or a fractional kind.
    const std::vector<std::pair<std::string, Result>> cases{
        {"<Cyclones></Cyclones>", Result::kNoCyclones},
        {"<Cyclones><Storm Name=\"A\"/></Cyclones>", Result::kNoCyclones},  // A storm without a point is none.
        {storm(kPoint), Result::kLoaded},
        {"", Result::kWrongFormat},
        {"<Storms/>", Result::kWrongFormat},
        {"<Cyclones>", Result::kWrongFormat},
        {"<Cyclones><Storm Name=\"A\">" + std::string(kPoint) + "</Cyclones>", Result::kWrongFormat},
        {R"(<Cyclones Name="a" Name="b"/>)", Result::kWrongFormat},
        {R"(<Cyclones Name=a/>)", Result::kWrongFormat},
        {storm(R"(<Point Lat="30" Lon="-40"/>)"), Result::kWrongPoints},
        {storm(R"(<Point Time="yesterday" Lat="30" Lon="-40"/>)"), Result::kWrongPoints},
        {storm(R"(<Point Time="2013-02-14T00:00:00Z" Lat="95" Lon="-40"/>)"), Result::kWrongPoints},
        {storm(R"(<Point Time="2013-02-14T00:00:00Z" Lat="30" Lon="-40" Speed="fast"/>)"), Result::kWrongPoints},
        {storm(R"(<Point Time="2013-02-14T00:00:00Z" Lat="30" Lon="-40" Speed="nan"/>)"), Result::kWrongPoints},
        {storm(R"(<Point Time="2013-02-14T00:00:00Z" Lat="30" Lon="-40" Kind="2.5"/>)"), Result::kWrongPoints},
    };
    for (const auto& [text, result] : cases) {
        EXPECT_EQ(CycloneSet::ReadText(text).result, result) << text;
    }
}

TEST(CycloneFiles, WhereAStormIs) {
    const CycloneSet::Read read = CycloneSet::ReadFile(SourcePath("tests/weather/cyclones/one-storm.xml"));
    ASSERT_TRUE(read.cyclones);
    const CycloneTrack& track = read.cyclones->Tracks().front();
    // Half way between the first two points, and of neither.
    const auto between = CycloneSet::PositionAt(track, kFeb14 + 6 * kHour);
    ASSERT_TRUE(between);
    EXPECT_DOUBLE_EQ(between->latitude, 30.5);
    EXPECT_DOUBLE_EQ(between->longitude, -40.5);
    EXPECT_EQ(between->kind, static_cast<std::int16_t>(CyclonePointKind::kInterpolated));
    // At a point's own time the position keeps that point's kind and is not marked as
    // interpolated.
    EXPECT_EQ(CycloneSet::PositionAt(track, kFeb14)->kind, static_cast<std::int16_t>(CyclonePointKind::kObserved));
    // A track is not extended past its ends: one second before the first point, or one hour after
    // the last at 48 hours, there is no position.
    EXPECT_FALSE(CycloneSet::PositionAt(track, kFeb14 - 1));
    EXPECT_FALSE(CycloneSet::PositionAt(track, kFeb14 + 49 * kHour));

    // The storm is then at 30.5, -40.5. A latitude of 30.9 is 0.4 away, within the reach of 0.7;
    // 31.5 is 1.0 away and misses.
    EXPECT_TRUE(read.cyclones->StormAt(kFeb14 + 6 * kHour, 30.9, -40.5, 0.7));
    EXPECT_FALSE(read.cyclones->StormAt(kFeb14 + 6 * kHour, 31.5, -40.5, 0.7));
    // An hour before the track begins there is no storm to find, whatever the place.
    EXPECT_FALSE(read.cyclones->StormAt(kFeb14 - kHour, 30, -40, 0.7));
}

}  // namespace
}  // namespace kestrova
