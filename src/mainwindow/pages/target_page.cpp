#include "mainwindow/pages/target_page.h"

#include "core/settings/target_track.h"
#include "geo/units.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

enum CpaMarks { kManual, kDangers, kAllActive };

QString RangeText(int miles) {
    return miles == kNoRangeLimitNm ? "no limit" : miles == 0 ? "0 (off)" : Format("%d NM", miles);
}

QString CpaDistanceText(double miles) {
    return miles < 0.1 ? Format("%.0f m.", miles * kMetresPerNm) : Format("%.1f NM", miles);
}

QStringList TrackEntries() {
    QStringList entries;
    for (const int step : kTrackStepMinutes) {
        const QString length = DurationText(60.0 * step * kTargetTrackPointsChoices[entries.size()]);
        entries << (step > 1 ? Format("%s (%dm)", length, step) : length);
    }
    return entries;
}

}  // namespace

TargetPage::TargetPage(Settings& settings, FloatingPanel& ais_database) : SettingsPage("TabAis", "TGT", settings) {
    setLayout(
        Column({MakeSection("gbCpa", "CPA", MakeCpa()), MakeSection("gbAis", "Display", MakeDisplay(ais_database)),
                MakeSection("gbAisLost", "Lost targets", MakeLost()), kStretch}));
}

QLayout* TargetPage::MakeDisplay(FloatingPanel& ais_database) {
    const auto filter_changed = [this] { Q_EMIT FilterChanged(); };
    QLabel* class_b_note = MakeCaption("txAisClassBMore", "(DIST above active range)");
    OnRefresh([this, class_b_note] { class_b_note->setHidden(!settings_.ais_hideB); });
    return Form({
        {MakeCaption("txAisActive", "Active range"),
         Choice({"cmbAisActive"}, EntriesOf(kActiveRangeChoices, RangeText), settings_.ais_active,
                [this] { Q_EMIT ActiveRangeChanged(); })},
        {MakeCaption("txAisRange", "Sleeping range"),
         Choice({"cmbAisRange"}, EntriesOf(kSleepingRangeChoices, RangeText), settings_.ais_range, filter_changed)},
        {MakeCaption("txAisTrack", "Past track"),
         Choice({"cmbAisTrack"}, TrackEntries(), settings_.ais_track,
                [this] { ChooseTargetTrack(settings_, settings_.ais_track); })},
        {Row({Switch({"ckAisClassB", "Hide class B"}, settings_.ais_hideB, filter_changed), class_b_note})},
        {Switch({"ckTargetNames", "Active target names"}, settings_.targets_show_name)},
        {Switch({"ckAisRelCrs", "Relative COG vectors"}, settings_.targets_show_relcrs)},
        {Switch({"ckNoAisHdg", "Hide heading vector"}, settings_.hide_ais_heading)},
        {Switch({"ckAssRadarShow", "Associated targets as AIS"}, settings_.show_ass_tgt_as_ais)},
        {WindowButton({"btnAisDb", "AIS database", "Look up a ship that has been met before"}, ais_database)},
    });
}

QLayout* TargetPage::MakeLost() {
    return Row(
        {MakeCaption("txAisDist", "Within"),
         Choice({"cmbAisLost"}, EntriesOf(kLostRangeChoices, RangeText), settings_.ais_lost),
         Switch({"ckLostAlarm", "Alert when lost"}, settings_.ais_lost_alarm, [this] { Q_EMIT LostAlertSwitched(); })});
}

QLayout* TargetPage::MakeCpa() {
    const auto changed = [this] { Q_EMIT CpaLimitChanged(); };
    const QStringList times = EntriesOf(kCpaMinutesChoices, [](double minutes) { return DurationText(60 * minutes); });
    QComboBox* marks = Choice(
        {"cmbCpaPos", {}, "For which targets the closest point is marked"}, {"Manual", "Dangers", "All active"},
        [this] { return settings_.targets_cpa_pos_all ? kAllActive
                        : settings_.ais_show_cpa      ? kDangers
                                                      : kManual; },
        [this](int index) {
            settings_.ais_show_cpa = index != kManual;
            settings_.targets_cpa_pos_all = index == kAllActive;
        });
    return Form(
        {{Row({Switch({"ckCpaAlarm", "CPA", "Alert on a close approach"}, settings_.ais_alarm_cpa),
               Choice({"cbCpaDist"}, EntriesOf(kCpaDistanceChoices, CpaDistanceText), settings_.cpa_dist, changed),
               Choice({"cbCpaTime"}, times, settings_.cpa_time, changed)})},
         {MakeCaption("txCpaPos", "CPA position"), marks}});
}

}  // namespace kestrova
