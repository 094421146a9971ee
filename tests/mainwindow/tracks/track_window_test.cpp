/*
 * Opens the track window on a plain host and checks how it reads and writes the settings it is
 * given. Showing the window selects a period from the stored number of days and puts that period's
 * own value in the record, so the tests fill in the record before they show the window. Other
 * tests cover the buttons that close it, the colour panels that follow the scheme, and a tolerance
 * field whose text depends on a clock moved by hand.
 */
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "core/language/language_file.h"
#include "core/language/message_texts.h"
#include "core/settings/settings.h"
#include "dialogs/tracks/track_dlg.h"
#include "support/test_support.h"
#include "widgets/controls/number_field.h"
#include "widgets/theme/theme.h"
#include "widgets/windows/panel_host.h"

namespace kestrova {
namespace {

TEST(TrackWindow, TheFirstPeriodNamesItsHoursInPlainFigures) {
    TempFolder home;
    home.AddShippedFiles();
    PlainHost host;
    Settings settings;
    const MessageTexts texts;
    const ManualClock clock;
    TTrackDlg window(host, settings, texts, clock);

    constexpr std::pair<double, const char*> kCases[] = {{0.5, "0.5 hour"}, {1, "1 hour"}, {12, "12 hours"}};
    for (const auto& [hours, caption] : kCases) {
        settings.tracks_hours_option_value = hours;
        // The caption is made during translation from the hours then in force, so each case sets
        // them first. The plural begins above one: 0.5 and 1 keep "hour", 12 takes "hours".
        window.Translate(LanguageFile(home.Folder(), kEnglish));
        EXPECT_EQ(window.findChild<QComboBox*>("cbTimeLast")->itemText(0), caption);
    }
}

TEST(TrackWindow, TheAgeLimitSelectsItsPeriodAndOneBeyondAllSelectsNone) {
    PlainHost host;
    Settings settings;
    const MessageTexts texts;
    const ManualClock clock;
    TTrackDlg window(host, settings, texts, clock);
    constexpr std::pair<double, int> kCases[] = {{0, 1},     {-1, 0},    {0.5, 0},  {1, 2},    {6.9, 4},
                                                 {90, 8},    {999.9, 8}, {1000, 9}, {1999, 9}, {2000, 10},
                                                 {2999, 10}, {3000, -1}, {1e9, -1}};
    // A limit between two periods selects the shorter one: 999.9 still gives entry 8, and 1000
    // gives 9. Zero has its own entry, 1, while a negative limit or part of a day falls to the
    // hours in entry 0.
    for (const auto& [days, entry] : kCases) {
        settings.track_select_last_num_days = days;
        window.show();
        EXPECT_EQ(window.findChild<QComboBox*>("cbTimeLast")->currentIndex(), entry) << days;
        EXPECT_EQ(window.findChild<QAbstractSpinBox*>("TimeFrom")->isEnabled(), entry == 9) << days;
        // The entry is chosen as the window is shown, so it has to be hidden before the next case:
        // showing a visible window again would change nothing.
        window.hide();
    }
}

TEST(TrackWindow, ShowingTheWindowPutsItsPeriodInForce) {
    PlainHost host;
    Settings settings;
    // Twelve hours are half a day, which is why a stored 0.2 comes into force as 0.5. A stored 6.9
    // drops to the three-day period, and 5000, which matches no entry, stays as it is.
    settings.tracks_hours_option_value = 12;
    const MessageTexts texts;
    const ManualClock clock;
    TTrackDlg window(host, settings, texts, clock);
    constexpr std::pair<double, double> kCases[] = {{6.9, 3},     {0.2, 0.5},   {0, 0},
                                                    {1500, 1000}, {2500, 2000}, {5000, 5000}};
    for (const auto& [stored, in_force] : kCases) {
        settings.track_select_last_num_days = stored;
        window.show();
        EXPECT_EQ(settings.track_select_last_num_days, in_force) << stored;
        window.hide();
    }
}

TEST(TrackWindow, EveryActionClosesTheWindow) {
    PlainHost host;
    Settings settings;
    const MessageTexts texts;
    const ManualClock clock;
    TTrackDlg window(host, settings, texts, clock);
    for (const char* name : {"btnShow", "btnHide", "btnSave", "btnDelete", "btnColor", "btnCut", "btnDel", "btnSelect",
                             "btnSaveArpa", "btnSimTarget"}) {
        window.show();
        window.findChild<QPushButton*>(name)->click();
        EXPECT_TRUE(window.isHidden()) << name;
    }
}

// The window is built from the members above it, so it is declared last: they exist before it and
// are destroyed after it.
struct TrackWindowColours : testing::Test {
    PlainHost host;
    Settings settings;
    const MessageTexts texts;
    const ManualClock clock;
    TTrackDlg window{host, settings, texts, clock};
};

TEST_F(TrackWindowColours, ThePanelsFollowAChangeOfSchemeWhileTheWindowIsOpen) {
    window.show();
    // Samples the middle pixel of the button's icon, drawn at 8 by 8, so the comparison is with
    // the colour actually painted.
    const auto ink = [this](const char* name) {
        return window.findChild<QToolButton*>(name)->icon().pixmap(8, 8).toImage().pixelColor(4, 4);
    };
    for (const ColourScheme scheme : {ColourScheme::kNight, ColourScheme::kDay}) {
        const ChartColours colours({.scheme = scheme});
        ApplyColourScheme(colours);
        QCoreApplication::processEvents();  // the windows hear of it in turn
        EXPECT_EQ(ink("pRed"), colours[ColourRole::kRed]) << static_cast<int>(scheme);
        EXPECT_EQ(ink("pBlack"), colours[ColourRole::kBlack]) << static_cast<int>(scheme);
    }
}

TEST(TrackWindow, ShowsNoBareUnitAndNoDateOf1980) {
    PlainHost host;
    Settings settings;
    settings.trk_sel_from = settings.trk_sel_to = settings.trk_sel_after = 29221;  // as a new console starts
    const MessageTexts texts;
    const ManualClock clock;
    TTrackDlg window(host, settings, texts, clock);
    window.show();
    auto* unit = window.findChild<QLabel*>("txTrackUnit");
    EXPECT_TRUE(unit->isHidden()) << "before the distance run is known";
    // A distance of zero counts as known, so the unit appears beside 0.0. The label can only
    // report itself visible because the window was shown before.
    window.ShowRecording(0);
    EXPECT_EQ(window.findChild<QLabel*>("txTrack")->text(), "0.0");
    EXPECT_TRUE(unit->isVisible());

    auto* from = window.findChild<QAbstractSpinBox*>("TimeFrom");
    EXPECT_FALSE(from->isEnabled()) << "the dates filter only for the \"selected above\" period";
    EXPECT_EQ(from->text(), "---");
    window.findChild<QComboBox*>("cbTimeLast")->setCurrentIndex(9);
    // Setting the index in code does not emit this signal, which Qt keeps for a choice made by the
    // user, so the test sends it to make the window react.
    Q_EMIT window.findChild<QComboBox*>("cbTimeLast")->activated(9);
    EXPECT_TRUE(from->isEnabled());
    EXPECT_EQ(from->text(), "01 Jan 1980") << "in force, the field shows what it filters by";
}

TEST(TrackWindow, EachKeyGivesTheToleranceInWholeHundredthsAndAStepWhileTypingKeepsTheText) {
    PlainHost host;
    Settings settings;
    settings.track_to_route_tolerance = 25;
    const MessageTexts texts;
    ManualClock clock;
    TTrackDlg window(host, settings, texts, clock);
    window.show();
    auto* field = window.findChild<NumberField*>("edTrackConv");
    EXPECT_EQ(field->text(), "0.25 NM");
    const auto type = [&](const QString& keys) {
        field->clear();
        std::vector<int> tolerances;
        for (const QChar key : keys) {
            QTest::keyClick(field, key.toLatin1());
            tolerances.push_back(settings.track_to_route_tolerance);
        }
        return tolerances;
    };

    // A comma is a point; the number is only taken once a digit follows it.
    EXPECT_THAT(type("1,5"), testing::ElementsAre(100, 100, 150));
    // Rounding matters here: 0.29 times 100 comes out just under 29 in floating point, and cutting
    // off the fraction would store 28.
    EXPECT_THAT(type("0.29"), testing::ElementsAre(0, 0, 20, 29));
    const QString typed = field->text();

    // A step soon after typing counts, and leaves the text as typed; a later one shows what it gives.
    clock.Advance(Milliseconds(500));
    field->stepBy(1);
    EXPECT_EQ(settings.track_to_route_tolerance, 30);
    EXPECT_EQ(field->text(), typed);
    clock.Advance(Milliseconds(801));
    field->stepBy(1);
    EXPECT_EQ(settings.track_to_route_tolerance, 31);
    EXPECT_EQ(field->text(), "0.31 NM");
}

}  // namespace
}  // namespace kestrova
