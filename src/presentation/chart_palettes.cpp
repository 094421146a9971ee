/*
 * Keeps one palette in use for each of the two presentations and reads both again whenever the
 * index or the choice of file changes. Read() starts from the built-in colours and lays over them
 * what the chosen palette file holds; for the adapted file alone, a calibrated table is the second
 * source. So a palette is complete even when the folder is empty. OverlayColours() works apart
 * from the stored pair and looks up its table anew at each call.
 */
#include "presentation/chart_palettes.h"

#include "presentation/colours/calibrated_table.h"
#include "presentation/colours/palette_file.h"

namespace kestrova {
namespace {

constexpr char kColourFolder[] = "Color";
constexpr char kStandardFile[] = "Color/Standard.pal";
constexpr char kAdaptedFile[] = "Color/Holmvik.pal";

// Five palettes share three schemes: index 3 is a dusk palette like 1, and 4 a night palette like
// 2.
ColourScheme SchemeOf(PaletteIndex index) {
    constexpr ColourScheme kSchemes[kPaletteCount] = {ColourScheme::kDay, ColourScheme::kDusk, ColourScheme::kNight,
                                                      ColourScheme::kDusk, ColourScheme::kNight};
    return kSchemes[static_cast<int>(index)];
}

}  // namespace

// index_ is declared before current_ and so already holds its default here. Current() picks from
// the pair by the number of the presentation, so the order of the two must match the enum.
ChartPalettes::ChartPalettes(const ProgramFolder& folder)
    : folder_(folder),
      current_{BuiltInPalette(Presentation::kS52, index_), BuiltInPalette(Presentation::kInt1, index_)} {}

void ChartPalettes::RewriteFiles() {
    // A file that cannot be written is no reason to go without a chart: the old one, or the built-in colours, will do.
    const auto presentations = BuiltInPresentations();
    ColorCalibrator::WriteAutoPalettes(folder_.Path(kStandardFile), folder_.Path(kColourFolder), presentations, false);
    ColorCalibrator::WriteAutoPalettes(folder_.Path(kAdaptedFile), folder_.Path(kColourFolder), presentations, true);
    // Reads the palettes again, or the colours from before the rewrite would stay in use.
    Select(index_);
}

void ChartPalettes::Select(PaletteIndex index) {
    index_ = index;
    current_ = {Read(Presentation::kS52, index), Read(Presentation::kInt1, index)};
}

bool ChartPalettes::SetUseAppPalette(bool use) {
    if (use == use_app_palette_) return false;
    use_app_palette_ = use;
    Select(index_);
    return true;
}

Palette ChartPalettes::OverlayColours(Presentation presentation, ColourScheme scheme) const {
    Palette palette = BuiltInPalette(presentation, PaletteIndexOf(scheme));
    if (!use_app_palette_) return palette;
    const auto table = ColorCalibrator::GetCalibratedTable(folder_.Path(kColourFolder), scheme, Presentation::kS52);
    return table ? ColorCalibrator::WithColours(palette, *table) : palette;
}

Palette ChartPalettes::Read(Presentation presentation, PaletteIndex index) const {
    Palette palette = BuiltInPalette(presentation, index);
    const IniFile file(folder_.Path(use_app_palette_ ? kAdaptedFile : kStandardFile));
    const std::vector<QRgb> colours = ReadPaletteFile(file, PaletteSectionOf(presentation), index);
    if (!colours.empty()) {
        // A file with 10 colours replaces the first 10 and leaves the rest built in; colours
        // beyond the palette's size are dropped.
        std::copy_n(colours.begin(), std::min(colours.size(), palette.colours.size()), palette.colours.begin());
        return palette;
    }
    if (!use_app_palette_) return palette;
    // Without ready tables there is no adapted file, but a measured monitor can still be calibrated.
    const auto table = ColorCalibrator::GetCalibratedTable(folder_.Path(kColourFolder), SchemeOf(index), presentation);
    return table ? ColorCalibrator::WithColours(palette, *table) : palette;
}

}  // namespace kestrova
