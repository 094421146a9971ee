/*
 * Checks how chart colours get from files into palettes. Colour tables are read either as ready
 * PAL tables, or as COL tables of colour coordinates that are converted to drive levels with the
 * measurements in a MON file. The parsers are tested on text in memory, GetCalibratedTable on
 * whole folders, and ChartPalettes and WriteAutoPalettes on a copy of the shipped files. Files
 * must be in place before the call that reads them, since several tests rewrite one and call
 * again. The rest covers the arithmetic: brightening, hue conversion and the step between
 * luminance and drive level.
 */
#include <QFile>
#include <QLoggingCategory>

#include "platform/text.h"
#include "presentation/chart_palettes.h"
#include "presentation/colours/calibrated_table.h"
#include "presentation/colours/calibration.h"
#include "presentation/colours/monitor_file.h"
#include "presentation/colours/palette_file.h"
#include "support/test_support.h"

namespace kestrova::ColorCalibrator {
namespace {

using enum ColourScheme;
using enum ColourToken;
using testing::ElementsAre;
using testing::HasSubstr;

// Each table made here closes with a BKAJ2 line, the entry that ends a complete table, so it
// counts as one colour more than the entries passed in.
QByteArray PalTable(const QByteArray& name, const QByteArray& entries) {
    return "Table: " + name + "\r\n\r\n" + entries + "BKAJ2;last;0.28;0.31;1;9;9;9\r\n";
}

TEST(ColourTables, TheShippedTablesAreTheBuiltInColours) {
    for (const Presentation presentation : {Presentation::kS52, Presentation::kInt1}) {
        for (const ColourScheme scheme : {kDay, kDusk, kNight}) {
            const auto table = GetCalibratedTable(SourcePath("data/Color"), scheme, presentation);
            ASSERT_TRUE(table);
            // Starts from an empty palette, so no built-in colour can stand in for one that the
            // table lacks.
            EXPECT_EQ(WithColours({}, *table), BuiltInPalette(presentation, PaletteIndexOf(scheme)))
                << PalFileName(presentation, scheme).toStdString();
        }
    }
}

TEST(ColourTables, APaletteTableNeedsItsHeadingAndItsLastLine) {
    const auto parse = [](const QByteArray& text) { return ParsePalTable(SplitLines(text), "DAY"); };
    // The DUSK table is passed over, and DAY also matches the longer heading DAY_BRIGHT. The two
    // colours are CHRED and the closing BKAJ2.
    EXPECT_EQ(parse(PalTable("DUSK", "") + PalTable("DAY_BRIGHT", "CHRED;red;0;0;0;1;2;3\n"))->size(), 2u);
    EXPECT_EQ(parse(PalTable("DAY", "CHRED;red\n\nCHGRN;green\n"))->size(), 1u) << "an empty line ends the entries";
    EXPECT_FALSE(parse(PalTable("DUSK", "")));
    // The lines run out before a BKAJ2 entry or an empty line has ended the table, so there is no
    // result at all, not even CHRED.
    EXPECT_FALSE(parse("Table: DAY\n\nCHRED;red;0;0;0;1;2;3\n"));
    EXPECT_FALSE(parse("Table: DAY"));
}

/// What the colour readers told a debugger while it lived.
class ColourLogCapture {
public:
    // Clears the lines of an earlier capture, because they are shared by all instances, and
    // switches the debug messages of this category on.
    ColourLogCapture() {
        lines_ = {};
        QLoggingCategory::setFilterRules("kestrova.colours.debug=true");
        previous_ =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { lines_ << text; });
    }
    // Puts the handler and the filter rules back, or later tests would go on writing into lines_.
    ~ColourLogCapture() {
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules({});
    }
    const QStringList& Lines() const { return lines_; }

private:
    // Static because a Qt message handler is a plain function: the lambda can capture nothing, not
    // even this. Only one capture should therefore live at a time.
    static inline QStringList lines_;
    QtMessageHandler previous_;
};

TEST(ColourTables, TheReadersSayWhyATableCannotBeUsed) {
    const TempFolder folder;
    folder.Write("DAY.PAL", "Table: DUSK\r\n\r\nBKAJ2;x\r\nTable: DAY\r\n\r\nCHRED;red\r\n");
    folder.Write("DAY.COL", "COLS   21CS00000NILDUSK\x1f\n****\n");
    const ColourLogCapture log;
    // The first five calls each log one line, in this order. The last logs two: it finds no PAL
    // table, turns to calibration, and then cannot read the configuration either.
    EXPECT_FALSE(ReadPalFile(folder.Path("none.PAL"), "DAY"));
    EXPECT_FALSE(ReadPalFile(folder.Path("DAY.PAL"), "NIGHT"));
    EXPECT_FALSE(ReadPalFile(folder.Path("DAY.PAL"), "DAY"));
    EXPECT_FALSE(read_color_table(folder.Path("none.COL"), "DAY"));
    EXPECT_FALSE(read_color_table(folder.Path("DAY.COL"), "DAY"));
    EXPECT_FALSE(GetCalibratedTable(folder.Path("."), ColourScheme::kDay, Presentation::kS52));
    EXPECT_THAT(log.Lines(), ElementsAre("<ColorCalibrator ReadPalFile> failed to open file",
                                         "<ColorCalibrator ReadPalFile> can't find table",
                                         "<ColorCalibrator ReadPalFile> premature end of file.",
                                         "<ColorCalibrator read_color_table> failed to open file",
                                         "<ColorCalibrator read_color_table> can't find table",
                                         "<ColorCalibrator ReadPalFile> failed to open file",
                                         "<ColorCalibrator GetCalibratedTable> Error: cannot read configuration file"));
}

TEST(ColourTables, AFullTokenNeedsNoSeparator) {
    // The token field is five characters wide: CHGRD fills it, while NODT is ended by its
    // separator. The literals are broken after each \x1f wherever a digit or a letter from a to f
    // would otherwise be read as part of the escape.
    const auto table = ParseColTable(SplitLines("COLS   21CS00000NILDAY_BRIGHT\x1f\n"
                                                "CCIE   29CHGRD\x1f"
                                                "0.28\x1f"
                                                "0.31\x1f"
                                                "9\x1fgrey\x1f\n"
                                                "CCIE   29NODT\x1f"
                                                "0.28\x1f"
                                                "0.31\x1f"
                                                "9\x1fnone\x1f\n"
                                                "****    0\n"),
                                     "DAY");
    ASSERT_TRUE(table);
    const ColourTable& colours = table->colours;
    ASSERT_EQ(colours.size(), 2u);
    // After a full token the separator is taken for an empty x, and every later field moves up by one.
    EXPECT_EQ(colours.at(0).token, "CHGRD");
    EXPECT_EQ(colours.at(0).x, 0);
    EXPECT_EQ(colours.at(0).y, 0.28);
    EXPECT_EQ(colours.at(0).luminance, 0.31);
    EXPECT_EQ(colours.at(0).name, "9");
    EXPECT_EQ(colours.at(1).token, "NODT");
    EXPECT_EQ(colours.at(1).x, 0.28);
    EXPECT_EQ(colours.at(1).luminance, 9);
    EXPECT_EQ(colours.at(1).name, "none");
}

TEST(ColourTables, TheReferenceWhiteIsTheBrightestLineOfTheWholeTable) {
    const QStringList lines = SplitLines(
        "COLS   21CS00000NILDUSK\x1f\n"
        "CCIE   29CHWHT0.31\x1f"
        "0.33\x1f"
        "12\x1fwhite\x1f\n"
        "CCIE   29\n"
        "CCIE   29CHRED0.64\x1f"
        "0.33\x1f"
        "80\x1fred\x1f\n"
        "****    0\n"
        "COLS   21CS00000NILDAY_BRIGHT\x1f\n"
        "CCIE   29CHWHT0.31\x1f"
        "0.33\x1f"
        "95\x1fwhite\x1f\n"
        "****    0\n");
    // The DUSK table has a white of 12, then a line without a token, then a red of 80. The 95
    // belongs to the next table and must not count here.
    const auto dusk = ParseColTable(lines, "DUSK");
    ASSERT_TRUE(dusk);
    EXPECT_EQ(dusk->colours.size(), 1u) << "the line without a token ends the colours";
    EXPECT_EQ(dusk->reference_white, 80) << "but not the search for the brightest";
    EXPECT_EQ(ParseColTable(lines, "DAY")->reference_white, 95);
}

TEST(ColourTables, TokensFindTheirPaletteSlotsExactly) {
    const auto table = ParsePalTable(SplitLines(PalTable("DAY",
                                                         "RES04;a;0;0;0;1;2;3\nBKAJ1;b;0;0;0;300;0;0\n"
                                                         "LAND2;c;0;0;0;0;0;255\nLANDF;d;0;0;0;0;0;0\n"
                                                         "landf;e;0;0;0;0;0;0\nNODTA ;f;0;0;0;0;0;0\n"
                                                         "NODTA;g;0;0;0;0;0;0\n")),
                                     "DAY");
    ASSERT_TRUE(table);
    std::vector<std::pair<int, std::uint32_t>> colours;
    // Colours carry red in the lowest byte, so 1, 2, 3 becomes 0x030201. Of a component above 255
    // only the low byte is kept: 300 becomes 44, or 0x2C. RES04 and BKAJ1 share slot 61, and a
    // token in another case or with a space after it gets -1.
    for (const tagCALCOLOR& colour : TableToCalColors(*table)) colours.emplace_back(colour.index, colour.colour);
    EXPECT_THAT(colours, ElementsAre(std::pair(61, 0x030201u), std::pair(61, 0x00002Cu), std::pair(63, 0xFF0000u),
                                     std::pair(22, 0u), std::pair(-1, 0u), std::pair(-1, 0u), std::pair(0, 0u),
                                     std::pair(62, 0x090909u)));

    ColourTable cut = *table;
    cut[2].token.clear();
    EXPECT_EQ(TableToCalColors(cut).size(), 2u) << "the first entry without a token ends the table";
}

TEST(MonitorFile, OnlyTheFirstSectionOfANameIsRead) {
    const MonitorFile monitor(
        SplitLines("[general]\ncount=2\ncoord =uv\n[gamma\nxr=1\n"
                   "[general]\nthreshold=3\n[gamma]\nxr=0.5\n[gamma]\nyr=0.4\n"));
    EXPECT_EQ(monitor.ReadConfigValue("general", "count"), "2");
    EXPECT_EQ(monitor.ReadConfigValue("general", "threshold"), std::nullopt);
    EXPECT_EQ(monitor.ReadConfigValue("general", "coord"), std::nullopt) << "the key is all that stands before =";
    EXPECT_EQ(monitor.ReadConfigValue("general", "xr"), std::nullopt) << "a heading without its bracket ends general";
    // The heading without its bracket did not open a gamma section, so the first proper one counts
    // and its xr is 0.5, not 1.
    EXPECT_EQ(monitor.ReadConfigValue("gamma", "xr"), "0.5");
    EXPECT_EQ(monitor.ReadConfigValue("gamma", "yr"), std::nullopt);
}

TEST(MonitorFile, EachKeyTakesItsOwnLengthOfValue) {
    const QString tiny = "0." + QString(48, u'0') + "1";  // 51 characters: its 1 lies beyond the 50 that are read
    // The format is 75 characters long, well over the 50 that a measured number may have, so
    // reading it whole shows that it has a limit of its own.
    const QString format = "%s;%s;%.4f;%.4f;%.2f;%d;%d;%d" + QString(40, u' ') + "%.3f%s";
    const MonitorFile monitor(
        SplitLines(("[general]\ncoord=xy\ncount=" + QString(100, u' ') + "7\noutput_format=" + format +
                    "\n[gamma]\nxr=" + tiny + "\nyr=" + tiny + "\n[red luminance]\n0=" + tiny + "\n")));
    EXPECT_EQ(monitor.ReadConfigValue("gamma", "xr")->size(), 50);
    // Of the 51 characters only zeros remain after the cut, so the value is exactly 0.
    EXPECT_EQ(monitor.ReadPhosphorChromaticities()->front().y, 0.0);
    EXPECT_EQ(monitor.ReadConfigValue("red luminance", "0")->size(), 50);
    EXPECT_EQ(monitor.ReadConfigValue("general", "count")->size(), 100) << "the 7 is the 101st character";
    EXPECT_EQ(monitor.ReadConfigValue("general", "output_format"), format) << "a format is read up to 256 characters";
}

TEST(PaletteFile, ItemsKeepTheirPlaces) {
    // The list has ten items and gives nine colours: the empty one takes no place, while malformed
    // ones such as RGB(1,2) or RGB(0,-1,0) become black and hold theirs. Hexadecimal items have
    // red in the low byte, so FF0000 is blue. A count of 5 does not shorten the list, but the
    // count of 0 in the second section empties it.
    const IniFile file = IniFile::FromBytes(
        "[S52]\nColors=5\nDusk=RGB(255,0,0);rgb(0,255,0);;FF0000;RGB(1,2);RGB(300,0,0);RGB(;RGB(0,-1,0);0x00FF00;RGB(0,"
        "0,9))\n[Off]"
        "\nColors=0\nDusk="
        "FF\n");
    EXPECT_THAT(ReadPaletteFile(file, "S52", PaletteIndex::kDusk),
                ElementsAre(qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(0, 0, 0), qRgb(44, 0, 0),
                            qRgb(0, 0, 0), qRgb(0, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 9)));
    EXPECT_TRUE(ReadPaletteFile(file, "S52", PaletteIndex::kNight).empty());
    EXPECT_TRUE(ReadPaletteFile(file, "Off", PaletteIndex::kDusk).empty());
}

// A stored scheme number beyond the three is taken as the nearer end, not looked up beyond the table.
TEST(PaletteFile, SchemesBeyondDayAndNightAreTakenAsThem) {
    EXPECT_EQ(PaletteIndexOf(kDusk), PaletteIndex::kDusk);
    EXPECT_EQ(PaletteIndexOf(static_cast<ColourScheme>(5)), PaletteIndex::kNight);
    EXPECT_EQ(PaletteIndexOf(static_cast<ColourScheme>(-1)), PaletteIndex::kDay);
}

class PaletteFiles : public testing::Test {
protected:
    // The shipped files arrive after palettes_ has been constructed, as members come before the
    // constructor's body. Tests that use palettes_ therefore call Select or RewriteFiles once
    // their files are in place.
    PaletteFiles() { folder_.AddShippedFiles(); }

    // Writes the adapted palettes from the tables in Color to the file Holmvik.pal beside them.
    PaletteWriting WriteAdapted(const std::vector<PaletteSource>& sources = BuiltInPresentations()) const {
        return WriteAutoPalettes(folder_.Path("Color/Holmvik.pal"), folder_.Path("Color"), sources, true);
    }

    TempFolder folder_;
    ChartPalettes palettes_{folder_.Folder()};
};

TEST_F(PaletteFiles, TheMonitorsOwnTableChangesOnlyItsTokensAndOnlyTheAdaptedColours) {
    // MARBL is the token without a palette slot and must change nothing; LANDA and the closing
    // BKAJ2 are the two entries that may.
    folder_.Write("Color/auto_s52-dusk.pal", PalTable("DUSK", "MARBL;unknown;0;0;0;7;7;7\nLANDA;land;0;0;0;1;2;3\n"));
    palettes_.RewriteFiles();
    palettes_.Select(PaletteIndex::kDusk);
    Palette expected = BuiltInPalette(Presentation::kS52, PaletteIndex::kDusk);
    // The adapted colours have been written by now but not switched on, so the built-in ones still
    // hold.
    EXPECT_EQ(palettes_.Current(Presentation::kS52), expected);

    ASSERT_TRUE(palettes_.SetUseAppPalette(true));
    expected[LANDA] = qRgb(1, 2, 3);
    expected[BKAJ2] = qRgb(9, 9, 9);
    EXPECT_EQ(palettes_.Current(Presentation::kS52), expected);
    EXPECT_EQ(palettes_.OverlayColours(Presentation::kS52, kDusk), expected);
    // The table was written for S-52 alone, so INT 1 keeps its built-in dusk colours.
    EXPECT_EQ(palettes_.Current(Presentation::kInt1), BuiltInPalette(Presentation::kInt1, PaletteIndex::kDusk));
    EXPECT_THAT(folder_.Read("Color/Holmvik.pal").toStdString(), HasSubstr("[CMap]\r\nColors=64\r\nDay Bright=RGB("));
}

TEST_F(PaletteFiles, AFailureLeavesTheOldFile) {
    folder_.Write("Color/Holmvik.pal", "old");
    folder_.Write("Color/INT1-DUSK.PAL", "no table");
    // An input that exists but holds no table is a failure; one that is not there at all gets its
    // own result below.
    EXPECT_EQ(WriteAdapted(), PaletteWriting::kFailed);
    QFile::remove(folder_.Path("Color/INT1-DUSK.PAL"));
    EXPECT_EQ(WriteAdapted(), PaletteWriting::kInputMissing);
    // A readable table is put back first, so that the arguments alone can be the reason for the
    // refusals that follow.
    folder_.Write("Color/INT1-DUSK.PAL", PalTable("DUSK", ""));
    EXPECT_EQ(WriteAdapted({}), PaletteWriting::kInvalidArgument);
    const auto sources = BuiltInPresentations();
    EXPECT_EQ(WriteAutoPalettes(folder_.Path("Color/Holmvik.pal"), "", sources, true),
              PaletteWriting::kInvalidArgument);
    EXPECT_EQ(WriteAutoPalettes("", folder_.Path("Color"), sources, true), PaletteWriting::kInvalidArgument);
    // Checked once after all five refusals: had one of them touched the target, the old text would
    // be gone.
    EXPECT_EQ(folder_.Read("Color/Holmvik.pal"), "old");
}

TEST_F(PaletteFiles, AnOverlongListFillsThePaletteAndNoMore) {
    folder_.Write("Color/Standard.pal", "[S52]\nColors=2000\nDay Bright=" + QByteArray("FF;").repeated(2000));
    palettes_.Select(PaletteIndex::kDay);
    // LAND2 has slot 63, the last of 64, so the list fills the palette right to its end. The INT 1
    // palette must not be touched by the other 1936 items.
    EXPECT_EQ(palettes_.Current(Presentation::kS52)[LAND2], qRgb(255, 0, 0));
    EXPECT_EQ(palettes_.Current(Presentation::kInt1), BuiltInPalette(Presentation::kInt1, PaletteIndex::kDay));
}

TEST_F(PaletteFiles, APresentationWithoutTablesIsBrightenedForADimBacklight) {
    // A night level of 200 raises colours by 255 / 200 = 1.275, so 128 becomes 163 and 255 stays
    // at its ceiling. A day level of 0 leaves them unchanged.
    folder_.Write("Color/Auto_Monitor.cfg", "[Monitor]\nBackDay=0\nBackNight=200\n");
    // Without a presentation to look up tables for, the colours come from built_in alone.
    PaletteSource weather{"Weather", std::nullopt, {}};
    for (Palette& palette : weather.built_in) palette.colours = {qRgb(128, 128, 128), qRgb(255, 0, 0), qRgb(0, 0, 100)};
    ASSERT_EQ(WriteAdapted({weather}), PaletteWriting::kWritten);

    const IniFile file(folder_.Path("Color/Holmvik.pal"));
    const auto night = ReadPaletteFile(file, "Weather", PaletteIndex::kNight);
    // 100 x 1.275 falls on a half, and the factor lies just under 1.275.
    EXPECT_THAT(std::vector(night.begin(), night.begin() + 3),
                ElementsAre(qRgb(163, 163, 163), qRgb(255, 0, 0), qRgb(0, 0, 127)));
    EXPECT_EQ(ReadPaletteFile(file, "Weather", PaletteIndex::kDay).front(), qRgb(128, 128, 128));

    // Halves are rare, and the factor lies a little under 255 / level or above it; halves go to the even neighbour.
    struct Case {
        int level, value, raised;
    };
    // Worked out exactly, 50 x 255 / 100 is 127.5 and 9 x 255 / 90 is 25.5, yet they give 127 and
    // 25 because the factor is slightly low. For level 138 it is slightly high, so 42.5 becomes
    // 43. For 170 it is exactly 1.5, and the half goes to the even 2.
    for (const auto [level, value, raised] : {Case{100, 50, 127}, Case{90, 9, 25}, Case{138, 23, 43}, Case{170, 1, 2},
                                              Case{128, 128, 255}, Case{254, 0, 0}}) {
        EXPECT_EQ(Brightened(qRgb(value, value, value), level), qRgb(raised, raised, raised)) << level << " " << value;
    }
}

TEST(ColourConversions, HueSaturationAndValue) {
    struct Case {
        QRgb rgb;
        int hue, saturation, value;
    };
    // Results are cut, not rounded: the hue of (255, 0, 128) is about 329.9 and gives 329. For
    // (200, 100, 50) the hue is 60 x 50 / 150 = 20 and the saturation 150 x 255 / 200 = 191.25,
    // hence 191.
    const Case cases[] = {
        {qRgb(128, 128, 128), Hsv::kNoHue, 0, 128},
        {qRgb(0, 0, 0), Hsv::kNoHue, 0, 0},
        {qRgb(255, 0, 0), 0, 255, 255},
        {qRgb(0, 255, 0), 120, 255, 255},
        {qRgb(0, 0, 255), 240, 255, 255},
        {qRgb(255, 0, 128), 329, 255, 255},
        {qRgb(200, 100, 50), 20, 191, 200},
    };
    for (const auto& [rgb, hue, saturation, value] : cases) {
        const Hsv hsv = RgbToHsv(rgb);
        EXPECT_EQ(std::tuple(hsv.hue, hsv.saturation, hsv.value), std::tuple(hue, saturation, value))
            << std::hex << rgb;
    }
    for (const QRgb rgb : {qRgb(128, 128, 128), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)}) {
        EXPECT_EQ(HsvToRgb(RgbToHsv(rgb)), rgb) << std::hex << rgb;
    }
    // A hue of 360 is the same as 0. A negative hue or none at all gives grey at the given value,
    // whatever the saturation.
    EXPECT_EQ(HsvToRgb({.hue = 360, .saturation = 255, .value = 255}), qRgb(255, 0, 0));
    EXPECT_EQ(HsvToRgb({.hue = -60, .saturation = 255, .value = 255}), qRgb(255, 255, 255));
    EXPECT_EQ(HsvToRgb({.hue = Hsv::kNoHue, .saturation = 255, .value = 200}), qRgb(200, 200, 200));
}

TEST(ColourConversions, DriveLevelsComeFromTheMeasuredLevels) {
    // Only the first channel gives light in these tables; the other two stay at 0 throughout.
    const LuminanceTable from_black{{0, {0, 0, 0}}, {255, {100, 0, 0}}};
    const LuminanceTable from_grey{{51, {10, 0, 0}}, {255, {100, 0, 0}}};
    struct Case {
        const LuminanceTable* table;
        double wanted;
        int level;
    };
    // Levels are interpolated between measurements and rounded: 50 of 100 is 127.5, so 128. From
    // grey, 50 lies 40 / 90 of the way from 51 to 255, which is 141.7, so 142. Below the first
    // measurement the line runs to zero: 5 of 10 gives half of 51, so 26. Values outside the range
    // stop at 0 and 255.
    const Case cases[] = {
        {&from_black, 150, 255}, {&from_black, 100, 255}, {&from_black, 0, 0},   {&from_black, -5, 0},
        {&from_black, 50, 128},  {&from_grey, 5, 26},     {&from_grey, 50, 142},
    };
    for (const auto& [table, wanted, level] : cases) EXPECT_EQ(LuminanceToLevel(wanted, *table, 0), level) << wanted;
    EXPECT_EQ(LuminanceToLevel(5, from_black, 1), 255) << "a channel that stays dark cannot give any light";
    // Level 153 lies halfway between 51 and 255, so its luminance lies halfway between 10 and 100.
    EXPECT_EQ(LevelToLuminance(153, from_grey, 0), 55);
    EXPECT_EQ(LevelToLuminance(20, from_grey, 0), 255) << "below the measured levels";
}

/// A linear monitor with the sRGB phosphors and a white of 100 cd/m².
class Calibration : public testing::Test {
protected:
    // Three colours for three cases: a white the monitor can show, a red of 50 where its red
    // phosphor reaches only 21.26, and black with all coordinates at zero.
    Calibration() {
        folder_.Write("Color/S52-DAY.COL",
                      "COLS   21CS00000NILDAY_BRIGHT\x1f\n"
                      "CCIE   29CHWHT0.3127\x1f"
                      "0.3290\x1f"
                      "40\x1fwhite\x1f\n"
                      "CCIE   29CHRED0.64\x1f"
                      "0.33\x1f"
                      "50\x1ftoo bright\x1f\n"
                      "CCIE   29CHBLK0\x1f"
                      "0\x1f"
                      "0\x1f"
                      "black\x1f\n"
                      "****    0\n");
    }

    // Writes the monitor file and calibrates the day colours. With before given, its text is
    // replaced by after, so each test spoils or changes one setting; text that does not occur
    // would leave the file as it is. Level 51 is a fifth of 255, and its luminances are a fifth of
    // the full ones.
    std::optional<ColourTable> Calibrate(const QByteArray& before = {}, const QByteArray& after = {}) {
        QByteArray monitor =
            "[general]\ncoord=xy\ncount=2\nthreshold=1\nerror_marker=<--\n"
            "output_format=%s;%s;%.2f;%.2f;%.0lf;%d;%d;%d;%.0f%s\n"
            "[gamma]\nxr=0.64\nyr=0.33\nxg=0.3\nyg=0.6\nxb=0.15\nyb=0.06\n"
            "[red luminance]\n0=0\n51=4.252\n255=21.26\n"
            "[green luminance]\n0=0\n51=14.304\n255=71.52\n"
            "[blue luminance]\n0=0\n51=1.444\n255=7.22\n";
        folder_.Write("Color/DAY.MON", before.isEmpty() ? monitor : monitor.replace(before, after));
        return GetCalibratedTable(folder_.Path("Color"), kDay, Presentation::kS52);
    }

    TempFolder folder_;
};

TEST_F(Calibration, GivesDriveLevelsAndReportsOnce) {
    const auto table = Calibrate();
    ASSERT_TRUE(table);
    const Palette palette = WithColours({}, *table);
    // White of 40 on a monitor that reaches 100 needs 0.4 x 255 = 102 on all three channels.
    EXPECT_EQ(palette[CHWHT], qRgb(102, 102, 102));
    // The red asked for is beyond the phosphor, so its channel is held at full drive.
    EXPECT_EQ(palette[CHRED], qRgb(255, 0, 0));
    EXPECT_EQ(palette[CHBLK], qRgb(0, 0, 0));

    const QByteArray report = folder_.Read("Color/S52-DAY.CAL");
    // The line follows output_format: coordinates to two digits, the luminance, three drive
    // levels, the error, and an empty marker because the colour is met.
    EXPECT_THAT(report.toStdString(), HasSubstr("Table: DAY\r\n\r\nCHWHT;white;0.31;0.33;40;102;102;102;0\r\n"));
    // The marker stands at the end of the line for red, just before the one for black.
    EXPECT_THAT(report.toStdString(), HasSubstr("<--\r\nCHBLK"));
    // A second calibration with another marker still succeeds but leaves the existing report
    // alone.
    ASSERT_TRUE(Calibrate("<--", "!"));
    EXPECT_EQ(folder_.Read("Color/S52-DAY.CAL"), report);

    ChartPalettes palettes(folder_.Folder());
    palettes.SetUseAppPalette(true);
    EXPECT_EQ(palettes.Current(Presentation::kS52)[CHWHT], qRgb(102, 102, 102));
}

TEST_F(Calibration, AReadyTableOfTheSchemeStopsIt) {
    // The file has the name for day but holds a dusk table, so the reader finds no match and
    // calibration goes ahead.
    folder_.Write("Color/S52-DAY.PAL", PalTable("DUSK", "CHWHT;white;0;0;0;1;1;1\n"));
    ASSERT_TRUE(Calibrate());
    EXPECT_TRUE(folder_.Folder().Exists("Color/S52-DAY.CAL")) << "a table of another scheme is passed over";

    // An existing report is not written again, so it is removed each time: its return is how the
    // test sees that a calibration took place.
    QFile::remove(folder_.Path("Color/S52-DAY.CAL"));
    folder_.Write("Color/S52-DAY.PAL", PalTable("DAY", "CHWHT;white;0;0;0;1;1;1\n"));
    const auto table = Calibrate();
    ASSERT_TRUE(table);
    EXPECT_EQ(WithColours({}, *table)[CHWHT], qRgb(1, 1, 1));
    EXPECT_FALSE(folder_.Folder().Exists("Color/S52-DAY.CAL"));

    // Again a table of the wrong scheme, so that INT 1 has to calibrate as well.
    folder_.Write("Color/INT1-DAY.PAL", PalTable("NIGHT", ""));
    ASSERT_TRUE(GetCalibratedTable(folder_.Path("Color"), kDay, Presentation::kInt1));
    EXPECT_TRUE(folder_.Folder().Exists("Color/INT1-DAY.CAL")) << "INT 1 calibrates from the S-52 colours";
    EXPECT_FALSE(folder_.Folder().Exists("Color/S52-DAY.CAL"));
}

TEST_F(Calibration, UsesOnlyLevelsThatWereBothCountedAndMeasured) {
    // The count promises far more levels than the file has; the three that were measured are
    // enough for the usual 102.
    EXPECT_THAT(Calibrate("count=2", "count=2147483647")->front().levels, ElementsAre(102, 102, 102));
    // With a count of 1 the line for 255 is left out. The levels that remain give at most 20, the
    // wanted 40 is above that, and all channels go to full.
    EXPECT_THAT(Calibrate("count=2", "count=1")->front().levels, ElementsAre(255, 255, 255));
}

TEST_F(Calibration, UnusableMeasurementsFailCleanly) {
    // In turn: a key with a space is not the key, a negative count, a phosphor with y = 0 that
    // cannot be divided by, a level missing for blue, no kind of coordinates, and green equal to
    // red, which leaves the conversion without an inverse.
    const std::pair<QByteArray, QByteArray> faults[] = {
        {"count=2", "count =2"}, {"count=2", "count=-5"}, {"yr=0.33", "yr=0"},
        {"51=1.444\n", ""},      {"coord=xy\n", ""},      {"xg=0.3\nyg=0.6", "xg=0.64\nyg=0.33"},
    };
    for (const auto& [before, after] : faults) EXPECT_FALSE(Calibrate(before, after)) << before.constData();
}

TEST_F(Calibration, AFormatThatDoesNotFitIsNotUsed) {
    // The report passes text, text, three reals, three whole numbers, a real and a text. These
    // formats ask for another type or order, an enormous width, a width taken from the arguments,
    // numbered arguments, or break off after the percent sign.
    for (const char* format : {"%s%s%s", "%n", "%d", "%999999999s", "%*s", "%2$s", "%"}) {
        // The colours do not depend on the report, so the table is still returned when no report
        // is written.
        EXPECT_TRUE(Calibrate("%s;%s;%.2f;%.2f;%.0lf;%d;%d;%d;%.0f%s", format)) << format;
        EXPECT_FALSE(folder_.Folder().Exists("Color/S52-DAY.CAL")) << format;
    }
}

}  // namespace
}  // namespace kestrova::ColorCalibrator
