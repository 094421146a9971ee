/*
 * Draws either the NAVTEX stations or the positions named in the messages, never both at once.
 * ShownNavtexLayer makes that choice from the settings, the zoom level and the NAVTEX state, and
 * DrawNavtex acts on it. Both layers pass their colours through Readable, and both leave out
 * whatever has its centre outside the window. Pens, brushes and fonts are set on the shared
 * painter and not put back.
 */
#include "overlays/navtex_painter.h"

#include "core/colours/colour_maths.h"
#include "core/navtex/navtex_list.h"
#include "core/state/view_state.h"
#include "overlays/drawing/labels.h"
#include "overlays/drawing/user_symbols.h"
#include "platform/text.h"

namespace kestrova {
namespace {

// Zoom levels rise as the view widens, so stations appear from this level upwards.
constexpr int kFirstStationZoomLevel = 17;
constexpr int kStationSymbol = 3;
constexpr double kStationRadius = 10;
constexpr QPointF kStationLabelOffset{6, 6};
constexpr double kMarkFontMm = 3.1;
constexpr double kCodeLeftMm = 4;
constexpr double kCodeBelowMm = 2.4;

/// At night blue and grey are all but black.
QColor Readable(const PaintContext& context, const QColor& colour) {
    constexpr double kLeastContrast = 2.2;
    // Day colours pass unchanged; under any other scheme the colour is adjusted for contrast with
    // the window background, which is also the ground of the label boxes.
    if (context.colours.Scheme() == ColourScheme::kDay) return colour;
    return WithContrast(colour, context.colours.Windows().window.background, kLeastContrast);
}

QString StationLabel(const NavtexStation& station) {
    const QString first(QLatin1Char(station.letter_518));
    // A second letter outside A to Z means that the station has none, and the label shows only the
    // first: "Name (K)" instead of "Name (K/C)".
    if (station.letter_490 < 'A' || station.letter_490 > 'Z') return Format("%s (%s)", station.name, first);
    return Format("%s (%s/%s)", station.name, first, QString(QLatin1Char(station.letter_490)));
}

void DrawStations(const PaintContext& context, const NavtexStationTable& stations) {
    const WindowColours& windows = context.colours.Windows();
    for (std::size_t i = 0; i < stations.size(); ++i) {
        if (!stations[i].position.IsSet()) continue;
        const QPointF centre = context.ToPixel(stations[i].position);
        if (!context.Window().contains(centre)) continue;
        // The index ties a station to its setting, so `navtex_stations` must keep the order of the
        // station table and be no shorter.
        const QColor colour = Readable(
            context, context.settings.navtex_stations[i] ? context.colours[ColourRole::kBlue] : windows.grey_text);
        DrawUserSymbol(context, kStationSymbol, static_cast<int>(ColourRole::kBlack), centre);
        context.painter.setPen(QPen(colour, 3));
        context.painter.drawEllipse(centre, kStationRadius, kStationRadius);
        DrawLabelBox(context, centre + kStationLabelOffset, colour, windows.window.background,
                     StationLabel(stations[i]));
    }
}

void DrawMsiMark(const PaintContext& context, QPointF centre, const QColor& colour,
                 const std::optional<QColor>& ground) {
    QPainter& painter = context.painter;
    QFont font = context.SmallFont();
    font.setBold(true);
    // Qt refuses a pixel size of zero or less, so a very coarse resolution still gives 1. The font
    // must be on the painter before the box is measured, or the box would fit some other font.
    font.setPixelSize(std::max(1, qRound(context.Millimetres(kMarkFontMm))));
    painter.setFont(font);
    const QString text = QStringLiteral("MSI");
    QRectF box(0, 0, painter.fontMetrics().horizontalAdvance(text) + 6, painter.fontMetrics().height() + 2);
    box.moveCenter(centre);
    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // An empty QBrush paints nothing, so without a ground the chart shows through the box.
    painter.setBrush(ground ? QBrush(*ground) : QBrush());
    painter.drawRect(box.toRect());
    painter.drawText(box.toRect(), Qt::AlignCenter, text);
}

void DrawMsiMessage(const PaintContext& context, const NavtexMessage& message, bool highlighted) {
    if (!message.listed) return;
    const ChartColours& colours = context.colours;
    // Kept is tested before read, so a message that is both shows blue and not grey.
    const QColor colour = Readable(context, message.kept   ? colours[ColourRole::kBlue]
                                            : message.read ? colours.Windows().grey_text
                                                           : colours[ColourRole::kBlack]);
    const auto ground = highlighted ? std::optional(colours.Windows().window.background) : std::nullopt;
    const QPointF code_offset(-context.Millimetres(kCodeLeftMm), context.Millimetres(kCodeBelowMm));
    // One message may name several positions; each gets its own mark and code, and one outside the
    // window does not hold back the rest.
    for (const GeoPoint position : NavtexMarks(message)) {
        const QPointF centre = context.ToPixel(position);
        if (!context.Window().contains(centre)) continue;
        DrawMsiMark(context, centre, colour, ground);
        DrawSmallLabel(context, centre + code_offset, colour, ground, message.code);
    }
}

/// What has been dealt with lies underneath, and the selected message on top.
void DrawMsiPositions(const PaintContext& context, const NavtexState& navtex) {
    // A selection counts only while the NAVTEX window is open; otherwise that message is drawn
    // like the others.
    const std::optional<int> selected = navtex.window_shown ? navtex.selected_message : std::nullopt;
    // The first pass draws messages that are read but not kept, the second all the others. An
    // empty `selected` differs from every index, so nothing is then left out.
    for (const bool dealt_with : {true, false}) {
        for (int index = 0; index < std::ssize(navtex.messages); ++index) {
            const NavtexMessage& message = navtex.messages[index];
            if (index != selected && (message.read && !message.kept) == dealt_with) {
                DrawMsiMessage(context, message, false);
            }
        }
    }
    // The selected index must lie within `messages`, as it is used here unchecked.
    if (selected) DrawMsiMessage(context, navtex.messages[*selected], true);
}

}  // namespace

NavtexLayer ShownNavtexLayer(const NavtexState& navtex, const Settings& settings, const ViewState& view) {
    // The order of the tests matters: the setting switches off both layers, and an open window on
    // a wide view shows the stations even when NavtexOn is false.
    if (!settings.show_navtex) return NavtexLayer::kNone;
    if (navtex.window_shown && view.ZoomLevel >= kFirstStationZoomLevel) return NavtexLayer::kStations;
    return navtex.NavtexOn ? NavtexLayer::kMessages : NavtexLayer::kNone;
}

void DrawNavtex(const PaintContext& context, const NavtexState& navtex) {
    switch (ShownNavtexLayer(navtex, context.settings, context.view)) {
        case NavtexLayer::kStations: return DrawStations(context, navtex.stations);
        case NavtexLayer::kMessages: return DrawMsiPositions(context, navtex);
        case NavtexLayer::kNone: return;
    }
}

}  // namespace kestrova
