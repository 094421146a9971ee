/// Everything but the viewport and the charts that decides what a picture looks like. A job gets it by value.
#pragma once

#include <QImage>
#include <functional>
#include <set>

#include "chartengine/cell/feature.h"
#include "chartengine/portrayal/draw_parameters.h"
#include "chartengine/portrayal/palette.h"

namespace kestrova {

/// The symbol resolution, in pixels per metre, at which symbols and texts have their normal size.
inline constexpr int kNormalSymbolResolution = 4900;

struct DrawSettings {
    Presentation presentation = Presentation::kS52;
    Palette palette = BuiltInPalette(Presentation::kS52, PaletteIndex::kDay);
    DrawParameters parameters;

    /// Shown whatever the category. A class that has no portrayal of its own follows its own entry in these two sets,
    /// else the entry of kUnknownObjectClass, whose look it takes.
    std::set<ObjectClass> shown_classes;
    /// Left out whatever the category. Of dams, gates and log ponds only the points are: the rest is shoreline.
    std::set<ObjectClass> hidden_classes;
    /// Asked, on the drawing thread, about objects that would be shown; false leaves one out. May be empty.
    std::function<bool(const Feature&)> filter;

    int symbol_resolution = kNormalSymbolResolution;  ///< Symbols, lines and texts grow in proportion.
    double device_pixel_ratio = 1;

    bool no_data_pattern = true;     ///< Off, or in INT 1, water without a chart is plain NODTA.
    QImage background;               ///< Shown centred beneath the chart while the pattern is off. May be null.
    bool coverage_boundary = false;  ///< A line where the charts end.
    bool scale_boundaries = false;   ///< A line where the scale of the charts changes.
};

/// The settings of a new console's main chart in a category, for today.
DrawSettings DefaultDrawSettings(Presentation presentation, PaletteIndex palette, DisplayCategory category);

}  // namespace kestrova
