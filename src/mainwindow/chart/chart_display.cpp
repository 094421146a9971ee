/*
 * Builds the settings of the main and the second chart view from the operator's choices, the
 * ship's time and the zoom level, and sends them as a whole. ApplyChartDisplaySettings does the
 * main view, then the second view, then the class switches, and reports with Applied. Both views
 * start from ContoursAndDates and add their own values to it. detailed_ and applied_on_ remember
 * what the last application was based on, and FollowZoomLevel and CountSecond compare against them
 * to decide whether to apply again.
 */
#include "mainwindow/chart/chart_display.h"

#include "chartengine/s57/object_class.h"
#include "chartview/display_choice.h"
#include "core/state/requests.h"
#include "core/state/view_state.h"
#include "mainwindow/chart/chart_system.h"
#include "platform/clock.h"
#include "platform/date_time.h"

namespace kestrova {
namespace {

using enum DrawParameter;

// Levels grow as the chart zooms out: 11 still has detail, 12 has none.
constexpr int kFirstLevelWithoutDetail = 12;
constexpr int kFerryRouteClass = static_cast<int>(ObjectClass::FERYRT);
constexpr int kSaveDelaySeconds = 2;

DayCount DayOf(std::int64_t seconds) {
    return ToDayCount(QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC));
}

DayCount NewYear(int year) {
    return ToDayCount(QDate(year, 1, 1).startOfDay(Qt::UTC));
}

/// Whether the set is one of the world's or the professional overview charts, by its name in any letter case.
bool IsOverviewChartSet(const QString& name) {
    return name.contains(u"Professional+", Qt::CaseInsensitive) || name.contains(u"World", Qt::CaseInsensitive);
}

// A class that is not hidden goes back to the chart's default; it is not forced to show.
ClassSwitch HiddenIf(bool hidden) {
    return hidden ? ClassSwitch::kHide : ClassSwitch::kChartDefault;
}

}  // namespace

ChartDisplay::ChartDisplay(ChartSystem& charts, const Settings& settings, ViewState& view, const Clock& clock)
    : charts_(charts), settings_(settings), view_(view), clock_(clock) {}

// While the main view is not ready nothing is sent, to the second view either, and applied_on_ is
// left alone. At start that date is null, so CountSecond tries again each second until the view is
// ready.
void ChartDisplay::ApplyChartDisplaySettings() {
    MapView& main_view = charts_.main_view;
    if (!main_view.IsReady()) return;
    const MapView::Batch batch(main_view);
    const DisplayCategory category = CategoryOf(settings_);
    detailed_ = view_.ZoomLevel < kFirstLevelWithoutDetail;
    applied_on_ = ShipTime().date();

    TMapMarinerSettings mariner = ContoursAndDates();
    ApplyDisplayOptions(OptionsOf(settings_), category, mariner);
    // Set after the display options, so these values stand whatever the options have put there.
    mariner.Set(kSafetyHeight, settings_.conn_height);
    mariner.Set(kPaperChartDetail, detailed_);
    mariner.Set(CarriedParameter::kSettingsFromPage, false);
    mariner.Set(CarriedParameter::kInt1, PresentationOf(settings_) == Presentation::kInt1);
    main_view.SetPresentation(PresentationOf(settings_));
    main_view.SetMarinerSettings(mariner);
    view_.ChartDrawSeconds = 0;
    ApplySecondViewSettings();
    ApplyClassSwitches();

    // One checked chart set that is not an overview is enough to draw the coverage boundary; with
    // nothing but a "World" set checked it stays off.
    const bool detailed_charts = std::ranges::any_of(charts_.chartsets.Entries(), [](const ChartsetEntry& entry) {
        return entry.checked && !IsOverviewChartSet(entry.name);
    });
    main_view.SetDisplaySwitches({.north_arrow = PresentationOf(settings_) == Presentation::kS52,
                                  .no_data_pattern = !depth_picture_shown_,
                                  .coverage_boundary = detailed_charts,
                                  .scale_boundaries = category != DisplayCategory::kBase});
    Q_EMIT Applied(IsChecked(settings_, DisplayOption::kAllDates));
}

// The second view keeps to the base category with simplified symbols and no soundings, whatever
// the operator chose for the main view; it shares the presentation, the contour values and the
// dates.
void ChartDisplay::ApplySecondViewSettings() {
    MapView& second_view = charts_.second_view;
    if (!second_view.IsReady()) return;
    const MapView::Batch batch(second_view);
    TMapMarinerSettings mariner = ContoursAndDates();
    mariner.SetCategory(DisplayCategory::kBase);
    for (const DrawParameter key : {kSimplifiedSymbols, kTwoShades, kHideSoundings}) mariner.Set(key, true);
    for (const DrawParameter key : {kLowAccuracyMarks, kOverscalePattern}) mariner.Set(key, false);
    for (const CarriedParameter key : {CarriedParameter::kFirstOfSecondView, CarriedParameter::kSecondOfSecondView})
        mariner.Set(key, false);
    // Depth contours are drawn here just while the second view serves as an overview.
    mariner.Set(kHideDepthContours, !view_.MiniViewOverview);
    if (view_.MiniViewOverview) mariner.Set(CarriedParameter::kSettingsFromPage, false);
    second_view.SetPresentation(PresentationOf(settings_));
    second_view.SetMarinerSettings(mariner);
    second_view.SetDisplaySwitches({.coverage_boundary = false});
}

// Sends everything again when the level crosses the limit, not at each step: from 11 to 12 it
// does, from 12 to 13 it does not. Other presentations than kInt1 are not sent again for a zoom;
// detailed_ is brought up to date by their next application.
void ChartDisplay::FollowZoomLevel() {
    const bool detailed = view_.ZoomLevel < kFirstLevelWithoutDetail;
    if (PresentationOf(settings_) == Presentation::kInt1 && detailed != detailed_) ApplyChartDisplaySettings();
}

void ChartDisplay::CountSecond(Requests& requests) {
    if (requests.DisplaySettingsCountdown.Tick()) {
        // The settings are saved a little after they are applied, by a countdown of their own.
        requests.SaveSettingsCountdown.Arm(kSaveDelaySeconds);
        const MapView::Batch batch(charts_.main_view);
        ApplyChartDisplaySettings();
        const int resolution = SymbolResolutionOf(settings_);
        // The databases are refreshed just when the symbol resolution differs from the one the
        // manager has in use.
        if (resolution != charts_.manager.SymbolizationResolution()) charts_.main_view.RefreshDatabases(resolution);
    } else if (applied_on_ != ShipTime().date()) {
        ApplyChartDisplaySettings();
    }
}

// The main view's own ship time comes first; the clock's UTC stands in while the view has none.
QDateTime ChartDisplay::ShipTime() const {
    return charts_.main_view.ShipTime().value_or(clock_.Utc());
}

TMapMarinerSettings ChartDisplay::ContoursAndDates() const {
    TMapMarinerSettings mariner = MapView::GetDefaultMarinerSettings();
    mariner.Set(kShallowContour, settings_.ShallowContourMetres());
    // One operator setting serves as both safety contour and safety depth, so the two cannot drift
    // apart.
    mariner.Set(kSafetyContour, settings_.safety);
    mariner.Set(kSafetyDepth, settings_.safety);
    mariner.Set(kDeepContour, settings_.DeepContourMetres());
    mariner.Set(kDepthUnit, static_cast<int>(DepthUnit::kMetres));

    const std::int64_t now = ShipTime().toSecsSinceEpoch();
    // Without a source, or when the source has no voyage to give, both ends of the window are the
    // present moment.
    const TimeSpan voyage = (schedule_ ? schedule_() : std::nullopt).value_or(TimeSpan{now, now});
    const bool all_dates = IsChecked(settings_, DisplayOption::kAllDates);
    // The window stays on even for all dates; it is then widened to run from 1900 to 3000 instead
    // of being switched off.
    mariner.Set(kUseDateWindow, true);
    mariner.Set(kDateWindowStart, all_dates ? NewYear(1900) : DayOf(voyage.start));
    mariner.Set(kDateWindowEnd, all_dates ? NewYear(3000) : DayOf(voyage.end));
    return mariner;
}

// Changes a copy of the selection's flags, so the stored table stays as it was and switches from
// an earlier call do not pile up.
void ChartDisplay::ApplyClassSwitches() {
    TObjectClassFlags flags = charts_.object_classes[SelectionOf(settings_)];
    const bool full = CategoryOf(settings_) == DisplayCategory::kAll;
    for (const DisplayOption option : {DisplayOption::kCablesAndPipelines, DisplayOption::kSmallCraft}) {
        // Outside kAll these classes get the chart's default even when their option is unchecked,
        // in place of what the selection's table says.
        const ClassSwitch value = HiddenIf(full && !IsChecked(settings_, option));
        for (const int code : ClassesOfDisplayOption(option)) flags.Set(code, value);
    }
    // Set in both cases, so the depth areas come back once the depth picture is gone.
    for (const ObjectClass code : {ObjectClass::DEPARE, ObjectClass::UNSARE})
        flags.Set(static_cast<int>(code), HiddenIf(depth_picture_shown_));
    // Without this setting, ferry routes keep the switch they have by now.
    if (settings_.hide_ferry_route_with_bottom_type) {
        flags.Set(kFerryRouteClass, HiddenIf(!IsChecked(settings_, DisplayOption::kBottomType)));
    }
    charts_.main_view.SetObjectClassFlags(flags);
}

}  // namespace kestrova
