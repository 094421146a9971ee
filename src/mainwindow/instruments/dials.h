/// The three pictures that the depth, wind and drift boxes unfold. They paint what they are given, and change nothing.
#pragma once

#include <QPainter>
#include <QPolygon>
#include <QWidget>

namespace kestrova {

class DepthHistory;
struct OwnShipState;

inline constexpr int kDialSize = 164;

/// The hull as a closed polygon of 17 whole pixels: bow, two curved shoulders, a flat side each and a rounded stern,
/// turned by `angle` (radians, clockwise) about `centre`. A beam of more than length / 0.6 is cut to that.
QPolygon ShipOutlinePoints(QPoint centre, int length, double angle, int beam);
/// With the painter's pen and brush.
void DrawShipOutline(QPainter& painter, QPoint centre, int length, double angle, int beam);

/// The seabed under the track, with now at the right.
class DepthGraph : public QWidget {
public:
    explicit DepthGraph(const DepthHistory& history);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const DepthHistory& history_;
};

struct Wind {
    double direction = 0;  ///< Where it comes from: from north, or from the bow when relative.
    double speed = 0;      ///< m/s
};
Wind WindOf(const OwnShipState& ship, bool relative);
/// With one decimal below 20.
QString WindSpeedText(double metres_per_second, bool knots);
int WindBarbCount(double metres_per_second);

/// True wind around a ship on her heading, or relative wind around a ship that points up.
class WindRose : public QWidget {
public:
    explicit WindRose(const OwnShipState& ship);

    void DrawWindRose(bool relative);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const OwnShipState& ship_;
    bool relative_ = false;
};

/// The ship on her heading, and an arrow the way the current sets.
class DriftCompass : public QWidget {
public:
    explicit DriftCompass(const OwnShipState& ship);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const OwnShipState& ship_;
};

}  // namespace kestrova
