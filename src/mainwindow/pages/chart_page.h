/// The Chart page: presentation, display category, display options and symbol size.
#pragma once

#include <array>

#include "core/settings/choices.h"
#include "mainwindow/pages/settings_page.h"

class QLayout;
class QListWidget;
class QPushButton;

namespace kestrova {

class ChartPage : public SettingsPage {
    Q_OBJECT

public:
    ChartPage(Settings& settings, FloatingPanel& legend, FloatingPanel& view_groups, FloatingPanel& layers);

    /// The viewing groups cannot be opened while the chart loader is.
    std::function<bool()> loader_shown = [] { return false; };
    /// A chart database in use offers supplementary data that can be switched.
    std::function<bool()> has_layers = [] { return false; };

    /// The chart takes the symbols of electronic charts, or those of paper charts, each with its own symbol size.
    void btnS52Click() { ChoosePresentationMode(PresentationMode::kS52); }
    void btnInt1Click() { ChoosePresentationMode(PresentationMode::kInt1); }

Q_SIGNALS:
    void PresentationChanged();
    void SelectionChanged();
    /// A display option or the symbol size: the operator may go on to change others.
    void OptionChanged();

private:
    /// "More" is offered for a selection of one's own only, "Layers" where there is something to switch.
    void UpdateChartPageButtons();
    QLayout* MakePresentations();
    void ChoosePresentationMode(PresentationMode mode);
    QWidget* MakeSelections();
    QWidget* MakeOptions();
    /// Each option can be changed only where it means something: by presentation and display category.
    void UpdateChartSetChecks(QListWidget& list) const;
    QWidget* MakeSymbolSize();

    std::array<int, 2> symbol_sizes_;  ///< Each presentation keeps its own.
    QPushButton* layers_;
    QPushButton* more_;
};

}  // namespace kestrova
