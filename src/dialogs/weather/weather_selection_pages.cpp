/*
 * Keeps two views of one parameter list: a page of theme buttons and a page of lists and boxes for
 * the separate layers. FillDisplaySelection copies the manager's parameters into the shared list
 * and sets the controls from it. A click goes the other way: the controls are read, ApplyEasyRules
 * or ApplyCustomRules changes the shared list, and SetParamList hands it back to the manager.
 * While a fill runs, `selection_guard_` keeps the click handlers from writing a half-filled page
 * back.
 */
#include "dialogs/weather/weather_selection_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <algorithm>

#include "weather/weather_manager.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

// The object name and caption of one theme button. A row's index is later cast to EasyTheme, so
// moving a row without moving the enumerator would put a caption on the wrong theme.
struct EasyButtonRow {
    const char* name;
    const char* caption;
};
// In the order of EasyTheme.
constexpr std::array<EasyButtonRow, kEasyThemeCount> kEasyButtons{{
    {"sbtEasyPres", "Pressure"},
    {"sbtEasyWind", "Wind"},
    {"sbtEasyAlarms", "Alarms"},
    {"sbtEasyCyclones", "Cyclones"},
    {"sbtEasyWaves", "Waves"},
    {"sbtEasyTemp", "Temp."},
    {"sbtEasyClouds", "Clouds"},
    {"sbtEasyRain", "Rain/Snow"},
}};

}  // namespace

// Both references are kept, so the manager and the list must outlive this widget. The easy page is
// added first, which makes it the page that a QStackedWidget shows at the start. The controls hold
// no forecast data until FillDisplaySelection runs.
WeatherSelectionPages::WeatherSelectionPages(WeatherManager2& manager, std::vector<TWParam>& params)
    : manager_(manager), params_(params) {
    setObjectName("PageControlVisibility");
    addWidget(easy_page_ = MakeEasyPage());
    addWidget(custom_page_ = MakeCustomPage());
}

// The page is filled before it is shown. Both pages write to the same manager, so the hidden one
// may be out of date by the time it is wanted.
void WeatherSelectionPages::SwitchPage() {
    if (ShowsCustom()) {
        FillDisplaySelection(true, false);
        setCurrentWidget(easy_page_);
    } else {
        FillDisplaySelection(false, true);
        setCurrentWidget(custom_page_);
    }
}

// Only the enabled state changes here. A button may stay checked, but ApplyEasySelection counts a
// disabled button as up.
void WeatherSelectionPages::DisableEasyButtons() {
    for (QPushButton* button : easy_) button->setEnabled(false);
}

QWidget* WeatherSelectionPages::MakeEasyPage() {
    auto* grid = new QGridLayout;
    for (int i = 0; i < kEasyThemeCount; ++i) {
        easy_[static_cast<std::size_t>(i)] = MakeToggle(kEasyButtons[static_cast<std::size_t>(i)].name,
                                                        kEasyButtons[static_cast<std::size_t>(i)].caption);
        // Four buttons to a row: index 5 lands in row 1, column 1.
        grid->addWidget(easy_[static_cast<std::size_t>(i)], i / 4, i % 4);
        // `clicked` comes from the user and not from setChecked, so buttons that code presses or
        // releases do not come back through EasyButtonClicked.
        connect(easy_[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { EasyButtonClicked(static_cast<EasyTheme>(i)); });
    }
    auto* page = new QWidget;
    page->setObjectName("TabSheetVisEasy");
    page->setLayout(grid);
    grid->setContentsMargins(0, 0, 0, 0);
    return page;
}

QWidget* WeatherSelectionPages::MakeCustomPage() {
    custom_area_ = MakeComboBox("cmbCustomArea", {"Off"});
    custom_lines1_ = MakeComboBox("cmbCustomLines1", {"Off"});
    custom_lines2_ = MakeComboBox("cmbCustomLines2", {"Off"});
    custom_values_ = MakeComboBox("cmbCustomValues", {"Off"});
    custom_alarms_ = MakeCheckBox("chbCustomAlarms", "Alarms");
    custom_cyclones_ = MakeCheckBox("chbCustomCyclones", "Cyclones");
    custom_wind_ = MakeCheckBox("chbCustomWind", "Wind");
    custom_total_waves_ = MakeCheckBox("chbCustomTotalWaves", "Waves");
    custom_swell_ = MakeCheckBox("chbCustomSwell", "Swell");
    // `activated` reports a choice by the user, not setCurrentIndex, so filling a list does not
    // apply it.
    for (QComboBox* list : {custom_area_, custom_lines1_, custom_lines2_}) {
        connect(list, &QComboBox::activated, this, &WeatherSelectionPages::ApplyCustomSelection);
    }
    // Values has a handler of its own because its choice must first settle which arrow boxes may
    // be used; that handler then applies the whole page.
    connect(custom_values_, &QComboBox::activated, this, &WeatherSelectionPages::CustomValuesChanged);
    for (QCheckBox* box : {custom_alarms_, custom_cyclones_, custom_wind_, custom_total_waves_, custom_swell_}) {
        connect(box, &QCheckBox::clicked, this, &WeatherSelectionPages::ApplyCustomSelection);
    }
    auto* page = new QWidget;
    page->setObjectName("TabSheetVisCustom");
    auto* layout = Column({
        Row({Form({{MakeCaption("lblCustomArea", "Area Fill"), custom_area_},
                   {MakeCaption("lblCustomLines1", "Lines 1"), custom_lines1_}}),
             Form({{MakeCaption("lblCustomValues", "Values"), custom_values_},
                   {MakeCaption("lblCustomLines2", "Lines 2"), custom_lines2_}})}),
        Row({custom_alarms_, custom_cyclones_, kStretch, MakeCaption("lblCustomArrows", "Arrows:"), custom_wind_,
             custom_total_waves_, custom_swell_}),
    });
    layout->setContentsMargins(0, 0, 0, 0);
    page->setLayout(layout);
    return page;
}

// The flags name the pages to refill; the other page is left as it is. The chosen pages are first
// reset to "Off" and disabled, so an early return shows an empty choice rather than that of an
// earlier forecast.
void WeatherSelectionPages::FillDisplaySelection(bool easy, bool custom) {
    selection_guard_ = true;
    if (easy) {
        for (QPushButton* button : easy_) {
            button->setEnabled(false);
            button->setChecked(false);
        }
    }
    if (custom) {
        for (QComboBox* list : {custom_area_, custom_lines1_, custom_lines2_, custom_values_}) {
            list->clear();
            // "Off" is row 0 and carries kind 0, so the kinds offered later begin at row 1.
            list->addItem("Off", 0);
            list->setCurrentIndex(0);
        }
        for (QCheckBox* box : {custom_alarms_, custom_cyclones_, custom_wind_, custom_total_waves_, custom_swell_}) {
            box->setEnabled(false);
            box->setChecked(false);
        }
    }
    // This path has to release the guard too, or later clicks would be ignored.
    if (!manager_.IsDataLoaded() || manager_.GetParamList(params_) != WeatherResult::kOk || params_.empty()) {
        selection_guard_ = false;
        return;
    }
    if (easy) {
        // Parameters that are absent or belong to no theme leave their button disabled. Where
        // several present ones share a theme, the last in the list decides whether its button is
        // down.
        for (const TWParam& param : params_) {
            if (!param.Present) continue;
            if (const auto button = EasyButtonOf(param)) {
                QPushButton* control = easy_[static_cast<std::size_t>(button->theme)];
                control->setEnabled(true);
                control->setChecked(button->down);
            }
        }
    }
    if (custom) {
        const CustomOffer offer = OfferCustom(params_);
        const auto fill = [](QComboBox* control, const CustomOffer::List& list) {
            for (std::size_t i = 0; i < list.kinds.size(); ++i) {
                control->addItem(list.names[static_cast<qsizetype>(i)], list.kinds[i]);
            }
            // `selected` is a row of the finished list, counted with "Off" as 0: a value of 2
            // picks `kinds[1]`.
            control->setCurrentIndex(list.selected);
        };
        fill(custom_area_, offer.area);
        fill(custom_lines1_, offer.lines1);
        fill(custom_lines2_, offer.lines2);
        fill(custom_values_, offer.values);
        const auto set = [](QCheckBox* box, CustomOffer::Box state) {
            box->setEnabled(state.enabled);
            box->setChecked(state.ticked);
        };
        set(custom_alarms_, offer.alarms);
        set(custom_cyclones_, offer.cyclones);
        set(custom_wind_, offer.wind);
        set(custom_total_waves_, offer.total_waves);
        set(custom_swell_, offer.swell);
    }
    selection_guard_ = false;
}

// Turns the buttons into a set of themes, lets the rules change the shared list and sends the list
// to the manager. With no data or an empty list nothing is sent.
void WeatherSelectionPages::ApplyEasySelection() {
    if (!manager_.IsDataLoaded() || params_.empty()) return;
    EasyButtons down{};
    for (int i = 0; i < kEasyThemeCount; ++i) {
        const QPushButton* button = easy_[static_cast<std::size_t>(i)];
        down[static_cast<std::size_t>(i)] = button->isEnabled() && button->isChecked();
    }
    ApplyEasyRules(down, params_);
    manager_.SetParamList(params_, true);
}

// The clicked button has already changed its state here, so `down` includes the click.
// EasyReleases names the buttons that have to come up beside it, and they are released before the
// selection is read again and applied.
void WeatherSelectionPages::EasyButtonClicked(EasyTheme theme) {
    if (selection_guard_) return;
    EasyButtons down{};
    for (int i = 0; i < kEasyThemeCount; ++i)
        down[static_cast<std::size_t>(i)] = easy_[static_cast<std::size_t>(i)]->isChecked();
    const EasyButtons released = EasyReleases(theme, down);
    for (int i = 0; i < kEasyThemeCount; ++i) {
        if (released[static_cast<std::size_t>(i)]) easy_[static_cast<std::size_t>(i)]->setChecked(false);
    }
    ApplyEasySelection();
}

// Sends the whole custom page, whichever control was touched, so the rules see one complete
// choice.
void WeatherSelectionPages::ApplyCustomSelection() {
    if (selection_guard_ || !manager_.IsDataLoaded()) return;
    // A list with no current row reads as kind 0, the same as "Off".
    const auto kind = [](const QComboBox* list) { return list->currentIndex() < 0 ? 0 : list->currentData().toInt(); };
    // A disabled box counts as off even if it is still ticked.
    const auto on = [](const QCheckBox* box) { return box->isEnabled() && box->isChecked(); };
    const CustomChoice choice{.area = kind(custom_area_),
                              .lines1 = kind(custom_lines1_),
                              .lines2 = kind(custom_lines2_),
                              .values = kind(custom_values_),
                              .alarms = on(custom_alarms_),
                              .cyclones = on(custom_cyclones_),
                              .wind = on(custom_wind_),
                              .total_waves = on(custom_total_waves_),
                              .swell = on(custom_swell_)};
    ApplyCustomRules(choice, params_);
    manager_.SetParamList(params_, true);
}

// Adjusts the three arrow boxes to the kind chosen for numbers, then applies the page. The order
// matters, since ApplyCustomSelection reads those boxes.
void WeatherSelectionPages::CustomValuesChanged() {
    if (selection_guard_) return;
    const int kind = custom_values_->currentIndex() < 0 ? 0 : custom_values_->currentData().toInt();
    // A parameter is shown as numbers or as arrows, never both.
    const std::array<std::pair<int, QCheckBox*>, 3> boxes{
        {{4, custom_wind_}, {8, custom_swell_}, {10, custom_total_waves_}}};
    // The others come back, but only for kinds that the forecast has.
    const auto present = [this](int box_kind) {
        return std::ranges::any_of(params_, [box_kind](const TWParam& p) { return p.Present && p.Type == box_kind; });
    };
    // Choosing kind 4 unticks and disables the wind box, while swell and total waves are enabled
    // if a present parameter has type 8 or 10. "Off" is kind 0 and matches no box, so presence
    // alone decides for the three. A box that is enabled again is not ticked again.
    for (const auto& [box_kind, box] : boxes) {
        if (box_kind == kind) box->setChecked(false);
        box->setEnabled(box_kind != kind && present(box_kind));
    }
    ApplyCustomSelection();
}

}  // namespace kestrova
