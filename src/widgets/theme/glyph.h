/// Our pictograms: SVG files that take the colours of the scheme whenever they are painted.
///
/// A glyph is resources/glyphs/<name>.svg, drawn with round 1.7 strokes on a 24 x 24 grid. It is named by that name,
/// or by its whole resource path when another folder holds it. Five colours in the file are placeholders:
/// #000 the text colour, #00f the accent, and #f00, #ff0 and #0f0 the scheme's red, yellow and green.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace kestrova {

/// Follows the scheme by itself. On a button that is down or disabled it is drawn in that state's text colour.
QIcon Glyph(const QString& name);
/// The same on the main tool bar and in its menus, whose red and yellow change with the newer look
/// (`ChartColours::ToolbarInk`); everywhere else red stays red, as an error must.
QIcon ToolBarGlyph(const QString& name);

/// The glyph in one colour of your choice, `size` logical pixels square: for pointers and for painting on the chart.
QPixmap GlyphPixmap(const QString& name, int size, const QColor& ink);

}  // namespace kestrova
