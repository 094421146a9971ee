/// Arithmetic on colours, for deriving one from another.
#pragma once

#include <QColor>

namespace kestrova {

/// Each channel times its factor, truncated, at most 255.
QColor ScaleColour(const QColor& colour, double red, double green, double blue);
QColor ScaleColour(const QColor& colour, double factor);
/// `weight` (0 to 1) of `a` and the rest of `b`.
QColor MixColours(const QColor& a, double weight, const QColor& b);
/// `a` laid over `b` with the opacity of its alpha channel.
QColor BlendColours(const QColor& a, const QColor& b);

/// From 0 (black) to 1 (white), as the WCAG define it: how bright a colour looks.
double RelativeLuminance(const QColor& colour);
/// The same hue, darkened until its relative luminance is at most `luminance`.
QColor NoBrighterThan(const QColor& colour, double luminance);
/// From 1 (no contrast) to 21 (black and white), as the WCAG define it.
double ContrastRatio(const QColor& a, const QColor& b);
/// `text`, made lighter on a dark ground and darker on a light one until it has this contrast.
QColor WithContrast(const QColor& text, const QColor& ground, double ratio);

}  // namespace kestrova
