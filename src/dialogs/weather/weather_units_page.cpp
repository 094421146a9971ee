/*
 * Builds the page from one table of unit lists and passes each choice on to the weather manager. A
 * row's position in the table is its identity: combo boxes and labels are stored in table order,
 * and the refresh and the change handler index table and widgets with the same number. The refresh
 * copies the manager's settings into the widgets. A choice goes the other way: it is stored in the
 * manager's parameters first, and the layers are then set again only when a forecast is loaded and
 * an affected layer is on.
 */
#include "dialogs/weather/weather_units_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>

#include "weather/weather_manager.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

struct UnitChoice {
    const char* caption;
    std::uint32_t code;
};
// One row drives one list from construction to redraw. Choosing Fahrenheit writes code 8 to kinds
// 3, 11 and 13, but only kind 3 or 13 being on causes a redraw.
struct UnitListRow {
    const char* name;
    const char* label_name;
    const char* label;
    std::vector<UnitChoice> units;
    std::vector<int> sets;     ///< The kinds that a choice sets, in order.
    int shows;                 ///< The kind whose unit the list shows.
    std::vector<int> reapply;  ///< The layers redrawn in the new unit when they are on.
};
const std::vector<UnitListRow>& UnitLists() {
    static const std::vector<UnitListRow> lists{
        {"WUcmbPressure", "WUlblPressure", "Pressure", {{"hPa", 1}, {"mmHg", 2}}, {1, 2}, 1, {1}},
        {"WUcmbTemp",
         "WUlblTemp",
         "Temperature",
         {{"Celsius", 4}, {"Fahrenheit", 8}, {"Kelvin", 16}},
         {3, 11, 13},
         3,
         {3, 13}},
        {"WUcmbSpeedWind",
         "WUlblSpeedWind",
         "Wind Speed",
         {{"Knots", 32}, {"Mph", 64}, {"M/s", 128}, {"Beaufort", 256}},
         {4},
         4,
         {4}},
        {"WUcmbSpeedCurrent",
         "WUlblSpeedCurrent",
         "Current Speed",
         {{"Knots", 32}, {"M/s", 128}, {"Cm/s", 512}},
         {5},
         5,
         {5}},
        {"WUcmbRain", "WUlblRain", "Rain/Snow", {{"Millimeters", 4096}, {"Inches", 8192}}, {6}, 6, {6}},
        {"WUcmbHeights", "WUlblHeights", "Heights", {{"Meters", 1024}, {"Feet", 2048}}, {10, 8, 9}, 10, {10, 8}},
        // The cyclone texts read their unit when the chart is next drawn.
        {"WUcmbCyclone", "WUlblCyclone", "Cyclone Wind", {{"Knots", 32}, {"Mph", 64}, {"M/s", 128}}, {17, 16}, 17, {}},
    };
    return lists;
}

}  // namespace

WeatherUnitsPage::WeatherUnitsPage(WeatherManager2& manager, std::vector<TWParam>& params)
    : manager_(manager), params_(params) {
    auto* grid = new QGridLayout;
    const auto& lists = UnitLists();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        QStringList captions;
        for (const UnitChoice& unit : lists[i].units) captions << unit.caption;
        auto* list = MakeComboBox(lists[i].name, captions);
        for (int j = 0; j < list->count(); ++j) list->setItemData(j, lists[i].units[static_cast<std::size_t>(j)].code);
        auto* label = MakeCaption(lists[i].label_name, lists[i].label);
        // Four lists to a pair of columns: index 5 lands in row 1, its label in column 2 and its
        // box in column 3. Seven lists leave row 3 of the second pair free for the check box, so
        // an eighth would collide with it.
        const int row = static_cast<int>(i) % 4;
        const int column = static_cast<int>(i) / 4 * 2;
        grid->addWidget(label, row, column);
        grid->addWidget(list, row, column + 1);
        unit_lists_.push_back(list);
        unit_labels_.push_back(label);
        // This signal comes from the user alone, so setting an index in ShowUnitsPage does not
        // write the unit back.
        connect(list, &QComboBox::activated, this, [this, i] { UnitChosen(static_cast<int>(i)); });
    }
    wind_knots_ = MakeCheckBox("WUchbWindKnots", "Detailed Wind Arrows (Knots)");
    grid->addWidget(wind_knots_, 3, 2, 1, 2);
    connect(wind_knots_, &QCheckBox::clicked, this, &WeatherUnitsPage::WUchbWindKnotsClick);
    setObjectName("TabSheetUnits");
    setLayout(Column({grid, kStretch}));
}

void WeatherUnitsPage::ShowUnitsPage() {
    const bool ready = manager_.IsInitialized();
    for (std::size_t i = 0; i < unit_lists_.size(); ++i) {
        unit_lists_[i]->setEnabled(ready);
        unit_labels_[i]->setEnabled(ready);
    }
    wind_knots_->setEnabled(ready);
    if (!ready) {
        for (QComboBox* list : unit_lists_) list->setCurrentIndex(-1);
        return;
    }
    wind_knots_->setChecked(manager_.Parameters().GetWindInKnots());
    const auto& lists = UnitLists();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        // A unit that the list does not offer gives -1, and the list then keeps the entry it had.
        const int index = unit_lists_[i]->findData(manager_.Parameters().GetParamUnits(lists[i].shows));
        if (index >= 0) unit_lists_[i]->setCurrentIndex(index);
    }
}

void WeatherUnitsPage::UnitChosen(int list) {
    if (!manager_.IsInitialized()) return;
    const UnitListRow& row = UnitLists()[static_cast<std::size_t>(list)];
    const auto unit = static_cast<std::uint32_t>(unit_lists_[static_cast<std::size_t>(list)]->currentData().toUInt());
    for (int kind : row.sets) manager_.Parameters().SetParamUnits(kind, unit);
    // Without a forecast the unit is still stored, but there is no layer to set again.
    if (!manager_.IsDataLoaded()) return;
    manager_.GetParamList(params_);
    const bool shown =
        std::ranges::any_of(row.reapply, [this](int kind) { return manager_.Parameters().GetParamActive(kind) != 0; });
    if (shown) manager_.SetParamList(params_, true);
}

void WeatherUnitsPage::WUchbWindKnotsClick() {
    manager_.Parameters().SetWindInKnots(wind_knots_->isChecked());
    // Kind 4 is the one that the Wind Speed list sets, so the arrows need redrawing only while it
    // is on.
    if (manager_.IsDataLoaded() && manager_.Parameters().GetParamActive(4) != 0) manager_.SetParamList(params_, true);
}

}  // namespace kestrova
