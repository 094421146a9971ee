/*
 * Draws the targets in two passes, one for the static past tracks and one for everything that
 * moves. The moving pass condenses each slot that is shown or dangerous into a Look, drops those
 * that cannot touch the painted area, and hands the rest to the drawing methods, which take
 * colour, blink and level of detail from it. Dangerous, selected and hovered targets wait until
 * the others are done. Both passes bring the style up to date before they ask for an ink, because
 * inks and name stamps hold for one palette and font. These caches are mutable and change inside
 * const methods, so one painter must not draw on two threads at once.
 */
#include "overlays/targets/target_painter.h"

#include <complex>

#include "core/colours/colour_maths.h"
#include "core/settings/settings.h"
#include "core/state/interaction_state.h"
#include "core/state/operator_choices.h"
#include "core/state/own_ship_state.h"
#include "core/state/view_state.h"
#include "geo/geodesy.h"
#include "geo/units.h"
#include "overlays/drawing/labels.h"
#include "overlays/drawing/lines.h"
#include "overlays/drawing/pixel_lines.h"
#include "overlays/drawing/speed_vector.h"
#include "overlays/targets/target_symbols.h"
#include "platform/text.h"
#include "targets/display/shown_targets.h"
#include "targets/display/target_texts.h"
#include "targets/target_filter.h"

namespace kestrova {
namespace {

// Pixels.
constexpr double kSleepingSize = 11.25;
constexpr double kActiveSize = 15;
constexpr double kDangerousSize = 16.67;
constexpr double kEchoRadius = 7;
constexpr double kLargeEchoRadius = 12;
constexpr double kHeadingLineLength = 135;
/// The dots of a past track are five pixels across.
constexpr double kTrailDotRadius = 2.5;
constexpr int kTrianglePen = 3;
constexpr int kVectorPen = 3;
constexpr double kSymbolMargin = 250;  // A label or a heading line may reach the window from this far.
// Relative to the target's position. The longest triangle has its tip 16.67 pixels out, before the
// pen's width is added, so a larger symbol size needs more room here too.
constexpr QRect kStampRoom(-20, -20, 40, 40);
constexpr QPointF kLabelOffset(8, 8);
constexpr QPointF kSelectedLabelOffset(21, 8);  // Clear of the brackets.

constexpr double kSarMillimetres = 5.8;
constexpr double kDangerousSarMillimetres = 7.3;
constexpr double kLeastBeamMillimetres = 3;
// The flag at the end of a heading line is as long as an arc of this angle with the line as its
// radius.
constexpr double kTurnFlagDegrees = 7;
constexpr int kLeastFlaggedRot = 9;
constexpr int kLastOutlineZoomLevel = 15;
constexpr int kSarVesselType = 51;
constexpr double kMarkPoints = 10;  // The radar's marks beside a tracked target.

const QColor& TrackColour(const PaintContext& context, const Arpa_typ& target) {
    return context.colours.ByNumber(static_cast<int>(target.track_colour));
}

// A green track colour counts as no choice of its own: such a target, like any AIS station, takes
// the palette's target colour, and other track colours colour the symbol as well as the track.
QColor SymbolColour(const PaintContext& context, const Arpa_typ& target) {
    if (target.kind == TargetKind::kSimulated) return context.colours[ColourRole::kBlack];
    if (target.kind == TargetKind::kStreamer) return context.colours[ColourRole::kMagenta];
    const bool is_plain = target.kind == TargetKind::kAisStation || target.track_colour == TargetColour::kGreen;
    return is_plain ? context.colours[ColourRole::kTarget] : TrackColour(context, target);
}

bool HasVesselSymbol(const Arpa_typ& target) {
    return target.kind == TargetKind::kAisVessel || target.kind == TargetKind::kStreamer || target.IsAisByRadar();
}

// Headings are in tenths of a degree, and values from kNoCog10 up mean that there is none. A
// streamer counts as having none, so its triangle follows the course and it gets no heading line.
bool HasHeading(const Arpa_typ& target) {
    return target.heading10 < kNoCog10 && target.kind != TargetKind::kStreamer;
}

bool HasApproach(const Arpa_typ& target) {
    return target.cpa < kNotAvailable && target.tcpa < kNotAvailable;
}

/// On the screen. With neither heading nor course it points up, however the chart is turned.
double BowDirection(const PaintContext& context, const Arpa_typ& target) {
    if (HasHeading(target)) return context.ScreenDirection(target.heading10 / 10.0);
    return target.course < kNotAvailable ? context.ScreenDirection(target.course) : 0;
}

// Added to a stroke's width, this makes it swing about its steady weight: a pen of 3 alternates
// between 2 and 4.
int BlinkStep(const PaintContext& context) {
    return context.view.BlinkPhase ? -1 : 1;
}

/// From the newest point back, at most `count` of them.
QPolygonF TrackPixels(const PaintContext& context, const Arpa_typ& target, int count) {
    // The track is stored oldest first, hence the reverse walk. A count of zero or less gives an
    // empty polygon.
    QPolygonF points;
    for (auto point = target.track.rbegin(); point != target.track.rend() && points.size() < count; ++point) {
        points << context.ToPixel(point->track_pos);
    }
    return points;
}

void DrawHeadingLine(const PaintContext& context, const Arpa_typ& target, const QLineF& line, const QColor& colour,
                     double width) {
    DrawQuickLine(context.painter, colour, width, line.p1(), line.p2());
    // The marker for an unknown rate is tested by itself, since its size says nothing about a
    // turn. Below 9 in either direction the line stays without a flag.
    if (target.rot == kNoRot || std::abs(target.rot) < kLeastFlaggedRot) return;
    // Directions run clockwise on the screen, so a positive rate puts the flag to starboard of the
    // bow and a negative one to port. Its length is 135 × 7 × π / 180, about 16.5 pixels.
    const double side = BowDirection(context, target) + (target.rot > 0 ? 90 : -90);
    DrawQuickLine(context.painter, colour, 1, line.p2(),
                  PointToward(line.p2(), side, kHeadingLineLength * deg2rad(kTurnFlagDegrees)));
}

}  // namespace

// All five members are references, the table being reached through `shown`, so these objects must
// outlive the painter. Later changes to them are seen in the next frame without any notice.
TargetPainter::TargetPainter(const ShownTargets& shown, const OwnShipState& ship, const InteractionState& interaction,
                             const OperatorChoices& choices)
    : shown_(shown), table_(shown.Table()), ship_(ship), interaction_(interaction), choices_(choices) {}

// Must run before Ink or DrawName in a pass. Names depend on the font and the label's ground, and
// inks on the water's colour, none of which is in their keys, so a new style empties both. The
// symbol stamps may stay, because their key holds the finished ink.
void TargetPainter::FollowStyle(const PaintContext& context) const {
    auto style = std::pair(context.colours, context.SmallFont());
    if (style == style_) return;
    style_ = std::move(style);
    names_.Clear();
    inks_.clear();
}

QColor TargetPainter::Ink(const PaintContext& context, const QColor& colour) const {
    const ChartColours& colours = context.colours;
    const bool by_day = colours.Scheme() == ColourScheme::kDay;
    // The operator's track colours would be hard to tell apart if they were all darkened.
    if (by_day && colour != colours[ColourRole::kTarget] && colour != colours[ColourRole::kDanger]) return colour;
    // By day the shoals' blue is about as light as the targets' green and red.
    const QColor& water = colours[by_day ? ColourRole::kVeryShallowWater : ColourRole::kDeepWater];
    // The lookup inserts an invalid colour for a new key, and that marks an ink still to be worked
    // out. The key leaves out the water, which is sound only while FollowStyle empties the map at
    // a change of palette.
    QColor& ink = inks_[colour.rgb()];
    if (!ink.isValid()) ink = WithContrast(colour, water, kLeastTargetContrast);
    return ink;
}

void TargetPainter::DrawPastTracks(const PaintContext& context) const {
    if (choices_.ReplayActive) return;
    FollowStyle(context);
    for (int slot = 0; slot < kTargetSlots; ++slot) {
        if (!shown_.HasPastTrackShown(slot)) continue;
        const Arpa_typ& target = table_[slot];
        // One point more than the length, since n segments need n + 1 points: a length of 6 takes
        // up to 7 points.
        DrawQuickPolyline(context.painter, Ink(context, TrackColour(context, target)), 2,
                          TrackPixels(context, target, context.settings.PastTrackLength() + 1));
    }
}

void TargetPainter::DrawTargets(const PaintContext& context) const {
    if (!ship_.OwnShipPlaced) return;
    FollowStyle(context);
    symbols_.NextFrame();
    names_.NextFrame();
    // A blinking light has only its patch repainted.
    const QRectF area = PaintedArea(context.painter);
    // What needs attention is drawn last, so that no other target covers it.
    std::vector<Look> on_top;
    for (int slot = 0; slot < kTargetSlots; ++slot) {
        // A dangerous target is drawn even where the operator's choice of shown targets leaves it
        // out. It also passes the two distance tests below, as its vector or approach points may
        // be in view while its symbol is not.
        if (!shown_.IsShown(slot) && !shown_.LooksDangerous(slot)) continue;
        const Look look = LookOf(context, slot);
        if (!look.dangerous && !IsWithinDrawingReach(context.projection.ToWholePixel(look.target.pos))) continue;
        if (!Reaches(context, look, area)) continue;
        // A Look holds a reference, so it can be copied into the vector but not assigned. Code
        // that reorders or erases elements of on_top would not compile.
        if (look.dangerous || look.selected || look.hovered) {
            on_top.push_back(look);
        } else {
            DrawTarget(context, look);
        }
    }
    for (const Look& look : on_top) DrawTarget(context, look);
    // A second round, so that a hover label also lies above the symbols that were themselves drawn
    // on top.
    for (const Look& look : on_top) {
        if (look.hovered) DrawHoverLabel(context, look);
    }
}

// The order matters: in_detail is built from the three flags before it, and the approach points
// and the colour depend on the danger flag.
TargetPainter::Look TargetPainter::LookOf(const PaintContext& context, int slot) const {
    const Arpa_typ& target = table_[slot];
    Look look{target, slot, context.ToPixel(target.pos)};
    const QPointF to_pointer = look.at - interaction_.CursorPos;
    // The larger of the two distances counts, which makes the sensitive area a square: a pointer 3
    // pixels to the side and 5 above is 5 away.
    look.hovered = std::max(std::abs(to_pointer.x()), std::abs(to_pointer.y())) < ShownTargets::kSymbolReach;
    // The table may keep its selected slot after the window has closed, so the slot counts only
    // while the window is shown. An associated target needs a positive mark as well as the
    // matching slot.
    look.selected = table_.window_shown && (table_.SelectedTargetSlot == slot ||
                                            (target.assoc_mark > 0 && table_.SelectedAssociatedSlot == slot));
    look.dangerous = shown_.LooksDangerous(slot);
    look.in_detail =
        look.hovered || look.selected || look.dangerous || target.activated || target.kind == TargetKind::kStreamer;
    look.wants_cpa = WantsCpaPoints(context.settings, slot, look.dangerous);
    look.colour = Ink(context, look.dangerous ? context.colours[ColourRole::kDanger] : SymbolColour(context, target));
    // Blinking stops once the alert state reaches kHolding. The blink then stays 0 and the strokes
    // keep their steady width, though the danger colour and size remain.
    if (look.dangerous && target.alert_state < TargetAlertState::kHolding) look.blink = BlinkStep(context);
    return look;
}

// May say yes too often, which costs only some drawing, but a wrong no would leave a gap in the
// repainted patch. Whatever DrawTarget learns to draw farther out must therefore be allowed for
// here.
bool TargetPainter::Reaches(const PaintContext& context, const Look& look, const QRectF& area) const {
    const Arpa_typ& target = look.target;
    if (look.dangerous || look.wants_cpa) return true;
    const AisStaticData& hull = target.static_block;
    // Only a target in detail can get an outline, so only then does the hull widen the margin. A
    // hull of 300 m at 2 m per pixel adds 150 pixels to the 250.
    const double length = look.in_detail ? (hull.dim_a + hull.dim_b) / context.viewport.MetresPerPixel() : 0;
    const double margin = kSymbolMargin + length;
    const QRectF around = area.adjusted(-margin, -margin, margin, margin);
    if (around.contains(look.at)) return true;
    // The line from the newest track point to the target can cross the area with both ends outside
    // it, so the line itself is clipped and not just its ends.
    if (!choices_.ReplayActive && !target.track.empty() &&
        ClipLine({context.ToPixel(target.track.back().track_pos), look.at}, around)) {
        return true;
    }
    if (!target.HasMotion()) return false;
    // With vectors of 6 minutes and 100 pixels to the mile, a knot is 10 pixels, and a target at
    // 12 knots has a vector of 120.
    const double pixels_per_knot = context.settings.OwnVectorMinutes() / 60.0 * context.PixelsPerNm();
    // A relative speed cannot exceed the sum of the two speeds, whatever the courses. That sum
    // bounds the vector in every direction without working it out: 12 and 8 knots reach at most 20
    // knots' worth of pixels.
    if (context.settings.targets_show_relcrs) {
        const double reach = (target.speed + ship_.Sog) * pixels_per_knot;
        return around.adjusted(-reach, -reach, reach, reach).contains(look.at);
    }
    const QPointF end = PointToward(look.at, context.ScreenDirection(target.course), target.speed * pixels_per_knot);
    return ClipLine({look.at, end}, around).has_value();
}

bool TargetPainter::WantsCpaPoints(const Settings& settings, int slot, bool dangerous) const {
    const Arpa_typ& target = table_[slot];
    if (!target.HasMotion() || !HasApproach(target)) return false;
    // Danger decides before the window is looked at, so these points appear for a dangerous target
    // even when another one is selected or the closest approach has passed.
    if (settings.ais_show_cpa && dangerous) return true;
    const bool is_selected = table_.SelectedTargetSlot == slot;
    const bool asked_for = (table_.cpa_wanted && is_selected) || (settings.targets_cpa_pos_all && target.activated);
    // The open window singles its target out, and shows an approach that has passed as well.
    return asked_for && (table_.window_shown ? is_selected : target.tcpa > 0);
}

// Trail, vector and approach lines come before the window test, because they can cross the window
// while the symbol lies far outside. They also come first so that the symbol, its marks and the
// name cover them.
void TargetPainter::DrawTarget(const PaintContext& context, const Look& look) const {
    DrawTrail(context, look);
    DrawVector(context, look);
    if (look.wants_cpa) DrawCpaPoints(context, look);
    // At a large scale a hull is longer than the margin.
    const AisStaticData& hull = look.target.static_block;
    // The same allowance as in Reaches. The two must stay in step, or a long hull accepted there
    // would be dropped here.
    const double length = look.in_detail ? (hull.dim_a + hull.dim_b) / context.viewport.MetresPerPixel() : 0;
    if (!context.IsNearWindow(look.at, kSymbolMargin + length)) return;
    DrawSymbol(context, look);
    DrawMarks(context, look);
    DrawName(context, look);
}

void TargetPainter::DrawTrail(const PaintContext& context, const Look& look) const {
    const Arpa_typ& target = look.target;
    if (choices_.ReplayActive || target.track.empty() || target.kind == TargetKind::kAisStation) return;
    QPainter& painter = context.painter;
    const QColor colour = Ink(context, TrackColour(context, target));
    const bool pointed_at = (look.hovered || look.selected) && target.kind != TargetKind::kStreamer;
    if (pointed_at) {
        // Asks for one point fewer than the track counts, newest first. A track of one point thus
        // gets no dots, only the line that joins it to the target.
        const QPolygonF points = TrackPixels(context, target, target.track_count() - 1);
        DrawQuickPolyline(painter, colour, 2, points);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        for (const QPointF point : points) painter.drawEllipse(point, kTrailDotRadius, kTrailDotRadius);
        // Circles drawn later, such as an echo symbol, use the painter's current brush and would
        // come out filled.
        painter.setBrush(Qt::NoBrush);
    }
    // The static overlay ends at the newest point, since the target moves on between its repaints. A target that
    // shows no past track and is neither activated nor pointed at trails nothing.
    if (!pointed_at && !target.activated && !shown_.HasPastTrackShown(look.slot)) return;
    // Closes the gap between the newest recorded point and the present position.
    DrawQuickLine(painter, colour, 2, context.ToPixel(target.track.back().track_pos), look.at);
}

void TargetPainter::DrawVector(const PaintContext& context, const Look& look) const {
    const Arpa_typ& target = look.target;
    const bool is_due = look.dangerous || (look.in_detail && target.status == TargetStatus::kTracked);
    if (!is_due || !target.HasMotion() || target.cog10 >= kNoCog10 || IsDistressTransmitter(target)) return;
    // A dangerous target's vector blinks lighter and heavier about the same weight.
    SpeedVector vector{target.pos, target.course, target.speed, look.colour};
    vector.width = kVectorPen + look.blink;
    if (context.settings.targets_show_relcrs) {
        // A velocity becomes a complex number with north as its real part and east as its
        // imaginary part, so the difference is the motion relative to own ship. A target going
        // north at 10 knots, seen from a ship going east at 10, gives 10 − 10i: 14.1 knots at −45
        // degrees, normalised to 315.
        const auto velocity = [](double course, double speed) { return speed * std::polar(1.0, deg2rad(course)); };
        const auto relative = velocity(target.course, target.speed) - velocity(ship_.Cog, ship_.Sog);
        vector.course = NormaliseCourse(rad2deg(std::arg(relative)));
        vector.speed = std::abs(relative);
        vector.relative = true;
    }
    // Comes last because the end follows from the course and speed, which the relative case has
    // just replaced.
    vector.end = VectorEndOf(context.settings, look.slot, vector);
    DrawSpeedVector(context, vector);
}

GeoPoint TargetPainter::VectorEndOf(const Settings& settings, int slot, const SpeedVector& vector) const {
    // A target moves on only with its reports, a few times a minute; the geodesy costs more than the line.
    const int minutes = settings.OwnVectorMinutes();
    // One entry per slot, so `slot` must be below kTargetSlots. Comparing the doubles exactly is
    // enough, since any difference merely causes a new computation. A switch between true and
    // relative vectors needs no flag, as it shows up in course or speed.
    KnownEnd& known = vector_ends_[slot];
    if (known.start != vector.start || known.course != vector.course || known.speed != vector.speed ||
        known.minutes != minutes) {
        known = {vector.start, vector.course, vector.speed, minutes,
                 VectorEnd(vector.start, vector.course, vector.speed, minutes)};
    }
    return known.end;
}

// The order of the cases decides: a distress transmitter keeps its own symbol even if it would
// also pass as a vessel, and the status is looked at only for targets without a vessel symbol,
// which are drawn as circles.
void TargetPainter::DrawSymbol(const PaintContext& context, const Look& look) const {
    const Arpa_typ& target = look.target;
    QPainter& painter = context.painter;
    if (target.kind == TargetKind::kAisStation) {
        DrawAtonSymbol(context, look.at, look.colour, look.hovered || look.selected, target.correlation,
                       target.static_block.ship_type);
    } else if (IsDistressTransmitter(target)) {
        painter.setPen(look.colour);
        DrawSartSymbol(painter, look.at);
    } else if (HasVesselSymbol(target)) {
        DrawVessel(context, look);
    } else if (target.status == TargetStatus::kAcquiring) {
        // The blink picks one of two widths here, so a steady circle has the same thin dots as the
        // lighter phase.
        painter.setPen(StyledPen(look.colour, look.blink > 0 ? 2 : 1.3, LineStyle::kDot));
        painter.drawEllipse(look.at, kLargeEchoRadius, kLargeEchoRadius);
    } else {
        const double radius = look.dangerous ? kLargeEchoRadius : kEchoRadius;
        painter.setPen(StyledPen(look.colour, 2 + look.blink));
        painter.drawEllipse(look.at, radius, radius);
    }
}

void TargetPainter::DrawVessel(const PaintContext& context, const Look& look) const {
    const Arpa_typ& target = look.target;
    const AisStaticData& hull = target.static_block;
    const Settings& settings = context.settings;
    QPainter& painter = context.painter;
    const double direction = BowDirection(context, target);
    const double size = look.dangerous ? kDangerousSize : look.in_detail ? kActiveSize : kSleepingSize;
    // One weight for every steady triangle: a dangerous one is told by its size and colour, and by blinking.
    const int width = kTrianglePen + look.blink;

    if (target.kind == TargetKind::kAisVessel && hull.ship_type == kSarVesselType) {
        painter.setPen(StyledPen(look.colour, width));
        const double millimetres = look.dangerous ? kDangerousSarMillimetres : kSarMillimetres;
        DrawSarVesselSymbol(painter, look.at, context.Millimetres(millimetres), direction);
    } else {
        const int degrees = Round(NormaliseCourse(direction));
        // Packs angle, size and width into one number: 45 degrees, size 15 and width 3 give 45153.
        // No two combinations collide while the rounded size stays below 100 and the width below
        // 10; the sizes round to 11, 15 and 17, and the width is 2 to 4.
        const int shape = (degrees * 100 + Round(size)) * 10 + width;
        symbols_.Stamp(
            context, look.at, {shape, look.colour.rgb()}, [] { return kStampRoom; },
            [&](const PaintContext& stamp) {
                stamp.painter.setPen(StyledPen(look.colour, width));
                // Drawn about the stamp's origin, which Stamp then sets at the target. Whatever
                // changes the look of the triangle has to be in the key, or an old stamp would be
                // used; whole degrees keep the number of stamps small.
                DrawVesselTriangle(stamp.painter, {}, size, degrees);
            });
    }
    if (!look.in_detail) return;

    if (target.status == TargetStatus::kTracked && HasHeading(target) && !settings.hide_ais_heading) {
        // Starts at the triangle's tip, but its length counts from the target's position: with a
        // size of 15, 120 of the 135 pixels are seen.
        const QLineF line(PointToward(look.at, direction, size), PointToward(look.at, direction, kHeadingLineLength));
        DrawHeadingLine(context, target, line, look.colour, look.blink > 0 ? 2 : 1);
    }
    if (ShowsOutline(context, look)) {
        const double pixels_per_metre = 1 / context.viewport.MetresPerPixel();
        DrawQuickPolyline(painter, look.colour, 2, ShipOutline(hull, look.at, direction, pixels_per_metre));
    }
}

bool TargetPainter::ShowsOutline(const PaintContext& context, const Look& look) const {
    const AisStaticData& hull = look.target.static_block;
    // The beam in pixels: 32 m at 2.5 m per pixel is 12.8, enough where three millimetres are 11
    // pixels. A hull without reported dimensions has a beam of 0 and fails wherever three
    // millimetres span at least a pixel.
    const double beam = (hull.dim_c + hull.dim_d) / context.viewport.MetresPerPixel();
    return look.in_detail && context.settings.shipoutline && context.view.ZoomLevel <= kLastOutlineZoomLevel &&
           beam >= std::floor(context.Millimetres(kLeastBeamMillimetres));
}

void TargetPainter::DrawMarks(const PaintContext& context, const Look& look) const {
    const Arpa_typ& target = look.target;
    QPainter& painter = context.painter;
    if (target.tt_flags & (tt_flag::kTest | tt_flag::kReference)) {
        const QString letters =
            QString(target.tt_flags & tt_flag::kTest ? "X" : "") + (target.tt_flags & tt_flag::kReference ? "R" : "");
        // Below left of the symbol, four pixels off its edge; the letters end where a single one would.
        double away =
            4 + (look.dangerous || target.status == TargetStatus::kAcquiring ? kLargeEchoRadius : kEchoRadius);
        if (HasVesselSymbol(target)) away = ShowsOutline(context, look) ? 9 : 10;
        painter.save();
        QFont font = context.LabelFont();
        font.setBold(true);
        font.setPointSizeF(kMarkPoints);
        painter.setFont(font);
        const double width = painter.fontMetrics().horizontalAdvance(letters);
        const double single = painter.fontMetrics().horizontalAdvance(letters.back());
        // For one letter the two widths cancel out. With `away` 11 and letters 8 wide, one letter
        // runs from −18 to −10, and two run from −26 to −10.
        DrawChartText(context, look.at + QPointF(single - 7 - away - width, away - 3), look.colour, letters);
        painter.restore();
    }
    if (target.IsLost()) {
        const bool alarms = context.settings.ais_lost_alarm && target.IsAis();
        // The cross blinks by itself, between 1 and 3 pixels, because look.blink is set only for
        // dangerous targets. Without the alarm it is steady at 3.
        painter.setPen(StyledPen(Ink(context, context.colours[alarms ? ColourRole::kDanger : ColourRole::kBlack]),
                                 alarms ? 2 + BlinkStep(context) : 3));
        DrawLostCross(painter, look.at);
    }
    if (look.selected) {
        painter.setPen(context.colours[ColourRole::kBlack]);
        DrawSelectionBrackets(painter, look.at);
    }
}

void TargetPainter::DrawCpaPoints(const PaintContext& context, const Look& look) const {
    const Arpa_typ& target = look.target;
    QPainter& painter = context.painter;
    const QColor colour = Ink(context, context.colours[ColourRole::kTarget]);
    // The time is in minutes and speeds are in knots, so hours times speed gives miles: 12 minutes
    // at 10 knots is 2 miles. A passed approach has a negative time and so gives negative
    // distances.
    const double hours = target.tcpa / 60;
    const QPointF own = context.ToPixel(DirPosComputation(ship_.OwnShipGeo, ship_.Sog * hours, ship_.Cog));
    const QPointF other = context.ToPixel(DirPosComputation(target.pos, target.speed * hours, target.course));
    DrawQuickLine(painter, colour, 1, context.ToPixel(ship_.OwnShipGeo), own, LineStyle::kDot);
    DrawQuickLine(painter, colour, 1, look.at, other, LineStyle::kDot);
    painter.setPen(StyledPen(colour, 2));
    // The dotted lines are drawn regardless, but the marks at their ends only near the window: a
    // circle for own ship and a square for the target.
    if (context.IsNearWindow(own, 10)) painter.drawEllipse(own, 5, 5);
    if (context.IsNearWindow(other, 10))
        painter.drawRect(QRectF(Crisp(painter, other, 2) - QPointF(4, 4), QSizeF(8, 8)));
}

void TargetPainter::DrawName(const PaintContext& context, const Look& look) const {
    const Arpa_typ& target = look.target;
    const bool has_label = target.kind != TargetKind::kAisStation && target.kind != TargetKind::kStreamer;
    // A hovered target gets its label from DrawHoverLabel, so its name is left out here and not
    // written twice.
    if (!has_label || look.hovered || !target.activated || !context.settings.targets_show_name) return;
    const QString name = TargetLabel(target);
    const auto room = [&] {
        const QFontMetrics metrics(context.SmallFont());
        return QRect(-1, -1, metrics.horizontalAdvance(name) + 10, metrics.height() + 3);
    };
    const QPointF corner = look.at + (look.selected ? kSelectedLabelOffset : kLabelOffset);
    // The key has only the text and the ink. Font, box and ground are missing from it because
    // FollowStyle drops the stamps when they change.
    names_.Stamp(context, corner, {name, look.colour.rgb()}, room, [&](const PaintContext& stamp) {
        const bool boxed = context.colours.Options().Int1Presentation;
        DrawSmallLabel(stamp, {}, look.colour,
                       boxed ? std::optional(context.colours.Windows().window.background) : std::nullopt, name);
    });
}

void TargetPainter::DrawHoverLabel(const PaintContext& context, const Look& look) const {
    const Arpa_typ& target = look.target;
    const QColor& ground = context.colours.Windows().window.background;
    const QPointF corner = look.at + kLabelOffset;
    if (target.kind == TargetKind::kAisStation) {
        DrawSmallLabel(context, corner + QPointF(0, 8), look.colour, ground, target.name);
        return;
    }
    DrawLabelBox(context, corner, look.colour, ground, TargetLabel(target));
    // HasApproach keeps the markers for unavailable values from being printed as figures.
    if (context.settings.ais_show_cpa && target.kind != TargetKind::kSimulated && HasApproach(target)) {
        DrawSmallLabel(context, corner + QPointF(0, QFontMetrics(context.LabelFont()).height()), look.colour, ground,
                       Format("CPA: %.2f NM  TCPA: %.1f min", target.cpa, target.tcpa));
    }
}

}  // namespace kestrova
