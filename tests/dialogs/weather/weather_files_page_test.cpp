/*
 * Checks how stored forecast files are aged, coloured, listed, described, deleted and framed on
 * the chart. The first two tests call FileAgeClass and FileRowColours directly; the window tests
 * compare the table with what these functions give. They fill downloads_ before clicking sbtData,
 * which opens the data page and on a second click closes it. Selecting or describing a file also
 * sets frames_.download_area, which has to vanish with the page or the window.
 */
#include "core/colours/colour_maths.h"
#include "weather_window_fixture.h"
#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

TEST(WeatherFileAge, IsByTheEndOfThePeriodAndItsHalf) {
    const DayCount now = 45000;
    struct Case {
        DayCount start;
        int age;
    };
    // With a period of 10 days, a start 6 days ago is past the half at day 5 and gives 1. A start
    // 5 days ago is exactly at the half and still gives 0. A start 11 days ago ended yesterday and
    // gives 2.
    for (const Case& c : {Case{now - 6, 1}, Case{now - 5, 0}, Case{now - 11, 2}}) {
        EXPECT_EQ(FileAgeClass({.StartDate = c.start, .Period = 10}, now), c.age) << now - c.start;
    }
    EXPECT_EQ(FileAgeClass({.SendTime = now - 11, .StartDate = -1, .Period = 10}, now), 2) << "by the send time";
}

TEST(WeatherFileRows, TakeTheirColoursFromTheAgeAndDarkenEveryOtherRow) {
    for (const ColourScheme scheme : {ColourScheme::kDay, ColourScheme::kNight}) {
        const ChartColours colours({.scheme = scheme});
        const WindowColours& windows = colours.Windows();
        const struct {
            int age;
            ColourPair even;
        } cases[] = {
            {0, windows.window},
            {1, colours[NoticeColour::kPanel]},
            {2, {windows.window.text, colours[ColourRole::kWhite]}},
        };
        for (const auto& c : cases) {
            // An even row number gives the plain pair of the age class, an odd one the same text
            // on a darker ground.
            EXPECT_EQ(FileRowColours(colours, c.age, 2), c.even) << c.age;
            const ColourPair odd = FileRowColours(colours, c.age, 1);
            EXPECT_EQ(odd.text, c.even.text);
            const QColor& ground = c.even.background;
            // Each channel drops by 13 and stops at 0, which matters for dark grounds: a channel
            // of 5 becomes 0, not -8.
            EXPECT_EQ(odd.background.red(), std::max(0, ground.red() - 13)) << c.age;
            EXPECT_EQ(odd.background.green(), std::max(0, ground.green() - 13)) << c.age;
            EXPECT_EQ(odd.background.blue(), std::max(0, ground.blue() - 13)) << c.age;
        }
    }
}

TEST_F(WeatherWindowTest, TheFileListColoursItsRowsByAgeLegiblyByDayAndNight) {
    Init();
    downloads_.now = ToDayCount(now_);
    // These files have no start date (-1), so their age counts from the send time. With a period
    // of 10 days, 11, 6 and 1 days ago give the classes 2, 1 and 0, one row for each.
    for (const double days_ago : {11, 6, 1}) {
        downloads_.files.push_back({.FileName = "/w/a.grb",
                                    .SendTime = downloads_.now - days_ago,
                                    .StartDate = -1,
                                    .Name = "GFS",
                                    .Period = 10});
    }
    Find("sbtData")->click();
    auto* table = Find<QTableWidget>("WDLsgrFiles");
    for (const ColourScheme scheme : {ColourScheme::kDay, ColourScheme::kDusk, ColourScheme::kNight}) {
        ApplyColourScheme(ChartColours({.scheme = scheme}));
        // The scheme changes while the page is open, so pending events must run before the cells
        // are read.
        QApplication::processEvents();
        const int name = static_cast<int>(scheme);
        for (const int row : {0, 1, 2}) {
            // The files were added oldest first, so table row r has age class 2 - r.
            // FileRowColours counts rows from 1, which makes the first file an odd, darkened row.
            const ColourPair wanted = FileRowColours(AppliedColours(), 2 - row, row + 1);
            for (const int column : {0, 2}) {
                const QColor ink = table->item(row, column)->foreground().color();
                EXPECT_EQ(table->item(row, column)->background().color(), wanted.background) << name << row;
                // The ink is the wanted text colour after Legible has adapted it to the ground, so
                // comparing with wanted.text itself could fail.
                EXPECT_EQ(ink, Legible(wanted.text, wanted.background)) << name << row;
                EXPECT_GE(ContrastRatio(ink, wanted.background), 2.9) << name << " row " << row;
            }
        }
        // A selected row is drawn in the window's text on the highlight.
        const QPalette& selected = table->palette();
        EXPECT_GE(ContrastRatio(selected.color(QPalette::HighlightedText), selected.color(QPalette::Highlight)), 2.9)
            << name;
        if (scheme == ColourScheme::kDay) {
            EXPECT_EQ(selected.color(QPalette::HighlightedText), selected.color(QPalette::Text));
        }
    }
    // The applied scheme belongs to the application and outlives this window, so day is put back
    // for the tests that follow.
    ApplyColourScheme(ChartColours({.scheme = ColourScheme::kDay}));
}

TEST_F(WeatherWindowTest, TheDataPageFitsTheChartOfA1280PixelScreen) {
    // Beside the side panel the chart of a 1280 x 720 or 1280 x 1024 screen is 885 pixels wide.
    surface_.resize(885, 612);
    Init();
    // An empty list and a filled one show different widgets, so both layouts have to fit.
    for (const bool any_files : {false, true}) {
        downloads_.files.clear();
        if (any_files)
            downloads_.files.push_back({.FileName = "/w/a.grb", .StartDate = 45000, .Name = "GFS", .Period = 10});
        Find("sbtData")->click();
        // Each nested layout takes its turn.
        for (int turn = 0; turn < 4; ++turn) QApplication::processEvents();
        // A larger minimum would force the window wider than the chart it lies on.
        EXPECT_LE(window_.minimumSizeHint().width(), 885) << "files: " << any_files;
        const QWidget* left = Find<QWidget>("PageControlLeft");
        for (const char* name : {"WDLlblNoFiles", "WDLsgrFiles", "WDLbtnImport"}) {
            const QWidget* part = Find<QWidget>(name);
            // Hidden widgets take no part in the layout, so their rectangles say nothing.
            if (!part->isVisible()) continue;
            // Both rectangles are mapped to the window, since widgets with different parents have
            // no common coordinates.
            const QRect place(part->mapTo(&window_, QPoint(0, 0)), part->size());
            EXPECT_FALSE(place.intersects(QRect(left->mapTo(&window_, QPoint(0, 0)), left->size())))
                << name << " over the left of the window, files: " << any_files;
            EXPECT_LE(place.right(), window_.width()) << name;
        }
        // This click closes the page, so the next round opens it anew with the changed list.
        Find("sbtData")->click();
    }
}

TEST_F(WeatherWindowTest, TheFileListDeletesAndDescribes) {
    Init();
    downloads_.now = ToDayCount(now_);
    // The first file was sent exactly fourteen days ago and the second one second earlier (1/86400
    // of a day), so the pair shows on which side the limit itself falls.
    downloads_.files = {
        {.FileName = "/w/a.grb",
         .SendTime = downloads_.now - 14,
         .StartDate = downloads_.now - 14,
         .Name = "GFS",
         .Period = 3,
         .TimeStep = 3,
         .North = 48,
         .South = 25,
         .West = -30,
         .East = 12,
         .Objects = {{.Name = "Wind"}, {.Name = "Pressure"}}},
        {.FileName = "/w/b.grb",
         .SendTime = downloads_.now - 14 - 1.0 / 86400,
         .StartDate = -1,
         .Name = "Old",
         .Period = 3,
         .TimeStep = 1},
    };
    Find("sbtData")->click();
    EXPECT_TRUE(Enabled("WDLbtnLoad"));
    EXPECT_FALSE(Enabled("WDLbtnCurInfo")) << "nothing of the list is loaded";
    // No row has been clicked: opening the page selected the first one, and the description is of
    // that file.
    Find("WDLbtnSelInfo")->click();
    EXPECT_EQ(Find<QLabel>("WDDlblModel")->text(), "GFS");
    EXPECT_EQ(Find<QLabel>("WDDlblCovWest")->text(), "030 00.00W");
    EXPECT_EQ(Find<QLabel>("WDDlblParams")->text(), "Wind, Pressure");
    EXPECT_TRUE(Find<QLabel>("WDDlblPeriod")->text().endsWith("(Resolution: 3 hours)"));
    Find("WDDbtnBack")->click();

    Find("WDLbtnDelOld")->click();
    EXPECT_EQ(Message(), "1 weather forecasts were deleted.");
    ASSERT_EQ(downloads_.files.size(), 1u) << "exactly fourteen days old stays";
    Find("btnMessageOk")->click();
    // The remaining file is exactly at the limit, so a second run finds nothing to delete and has
    // to say so.
    Find("WDLbtnDelOld")->click();
    EXPECT_EQ(Message(), "No weather forecasts were deleted.");
    Find("btnMessageOk")->click();
    Find("WDLbtnDelete")->click();
    EXPECT_TRUE(downloads_.files.empty());
    EXPECT_TRUE(Find<QLabel>("WDLlblNoFiles")->isVisible());
    EXPECT_FALSE(Enabled("WDLbtnLoad"));
    EXPECT_FALSE(Enabled("WDLgrpSelected"));
    // Each click on the delete-old button asks first, even the one that then deletes nothing;
    // deleting the selected file has a question of its own.
    EXPECT_EQ(prompts_.asked, (QStringList{"WARNING", "WARNING", "Delete weather file?"}));
}

TEST_F(WeatherWindowTest, TheChartFramesTheFileThatIsSelectedOrDescribed) {
    Init();
    downloads_.files = {
        {.FileName = "/w/a.grb", .StartDate = 1, .Name = "A", .North = 48, .South = 25, .West = -30, .East = 12},
        {.FileName = "/w/b.grb", .StartDate = 1, .Name = "B", .North = 60, .South = 50, .West = 170, .East = -170},
    };
    // A frame left by another page is planted here, to show that opening the data page removes it.
    frames_.model_coverage = {.area = CoverageRect(-10, -10, 10, 10), .shown = true};
    Find("sbtData")->click();
    EXPECT_FALSE(frames_.model_coverage.shown) << "opening a page takes both frames away";
    ASSERT_TRUE(frames_.download_area.shown) << "the first row is selected";
    // CoverageRect takes west, south, east, north, unlike the order of the fields in the file.
    EXPECT_EQ(frames_.download_area.area, CoverageRect(-30, 25, 12, 48));

    auto* list = Find<QTableWidget>("WDLsgrFiles");
    list->selectRow(1);
    // West stays greater than east for an area over the date line. Sorting the two would turn this
    // strip of 20 degrees into one of 340.
    EXPECT_EQ(frames_.download_area.area, CoverageRect(170, 50, -170, 60)) << "across 180 degrees";
    // The frame is the same before and after the next click, so only the count shows that the
    // chart was drawn again.
    const int before = redraws_;
    Find("WDLbtnSelInfo")->click();
    EXPECT_TRUE(frames_.download_area.shown);
    EXPECT_EQ(frames_.download_area.area, CoverageRect(170, 50, -170, 60));
    EXPECT_GT(redraws_, before);
    Find("WDDbtnBack")->click();
    EXPECT_TRUE(frames_.download_area.shown) << "back on the list, its selected row is framed again";

    Find("sbtData")->click();
    EXPECT_FALSE(frames_.download_area.shown) << "closing the page";
    // The page is opened once more so that a frame is there for hiding the window to remove.
    Find("sbtData")->click();
    ASSERT_TRUE(frames_.download_area.shown);
    window_.hide();
    EXPECT_FALSE(frames_.download_area.shown) << "closing the window";
}

}  // namespace
}  // namespace kestrova
