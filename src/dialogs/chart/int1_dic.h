/// The dictionary of chart symbols: each symbol that the chart may show, with what it stands for.
#pragma once

#include <functional>

#include "core/colours/palette.h"
#include "widgets/windows/floating_window.h"

class QTabWidget;

namespace kestrova {

/// A symbol of the chart's library, under the heading that the library files it under.
struct DictionarySymbol {
    QString name;     ///< In the library.
    QString meaning;  ///< For the operator.
};
struct DictionaryGroup {
    QString heading;
    std::vector<DictionarySymbol> symbols;
};

/// The library's point symbols by group, in the library's order. Area patterns and line shapes are left out.
std::vector<DictionaryGroup> ChartSymbolGroups();

class TInt1Dic : public FloatingWindow {
public:
    /// `palette` gives the chart's colours of the moment.
    TInt1Dic(PanelHost& host, std::function<Palette()> palette);

    /// In the chart's colours, which change with the time of day and the presentation: on showing, and whenever
    /// the chart has been drawn anew while it is open.
    void PaintSymbols();

private:
    std::function<Palette()> palette_;
    std::vector<DictionaryGroup> groups_;
    QTabWidget* tabs_;
    std::optional<Palette> painted_;
};

}  // namespace kestrova
