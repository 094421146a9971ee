#include "mainwindow/chart/name_base_link.h"

#include <QFile>
#include <QPainter>

#include "chart_rig.h"
#include "core/hardware/hardware_libraries.h"

namespace kestrova {
namespace {

class NameBaseLinkTest : public ChartRig {
protected:
    NameBaseLinkTest() { EXPECT_TRUE(copied_ && library_.NameBaseOn()); }

    /// Which of the next ticks ask for the mark to be painted anew.
    std::string Ticks(int count) {
        std::string repaints;
        for (int i = 0; i < count; ++i) repaints += link.StepMark() ? '+' : '.';
        return repaints;
    }
    /// The middle of the mark, or of where it would be.
    QColor MarkColour(GeoPoint mark) const {
        QImage frame(800, 600, QImage::Format_RGB32);
        frame.fill(Qt::white);
        QPainter painter(&frame);
        const Viewport viewport = window.ShownViewport();
        link.Preview({painter, viewport, colours, view, settings});
        return frame.pixelColor(Projection(viewport).ToWholePixel(mark));
    }
    void PutMark(GeoPoint mark) const {
        const MinutePoint minutes = ToMinutePoint(mark);
        fake_.Function<void(int, int)>("FakeMark")(minutes.lon, minutes.lat);
    }
    /// The fake is active while the sum is not 0.
    void SetActive(bool active) const { library_.PutWPos(active ? 1 : 0, 0); }

    bool copied_ = QFile::copy(ProgramPath("../tests/keypanelsim.so"), home.Path("namelink.so"));
    const OptionalLibrary fake_{home.Folder(), "namelink"};
    const NameLink library_{home.Folder()};
    NameBaseLink link{library_, {}};
};

// While the program asks for a position, a click hands it over in 1/10000 minute, cut towards zero: a tenth of a unit
// east and west of Greenwich is 0 either way, where rounding would give 1 and -1.
TEST_F(NameBaseLinkTest, AClickGivesThePositionCutTowardsZero) {
    library_.PutWPos(2, 0);
    const auto cursor = fake_.Function<const int*()>("FakeCursor");
    ChartClick click{{{}, {.La = 10, .Fi = -10}, Projection(window.ShownViewport())}};  // 0.503 units each way
    EXPECT_EQ(link.Click(click), ClickResult::kTaken);
    EXPECT_EQ(cursor()[0], 0);
    EXPECT_EQ(cursor()[1], 0);
    click.position = {.La = 1 << 28, .Fi = -(1 << 29)};  // 22.5 E, 45 S
    link.Click(click);
    EXPECT_EQ(cursor()[0], 13'500'000);
    EXPECT_EQ(cursor()[1], -27'000'000);

    SetActive(true);
    EXPECT_EQ(link.Click(click), ClickResult::kPassed) << "active, but not taking clicks";
}

TEST_F(NameBaseLinkTest, TheMarkBlinksWhileTheProgramIsActiveAndShowsAtOnceWhereItMoves) {
    const GeoPoint mark = GeoAt({300, 200});
    PutMark(mark);
    SetActive(false);
    EXPECT_EQ(Ticks(3), "...");
    EXPECT_EQ(MarkColour(mark), Qt::white);

    SetActive(true);
    EXPECT_EQ(Ticks(24), ".+......+...+......+...+") << "seven ticks on, four off";
    EXPECT_EQ(MarkColour(mark), colours[ColourRole::kRed]);

    const GeoPoint moved = GeoAt({500, 400});
    PutMark(moved);
    EXPECT_EQ(Ticks(1), "+") << "the mark is shown where it now is";
    EXPECT_EQ(MarkColour(moved), colours[ColourRole::kRed]);
    EXPECT_EQ(MarkColour(mark), Qt::white);

    SetActive(false);
    EXPECT_EQ(Ticks(2), "+.");
    EXPECT_EQ(MarkColour(moved), Qt::white);
}

TEST_F(NameBaseLinkTest, TheProgramIsToldTheChartShownInMinutesWithARangeOfTwoAndAHalfScales) {
    const auto put_limit = [this](int scale) {
        ViewState shown;
        const GeoPoint south_west = ToGeoPoint(MinutePoint{.lon = 6000000, .lat = -3000000});
        const GeoPoint north_east = ToGeoPoint(MinutePoint{.lon = 6600000, .lat = 32400000});
        shown.ViewGeoRect = {south_west.La, south_west.Fi, north_east.La, north_east.Fi};
        shown.ViewScale = scale;
        link.PutLimit(shown);
        const int* limit = fake_.Function<const int*()>("FakeLimit")();
        return std::vector<int>(limit, limit + 5);
    };
    // South, north, west and east; a harbour chart's range is raised to the least one.
    EXPECT_EQ(put_limit(15000), (std::vector<int>{-3000000, 32400000, 6000000, 6600000, 50000}));
    EXPECT_EQ(put_limit(30001), (std::vector<int>{-3000000, 32400000, 6000000, 6600000, 75002}));
}

TEST_F(NameBaseLinkTest, TheProgramStartsFromDriveCOnceAtATime) {
    // It says what it was given, and runs until told to stop.
    const QString program = home.Write("c/dorsname/vdf5/dfrun.exe",
                                       "#!/bin/sh\necho \"$@\" >> \"$0.said\"\n"
                                       "while [ ! -e \"$0.stop\" ]; do sleep 0.02; done\necho end >> \"$0.said\"\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    const QByteArray said = QFile::encodeName(home.Path("c/dorsname/namebase/dorsloc1.vd5")) + '\n';
    NameBaseLink starter(library_, home.Path("c"));
    starter.StartProgram();
    ASSERT_TRUE(WaitUntil([&] { return home.Read("c/dorsname/vdf5/dfrun.exe.said") == said; }));
    starter.StartProgram();
    home.Write("c/dorsname/vdf5/dfrun.exe.stop", "");
    ASSERT_TRUE(WaitUntil([&] { return home.Read("c/dorsname/vdf5/dfrun.exe.said").endsWith("end\n"); }));
    EXPECT_EQ(home.Read("c/dorsname/vdf5/dfrun.exe.said"), said + "end\n") << "started while it ran";

    EXPECT_TRUE(WaitUntil([&] {
        starter.StartProgram();
        return home.Read("c/dorsname/vdf5/dfrun.exe.said").startsWith(said + "end\n" + said);
    })) << "not started again once it had ended";
}

}  // namespace
}  // namespace kestrova
