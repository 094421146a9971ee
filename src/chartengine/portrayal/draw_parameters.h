/// The numbered drawing parameters, and the display options of the chart page that set them.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <string_view>

#include "chartengine/portrayal/palette.h"

namespace kestrova {

enum class DisplayCategory : std::uint8_t { kBase, kStandard, kAll };
enum class DepthUnit : std::uint8_t { kMetres, kFeet, kFathoms };

/// The parameters that have a meaning; the value is the number. Unless a unit is given, 0 is off and 1 is on.
enum class DrawParameter : std::uint8_t {
    kShallowContour = 0,  ///< Metres.
    kSafetyContour = 1,   ///< Metres.
    kDeepContour = 2,     ///< Metres.
    kSimplifiedSymbols = 5,
    kShallowPattern = 6,
    kSafetyDepth = 7,          ///< Metres.
    kDangerDepths = 8,         ///< The least depth over wrecks, rocks and obstructions.
    kShallowWaterDangers = 9,  ///< Isolated dangers are also marked inside the safety contour.
    kDisplayCategory = 10,     ///< A DisplayCategory.
    kLightDescriptions = 11,
    kTwoShades = 14,
    kHideOtherText = 17,
    kHideDepthContours = 19,  ///< All but the safety contour.
    kSymbolisedBoundaries = 21,
    kHideSoundings = 22,
    kSafetyHeight = 31,  ///< Metres. Kept for the danger search; the picture does not depend on it.
    kDepthUnit = 34,     ///< A DepthUnit.
    kQualityPattern = 39,
    kLowAccuracyMarks = 40,
    kOverscalePattern = 41,
    kContourLabels = 43,
    kRedrawAfterSelection = 49,  ///< Read by the chart view.
    kUseDateWindow = 50,         ///< Objects that exist on no day of the window are left out.
    kDateWindowStart = 51,       ///< Days since 30 December 1899.
    kDateWindowEnd = 52,
    kColouredMarks = 60,  ///< INT 1: buoys and beacons in colour, not in black with colour letters.
    kHideText = 62,       ///< Clearances, bearings and other important text, and with it all but light descriptions.
    kHideSeabed = 74,
    kNames = 75,
    kPaperChartDetail = 88,  ///< INT 1: light sectors and colour letters, which would crowd a small-scale chart.
};

/// Numbers that the chart page sets although the engine gives them no meaning: they are carried with the rest.
enum class CarriedParameter : std::uint8_t {
    kBaseDisplay = 18,        ///< 1 in the base display.
    kSettingsFromPage = 44,   ///< 0 when the chart page sends its settings, and in the overview.
    kFirstOfSecondView = 54,  ///< 0 in the second view, with the next one.
    kSecondOfSecondView = 55,
    kNamesInAll = 64,  ///< In the display of all objects, 1 while names are not shown.
    kInt1 = 77,        ///< The presentation: 0 S-52, 1 INT 1.
};

/// A value for every parameter number. Numbers without a meaning are carried and change nothing.
class DrawParameters {
public:
    static constexpr int kCount = 103;

    DrawParameters();  ///< The defaults.
    bool operator==(const DrawParameters&) const = default;

    double Get(DrawParameter key) const { return values_[static_cast<std::size_t>(key)]; }
    bool IsOn(DrawParameter key) const { return Get(key) != 0; }
    void Set(DrawParameter key, double value) { values_[static_cast<std::size_t>(key)] = value; }

    /// By number. One outside the table reads as 0 and is not stored.
    double Get(int number) const;
    void Set(int number, double value);
    void Set(CarriedParameter key, double value) { Set(static_cast<int>(key), value); }
    double Get(CarriedParameter key) const { return Get(static_cast<int>(key)); }

    DisplayCategory Category() const;
    void SetCategory(DisplayCategory category) { Set(DrawParameter::kDisplayCategory, static_cast<int>(category)); }
    DepthUnit Unit() const;

private:
    std::array<double, kCount> values_{};
};

/// The check boxes of the chart page, in their order.
enum class DisplayOption : std::uint8_t {
    kSoundings,
    kShallowWaterDangers,
    kNames,
    kImportantText,
    kOtherText,
    kDepthContours,
    kTwoShades,
    kCablesAndPipelines,
    kBottomType,
    kGrid,
    kLightDescriptions,
    kLightNames,
    kLightFlashing,
    kLightSectors,
    kSmallCraft,
    kSimplifiedSymbols,
    kPlainBoundaries,
    kShallowPattern,
    kColouredMarks,
    kDataQuality,
    kAllDates,
};
inline constexpr int kDisplayOptionCount = 21;

/// Which boxes are checked; bit n is option n.
using DisplayOptions = std::bitset<kDisplayOptionCount>;
inline bool IsChecked(const DisplayOptions& options, DisplayOption option) {
    return options[static_cast<std::size_t>(option)];
}

/// The English caption.
std::string_view DisplayOptionCaption(DisplayOption option);
/// Whether the operator can change the box. A disabled box keeps its mark, and the mark still counts.
bool IsDisplayOptionEnabled(DisplayOption option, Presentation presentation, DisplayCategory category,
                            const DisplayOptions& options);
/// The marks with which a new console starts.
DisplayOptions DefaultDisplayOptions(DisplayCategory category);
/// The object classes that the box hides while it is clear, in the category "all".
std::span<const std::uint16_t> ClassesOfDisplayOption(DisplayOption option);

/// Sets the category and every parameter that follows from a box. The grid, the three light options and the date
/// window are the caller's, as are the class switches.
void ApplyDisplayOptions(const DisplayOptions& options, DisplayCategory category, DrawParameters& parameters);

}  // namespace kestrova
