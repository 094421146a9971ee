/*
 * Builds the controls for depth contours, the look-ahead, the alert switches and the camera, and
 * tells the rest of the program when one of them is used. Most are bound to a field of the shared
 * settings by `Switch` or `Choice`: the field is written first, then the handler here emits its
 * signal, then the page refreshes itself. The safety depth differs, as its handler may refuse the
 * entry or store another one. The camera switch is tied to no setting and is driven through
 * `ShowCamera`.
 */
#include "mainwindow/pages/safety_page.h"

#include <algorithm>
#include <array>

#include "chartview/chart_scales.h"
#include "chartview/chartset_list.h"
#include "core/settings/safety_depth.h"
#include "core/settings/settings.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

QString Metres(int depth) {
    return Format("%d m", depth);
}

/// Metres, as they stand under their headings.
constexpr std::array kShallowContourEntries{" 0", " 1", " 2", " 5", " 10", " 20", " 30", " 40", " 50", "100"};
constexpr std::array kDeepContourEntries{"   0", "   5", " 10", " 20", " 30", " 40", " 50", "100", "200"};
// The settings keep the index of the chosen entry, so texts and choices must match one to one.
// These checks compare the counts alone: a figure changed in one list and not in the other would
// still compile.
static_assert(kShallowContourEntries.size() == kShallowContourChoices.size());
static_assert(kDeepContourEntries.size() == kDeepContourChoices.size());

QStringList Entries(const auto& texts) {
    return {texts.begin(), texts.end()};
}

// Whole minutes from 60 seconds up, with any rest dropped: 45 gives " 45 sec.", 360 gives " 6
// min.", and 90 would read " 1 min."
QString LookAheadText(int seconds) {
    return seconds < 60 ? Format(" %d sec.", seconds) : Format(" %d min.", seconds / 60);
}

}  // namespace

SafetyPage::SafetyPage(Settings& settings, const ChartsetList& chartsets)
    : SettingsPage("TabSafety", "Safe", settings) {
    // Not a setting: the camera is off at every start.
    camera_ = MakeCheckBox("ckCamera", "Camera control", "The camera looks where it is told");
    // It stays greyed until `ShowCamera` reports that a camera is available.
    camera_->setEnabled(false);
    connect(camera_, &QCheckBox::clicked, this, &SafetyPage::CameraSwitched);
    setLayout(Column({MakeSection("gbContours", "Contours", MakeContours()),
                      MakeSection("gbAntiGrounding", "Antigrounding", MakeLookAhead(chartsets)),
                      MakeSection("gbSetupAlarm", "Alerts", MakeAlertSwitches()),
                      MakeSection("gbCamera", "Camera", Row({camera_})), kStretch}));
}

QLayout* SafetyPage::MakeContours() {
    // Uses the form with a getter and a setter, because the index picked need not be the one
    // stored. The refresh after the handler reads `user_safe` again, so the box shows what was
    // really taken.
    QComboBox* safety = Choice(
        {"cbSafety", {}, "Safety depth and contour"}, EntriesOf(kSafetyDepthChoices, Metres),
        [this] { return settings_.user_safe; }, [this](int index) { cbSafetyChange(index); });
    QComboBox* shallow = Choice({"cbShallowCont"}, Entries(kShallowContourEntries), settings_.shallow_cont,
                                [this] { cbShallowContChange(); });
    QComboBox* deep =
        Choice({"cbDeepCont"}, Entries(kDeepContourEntries), settings_.deep_cont, [this] { cbDeepContChange(); });
    // Three must fit beside the scroll bar.
    for (QComboBox* box : {shallow, safety, deep}) box->setMinimumWidth(76);
    return Row({Column({MakeCaption("txShallowCont", "Shallow"), shallow}),
                Column({MakeCaption("txSafety", "Safety"), safety}),
                Column({MakeCaption("txDeepCont", "Deep"), deep})});
}

QLayout* SafetyPage::MakeLookAhead(const ChartsetList& chartsets) {
    const QStringList sectors =
        EntriesOf(kLookAheadSectorChoices, [](int degrees) { return Format("± %d°", degrees); });
    QComboBox* hazards = Choice(
        {"cmbSafeHazards", {}, "Whether a danger ahead switches the shallow water dangers on"},
        {"Safe Hazards Auto off", "Safe Hazards Auto on", "Safe Haz. Auto on + off"},
        [this] { return static_cast<int>(settings_.auto_safe_haz); },
        [this](int index) { settings_.auto_safe_haz = static_cast<SafeHazardsMode>(index); });
    hazards->setEnabled(!settings_.always_show_safe_hazards);
    QCheckBox* non_enc =
        Switch({"ckWorldCheck", "Non-ENC dangers"}, settings_.ag_world, [this] { ckWorldCheckClick(); });
    // Can be used once at least one checked chart set is not an overview database; with none
    // checked it is greyed. The list is held by reference and read at each refresh, so it must
    // outlive the page.
    OnRefresh([non_enc, &chartsets] {
        non_enc->setEnabled(std::ranges::any_of(chartsets.Entries(), [](const ChartsetEntry& entry) {
            return entry.checked && !IsOverviewDatabase(entry.name);
        }));
    });
    return Column(
        {Row({Choice({"cbFwd", {}, "How far ahead to look"}, EntriesOf(kLookAheadSecondsChoices, LookAheadText),
                     settings_.safe_fwd, [this] { Q_EMIT LookAheadChanged(); }),
              Choice({"cbSector", {}, "How wide to look"}, sectors, settings_.safe_sector)}),
         non_enc, MakeCaption("gbSafeHazards", "Safe hazards"), hazards});
}

QLayout* SafetyPage::MakeAlertSwitches() {
    QCheckBox* areas = Switch({"ckSpesAreWarn", "Special cond. areas", "They raise warnings, not just cautions"},
                              settings_.warning_special, [this] { ckSpesAreWarnClick(); });
    // Special area warnings can be switched only while the antigrounding alarm is on. A click on
    // that alarm ends in a refresh, which brings this box up to date at once.
    OnRefresh([this, areas] { areas->setEnabled(settings_.alarm_ag); });
    QCheckBox* antigrounding = Switch({"ckAGAlarm", "Antigrounding"}, settings_.alarm_ag, [this] { ckAGAlarmClick(); });
    return Form(
        {{antigrounding, Switch({"ckLaneAlarm", "Off Lane"}, settings_.alarm_lane, [this] { ckLaneAlarmClick(); })},
         {areas},
         {Switch({"ckAlarmWp", "New WP / CTS"}, settings_.alarm_wp)}});
}

// On the early return nothing is stored and no `SafetyDepthChanged` goes out. `Choice` still
// refreshes the page after this handler, and that is what puts the old entry back in the box.
void SafetyPage::cbSafetyChange(int index) {
    // Until the ports are open the stored choice is still being taken up: the entry goes back to it.
    if (!devices_ready()) return;
    ChooseSafetyDepth(settings_, index);
    Q_EMIT SafetyDepthChanged();
}

void SafetyPage::cbShallowContChange() {
    Q_EMIT ContoursChanged();
}

void SafetyPage::cbDeepContChange() {
    Q_EMIT ContoursChanged();
}

void SafetyPage::ckWorldCheckClick() {
    Q_EMIT NonEncDangersSwitched();
}

void SafetyPage::ckSpesAreWarnClick() {
    Q_EMIT AreaWarningsSwitched();
}

void SafetyPage::ckAGAlarmClick() {
    Q_EMIT AntigroundingSwitched();
    // `exchange` clears the flag and returns what it was, so the second signal goes out only if
    // the area warnings were on. The flag is already false when receivers of
    // `AreaWarningsSwitched` read it, and the refresh that follows unchecks the box.
    if (!settings_.alarm_ag && std::exchange(settings_.warning_special, false)) Q_EMIT AreaWarningsSwitched();
}

void SafetyPage::ckLaneAlarmClick() {
    Q_EMIT LaneAlarmSwitched();
}

// `setChecked` does not raise `clicked`, so showing the camera's state here does not come back as
// `CameraSwitched`.
void SafetyPage::ShowCamera(bool available, bool on) {
    camera_->setEnabled(available);
    camera_->setChecked(on);
}

}  // namespace kestrova
