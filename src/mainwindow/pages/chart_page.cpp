/*
 * Builds the page that chooses how the chart is drawn: presentation, selection, single options and
 * symbol size. A click writes to the settings, emits a signal that tells what sort of change it
 * was, and then notes the change. The controls take their state back from the settings in the
 * refresh handlers registered here, so the settings are the one place where the state is held.
 */
#include "mainwindow/pages/chart_page.h"

#include <QListWidget>

#include "chartview/display_choice.h"
#include "core/settings/settings.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/number_field.h"

namespace kestrova {
namespace {

// In tenths, like the size field with its one decimal: 10 is x1.0.
constexpr int kNormalSymbolSize = 10;

/// Asks for the room of all its rows, so that the page grows into the panel's free room before the list scrolls.
class OptionList : public QListWidget {
public:
    QSize sizeHint() const override {
        // The first row's height stands for all of them: 20 rows of 18 pixels ask for 360 and the
        // frame. Qt gives -1 for a row that does not exist, hence the lower bound.
        const int rows = count() * std::max(sizeHintForRow(0), 1);
        return {QListWidget::sizeHint().width(), rows + 2 * frameWidth()};
    }
};

struct SelectionButton {
    DisplaySelection selection;
    const char* name;
    const char* caption;
};
constexpr SelectionButton kSelections[] = {{DisplaySelection::kBase, "rbBase", "B"},
                                           {DisplaySelection::kStandard, "rbStd", "S"},
                                           {DisplaySelection::kFull1, "rbFull1", "1"},
                                           {DisplaySelection::kFull2, "rbFull2", "2"},
                                           {DisplaySelection::kFull3, "rbFull3", "3"}};

}  // namespace

ChartPage::ChartPage(Settings& settings, FloatingPanel& legend, FloatingPanel& view_groups, FloatingPanel& layers)
    : SettingsPage("TabChart", "Chart", settings),
      symbol_sizes_{kNormalSymbolSize, settings.user_res},
      layers_(WindowButton({"btnSupData", "Layers", "Supplementary data of the charts in use"}, layers)),
      more_(WindowButton({"btnChartMore", "More", "Viewing groups"}, view_groups)) {
    OnRefresh([this] { UpdateChartPageButtons(); });
    setLayout(Column({
        Row({MakePresentations(), MakeSymbolSize(), WindowButton({"btnLegend", "?", "Chart legend"}, legend)}),
        Row({MakeSelections(), kStretch}),
        // Beside the selections there is no room for both.
        Row({layers_, more_}),
        MakeOptions(),
    }));
}

void ChartPage::UpdateChartPageButtons() {
    // The viewing groups choose within a selection of one's own; neither they nor the layers may change while the chart
    // loader works on the databases.
    more_->setVisible(CategoryOf(settings_) == DisplayCategory::kAll);
    // A button that is already down stays enabled while the loader is shown, so that it can be
    // released again.
    more_->setEnabled(more_->isChecked() || !loader_shown());
    layers_->setVisible(has_layers());
    layers_->setEnabled(layers_->isChecked() || !loader_shown());
}

QLayout* ChartPage::MakePresentations() {
    const auto button = [this](const Label& label, PresentationMode mode, void (ChartPage::*click)()) {
        QPushButton* toggle = MakeToggle(label.name, label.caption, label.hint);
        // The mode in the settings decides which toggle is down, not the click, which by itself
        // would flip only the button clicked.
        OnRefresh([this, toggle, mode] { toggle->setChecked(settings_.pres_mode == mode); });
        connect(toggle, &QPushButton::clicked, this, click);
        return toggle;
    };
    return Row({button({"btnS52", "S 52", "The symbols of electronic charts"}, PresentationMode::kS52,
                       &ChartPage::btnS52Click),
                button({"btnInt1", "INT 1", "The symbols of paper charts"}, PresentationMode::kInt1,
                       &ChartPage::btnInt1Click)});
}

// The mode serves as the index into the two sizes, so its values must be 0 and 1.
void ChartPage::ChoosePresentationMode(PresentationMode mode) {
    // The size in use is put away under the mode being left, so this must run before the mode
    // changes. Leaving with 12 while the other slot holds 10 sets user_res to 10, and going back
    // brings 12 again.
    symbol_sizes_[static_cast<int>(settings_.pres_mode)] = settings_.user_res;
    settings_.user_res = symbol_sizes_[static_cast<int>(mode)];
    ChoosePresentation(settings_, mode);
    Q_EMIT PresentationChanged();
    NoteChange();
}

QWidget* ChartPage::MakeSelections() {
    auto* panel = Named<QWidget>("pnUser");
    panel->setToolTip("Base display, standard display, or one of three selections of your own");
    QHBoxLayout* row = Row({});
    panel->setLayout(row);
    for (const SelectionButton& entry : kSelections) {
        QPushButton* toggle = MakeToggle(entry.name, entry.caption);
        row->addWidget(toggle);
        // Each toggle compares its own selection with the one in the settings, so no two of them
        // are down together.
        OnRefresh([this, toggle, entry] { toggle->setChecked(SelectionOf(settings_) == entry.selection); });
        connect(toggle, &QPushButton::clicked, this, [this, entry] {
            ChooseSelection(settings_, entry.selection);
            Q_EMIT SelectionChanged();
            NoteChange();
        });
    }
    return panel;
}

QWidget* ChartPage::MakeOptions() {
    auto* list = Named<OptionList>("cklChart");
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    for (int row = 0; row < kDisplayOptionCount; ++row) {
        // The row number is the option's value, here, in the click handler and in
        // UpdateChartSetChecks. Sorting the list or inserting a row would make a click change the
        // wrong option.
        list->addItem(FromCp1252(DisplayOptionCaption(static_cast<DisplayOption>(row))));
    }
    OnRefresh([this, list] { UpdateChartSetChecks(*list); });
    // The whole row is the target, not just its box.
    connect(list, &QListWidget::itemClicked, this, [this, list](const QListWidgetItem* item) {
        if (!item->flags().testFlag(Qt::ItemIsEnabled)) return;
        // The rows are not user-checkable, so Qt does not tick the box itself. The item still
        // shows the old state here, and the new value is its opposite.
        SetDisplayOption(settings_, static_cast<DisplayOption>(list->row(item)), item->checkState() != Qt::Checked);
        Q_EMIT OptionChanged();
        NoteChange();
    });
    return list;
}

void ChartPage::UpdateChartSetChecks(QListWidget& list) const {
    // Setting states and flags would make the list emit itemChanged for its rows. The model's own
    // signals still reach the view, so the rows are redrawn.
    const QSignalBlocker quiet(&list);
    const DisplayOptions options = OptionsOf(settings_);
    for (int row = 0; row < kDisplayOptionCount; ++row) {
        const bool enabled = IsDisplayOptionEnabled(static_cast<DisplayOption>(row), PresentationOf(settings_),
                                                    CategoryOf(settings_), options);
        list.item(row)->setCheckState(options[row] ? Qt::Checked : Qt::Unchecked);
        // An option that cannot be changed still shows whether it is set.
        list.item(row)->setFlags(enabled ? Qt::ItemIsEnabled : Qt::NoItemFlags);
    }
}

QWidget* ChartPage::MakeSymbolSize() {
    auto* field = new NumberField("edXfact", {0.5, 1.5, 1}, "Size of the chart's symbols");
    field->setPrefix("x");
    OnRefresh([this, field] { field->SetScaled(settings_.user_res); });
    connect(field, &NumberField::Edited, this, [this, field] {
        // Only user_res changes here. The size is filed under its presentation when the operator
        // switches to the other one.
        settings_.user_res = field->Scaled();
        Q_EMIT OptionChanged();
        NoteChange();
    });
    return field;
}

}  // namespace kestrova
