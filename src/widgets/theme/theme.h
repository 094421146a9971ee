/// The look of every program: flat controls, our fonts, and the colours of the day, dusk or night scheme.
#pragma once

#include <QFont>
#include <QImage>
#include <QPalette>

#include "core/colours/chart_colours.h"

class QWidget;

namespace kestrova {

/// Makes one pixel of our layouts as large on a 4K screen as on a 1080-line one. Call it before the QApplication
/// exists; QT_SCALE_FACTOR, when set, holds over it. Sizes in the code are always these logical pixels.
void ScaleToScreen(int argc, char** argv);
/// In steps of a quarter, and never so large that less than 1280 x 1024 logical pixels are left.
double ScaleFactorFor(QSize screen);

/// Gives the whole application these colours; the first call also installs the style and the font.
/// Every widget then gets a PaletteChange event and is repainted.
void ApplyColourScheme(const ChartColours& colours);
/// What was last applied. For widgets that paint themselves; most need only `palette()`.
const ChartColours& AppliedColours();

// Roles of `palette()` that have a special meaning here.
inline constexpr QPalette::ColorRole kDimTextRole = QPalette::PlaceholderText;  ///< Captions and units.
inline constexpr QPalette::ColorRole kLineRole = QPalette::Mid;                 ///< Outlines and rules.
inline constexpr QPalette::ColorRole kAccentRole = QPalette::Link;              ///< Marks, pointers, focus.
inline constexpr QPalette::ColorRole kHoverRole = QPalette::Light;
inline constexpr QPalette::ColorRole kActiveRole = QPalette::Dark;  ///< A title bar; a button that is down.
inline constexpr QPalette::ColorRole kActiveTextRole = QPalette::BrightText;

/// `ink`, darkened where it would be brighter than the applied scheme lets anything that is read be.
QColor NoBrighterThanScheme(const QColor& ink);
/// The picture, darkened as a whole until its white is no brighter than the applied scheme's text: a photograph would
/// otherwise outshine the chart at night.
QImage DarkAdapted(const QImage& picture);
/// A colour of the scheme, lifted just enough to be read on `ground`: the night palette's own are nearly black.
QColor Legible(const QColor& ink, const QColor& ground);

/// These three last: the widget and its children follow every later change of scheme.
void SetNoticeColours(QWidget* widget, NoticeColour pair);
void SetTextColour(QWidget* widget, ColourRole role);
void ResetColours(QWidget* widget);

enum class TextStyle {
    kBody,
    kStrong,
    kCaption,  ///< Small and narrow: the name or unit of a value.
    kHeading,
    kValue,
    kLargeValue,  ///< Read from across the bridge.
};
QFont FontOf(TextStyle style);

// The grid that layouts keep to.
inline constexpr int kGap = 6;
inline constexpr int kMargin = 10;
inline constexpr int kControlHeight = 28;
inline constexpr qreal kCornerRadius = 3;

}  // namespace kestrova
