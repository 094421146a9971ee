/// All that an overlay is handed to paint with.
#pragma once

#include <QFont>
#include <QPainter>
#include <QRectF>

#include "chartengine/view/viewport.h"
#include "core/colours/chart_colours.h"

namespace kestrova {

class InfoLabels;
class LabelSpace;
struct Settings;
struct ViewState;

/// Pixels are logical pixels of the chart picture. While the chart is dragged the painter is already shifted with it.
///
/// Each overlay gets the painter afresh: anti-aliased, with a one-pixel pen in the colour of plain text, no brush, and
/// the LabelFont. It need not put anything back.
struct PaintContext {
    QPainter& painter;
    const Viewport& viewport;  ///< Of the picture that is shown.
    const ChartColours& colours;
    const ViewState& view;
    const Settings& settings;
    InfoLabels* info_labels = nullptr;  ///< Collects the leg labels of a static pass.
    bool panning = false;               ///< The picture is about to be dragged: leave out what is tied to the window.
    LabelSpace* label_space = nullptr;  ///< Where the texts of a static pass stand, so that the next keeps clear.
    Projection projection{viewport};

    QPointF ToPixel(GeoPoint position) const { return projection.ToPixel(position); }
    QRectF Window() const { return {QPointF(0, 0), viewport.size}; }
    /// Whether something that reaches `margin` pixels from a point can be seen.
    bool IsNearWindow(QPointF pixel, double margin) const;
    /// The screen direction of a true bearing: degrees clockwise from up.
    double ScreenDirection(double bearing) const { return bearing - viewport.rotation; }
    double Millimetres(double length) const { return length * viewport.pixels_per_mm; }
    double PixelsPerNm() const;

    /// Narrow and bold, as large as the operator's label size asks.
    QFont LabelFont() const;
    /// For hints and small print.
    QFont SmallFont() const;
};

/// The point `length` pixels away in a screen direction (degrees clockwise from up).
QPointF PointToward(QPointF from, double direction, double length);

}  // namespace kestrova
