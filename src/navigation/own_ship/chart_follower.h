/// Keeps own ship in the main chart, with the water ahead of her in view, and turns the chart as the operator chose.
#pragma once

#include <QPoint>
#include <QSize>
#include <optional>

namespace kestrova {

class MapView;
struct OperatorChoices;
struct OwnShipState;
struct Settings;
struct ViewState;

/// The entries of `DispMode`.
enum class ChartOrientation { kNorthUp, kCourseUp, kHeadUp, kRadar1, kRadar2 };

/// The rotation with which the chosen orientation starts out now.
double WantedRotation(const Settings& settings, const OwnShipState& ship);
/// The chart turns as a radar's display does (`DispMode` item 3 or 4).
bool RadarOrientation(const Settings& settings);

class ChartFollower {
public:
    ChartFollower(const Settings& settings, const OperatorChoices& choices, const OwnShipState& ship, ViewState& view,
                  MapView& chart)
        : settings_(settings), choices_(choices), ship_(ship), view_(view), chart_(chart) {}

    /// Once per own-ship pass, and when following begins. True when a new picture was asked for.
    bool UpdateNorthUp();
    /// For any point that travels on `course`: the pixel to centre on, when the chart must move to keep up with it.
    std::optional<QPoint> GetRecentrePoint(QPoint point, double course) const;
    /// Whether own ship, on her course over ground, has crossed the look-ahead line of a chart turned by `rotation`.
    bool IsOwnShipPastLookAheadLine(double rotation) const;

private:
    bool IsHeadUp() const;
    /// The part of the chart that no window covers, where own ship is kept: its size, and how far its middle lies
    /// from the window's.
    struct FreePart {
        QSize size;
        QPoint shift;
    };
    FreePart Free() const;
    /// From the middle of the free part.
    QPoint FromFreeCentre(QPoint point) const;
    bool IsNearEdge(QPoint from_centre, bool look_ahead) const;
    int LookAheadDistance() const;
    QPoint AheadOffset(double screen_course) const;
    bool Recentre(QPoint ahead);

    const Settings& settings_;
    const OperatorChoices& choices_;
    const OwnShipState& ship_;
    ViewState& view_;
    MapView& chart_;
};

/// Whether a point, given from the window's centre, has crossed the line that lies `distance` pixels behind the
/// centre, square to its course on the screen.
bool IsPointPastLookAheadLine(QPoint from_centre, double screen_course, int distance);

}  // namespace kestrova
