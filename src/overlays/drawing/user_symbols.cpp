/*
 * Draws symbols by their code, either as marks built from boxes, circles and strokes or as small
 * pictures. DrawUserSymbol skips what is far from the window, takes the role out of the colour
 * code and hands the symbol to DrawMark or DrawSymbolPicture. The pictures come from a table of
 * path texts, which PathsOf parses on first use and keeps. Both ways of drawing save the painter
 * and restore it, so the caller's pen, brush and origin survive.
 */
#include "overlays/drawing/user_symbols.h"

#include <QPainterPath>

#include "core/settings/settings.h"
#include "core/time/ship_time.h"
#include "overlays/drawing/labels.h"
#include "overlays/drawing/lines.h"

namespace kestrova {
namespace {

/// Paths on a grid from -7 to 7: "M x y" moves, "L x y" draws, "Z" closes and "O x y r" is a circle.
struct Picture {
    // Stroked with the brush off, so that the chart shows through.
    const char* outline;
    // Drawn after the outline, with brush and pen in the same colour.
    const char* filled = "";
};

// A symbol's code is its index here, so an entry inserted or moved would change the symbols
// already stored: kSymbolHandle needs entry 10 and kSymbolAnchorHandle entry 12. Keep one space
// between words, since ParsePath splits at each space and counts words to find the numbers.
constexpr std::array<Picture, kPictureSymbolCount> kPictures = {{
    {"M -6 0 L 6 0 M 0 -6 L 0 6"},                                                             // Plus
    {"O 0 0 6"},                                                                               // Ring
    {"", "O 0 0 5"},                                                                           // Disc
    {"M -5 -5 L 5 5 M -5 5 L 5 -5"},                                                           // Cross
    {"M -5 -5 L 5 -5 L 5 5 L -5 5 Z"},                                                         // Square
    {"", "M -5 -5 L 5 -5 L 5 5 L -5 5 Z"},                                                     // Block
    {"M 0 -6 L 6 5 L -6 5 Z"},                                                                 // Triangle
    {"", "M 0 -6 L 6 5 L -6 5 Z"},                                                             // Solid triangle
    {"M 0 -7 L 6 0 L 0 7 L -6 0 Z"},                                                           // Diamond
    {"", "M 0 -7 L 6 0 L 0 7 L -6 0 Z"},                                                       // Solid diamond
    {"M -3 -3 L 3 -3 L 3 3 L -3 3 Z"},                                                         // Handle
    {"O 0 0 6", "O 0 0 1.5"},                                                                  // Ring and dot
    {"", "O 0 0 3"},                                                                           // Round handle
    {"M 0 6 L 6 -5 L -6 -5 Z"},                                                                // Triangle, point down
    {"", "M 0 -7 L 2 -2 L 7 -2 L 3 1.5 L 4.5 7 L 0 3.5 L -4.5 7 L -3 1.5 L -7 -2 L -2 -2 Z"},  // Star
    {"M -4 7 L -4 -7", "M -4 -7 L 6 -3.5 L -4 0 Z"},                                           // Pennant: start
    {"M -4 7 L -4 -7", "M -4 -7 L 6 -7 L 6 0 L -4 0 Z"},                                       // Flag: end
    {"O 0 -5 1.7 M 0 -3 L 0 7 M -3 -1 L 3 -1 M -6 2 L -4 5.5 L 0 7 L 4 5.5 L 6 2"},            // Anchor
    {"M -7 0 L 7 0 M 0 -4 L 0 4 M -4 -2.5 L -4 2.5 M 4 -2.5 L 4 2.5"},                         // Sunken wreck
    {"M -7 5 L 7 5 M 0 1 L 3 -6", "M -6 -1 L 6 3 L 5 5 L -4 5 Z"},                             // Stranded wreck
    {"M -6 0 L 6 0 M -3 -5 L 3 5 M -3 5 L 3 -5"},                                              // Rock
    {"M -6 0 L 6 0 M 0 -6 L 0 6", "O -4 -4 0.6 O 4 -4 0.6 O -4 4 0.6 O 4 4 0.6"},              // Rock awash
    {"M -2 -6 L -3 6 M 3 -6 L 2 6 M -6 -2.5 L 6 -2.5 M -6 2.5 L 6 2.5"},                       // Foul ground
    {"M -7 5 L 7 5 M -4 5 L -3 -4 L 5 -3 L 4 5"},                                              // Can buoy
    {"M -7 5 L 7 5 M -4 5 L 1 -6 L 4 5"},                                                      // Conical buoy
    {"M -7 5 L 7 5 O 0 0.5 4.5"},                                                              // Spherical buoy
    {"M -6 6 L 6 6 M 0 6 L 3 -7", "O 0 5 1.5"},                                                // Spar
    {"M -5 7 L 5 7 M 0 7 L 0 -1", "M 0 -7 L 4 -1 L -4 -1 Z"},                                  // Beacon
    {"M -3 7 L -2 -2 L 2 -2 L 3 7 Z M -7 -6 L -4 -5 M 7 -6 L 4 -5", "O 0 -4.5 1.5"},           // Lighthouse
    {"M -6 -1 L 6 -1 M -4 -1 L -5 7 M 4 -1 L 5 7 M -2 -1 L 0 -7 L 2 -1"},                      // Platform
    {"M -7 0 L -3 -3.5 L 1 -3 L 7 3 L 7 -3 L 1 3 L -3 3.5 Z"},                                 // Fish
    {"", "M -7 0 L -3 -3.5 L 1 -3 L 7 3 L 7 -3 L 1 3 L -3 3.5 Z"},                             // Solid fish
    {"M -6 -6 L 6 -6 L 6 6 L -6 6 Z M 0 -6 L 6 0 L 0 6 L -6 0 Z"},                             // Net
    {"M -6 5 L -6 -1 L -3 -5 L 3 -5 L 6 -1 L 6 5 Z M -2 -5 L -2 5 M 2 -5 L 2 5"},              // Pot
    {"O 3 -5.5 1.3 M 3 -4 L 3 4 L 1 6.5 L -2 6.5 L -4 4 L -4 0 L -2 2"},                       // Hook
    {"M 0 7 L 0 -7 M 0 3 L -5 -2 M 0 0 L 5 -5 M 0 6 L 5 2"},                                   // Weed
    {"M -7 -1 L -3.5 -4 L 0 -1 L 3.5 -4 L 7 -1 M -7 4 L -3.5 1 L 0 4 L 3.5 1 L 7 4"},          // Overfalls
    {"M 0 -7 L 3.5 -2 L 3.5 7 L -3.5 7 L -3.5 -2 Z"},                                          // Vessel
    {"M -5 6 L -5 -1 L 0 -6 L 5 -1 L 5 6 Z"},                                                  // Building
    {"O 0 0 6.5 O 0 0 3"},                                                                     // Lifebuoy
    {"M 0 7 L 0 -6 M -4 -2 L 0 -6 L 4 -2"},                                                    // North
    {"M -7 0 L 6 0 M 2 -4 L 6 0 L 2 4"},                                                       // East
    {"M 0 -7 L 0 6 M -4 2 L 0 6 L 4 2"},                                                       // South
    {"M 7 0 L -6 0 M -2 -4 L -6 0 L -2 4"},                                                    // West
    {"M 0 -7 L 0 2", "O 0 5.5 0.8"},                                                           // Exclamation mark
    {"M -4 -4 L -2 -6.5 L 2 -6.5 L 4 -4 L 3.5 -2 L 0 0.5 L 0 2.5", "O 0 6 0.7"},               // Question mark
    {"O 0 0 6.5 M -4.5 4.5 L 4.5 -4.5"},                                                       // Prohibited
    {"O 0 0 6.5 M -4.5 4.5 L 4.5 -4.5 M -4.5 -4.5 L 4.5 4.5"},                                 // Danger
    {"M -6 1 L -2 5 L 6 -5"},                                                                  // Tick
    {"M -7 -3 L -7 -7 L -3 -7 M 3 -7 L 7 -7 L 7 -3 M 7 3 L 7 7 L 3 7 M -3 7 L -7 7 L -7 3"},   // Corners
}};
// Has to follow the table: the index of its last entry, which kSymbolSelection borrows.
constexpr int kCornersPicture = 49;
constexpr double kPictureStroke = 1.6;
constexpr double kMarkRadius = 10;
constexpr double kMarkStroke = 2;
// Wider than the mark itself, because the time and the letters start up to 30 pixels left of the
// centre and can show when the mark does not.
constexpr double kLabelReach = 60;

// Takes each word in turn as a possible command and reads the words after it as numbers. In "O 0 0
// 6" the first word adds a circle of radius 6 about 0, 0; the three numbers then come up as words
// themselves, match no command and do nothing. An unknown letter is passed over in the same way.
QPainterPath ParsePath(const char* text) {
    const QList<QByteArray> words = QByteArray(text).split(' ');
    QPainterPath path;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QPointF point(words.value(i + 1).toDouble(), words.value(i + 2).toDouble());
        const double radius = words.value(i + 3).toDouble();
        if (words[i] == "M") path.moveTo(point);
        if (words[i] == "L") path.lineTo(point);
        if (words[i] == "Z") path.closeSubpath();
        if (words[i] == "O") path.addEllipse(point, radius, radius);
    }
    return path;
}

// The parsed form of a Picture. The parts stay separate because they are painted with different
// brushes.
struct PicturePaths {
    QPainterPath outline;
    QPainterPath filled;
};

const PicturePaths& PathsOf(int code) {
    // A local static is initialised once, at the first call, and C++ makes other threads wait for
    // it. It lives until the program ends, so the references returned stay valid.
    static const auto kPaths = [] {
        std::array<PicturePaths, kPictureSymbolCount> paths;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            paths[i] = {ParsePath(kPictures[i].outline), ParsePath(kPictures[i].filled)};
        }
        return paths;
    }();
    // Has to come before the range check, which would turn code 60 into picture 0.
    if (code == kSymbolSelection) return kPaths[kCornersPicture];
    // A code that another console or a file brought must still show.
    return kPaths[code >= 0 && code < kPictureSymbolCount ? code : 0];
}

// A fix carries its time unless it is black or orange; the other three kinds carry it in any
// colour. MarkColour and DrawMark both ask here, so that a mark's colour and its label follow one
// rule.
bool IsTimed(int code, ColourRole role) {
    if (code == kSymbolFix) return role != ColourRole::kBlack && role != ColourRole::kOrange;
    return code == kSymbolEvent || code == kSymbolEstimatedPosition || code == kSymbolDeadReckoning;
}

// The order of the tests matters: an orange estimated position is timed as well, and would lose
// the secondary track's colour if the timed rule came first. Timed marks do not keep their own
// role: red becomes kDanger and the rest kMarinerInfo. That leaves cautions, information marks and
// black fixes to be drawn in the colour of their number.
QColor MarkColour(const ChartColours& colours, int code, int role_number) {
    const auto role = static_cast<ColourRole>(role_number);
    const bool is_position = code == kSymbolFix || code == kSymbolEstimatedPosition || code == kSymbolDeadReckoning;
    if (is_position && role == ColourRole::kOrange) return colours[ColourRole::kSecondaryTrack];
    if (IsTimed(code, role)) return colours[role == ColourRole::kRed ? ColourRole::kDanger : ColourRole::kMarinerInfo];
    return colours.ByNumber(role_number);
}

/// The drawn marks, as opposed to the pictures.
void DrawMark(const PaintContext& context, int code, int role, QPointF centre, std::int64_t time) {
    QPainter& painter = context.painter;
    const QRectF box(centre - QPointF(kMarkRadius, kMarkRadius), QSizeF(2 * kMarkRadius, 2 * kMarkRadius));
    painter.setPen(StyledPen(MarkColour(context.colours, code, role), kMarkStroke));
    painter.setBrush(Qt::NoBrush);
    // The frame tells the kinds apart: a box for events and information, a circle for cautions and
    // positions.
    if (code == kSymbolEvent || code == kSymbolInformation) {
        painter.drawRect(box);
    } else {
        painter.drawEllipse(box);
    }

    if (code == kSymbolEvent) {
        painter.drawLine(box.topRight(), box.bottomLeft());
    } else if (code == kSymbolCaution || code == kSymbolInformation) {
        // The sign turns one figure into two. For a caution the long stroke runs from 6 above the
        // centre to 2 below, with the dot under it, as an exclamation mark; -1 puts the dot on top
        // and makes an "i".
        const double dot_side = code == kSymbolCaution ? 1 : -1;
        painter.drawLine(centre + QPointF(0, -6 * dot_side), centre + QPointF(0, 2 * dot_side));
        painter.drawLine(centre + QPointF(0, 4 * dot_side), centre + QPointF(0, 6 * dot_side));
    } else {
        // Fixes, estimated positions and dead reckoning positions share this cross.
        DrawCross(painter, painter.pen(), centre, kMarkRadius);
    }

    const QColor& info = context.colours[ColourRole::kMarinerInfo];
    if (IsTimed(code, static_cast<ColourRole>(role))) {
        const QDateTime shown = ToZoneTime(time, context.settings.time_zone);
        // The offset includes the height of the painter's font, so a larger font moves the text
        // farther up and not into the mark. A time that yields no valid date shows as dashes.
        DrawChartText(context, centre + QPointF(-30, -kMarkRadius - 2 - painter.fontMetrics().height()), info,
                      shown.isValid() ? shown.toString("HHmm") : "---");
    }
    // A fix gets no letters, which is what sets it apart from the other two.
    if (code == kSymbolEstimatedPosition || code == kSymbolDeadReckoning) {
        DrawChartText(context, centre + QPointF(-28, 7), info, code == kSymbolDeadReckoning ? "DR" : "EP");
    }
}

}  // namespace

void DrawUserSymbol(const PaintContext& context, int code, int colour_code, QPointF centre, std::int64_t time) {
    if (!context.IsNearWindow(centre, kLabelReach)) return;
    const int role = RoleOfColourCode(colour_code);
    // Relies on the mark codes being unbroken from 50 to 55. Anything else, such as 60 or a
    // negative code, goes to the pictures, where PathsOf finds something to show.
    if (code < kSymbolEvent || code > kSymbolDeadReckoning) {
        // White would not show on a chart by day.
        const QColor& colour = role == 0 ? context.colours[ColourRole::kRed] : context.colours.ByNumber(role);
        return DrawSymbolPicture(context.painter, code, colour, centre);
    }
    context.painter.save();
    // The centre is adjusted once, before anything is drawn, so that frame, strokes and labels
    // shift together.
    DrawMark(context, code, role, Crisp(context.painter, centre, kMarkStroke), time);
    context.painter.restore();
}

void DrawSymbolPicture(QPainter& painter, int code, const QColor& colour, QPointF centre) {
    const PicturePaths& paths = PathsOf(code);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // With the origin at the symbol, the grid serves as it is, one unit to a pixel: 14 units and
    // the stroke of 1.6 make up the picture's 16 pixels.
    painter.translate(Crisp(painter, centre, kPictureStroke));
    painter.setPen(QPen(colour, kPictureStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(paths.outline);
    painter.setBrush(colour);
    // The pen is still set, so a filled part grows by half the stroke: the disc of radius 5 comes
    // out at 5.8.
    painter.drawPath(paths.filled);
    painter.restore();
}

}  // namespace kestrova
