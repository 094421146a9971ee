/// Switches the whole console between day, dusk and night.
#pragma once

#include <QObject>
#include <functional>

#include "core/colours/chart_colours.h"

namespace kestrova {

struct ProgramState;
struct Requests;
struct Settings;

class ColourSwitch : public QObject {
    Q_OBJECT

public:
    ColourSwitch(const ProgramState& program, Settings& settings, Requests& requests, ChartColours& colours);

    /// Where a scheme's chart palette comes from; until this is called, the standard one.
    void SetPaletteSource(std::function<Palette(ColourScheme)> source) { palette_source_ = std::move(source); }

    /// The operator's choice. The colours follow at the next tick, through `ColourSchemeChanged`. Before the devices
    /// are ready it does nothing: the display and the keyboard would be sent commands on ports not yet open, and the
    /// start-up's "Daylight" stage applies the stored choice.
    void DaylightChange(int index);
    /// Derives `ChartColours` anew, for the chosen scheme and presentation, and gives them to every window.
    void ApplyColourTable();

Q_SIGNALS:
    /// For the chart views, and for the brightness of the display and the keyboard.
    void SchemeChosen(kestrova::ColourScheme scheme);

private:
    const ProgramState& program_;
    Settings& settings_;
    Requests& requests_;
    ChartColours& colours_;
    std::function<Palette(ColourScheme)> palette_source_ = StandardPalette;
};

}  // namespace kestrova
