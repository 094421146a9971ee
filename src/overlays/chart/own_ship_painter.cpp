/*
 * Draws own ship on the main chart and in the small overview, along with what hangs on her
 * position: vector, heading line, look-ahead sector, radar cursor, antenna and streamers. Every
 * public drawing function returns early unless she is placed. DrawOwnShip picks the hull outline
 * when the heading is alive and the hull is large enough on the screen, and otherwise falls back
 * to rings if these are wanted. The same predicates decide the antenna cross and the second
 * position's rings, so a change to one of them shows in several places.
 */
#include "overlays/chart/own_ship_painter.h"

#include "chartview/display_choice.h"
#include "core/state/device_state.h"
#include "core/state/operator_choices.h"
#include "core/state/own_ship_state.h"
#include "core/state/view_state.h"
#include "geo/geodesy.h"
#include "geo/units.h"
#include "overlays/drawing/labels.h"
#include "overlays/drawing/lines.h"
#include "overlays/drawing/speed_vector.h"

namespace kestrova {
namespace {

constexpr int kFirstLevelWithoutOutline = 16;
constexpr double kLeastBeamMm = 3;
constexpr double kLeastSectorSpeed = 1;
constexpr double kLeastRateOfTurn = 0.1;

// Pixels.
constexpr double kSymbolStroke = 2.5;
constexpr double kVectorWidth = 3;
constexpr double kInnerRing = 6;
constexpr double kOuterRing = 12;
constexpr double kLeastBeamLine = 30;
constexpr double kLongHeadingLine = 1400;
constexpr double kShortHeadingLine = 260;
constexpr double kRadarCursorArm = 20;
constexpr double kRadarCursorClearance = 16;
constexpr double kRadarAntennaArm = 5.5;

constexpr int kContourPoints = 9;
constexpr int kStreamerPoints = 5;

// The radii are in pixels, so the symbol keeps its size at every scale.
void DrawRings(const PaintContext& context, GeoPoint position, ColourRole role) {
    for (const double radius : {kInnerRing, kOuterRing}) {
        DrawCircle(context.painter, StyledPen(context.colours[role], kSymbolStroke), context.ToPixel(position), radius);
    }
}

// Only the setting and the zoom level count here. DrawHeadingAndBeam uses this too, so the long
// heading line can appear while the hull is still too small to be outlined.
bool WantsOutline(const PaintContext& context) {
    return context.settings.shipoutline && context.view.ZoomLevel < kFirstLevelWithoutOutline;
}

QPolygonF SectorOutline(const PaintContext& context) {
    QPolygonF outline;
    for (const GeoPoint corner : context.view.LookAheadSector) outline << context.ToPixel(corner);
    return outline;
}

// Here StreamerA holds ranges and StreamerB bearings, both taken from StreamerReference.
// DrawNumberedLines reads the same arrays as coordinates.
void DrawContours(const PaintContext& context, const QPen& pen, const StreamerGeometry& gear) {
    // The entries form nine lines of nine points, starting at 0, 9, 18 and so on up to 72.
    for (int first = 0; first < kContourPoints * kContourPoints; first += kContourPoints) {
        QPolygonF line;
        for (int i = first; i < first + kContourPoints; ++i) {
            // A range of zero marks an empty entry. It is passed over, and its neighbours are
            // joined directly.
            if (gear.StreamerA[i] == 0) continue;
            line << context.ToPixel(DirPosComputation(gear.StreamerReference, gear.StreamerA[i], gear.StreamerB[i]));
            DrawCircle(context.painter, pen, line.last(), 2.5);
        }
        DrawPolyline(context.painter, pen, line);
    }
}

void DrawNumberedLines(const PaintContext& context, const QPen& pen, const StreamerGeometry& gear) {
    // In this reading StreamerA is the longitude and StreamerB the latitude, and a zero in either
    // marks the entry as empty.
    const auto is_set = [&gear](int i) { return gear.StreamerA[i] != 0 && gear.StreamerB[i] != 0; };
    const auto draw_line = [&](int first, int end) {
        QPolygonF line;
        for (int i = first; i < end; ++i) {
            if (is_set(i)) line << context.ToPixel(ToGeoPoint(LatLon{gear.StreamerB[i], gear.StreamerA[i]}));
        }
        DrawPolyline(context.painter, pen, line);
        return line;
    };
    for (int first = 0; first < StreamerGeometry::kFirstReferencePoint; first += kStreamerPoints) {
        // A line whose first entry is empty is skipped whole. That also guarantees at least one
        // point for the last() below, which must not be called on an empty polygon.
        if (!is_set(first)) continue;
        const QPointF tail = draw_line(first, first + kStreamerPoints).last();
        // The number comes from the line's place in the array, so skipped lines leave gaps: the
        // line starting at entry 10 is always 3.
        DrawChartText(context, tail + QPointF(3, -6), pen.color(), QString::number(first / kStreamerPoints + 1));
    }
    draw_line(StreamerGeometry::kFirstReferencePoint, StreamerGeometry::kEntries);
}

}  // namespace

void OwnShipPainter::DrawOwnShip(const PaintContext& context) const {
    if (!ship_.OwnShipPlaced) return;
    // It comes before the test of the antenna's position, so it does not depend on that, and own
    // ship's symbol is painted over it.
    DrawSecondPosition(context);
    if (!ship_.Antenna1Geo.IsSet()) return;

    // Neither may apply: with a valid heading, shipsign off and no outline, the heading line and
    // the vector alone show the ship.
    if (ShowsOutline(context)) {
        DrawOutline(context);
    } else if (ShowsRings(context)) {
        DrawRings(context, ship_.OwnShipGeo, ColourRole::kOwnShip);
    }
    // The heading line goes beneath the vector, which it would hide on a ship that makes no leeway.
    if (ship_.HeadingValid > 0 || (choices_.ReplayActive && ship_.Heading != 0)) DrawHeadingAndBeam(context);
    DrawVector(context);
}

bool OwnShipPainter::ShowsRings(const PaintContext& context) const {
    // Without a valid heading the rings are shown even if the setting is off.
    return context.settings.shipsign || ship_.HeadingValid <= 0;
}

bool OwnShipPainter::ShowsOutline(const PaintContext& context) const {
    const SensorDataAges& ages = ship_.SensorDataAge;
    // The beam in pixels: 24 metres at 2 metres per pixel make 12. Both sides of the comparison
    // below are cut to whole pixels, so if 3 mm come to 11.3 pixels, a beam of 11.1 is enough.
    const double beam = context.settings.boat_width / context.viewport.MetresPerPixel();
    return (ages.IsAlive(SensorInput::kHeading1) || ages.IsAlive(SensorInput::kHeading2)) && WantsOutline(context) &&
           std::trunc(beam) >= std::trunc(context.Millimetres(kLeastBeamMm));
}

void OwnShipPainter::DrawSecondPosition(const PaintContext& context) const {
    // A zero in either coordinate counts as no second position.
    if (!context.settings.ship_pos2_show || ship_.second_position.lat == 0 || ship_.second_position.lon == 0) return;
    const int sensors = ship_.SensorDataAge.IsMonitored(SensorInput::kPosition1) +
                        ship_.SensorDataAge.IsMonitored(SensorInput::kPosition2);
    // While own position comes from dead reckoning one monitored position sensor is enough;
    // otherwise both are needed.
    const int needed = ship_.PositionSourceMode == PositionSource::kDeadReckoning ? 1 : 2;
    if (sensors >= needed && ShowsRings(context)) DrawRings(context, ship_.SecondShipGeo, ColourRole::kSecondaryTrack);
}

void OwnShipPainter::DrawOutline(const PaintContext& context) const {
    const AntennaGeometry& hull = ship_.antennas;
    QPolygonF outline;
    // The bow stands at both ends of the list to close the hull. Each point is a distance and an
    // angle from the first antenna, so the outline hangs on Antenna1Geo and not on OwnShipGeo.
    for (const ShipOffset& point : {hull.bow_point, hull.starboard_shoulder, hull.starboard_quarter, hull.port_quarter,
                                    hull.port_shoulder, hull.bow_point}) {
        outline << context.ToPixel(
            DirPosComputation(ship_.Antenna1Geo, point.distance, ship_.drawing_heading + rad2deg(point.angle)));
    }
    QPen pen = StyledPen(context.colours[ColourRole::kOwnShip], kSymbolStroke);
    pen.setCapStyle(Qt::RoundCap);
    DrawPolyline(context.painter, pen, outline);
}

void OwnShipPainter::DrawVector(const PaintContext& context) const {
    SpeedVector vector{ship_.OwnShipGeo, ship_.Cog, ship_.Sog, context.colours[ColourRole::kOwnShip], kVectorWidth};
    // A rate of exactly 0.1 either way still gives the straight vector along the course over
    // ground.
    if (!context.settings.curved_vector || std::abs(ship_.RateOfTurn) <= kLeastRateOfTurn) {
        return DrawSpeedVector(context, vector);
    }
    // The curve sets out along the heading the hull is drawn with, not along the course over
    // ground.
    vector.course = ship_.drawing_heading;
    DrawCurvedVector(context, vector, ship_.RateOfTurn);
}

void OwnShipPainter::DrawHeadingAndBeam(const PaintContext& context) const {
    const QPointF centre = context.ToPixel(ship_.OwnShipGeo);
    const double ahead = context.ScreenDirection(ship_.Heading);
    const double length = (ship_.antennas.to_bow + ship_.antennas.to_stern) / context.viewport.MetresPerPixel();
    // This is the reach to each side, so the whole line is twice as long. A hull of 200 metres at
    // 4 metres per pixel gives 55 pixels; at 10 it would give 25, and the minimum of 30 takes
    // over.
    const double half_beam_line = std::max(kLeastBeamLine, length + 5);
    const QColor& own_ship = context.colours[ColourRole::kOwnShip];
    DrawStyledLine(context.painter, own_ship, 1, PointToward(centre, ahead - 90, half_beam_line),
                   PointToward(centre, ahead + 90, half_beam_line));
    if (WantsOutline(context)) {
        DrawStyledLine(context.painter, context.colours[ColourRole::kGreen], 2, centre,
                       PointToward(centre, ahead, kLongHeadingLine));
    } else {
        DrawStyledLine(context.painter, own_ship, 1, centre, PointToward(centre, ahead, kShortHeadingLine));
    }
}

bool OwnShipPainter::HasLookAheadSector(const PaintContext& context) const {
    // Corner 1 tells whether a sector has been worked out. The first and last corners are the ones
    // that DrawInOverview replaces with own ship's place.
    return ship_.OwnShipPlaced && ship_.Sog >= kLeastSectorSpeed && context.view.LookAheadSector[1].IsSet();
}

void OwnShipPainter::DrawLookAheadSector(const PaintContext& context) const {
    if (!HasLookAheadSector(context)) return;
    DrawPolyline(context.painter, StyledPen(context.colours[ColourRole::kDanger], 1, LineStyle::kDot),
                 SectorOutline(context));
}

void OwnShipPainter::DrawRadarCursor(const PaintContext& context) const {
    // A range of zero means that there is no cursor. The range is kept in hundredths of a mile, so
    // 250 is drawn 2.5 miles from the radar antenna.
    if (!ship_.OwnShipPlaced || ship_.CursorRange == 0) return;
    const QPointF cursor =
        context.ToPixel(DirPosComputation(ship_.RadarAntennaGeo, ship_.CursorRange / 100.0, ship_.CursorBearing));
    const QPointF away = cursor - context.ToPixel(ship_.OwnShipGeo);
    // The cross is left out when it would crowd the ship's symbol: at 16 and 10 pixels from her it
    // is hidden, at 17 and 0 it is drawn.
    if (std::abs(away.x()) <= kRadarCursorClearance && std::abs(away.y()) <= kRadarCursorClearance) return;
    DrawCross(context.painter, StyledPen(context.colours[ColourRole::kTarget], 2), cursor, kRadarCursorArm);
}

void OwnShipPainter::DrawRadarAntenna(const PaintContext& context, GeoPoint antenna) const {
    // The cross marks a spot on the hull, so it appears only under the conditions that allow the
    // outline.
    if (!ship_.OwnShipPlaced || !ship_.Antenna1Geo.IsSet() || !ShowsOutline(context)) return;
    DrawCross(context.painter, StyledPen(context.colours[ColourRole::kGreen], 1), context.ToPixel(antenna),
              kRadarAntennaArm);
}

void OwnShipPainter::DrawStreamers(const PaintContext& context, const StreamerGeometry& streamers) const {
    if (!ship_.OwnShipPlaced || CategoryOf(context.settings) == DisplayCategory::kStandard) return;
    const QPen pen = StyledPen(context.colours[ColourRole::kMagenta], 2);
    // Each reading of the arrays has an input of its own, and its drawing stops when that input is
    // no longer alive.
    if (ship_.SensorDataAge.IsAlive(SensorInput::kStreamerContours)) DrawContours(context, pen, streamers);
    if (ship_.SensorDataAge.IsAlive(SensorInput::kStreamerPositions)) DrawNumberedLines(context, pen, streamers);
}

void OwnShipPainter::DrawInOverview(const PaintContext& context) const {
    // Without a fix the ship still appears as long as dead reckoning is shown.
    if (!ship_.OwnShipPlaced || (ship_.Quality == FixQuality::kNone && !ship_.dead_reckoning.shown)) return;
    QPainter& painter = context.painter;
    const ChartColours& colours = context.colours;
    const QPointF centre = context.ToPixel(ship_.OwnShipGeo);
    const GeoPoint end = VectorEnd(ship_.OwnShipGeo, ship_.Cog, ship_.Sog, context.settings.OwnVectorMinutes());
    DrawStyledLine(painter, colours[ColourRole::kTarget], 2, centre, context.ToPixel(end));
    // The red ring lies 2 pixels outside the black one drawn later. Both come after the vector and
    // so lie over its start.
    DrawCircle(painter, StyledPen(colours[ColourRole::kRed], 3), centre, kInnerRing + 2);
    // A red rule down the box's left edge: the small chart is showing own ship.
    const QRectF box = context.Window();
    DrawStyledLine(painter, colours[ColourRole::kRed], 1, box.topLeft(), box.bottomLeft());
    DrawCircle(painter, StyledPen(colours[ColourRole::kBlack]), centre, kInnerRing);
    if (context.view.MiniViewOverview || !HasLookAheadSector(context)) return;

    QPolygonF sector = SectorOutline(context);
    // Both ends are moved to own ship's pixel, so the outline starts and closes exactly at the
    // symbol.
    sector.first() = sector.last() = centre;
    DrawPolyline(painter, StyledPen(colours[ColourRole::kBlack], 1, LineStyle::kDot), sector);
}

}  // namespace kestrova
