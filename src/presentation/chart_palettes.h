/// The colours in use for each presentation, from the files of the Color folder or else built in.
#pragma once

#include <array>

#include "chartengine/portrayal/palette.h"
#include "platform/program_folder.h"

namespace kestrova {

class ChartPalettes {
public:
    /// Starts with the built-in day colours, and reads no file yet.
    explicit ChartPalettes(const ProgramFolder& folder);

    /// Writes Standard.pal and Holmvik.pal afresh from the colour tables, and takes the colours from the one in use.
    void RewriteFiles();
    void Select(PaletteIndex index);
    /// Chooses Holmvik.pal, which is adapted to the monitor, over Standard.pal. Returns whether that was a change.
    bool SetUseAppPalette(bool use);

    const Palette& Current(Presentation presentation) const { return current_[static_cast<int>(presentation)]; }
    /// For what is drawn over the chart. Adapted to the monitor, these are the S-52 colours in either presentation.
    Palette OverlayColours(Presentation presentation, ColourScheme scheme) const;

private:
    Palette Read(Presentation presentation, PaletteIndex index) const;

    ProgramFolder folder_;
    PaletteIndex index_ = PaletteIndex::kDay;
    bool use_app_palette_ = false;
    std::array<Palette, 2> current_;
};

}  // namespace kestrova
