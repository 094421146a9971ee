/// The colours of everything that is not the chart itself: overlays, notices and windows.
#pragma once

#include <QColor>
#include <array>
#include <cstdint>

#include "core/colours/palette.h"

namespace kestrova {

/// The numbers are fixed: user objects and tracks store them.
enum class ColourRole : std::uint8_t {
    // The pens that the operator chooses from.
    kWhite = 0,
    kRed = 1,
    kBlue = 2,
    kGreen = 3,
    kYellow = 4,
    kMagenta = 5,
    kBlack = 6,  ///< Light at dusk and night: the colour of plain text on the chart.
    kOrange = 7,
    kPink = 8,
    kSand = 9,

    kGlyphRed = 10,
    kGlyphDarkRed = 11,
    kGlyphYellow = 12,
    kGlyphDarkYellow = 13,
    kGlyphGreen = 14,
    kGlyphDarkGreen = 15,
    kGlyphOutline = 16,
    kGlyphGrey = 17,
    kGlyphLightGrey = 18,
    kGlyphWhite = 19,
    kGlyphAccent = 20,
    kGlyphSeaGreen = 21,

    kOwnShip = 22,
    kPastTrack = 23,
    kSecondaryTrack = 24,  ///< Also own ship by the second sensor.
    kTarget = 25,
    kMarinerInfo = 26,  ///< Bearing lines, range markers, lines of position, labels.
    kPrimaryRoute = 27,
    kOtherRoute = 28,
    kDanger = 29,
    kLightYellow = 30,  ///< Also aids to navigation.
    kLightRed = 31,
    kLightGreen = 32,
    kInfoGreen = 33,
    kScaleBar = 34,
    kDeepSounding = 35,  ///< Also the outline of the scale bar.
    kShallowSounding = 36,
    kDeepWater = 37,
    kChartBlack = 38,
    kChartWhite = 39,
    kFaintMagenta = 40,
    kChartMagenta = 41,
    kChartYellow = 42,
    kDarkGrey = 43,
    kFaintGrey = 44,  ///< Also what a dragged chart leaves free.
    kCursor = 45,
    kChartGrey = 46,
    kBlackAdjust = 47,
    kInfoText = 48,
    kFaintInfoText = 49,
    kBorder = 50,
    kReservedBlue = 51,
    kOutline = 52,
    kVeryShallowWater = 53,
    kNoData = 54,
    kShallowWater = 55,
    kChartRed = 56,
    kChartGreen = 57,
    kSeabed = 58,  ///< The area of the depth graph.
};
inline constexpr int kColourRoleCount = static_cast<int>(ColourRole::kSeabed) + 1;

/// The colour pairs of the notice line and the alert panels. A "flash" pair is the other phase of the one before it.
enum class NoticeColour : std::uint8_t {
    kAlarm = 0,
    kAlarmFlash = 1,
    kWarning = 2,
    kWarningFlash = 3,
    kAlarmCounter = 4,  ///< Also an acknowledged alarm.
    kCautionCounter = 5,
    kMessageCounter = 6,
    kAlarmRow = 7,
    kWarningRow = 8,
    kAlarmOnGrey = 9,
    kWarningOnGrey = 10,
    kCautionOnGrey = 11,
    kPanel = 12,  ///< The panels that tell of a special state: dead reckoning, alarms off, route check.
    kPanelFlash = 13,
    kUrgentMessage = 14,
    kImportantMessage = 15,
};
inline constexpr int kNoticeColourCount = static_cast<int>(NoticeColour::kImportantMessage) + 1;

struct ColourPair {
    QColor text;
    QColor background;

    bool operator==(const ColourPair&) const = default;
};

/// What windows are painted with; overlays take the grounds of their labels from here too.
struct WindowColours {
    ColourPair info;       ///< Hints.
    ColourPair window;     ///< Fields, lists and labels on the chart.
    ColourPair highlight;  ///< A selected entry.
    ColourPair caption;    ///< A title bar.
    QColor face;           ///< Panels and buttons; their text is `window.text`.
    QColor frame;
    QColor grey_text;
    QColor link;

    bool operator==(const WindowColours&) const = default;
};

struct ColourOptions {
    ColourScheme scheme = ColourScheme::kDay;
    bool Int1Presentation = false;  ///< Paper-chart symbols go with fixed colours in place of the chart's.
    bool ecs_new_colors = true;     ///< Grey text at dusk and a teal accent on the tool bars; else yellow and red.

    bool operator==(const ColourOptions&) const = default;
};

/// All colours of one scheme, derived from its chart palette. A value: copy it to another thread as you like.
class ChartColours {
public:
    /// From the standard palette, for use until a chart view can be asked for its own.
    explicit ChartColours(const ColourOptions& options = {});
    ChartColours(const Palette& palette, const ColourOptions& options);

    const QColor& operator[](ColourRole role) const { return roles_[static_cast<std::size_t>(role)]; }
    const ColourPair& operator[](NoticeColour pair) const { return pairs_[static_cast<std::size_t>(pair)]; }
    /// The colour for a stored role number; one that names no role is drawn as `kBlack`.
    const QColor& ByNumber(int role) const;
    /// The ink of the tool bars' pictograms for a glyph colour. With the newer look the red ink is a teal accent
    /// (and its dark form half of it) and, unless the pens are fixed, the yellow ink is the chart's yellow.
    const QColor& ToolbarInk(ColourRole role) const { return toolbar_[static_cast<std::size_t>(role)]; }
    const WindowColours& Windows() const { return windows_; }
    const ColourOptions& Options() const { return options_; }
    ColourScheme Scheme() const { return options_.scheme; }

    bool operator==(const ChartColours&) const = default;

private:
    ColourOptions options_;
    std::array<QColor, kColourRoleCount> roles_;
    std::array<QColor, kColourRoleCount> toolbar_;
    std::array<ColourPair, kNoticeColourCount> pairs_;
    WindowColours windows_;
};

}  // namespace kestrova
