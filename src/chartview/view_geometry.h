/// The centre, scale and rotation that a chart view is asked to show, held within their limits.
#pragma once

#include <QMargins>
#include <QRegion>
#include <cstdlib>

#include "chartengine/view/viewport.h"
#include "chartview/view_settings.h"

namespace kestrova {

/// Whole pixels per metre across the screen; 0 for a monitor without a size.
int ComputePixelDensity(const MonitorGeometry& monitor);

/// How far other windows reach in from each edge, seen from a free point near the middle.
QMargins VisibleClientMargins(QSize size, const QRegion& covered);

class ViewGeometry {
public:
    static constexpr double kMinScale = 25;
    static constexpr double kMaxScale = 500'000'000;
    /// The window shows nothing nearer to a pole, as long as it is small enough for that.
    static constexpr double kLatitudeLimit = 81;

    /// The zoom scale goes no further than this, and than kProfessionalZoomLimit with professional data.
    static constexpr std::uint32_t kZoomLimit = 20'000'000;
    static constexpr std::uint32_t kProfessionalZoomLimit = 7'200'002;

    /// Each returns whether anything changed.
    bool SetPosition(const ViewPosition& position);
    /// Lowers the zoom limit for the next position.
    void SetProfessionalData(bool on) { professional_data_ = on; }
    bool ProfessionalData() const { return professional_data_; }
    /// The largest latitude of the centre, north and south, in chart units; 0 for none. It holds from the next
    /// position on.
    void SetLatitudeLimit(std::int32_t limit) { latitude_limit_ = std::abs(limit); }
    bool SetSize(QSize size);
    bool SetMonitor(const MonitorGeometry& monitor);
    void SetCoveredRegion(const QRegion& covered) { covered_ = covered; }

    ViewPosition Position() const { return {viewport_.scale, viewport_.centre, viewport_.rotation, zoom_scale_}; }
    const Viewport& Wanted() const { return viewport_; }

    /// How far the covered region reaches in from each edge of the window.
    QMargins GetCoveredMargins() const;
    /// The pixels that no other window covers, and their box on the earth.
    QRect FreeArea() const;
    GeoRect GetVisibleGeoRect() const { return viewport_.BoxOf(FreeArea()); }
    /// The position, with `target` in the middle of the free area at that scale.
    ViewPosition OffsetToFreeArea(GeoPoint target, double scale) const;
    /// The scale at which the area fits the window with a margin.
    double ScaleToFit(const GeoRect& area) const;

private:
    /// A whole scale within the limits, and a centre that keeps the window off the poles.
    void NormalizeViewState();
    void ClampViewState();

    Viewport viewport_{.centre = {}, .size = {0, 0}};
    std::uint32_t zoom_scale_ = 0;
    QRegion covered_;
    bool professional_data_ = false;
    std::int32_t latitude_limit_ = 0;
};

}  // namespace kestrova
