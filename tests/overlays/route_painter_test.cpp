/*
 * Draws routes onto a blank picture and judges them by pixel colours, ink counts, the rectangles
 * taken by texts and the labels gathered. Waypoints are placed by pixel through the viewport, then
 * LayRoute computes the turns from them, so it has to run after a position changes and before
 * painting. The route buffers hold the routes of both slots, the monitoring state, the ETA anchor
 * and the planned positions; where RoutePainter is used, a fresh one is made over them for the
 * drawing. A test that needs to know where texts went copies the paint context and hangs its own
 * LabelSpace into the copy.
 */
#include "overlays/routes/route_painter.h"

#include <set>

#include "core/state/interaction_state.h"
#include "drawing_canvas.h"
#include "geo/units.h"
#include "navigation/routes/route_progress.h"
#include "overlays/drawing/labels.h"
#include "overlays/routes/route_legs.h"
#include "userdata/routes/route_geometry.h"

namespace kestrova {
namespace {

class RoutePainterTest : public DrawingCanvas {
protected:
    // Sets the positions and keeps what the caller put into the waypoints before, such as check
    // flags or leg types, because resize leaves existing elements alone. Waypoints beyond the
    // given positions are cut off; missing ones are added with defaults.
    void PaintRoute(const std::vector<GeoPoint>& positions) {
        route.id = 1;
        route.waypoints.resize(positions.size());
        for (std::size_t n = 0; n < positions.size(); ++n) route.waypoints[n].Pos = positions[n];
        LayRoute(route, settings);
        Paint([this](const PaintContext& context) {
            RoutePainter(routes, {}).DrawRouteWaypoints(context, RouteSlot::kPrimary);
        });
    }

    RouteBuffers routes;
    // Refers into routes, so it must be declared after it. Assigning a whole new value to routes
    // or to its primary route writes into the same object and leaves the reference valid.
    R_typ& route = routes.PrimaryRoute;
};

TEST_F(RoutePainterTest, TheLanesLieBesideTheLegAndShowWhatTheCheckFound) {
    route.defaults.lane = 20;
    // The first waypoint carries the flag of the leg that starts from it.
    route.waypoints = {{.CheckFlags = kLegDanger}, {}};
    PaintRoute({viewport.ToGeo({50, 300}), viewport.ToGeo({750, 300})});

    // A lane of 20 stands 0.2 nautical miles off the leg: 0.2 * 1852 = 370.4 metres, divided by
    // the metres that one pixel covers.
    const int lane = qRound(0.2 * 1852 / viewport.MetresPerPixel());
    for (const int y : {300 - lane, 300 + lane})
        EXPECT_EQ(image.pixelColor(200, y).hue(), colours[ColourRole::kDanger].hue());
    EXPECT_EQ(InkNear({200, 300 - lane / 2}), 0);
}

// Water that the check could not search is not known to be clear: its lanes stand out in grey, by day and by night.
TEST_F(RoutePainterTest, LanesThatCouldNotBeCheckedAreGrey) {
    // Paints a route with a right-angled turn at its second waypoint, then searches the whole
    // picture for a single grey pixel. The first flag concerns the leg leaving the first waypoint,
    // the second the turn.
    const auto grey_drawn = [&](int first_flags, int second_flags) {
        route.defaults.lane = 20;
        route.waypoints = {{.CheckFlags = static_cast<std::uint8_t>(first_flags)},
                           {.CheckFlags = static_cast<std::uint8_t>(second_flags)},
                           {}};
        PaintRoute({viewport.ToGeo({100, 150}), viewport.ToGeo({400, 150}), viewport.ToGeo({400, 500})});
        const QColor grey = colours.Windows().grey_text;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Pixels at the edge of a smoothed stroke are blended, so faint ones are skipped
                // and a rounding difference of 2 per channel is let through.
                if (pixel.alpha() > 128 && std::abs(pixel.red() - grey.red()) <= 2 &&
                    std::abs(pixel.green() - grey.green()) <= 2 && std::abs(pixel.blue() - grey.blue()) <= 2)
                    return true;
            }
        }
        return false;
    };
    for (const ColourScheme scheme : {ColourScheme::kDay, ColourScheme::kNight}) {
        colours = ChartColours({.scheme = scheme});
        // Without flags no grey may appear anywhere; otherwise the two cases below would pass on
        // ink that has nothing to do with the check.
        EXPECT_FALSE(grey_drawn(0, 0));
        EXPECT_TRUE(grey_drawn(kLegUnchecked, 0)) << "the leg";
        EXPECT_TRUE(grey_drawn(0, kTurnUnchecked)) << "the turn";
    }
}

// While the route's weather is drawn along its legs, the lanes, and close up the labels, leave them clear.
TEST_F(RoutePainterTest, AnOpenWeatherWindowClearsTheLegOfLanesAndCloseUpOfLabels) {
    settings.info_lane = true;
    route.defaults.lane = 20;
    const int lane = qRound(0.2 * 1852 / viewport.MetresPerPixel());
    // Yields two answers: whether the lane above the leg has ink, and whether any label was
    // gathered. The labels are cleared first, so that those of an earlier call are not counted.
    const auto paint = [&](bool weather, bool routing, int zoom) {
        view = {.ZoomLevel = zoom, .WeatherWindowShown = weather, .RoutingWindowShown = routing};
        labels.Clear();
        route.waypoints = {{.CheckFlags = kLegDanger}, {}};
        PaintRoute({viewport.ToGeo({50, 300}), viewport.ToGeo({750, 300})});
        return std::pair{InkNear({200, 300 - lane}) > 0, !labels.All().empty()};
    };
    EXPECT_EQ(paint(false, false, 15), std::pair(true, true));
    // Zoom levels 14 and 15 lie on either side of the limit for close up: the lane goes at both
    // while the weather window is open, the labels at 15.
    EXPECT_EQ(paint(true, false, 14), std::pair(false, true)) << "labels stay at wider scales";
    EXPECT_EQ(paint(true, false, 15), std::pair(false, false));
    EXPECT_EQ(paint(false, true, 15), std::pair(false, true)) << "the routing window leaves the labels";
}

// Close up, the weather along the route takes the waypoints' place: their circles go, and their names with them.
TEST_F(RoutePainterTest, CloseUpAnOpenWeatherWindowTakesThePlaceOfTheWaypointCircles) {
    const auto circled = [&](bool weather, bool routing, int zoom) {
        view = {.ZoomLevel = zoom, .WeatherWindowShown = weather, .RoutingWindowShown = routing};
        route.waypoints = {{}, {}};
        PaintRoute({viewport.ToGeo({200, 300}), viewport.ToGeo({600, 300})});
        // A circle of radius 8 has its top at y = 292 and its bottom at 308. The leg runs level at
        // 300 and cannot lend ink to either spot.
        return InkNear({200, 292}, 1) > 0 && InkNear({600, 308}, 1) > 0;
    };
    EXPECT_TRUE(circled(false, false, 15));
    EXPECT_TRUE(circled(true, false, 14)) << "at wider scales the waypoints stay";
    EXPECT_FALSE(circled(true, false, 15));
    EXPECT_FALSE(circled(false, true, 16));
}

TEST_F(RoutePainterTest, AWaypointIsCircledWithAThreePixelPen) {
    routes.monitoring.ActiveWaypoint = 1;  // the ring goes round the other
    route.waypoints = {{}, {}};
    PaintRoute({viewport.ToGeo({200, 300}), viewport.ToGeo({600, 300})});
    int drawn = 0;
    // Counts down the column above the waypoint, from 286 to 298, which stops short of the leg at
    // 300. A fourth row is allowed, since a smoothed stroke may spread over one row more than its
    // width.
    for (int y = 286; y <= 298; ++y) drawn += qAlpha(image.pixel(200, y)) > 128;
    EXPECT_GE(drawn, 3) << "the top of the circle, 8 pixels above the waypoint";
    EXPECT_LE(drawn, 4);
}

// The ring marks the waypoint steered for on the primary route, monitored or not; during the turn at a waypoint
// just passed it stays on that one.
TEST_F(RoutePainterTest, TheWaypointSteeredForIsRingedOnThePrimaryRoute) {
    const std::vector<QPoint> pixels{{200, 300}, {400, 300}, {600, 300}};
    const auto ringed = [&](RouteSlot slot, RouteMonitoring monitoring) {
        routes.monitoring = monitoring;
        R_typ& painted = routes.Route(slot);
        painted.id = 1;
        painted.waypoints.clear();
        for (const QPoint pixel : pixels) painted.waypoints.push_back({.Pos = viewport.ToGeo(pixel)});
        LayRoute(painted, settings);
        Paint([&](const PaintContext& context) { RoutePainter(routes, {}).DrawRouteWaypoints(context, slot); });
        std::vector<int> indexes;
        for (int index = 0; index < std::ssize(pixels); ++index) {
            // The bottom of the ring, four pixels below the waypoint's circle.
            if (InkNear(pixels[index] + QPoint(0, 12), 1) > 0) indexes.push_back(index);
        }
        return indexes;
    };
    using Indexes = std::vector<int>;
    EXPECT_EQ(ringed(RouteSlot::kPrimary, {.ActiveWaypoint = 1}), Indexes{1}) << "not monitored";
    EXPECT_EQ(ringed(RouteSlot::kPrimary, {.RouteMonitoringOn = true, .ActiveWaypoint = 2}), Indexes{2});
    // With the switch flag set the active waypoint is already 2, yet the ring stays one behind it,
    // on 1.
    EXPECT_EQ(ringed(RouteSlot::kPrimary, {.RouteMonitoringOn = true, .ActiveWaypoint = 2, .WaypointSwitched = true}),
              Indexes{1});
    EXPECT_EQ(ringed(RouteSlot::kPrimary, {}), Indexes{0}) << "a route not yet sailed";
    // The primary route is emptied and the other slot gets waypoints on the same pixels, so that
    // the missing ring can be put down to the slot.
    routes.PrimaryRoute = {};
    EXPECT_EQ(ringed(RouteSlot::kSecondary, {.RouteMonitoringOn = true, .ActiveWaypoint = 1}), Indexes{});
}

// The waypoint of the route in use that the schedule is counted from is marked "ETA" above and to the left of it, in
// place of its circle and name.
TEST_F(RoutePainterTest, TheEtaMarkStandsAboveLeftOfItsWaypointInPlaceOfItsCircleAndName) {
    routes.monitoring.ActiveWaypoint = 2;
    // Returns how many texts took space in this one drawing. The LabelSpace is new at each call,
    // so counts from different calls can be compared.
    const auto paint = [&](std::optional<int> anchor, RouteSlot in_use) {
        routes.eta_anchor.reset();
        if (anchor) routes.eta_anchor = EtaAnchor{.waypoint = *anchor};
        routes.current = in_use;
        labels.Clear();
        LabelSpace space;
        route.id = 1;
        route.waypoints = {{.Pos = viewport.ToGeo({200, 300})},
                           {.Pos = viewport.ToGeo({400, 300})},
                           {.Pos = viewport.ToGeo({600, 300})}};
        LayRoute(route, settings);
        Paint([&](const PaintContext& given) {
            PaintContext context = given;
            context.label_space = &space;
            RoutePainter(routes, {}).DrawRouteWaypoints(context, RouteSlot::kPrimary);
        });
        return space.Taken().size();
    };
    const std::size_t named = paint(std::nullopt, RouteSlot::kPrimary);
    // The square spans 13 to 18 pixels left of the middle waypoint and 7 to 12 above it, outside
    // its circle. It is blank without an anchor, which ties the ink found there later to the mark.
    EXPECT_EQ(InkIn(QRect(382, 288, 6, 6)), 0);
    EXPECT_EQ(paint(1, RouteSlot::kPrimary), named - 1) << "the anchored waypoint has no name";
    EXPECT_GT(InkIn(QRect(382, 288, 6, 6)), 0) << "above left";
    EXPECT_EQ(InkIn(QRect(380, 312, 40, 16)), 0) << "nothing below";
    EXPECT_EQ(InkNear({400, 308}, 1), 0) << "the circle's bottom";
    EXPECT_GT(InkNear({200, 308}, 1), 0) << "the other waypoints keep theirs";

    EXPECT_EQ(paint(1, RouteSlot::kSecondary), named) << "the anchor belongs to the route in use";
    EXPECT_GT(InkNear({400, 308}, 1), 0);
}

TEST_F(RoutePainterTest, TheEtaMarkIsNotCrowdedOutByTheWaypointBeforeIt) {
    routes.monitoring.ActiveWaypoint = 2;
    routes.eta_anchor = EtaAnchor{.waypoint = 1};
    PaintRoute({viewport.ToGeo({400, 300}), viewport.ToGeo({404, 300}), viewport.ToGeo({600, 300})});
    // The anchored waypoint stands at x = 404, four pixels from the one before. The square checked
    // is again 13 to 18 pixels left of it, at x 386 to 391, where the circle round x = 400 does
    // not reach at those heights.
    EXPECT_GT(InkIn(QRect(386, 288, 6, 6)), 0);
}

// The two waypoints that the ETA list measures between are green, circle and name.
TEST_F(RoutePainterTest, TheWaypointsMarkedInTheEtaListAreGreen) {
    routes.monitoring.ActiveWaypoint = 1;
    // Marks the first waypoint alone, so the second serves as the comparison and keeps the route's
    // own colour.
    routes.EtaCheckFirst = 0;
    route.id = 1;
    route.waypoints = {{.Pos = viewport.ToGeo({200, 300})}, {.Pos = viewport.ToGeo({600, 300})}};
    LayRoute(route, settings);
    LabelSpace space;
    Paint([&](const PaintContext& given) {
        PaintContext context = given;
        context.label_space = &space;
        RoutePainter(routes, {}).DrawRouteWaypoints(context, RouteSlot::kPrimary);
    });
    // Gathers the colours of fully opaque pixels; the blended edges of letters and strokes would
    // add mixtures that match neither colour.
    const auto colours_in = [&](const QRect& area) {
        std::set<QRgb> found;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (qAlpha(image.pixel(x, y)) == 255) found.insert(image.pixel(x, y) | 0xff000000);
            }
        }
        return found;
    };
    const QRgb green = colours[ColourRole::kGreen].rgb();
    const QRgb own = colours[ColourRole::kPrimaryRoute].rgb();
    // Expected top left corners of the two names, 9 pixels right of the waypoint and 29 above: 200
    // + 9 = 209 and 300 - 29 = 271. A difference of less than one pixel is let through.
    for (const QPointF corner : {QPointF(209, 271), QPointF(609, 271)}) {
        // Each name stands above and to the right of its waypoint, where nothing else is written.
        const auto found = std::ranges::find_if(
            space.Taken(), [&](const QRectF& taken) { return QLineF(taken.topLeft(), corner).length() < 1; });
        ASSERT_NE(found, space.Taken().end());
        const QRectF& label = *found;
        const bool first = corner.x() < 400;
        const std::set<QRgb> text = colours_in(label.toRect());
        EXPECT_EQ(text.contains(green), first) << "the name of W" << (first ? 1 : 2);
        EXPECT_EQ(text.contains(own), !first);
    }
    EXPECT_TRUE(colours_in(QRect(199, 291, 3, 3)).contains(green)) << "the top of the first circle";
    EXPECT_TRUE(colours_in(QRect(599, 291, 3, 3)).contains(own));
}

TEST_F(RoutePainterTest, ALegOnTheFarSideOfTheGlobeDoesNotCrossThePicture) {
    PaintRoute({ToGeoPoint(LatLon{50, -175}), ToGeoPoint(LatLon{50, -165})});
    EXPECT_EQ(Ink(), 0);
}

TEST_F(RoutePainterTest, AGreatCircleBeingPlannedBowsTowardsThePole) {
    viewport.scale = 50'000'000;
    route.EditMode = RouteMode::kEditing;
    route.waypoints = {{.leg_type = LegType::kGreatCircle}, {}};
    PaintRoute({ToGeoPoint(LatLon{50, -20}), ToGeoPoint(LatLon{50, 40})});
    // Halfway, at 10 degrees east, a great circle between two points on 50 north reaches atan(tan
    // 50 / cos 30), about 54 degrees north. A rhumb line would stay on 50 and leave this spot
    // blank.
    EXPECT_GT(InkNear(viewport.ToPixel(ToGeoPoint(LatLon{54, 10})).toPoint(), 3), 0);
}

TEST_F(RoutePainterTest, TheRubberBandLeavesWhileThePointerIsOnTheWaypointList) {
    InteractionState interaction;
    route.id = 1;
    route.EditMode = RouteMode::kDrawing;
    route.waypoints = {{.Pos = viewport.ToGeo({100, 100})}, {.Pos = viewport.ToGeo({100, 300})}};
    // The provisional waypoint is not in the list; the rubber band runs to it from the last placed
    // one at (100, 300), so (400, 300) lies halfway along.
    route.provisional = WP_typ{.Pos = viewport.ToGeo({700, 300})};
    LayRoute(route, settings);
    const auto paint = [&](bool on_list) {
        interaction.PointerOnWaypointList = on_list;
        Paint([&](const PaintContext& context) { RoutePainter(routes, interaction).PaintRubberBand(context); });
    };
    paint(false);
    EXPECT_GT(InkNear({400, 300}), 0);
    paint(true);
    EXPECT_EQ(InkNear({400, 300}), 0);
    EXPECT_GT(InkNear({100, 200}), 0);  // the leg that was placed stays
}

// Orange marks the planned position of the route that the open weather-routing window works on.
TEST_F(RoutePainterTest, ThePlannedPositionOfTheRouteBeingRoutedIsOrange) {
    // The mark needs waypoints in the route but takes its place from PlannedOwnPosition, so
    // default ones will do.
    routes.PrimaryRoute.waypoints.resize(2);
    routes.SecondaryRoute.waypoints.resize(2);
    routes.PlannedOwnPosition = {viewport.ToGeo({200, 300}), viewport.ToGeo({600, 300})};
    // Slots count from 1 here and PlannedOwnPosition from 0: slot 1 goes with the primary route's
    // mark at (200, 300), slot 2 with the secondary's at (600, 300).
    const auto orange_marks = [&](bool shown, int slot) {
        view = {.RoutingWindowShown = shown, .RoutingActiveSlot = slot};
        Paint([&](const PaintContext& context) { RoutePainter(routes, {}).PaintMovingMarks(context); });
        const auto orange = [&](QPoint centre) {
            for (int dy = -12; dy <= 12; ++dy) {
                for (int dx = -12; dx <= 12; ++dx) {
                    const QColor pixel = image.pixelColor(centre + QPoint(dx, dy));
                    // An orange position mark is drawn in the second sensor's colour.
                    if (pixel.alpha() == 255 && pixel.rgb() == colours[ColourRole::kSecondaryTrack].rgb()) return true;
                }
            }
            return false;
        };
        return std::pair{orange({200, 300}), orange({600, 300})};
    };
    EXPECT_EQ(orange_marks(false, 1), std::pair(false, false));
    EXPECT_EQ(orange_marks(true, 1), std::pair(true, false));
    EXPECT_EQ(orange_marks(true, 2), std::pair(false, true));
    routes.SecondaryRoute.waypoints.clear();
    EXPECT_EQ(orange_marks(true, 2), std::pair(false, false)) << "a route without waypoints has no marker";
    // The planned position is still stored at this point, so it is the empty route that hides the
    // mark, in any colour.
    EXPECT_EQ(InkNear({600, 300}, 12), 0);

    // Once forgotten, the marker does not come back with the next waypoints that the route is given.
    routes.ForgetPlannedPositionsOfEmptyRoutes();
    // Brings back the waypoints that gave an orange mark earlier; the position is now missing, and
    // so the mark stays away.
    routes.SecondaryRoute.waypoints.resize(2);
    EXPECT_EQ(orange_marks(true, 2), std::pair(false, false));
    EXPECT_TRUE(routes.PlannedOwnPosition[0].has_value()) << "the primary route kept its waypoints";
}

// The route in use is drawn two pixels wide, the other one pixel; both turn with an arc two pixels wide.
TEST_F(RoutePainterTest, TheOtherRoutesLegIsThinnerThanTheRouteInUseButNotItsTurn) {
    // Draws the same corner on one slot with everything else emptied. The turn's waypoint is
    // returned as a copy, because the next call wipes the routes.
    const auto paint = [this](RouteSlot slot) {
        routes = {};
        R_typ& drawn = routes.Route(slot);
        drawn.id = 1;
        drawn.defaults.lane = 0;
        drawn.waypoints.resize(3);
        const QPoint corners[] = {{50, 200}, {500, 200}, {500, 590}};
        for (int n = 0; n < 3; ++n) drawn.waypoints[n].Pos = viewport.ToGeo(corners[n]);
        LayRoute(drawn, settings);
        Paint([&](const PaintContext& context) { RoutePainter(routes, {}).DrawRouteWaypoints(context, slot); });
        return drawn.waypoints[1];
    };
    // Counts the different rows that hold ink on a level stretch before the turn, which is the
    // leg's thickness. Faint pixels from smoothing are left out.
    const auto leg_width = [this] {
        std::set<int> rows;
        for (int x = 150; x < 190; ++x) {
            for (int y = 190; y <= 210; ++y) {
                if (qAlpha(image.pixel(x, y)) > 128) rows.insert(y);
            }
        }
        return std::ssize(rows);
    };
    // Outward from the turn's centre, the widest stroke met on the rays through the middle of the arc.
    const auto arc_width = [this](const WP_typ& turn) {
        const QPointF centre = viewport.ToPixel(turn.TurnCentre);
        const double radius = QLineF(centre, viewport.ToPixel(turn.WheelOver)).length();
        int widest = 0;
        // Angles run clockwise from straight up. The route goes right and then down, so its arc
        // lies between 0 and 90 degrees, and 20 to 70 keeps clear of the straight parts.
        for (double angle = 20; angle <= 70; angle += 1) {
            std::set<std::pair<int, int>> pixels;
            for (double r = radius - 4; r <= radius + 4; r += 0.1) {
                const QPoint at = (centre + QPointF(std::sin(deg2rad(angle)), -std::cos(deg2rad(angle))) * r).toPoint();
                if (qAlpha(image.pixel(at)) > 128) pixels.insert({at.x(), at.y()});
            }
            widest = std::max(widest, static_cast<int>(pixels.size()));
        }
        return widest;
    };

    const WP_typ primary_turn = paint(RouteSlot::kPrimary);
    EXPECT_EQ(leg_width(), 2);
    const int primary_arc = arc_width(primary_turn);
    const WP_typ other_turn = paint(RouteSlot::kSecondary);
    EXPECT_EQ(leg_width(), 1);
    // A slanting ray can clip more pixels than the stroke is wide, so 2 is a lower bound here and
    // the two arcs are compared with each other.
    EXPECT_GE(primary_arc, 2);
    EXPECT_EQ(arc_width(other_turn), primary_arc);
}

TEST_F(RoutePainterTest, TheWheelOverMarkIsThickAtNightOnlyWhenAskedFor) {
    route.id = 1;
    route.waypoints = {{.Pos = viewport.ToGeo({50, 300})}, {.Pos = viewport.ToGeo({750, 300})}};
    LayRoute(route, settings);
    const auto ink = [this](ColourScheme scheme, bool thick) {
        colours = ChartColours({.scheme = scheme});
        settings.thick_night_sightlines = thick;
        Paint([this](const PaintContext& context) { DrawWheelOverAdvance(context, {route}, 0); });
        return Ink();
    };
    const int thin = ink(ColourScheme::kNight, false);
    ASSERT_GT(thin, 0);
    // By day the setting makes no difference: the ink equals that of the thin mark at night.
    EXPECT_EQ(ink(ColourScheme::kDay, true), thin);
    EXPECT_GT(ink(ColourScheme::kNight, true), thin * 3 / 2);
}

TEST_F(RoutePainterTest, SecondListFindingsAreYellowAndOnPaperChartSymbolsTheChartsYellow) {
    route.defaults.lane = 20;
    const int lane = qRound(0.2 * 1852 / viewport.MetresPerPixel());
    for (const bool int1 : {false, true}) {
        colours = ChartColours({.Int1Presentation = int1});
        route.waypoints = {{.CheckFlags = kLegCaution}, {}};
        PaintRoute({viewport.ToGeo({50, 300}), viewport.ToGeo({750, 300})});
        const QColor wanted = colours[int1 ? ColourRole::kChartYellow : ColourRole::kYellow];
        EXPECT_EQ(image.pixelColor(200, 300 - lane).rgb(), wanted.rgb()) << int1;
    }
    EXPECT_NE(colours[ColourRole::kChartYellow].rgb(), colours[ColourRole::kYellow].rgb())
        << "the case tells them apart";
}

TEST_F(RoutePainterTest, ALegThatIsAllTurnHasNoStraightPartOrMarks) {
    settings.show_route_lanes = false;
    route.id = 1;
    route.waypoints = {{.Pos = viewport.ToGeo({100, 300})}, {.Pos = viewport.ToGeo({700, 300})}};
    LayRoute(route, settings);
    // Does not lay the route again, so the WheelOver moved by hand between the two calls is the
    // one painted.
    const auto drawn = [this] {
        Paint([this](const PaintContext& context) { DrawRoutes(context, {route}, 0); });
        return Ink();
    };
    EXPECT_GT(drawn(), 0);
    // The next turn begins on the pixel where this one ends.
    route.waypoints[1].WheelOver = viewport.ToGeo(viewport.ToPixel(route.waypoints[0].TurnEnd) + QPointF(0.2, 0.2));
    // The straight part is now sqrt(0.04 + 0.04), about 0.28 pixels long, too short to draw.
    EXPECT_EQ(drawn(), 0);
}

TEST_F(RoutePainterTest, TheWheelOverAdvanceFailsWhereItsBarbMissesTheView) {
    // Hands out the value that DrawWheelOverAdvance returns, since it is the result and not the
    // ink that is tested. Rows count downwards, so a y of -5000 lies above the picture.
    const auto advance = [this](double y) {
        route.id = 1;
        route.waypoints = {{.Pos = viewport.ToGeo({50, y})}, {.Pos = viewport.ToGeo({750, y})}};
        LayRoute(route, settings);
        bool whole = false;
        Paint([&](const PaintContext& context) { whole = DrawWheelOverAdvance(context, {route}, 0); });
        return whole;
    };
    EXPECT_TRUE(advance(300));
    EXPECT_FALSE(advance(-5000)) << "far north of the window";
}

TEST_F(RoutePainterTest, TheWheelOverTimeStandsRightOfTheLineInFifteenPointLetters) {
    route.id = 1;
    route.waypoints = {
        {.Pos = viewport.ToGeo({200, 500})}, {.Pos = viewport.ToGeo({400, 300})}, {.Pos = viewport.ToGeo({700, 300})}};
    LayRoute(route, settings);
    route.EditMode = RouteMode::kDefined;
    routes.monitoring = {.RouteMonitoringOn = true, .ActiveWaypoint = 1, .EtaClock = 346};
    // The line is given by its middle, half its length and a direction, so its two ends are found
    // by going that half length one way and the opposite way.
    const WheelOverLine line = WheelOverLineAt(route, 1, settings);
    const QPointF first = viewport.ToPixel(RL_DirPosComputation(line.through, line.half_length, line.direction));
    const QPointF second = viewport.ToPixel(RL_DirPosComputation(line.through, line.half_length, line.direction + 180));
    // The larger scale is expected to give 29 pixels and not 20 * 1.5 = 30, so the font size is no
    // plain product of the scale.
    for (const auto& [scale, pixels] : {std::pair(1.0, 20), {1.5, 29}}) {
        settings.LabelScale = scale;
        LabelSpace space;
        Paint([&](const PaintContext& given) {
            PaintContext context = given;
            context.label_space = &space;
            RoutePainter(routes, {}).DrawRouteWaypoints(context, RouteSlot::kPrimary);
        });
        QFont font("Liberation Sans Narrow");
        font.setBold(true);
        font.setPixelSize(pixels);
        // The text is expected to begin 10 pixels right of whichever end lies further right, with
        // its top 12 pixels above the first end.
        const QPointF corner(std::max(first.x(), second.x()) + 10, first.y() - 12);
        const auto at = std::ranges::find(space.Taken(), corner, &QRectF::topLeft);
        ASSERT_NE(at, space.Taken().end()) << scale;
        EXPECT_DOUBLE_EQ(at->height(), QFontMetricsF(font).height()) << scale;
        EXPECT_GT(InkIn(at->toAlignedRect()), 20);
    }
}

TEST_F(RoutePainterTest, ALegLabelGivesTheCourseInWholeDegreesTrueWithNorthAs000) {
    settings.info_lane = true;
    // Rounding comes before wrapping: 359.7 becomes 360 and is written 000, while 359.4 stays 359.
    // Shorter numbers are padded to three digits, as 90.6 gives 091.
    const struct {
        double course;
        const char* label;
    } cases[] = {{0, "000T"}, {0.4, "000T"}, {359.7, "000T"}, {359.4, "359T"}, {90.6, "091T"}, {180, "180T"}};
    for (const auto& c : cases) {
        const double radians = c.course * kPi / 180;
        // Pixel rows grow downwards, so north is minus the cosine: course 90 goes 250 pixels to
        // the right, course 0 goes 250 up.
        const QPointF end = QPointF(kMiddle) + 250 * QPointF(std::sin(radians), -std::cos(radians));
        labels.Clear();
        PaintRoute({viewport.ToGeo(QPointF(kMiddle)), viewport.ToGeo(end)});
        QStringList texts;
        for (const infolabeltyp& label : labels.All()) texts << label.text;
        EXPECT_TRUE(texts.contains(c.label)) << c.course << ": " << texts.join(", ").toStdString();
    }
}

TEST_F(RoutePainterTest, TheRoutesTextsStandClearOfEachOther) {
    // Legs of every direction, short ones among them, bring the wheel-over time, the leg labels and the waypoints'
    // names together.
    settings.info_lane = true;
    route.id = 1;
    int routes_drawn = 0;
    for (const double first : {110.0, 160.0, 240.0}) {
        for (const double second : {110.0, 160.0, 240.0}) {
            for (int turn = -135; turn <= 135; turn += 45) {
                // The first leg runs straight up, centred on y = 300: with a length of 110 it goes
                // from 355 to 245.
                const QPointF start(400, 300 + first / 2);
                const QPointF turning = start - QPointF(0, first);
                const double radians = turn * kPi / 180;
                const QPointF end = turning + second * QPointF(std::sin(radians), -std::cos(radians));
                route.waypoints.clear();
                // The fourth waypoint adds a level leg of 150 pixels, so that the third one has a
                // leg on either side.
                for (const QPointF pixel : {start, turning, end, end + QPointF(150, 0)})
                    route.waypoints.push_back({.Pos = viewport.ToGeo(pixel), .Speed = 120});
                LayRoute(route, settings);
                for (const int active : {1, 2}) {
                    routes.monitoring = {.RouteMonitoringOn = true, .ActiveWaypoint = active, .EtaClock = 346};
                    // New for each drawing; texts of the one before would otherwise take up room
                    // and count as overlaps.
                    LabelSpace space;
                    Paint([&](const PaintContext& given) {
                        PaintContext context = given;
                        context.label_space = &space;
                        RoutePainter(routes, {}).DrawRouteWaypoints(context, RouteSlot::kPrimary);
                    });
                    const std::vector<QRectF>& texts = space.Taken();
                    ++routes_drawn;
                    for (std::size_t a = 0; a < texts.size(); ++a) {
                        for (std::size_t b = a + 1; b < texts.size(); ++b) {
                            EXPECT_FALSE(texts[a].intersects(texts[b]))
                                << first << " then " << second << " at " << turn << ", to " << active << ": texts " << a
                                << " and " << b;
                        }
                    }
                }
            }
        }
    }
    // Guards against loops that never ran: 3 first legs, 3 second legs, 7 turns and 2 active
    // waypoints make 126 drawings.
    EXPECT_EQ(routes_drawn, 3 * 3 * 7 * 2);
}

}  // namespace
}  // namespace kestrova
