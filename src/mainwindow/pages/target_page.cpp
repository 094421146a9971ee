/*
 * Builds the page's controls, ties them to fields of the settings, and turns some of the
 * operator's choices into signals. A choice is already in the settings when its handler runs, so
 * most handlers only announce it, and receivers can read the new value at once. The past track is
 * different: its handler first has the stored choice worked into the settings, then asks for the
 * redraw. Controls given no handler just store their value.
 */
#include "mainwindow/pages/target_page.h"

#include "core/settings/target_track.h"
#include "geo/units.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

// These are positions in the list of the "CPA position" choice, so their order must match the
// captions given in MakeCpa.
enum CpaMarks { kManual, kDangers, kAllActive };

// The limitless choice is tested first and shown in words; 0 reads as switched off, and 6 as "6
// NM".
QString RangeText(int miles) {
    return miles == kNoRangeLimitNm ? "no limit" : miles == 0 ? "0 (off)" : Format("%d NM", miles);
}

// Distances under a tenth of a mile would lose their meaning with one decimal, so they are shown
// in metres: 0.05 NM reads 93 m, while 0.1 stays in miles.
QString CpaDistanceText(double miles) {
    return miles < 0.1 ? Format("%5.0f m", miles * kMetresPerNm) : Format(" %.1f NM", miles);
}

/// The page has more rows than any other, and must fit beside every sensor box of the lowest screen.
QGridLayout* Dense(QGridLayout* form) {
    constexpr int kRowGap = 4;
    form->setVerticalSpacing(kRowGap);
    return form;
}

/// A track of a point a minute is named by its length; the longer ones, thinned out, also by their step.
QStringList TrackEntries() {
    // These captions are fixed text, so they must be kept in the same order as the steps longer
    // than a minute in kTrackStepMinutes.
    static const QStringList kThinned = {"4 h.  (2m)", "6 h.  (3m)", "12 h.(6m)", "24 h.(12m)"};
    QStringList entries;
    for (const int step : kTrackStepMinutes) {
        // The count of entries so far is the index of the next length, which holds only while the
        // one-minute steps come first in the table. At a point a minute, the number of points is
        // the length in minutes; 60 turns it into seconds, so 30 points give 1800.
        if (step == 1) entries << DurationText(60.0 * kTargetTrackPointsChoices[entries.size()]);
    }
    return entries + kThinned;
}

}  // namespace

TargetPage::TargetPage(Settings& settings, FloatingPanel& ais_database) : SettingsPage("TabAis", "TGT", settings) {
    // Its own switch heads the CPA rows, and the lost targets close the list: so the page fits the side panel of a
    // 1280x1024 screen beside every sensor box.
    setLayout(Column({MakeCpa(), MakeSection("gbAis", "Display", MakeDisplay(ais_database)), kStretch}));
}

QLayout* TargetPage::MakeDisplay(FloatingPanel& ais_database) {
    QLabel* class_b_note = MakeCaption("txAisClassBMore", "(DIST above active range)");
    // The note belongs to the hiding of class B, and is out of sight while the switch is off.
    OnRefresh([this, class_b_note] { class_b_note->setHidden(!settings_.ais_hideB); });
    return Dense(Form({
        {MakeCaption("txAisActive", "Active range"), Choice({"cmbAisActive"}, EntriesOf(kActiveRangeChoices, RangeText),
                                                            settings_.ais_active, [this] { cmbAisActiveChange(); })},
        {MakeCaption("txAisRange", "Sleeping range"),
         Choice({"cmbAisRange"}, EntriesOf(kSleepingRangeChoices, RangeText), settings_.ais_range,
                [this] { cmbAisRangeChange(); })},
        {MakeCaption("txAisTrack", "Past track"),
         Choice({"cmbAisTrack"}, TrackEntries(), settings_.ais_track, [this] { cmbAisTrackChange(); })},
        {Row({Switch({"ckAisClassB", "Hide class B"}, settings_.ais_hideB, [this] { ckAisClassBClick(); }),
              class_b_note})},
        {Switch({"ckTargetNames", "Active target names"}, settings_.targets_show_name)},
        {Switch({"ckAisRelCrs", "Relative COG vectors"}, settings_.targets_show_relcrs)},
        {Switch({"ckNoAisHdg", "Hide heading vector"}, settings_.hide_ais_heading)},
        {Switch({"ckAssRadarShow", "Show associated as AIS"}, settings_.show_ass_tgt_as_ais)},
        {MakeCaption("txAisDist", "Lost within"),
         Choice({"cmbAisLost"}, EntriesOf(kLostRangeChoices, RangeText), settings_.ais_lost)},
        {Row({Switch({"ckLostAlarm", "Alert when lost"}, settings_.ais_lost_alarm, [this] { ckLostAlarmClick(); }),
              kStretch, WindowButton({"btnAisDb", "AIS database", "Query ais database"}, ais_database)})},
    }));
}

QLayout* TargetPage::MakeCpa() {
    // The choices are in minutes and DurationText is given seconds: 12 becomes 720.
    const QStringList times = EntriesOf(kCpaMinutesChoices, [](double minutes) { return DurationText(60 * minutes); });
    // One choice stands for two flags. The flag for all targets is tested first, because "All
    // active" sets both and would otherwise read back as "Dangers".
    QComboBox* marks = Choice(
        {"cmbCpaPos", {}, "For which targets the closest point is marked"}, {"Manual", "Dangers", "All active"},
        [this] { return settings_.targets_cpa_pos_all ? kAllActive
                        : settings_.ais_show_cpa      ? kDangers
                                                      : kManual; },
        [this](int index) {
            // "Manual" clears both flags, "Dangers" sets the first alone, and "All active" sets
            // both.
            settings_.ais_show_cpa = index != kManual;
            settings_.targets_cpa_pos_all = index == kAllActive;
        });
    return Dense(Form({{Row({Switch({"ckCpaAlarm", "CPA", "Alert on a close approach"}, settings_.ais_alarm_cpa),
                             Choice({"cbCpaDist"}, EntriesOf(kCpaDistanceChoices, CpaDistanceText), settings_.cpa_dist,
                                    [this] { cbCpaDistChange(); }),
                             Choice({"cbCpaTime"}, times, settings_.cpa_time, [this] { cbCpaTimeChange(); })})},
                       {MakeCaption("txCpaPos", "CPA position"), marks}}));
}

void TargetPage::cbCpaTimeChange() {
    Q_EMIT CpaLimitChanged();
}

void TargetPage::cbCpaDistChange() {
    Q_EMIT CpaLimitChanged();
}

void TargetPage::cmbAisRangeChange() {
    Q_EMIT FilterChanged();
    Q_EMIT DisplayRefreshWanted();
}

void TargetPage::ckAisClassBClick() {
    Q_EMIT FilterChanged();
}

void TargetPage::ckLostAlarmClick() {
    Q_EMIT LostAlertSwitched();
}

void TargetPage::cmbAisActiveChange() {
    Q_EMIT ActiveRangeChanged();
    Q_EMIT DisplayRefreshWanted();
}

void TargetPage::cmbAisTrackChange() {
    // This must come before the signal, so that the redraw finds the settings already adjusted to
    // the chosen track.
    ChooseTargetTrack(settings_, settings_.ais_track);
    Q_EMIT DisplayRefreshWanted();
}

}  // namespace kestrova
