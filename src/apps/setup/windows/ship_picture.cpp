/*
 * Paints the hull, its dashed centre line and a sign for each entry of kMarkers, with a legend
 * below that repeats the sign beside its name. Places are worked out in hull units and mapped to
 * the widget by one transform, while the painter itself stays unscaled, so pens and signs keep
 * their size in pixels. The settings are held by reference and read at each paint, so they must
 * outlive the widget, and a change shows once it is updated.
 */
#include "apps/setup/windows/ship_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

constexpr int kBeam = 58;
constexpr int kLength = 145;
constexpr double kZoom = 2.2;
constexpr int kLegendLine = 22;

enum class Sign { kConning, kPosition, kTransducer, kRadar };

struct Marker {
    const char* name;
    Sign sign;
    int Settings::*from_bow;
    // Null for a marker without a sideways setting, which is then drawn on the centre line.
    int Settings::*to_starboard;
    bool is_second = false;  ///< Drawn a little aside and in the accent colour, so that it never hides the first.
};

const Marker kMarkers[] = {
    {"Conning position", Sign::kConning, &Settings::conn_bow, &Settings::conn_stbd},
    {"Position sensor 1", Sign::kPosition, &Settings::gps_bow1, &Settings::gps_stbd1},
    {"Position sensor 2", Sign::kPosition, &Settings::gps_bow2, &Settings::gps_stbd2, true},
    {"Depth transducer", Sign::kTransducer, &Settings::dpt_bow, nullptr},
    {"Radar antenna 1", Sign::kRadar, &Settings::radar_bow1, &Settings::radar_stbd1},
    {"Radar antenna 2", Sign::kRadar, &Settings::radar_bow2, &Settings::radar_stbd2, true},
};

// Runs from the bow at (29, 0) down the starboard side, round the stern and up the port side. y
// grows towards the stern, as from_bow does.
QPainterPath Hull() {
    QPainterPath hull({kBeam / 2.0, 0});
    hull.quadTo(kBeam, 14, kBeam, 46);
    hull.lineTo(kBeam, kLength - 10);
    hull.quadTo(kBeam, kLength, kBeam - 8, kLength);
    hull.lineTo(8, kLength);
    hull.quadTo(0, kLength, 0, kLength - 10);
    hull.lineTo(0, 46);
    hull.quadTo(0, 14, kBeam / 2.0, 0);
    return hull;
}

// Sizes are in pixels around `at`, so a sign looks the same on the hull and in the legend.
void DrawSign(QPainter& painter, Sign sign, QPointF at) {
    const auto circle = [&](double radius) { painter.drawEllipse(at, radius, radius); };
    const auto bar = [&](QPointF arm) { painter.drawLine(at - arm, at + arm); };
    switch (sign) {
        case Sign::kConning: circle(8); return circle(5);
        case Sign::kPosition: bar({9, 0}); return bar({0, 9});
        case Sign::kTransducer: return circle(6);
        case Sign::kRadar: bar({12, 0}); return circle(3);
    }
}

}  // namespace

ShipPicture::ShipPicture(const Settings& settings) : settings_(settings) {
    setObjectName("Ship");
    // The hull takes 145 * 2.2 = 319 pixels, and each marker adds a legend line of 22, so a new
    // entry in kMarkers makes the widget taller by itself.
    setFixedSize(190, qRound(kLength * kZoom) + 4 * kMargin + kLegendLine * std::ssize(kMarkers));
}

QPoint ShipPicture::MarkerPosition(const Settings& settings, int from_bow, int to_starboard) {
    // Multiplies before the integer division to keep the fraction. With a beam of 20, 5 to
    // starboard gives 5 * 58 / 20 = 14, plus 29 is 43; 5 to port gives 15.
    return {to_starboard * kBeam / std::max(settings.boat_width, 1) + kBeam / 2,
            from_bow * kLength / std::max(settings.boat_length, 1)};
}

void ShipPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawShipMarkers(painter);
}

void ShipPicture::DrawShipMarkers(QPainter& painter) const {
    const QTransform hull = QTransform().translate((width() - kBeam * kZoom) / 2, kMargin).scale(kZoom, kZoom);
    painter.setPen(QPen(palette().color(kDimTextRole), 1.5));
    painter.setBrush(palette().base());
    painter.drawPath(hull.map(Hull()));
    painter.setPen(QPen(palette().color(kLineRole), 1, Qt::DashLine));
    painter.drawLine(hull.map(QLineF(kBeam / 2.0, 0, kBeam / 2.0, kLength)));
    painter.setBrush(Qt::NoBrush);

    QPointF legend(3 * kMargin, kLength * kZoom + 4 * kMargin);
    for (const Marker& marker : kMarkers) {
        painter.setPen(QPen(palette().color(marker.is_second ? kAccentRole : QPalette::WindowText), 1.5));
        const QPointF place = MarkerPosition(settings_, settings_.*marker.from_bow,
                                             marker.to_starboard ? settings_.*marker.to_starboard : 0);
        // The shift is in hull units, so a second sensor lies 2.2 pixels to the right of and below
        // its true place.
        DrawSign(painter, marker.sign, hull.map(marker.is_second ? place + QPointF(1, 1) : place));
        DrawSign(painter, marker.sign, legend);
        painter.drawText(legend + QPointF(2 * kMargin, 5), marker.name);
        legend.ry() += kLegendLine;
    }
}

}  // namespace kestrova
