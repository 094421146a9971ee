/// The lights of the chart window as the observer sees them: in which sector she is, which are lit, which are selected.
#pragma once

#include <array>
#include <deque>
#include <optional>

#include "chartview/light_rhythm.h"

namespace kestrova {

struct ShownLight : LightRecord {
    bool in_sector = false;
    bool lit = false;

    bool HasSector() const { return sector_start != sector_end; }
    /// A leading sector, or the gap in a light that shows nearly all round.
    bool IsNarrow() const;
};

struct SelectedLight {
    GeoPoint position;
    bool all_colours = false;  ///< Otherwise only the white sectors are drawn.
    std::vector<LightRecord> sectors;
};

enum class FlareMode { kNone, kSteady, kFlashing };

class LightList {
public:
    void SetLights(const ChartLights& lights);
    const std::vector<ShownLight>& Lights() const { return lights_; }
    /// Empty when it has none. The first of them, where several are kept at its position.
    QString LightName(const LightRecord& light) const;
    /// Every name kept at its position, in the chart's order.
    QStringList LightNames(const LightRecord& light) const;

    /// True when the observer has entered or left a narrow sector of a light inside the window.
    bool UpdateLightSectors(GeoPoint observer, const QRect& window);
    /// Every 200 ms.
    void StepPhase() { StepLightPhases(LightPhase); }
    /// Returns where flares have come or gone, until the next call.
    const std::vector<QPoint>& UpdateLightFlashing(FlareMode mode);

    /// Of the lights within 20 pixels, one whose sector holds the observer, else the first.
    const ShownLight* LightNear(QPoint pixel) const;
    /// The light that the camera aims at, within 20 pixels of `aim`: the narrowest sector that holds the observer,
    /// else an all-round light. Writes the two lines that the camera shows of it, or clears them when there is none.
    std::optional<std::size_t> FindLightAtCameraPoint(QPoint aim, std::array<QString, 2>& lines) const;
    /// Selects the light there, changes which of its sectors are drawn, or deselects it. False when there is none.
    bool ClickLight(QPoint pixel, bool all_colours);
    /// All 0 at start, and stepped for the life of the program.
    LightPhases LightPhase{};

    /// At most three, the oldest first. They are kept for the life of the program, whatever lights are set, and
    /// changed only by `ClickLight`.
    const std::deque<SelectedLight>& SelectedLights() const { return selected_; }

private:
    std::vector<ShownLight> lights_;
    std::vector<kestrova::LightName> names_;
    std::deque<SelectedLight> selected_;
    std::vector<QPoint> changed_;  ///< Kept, so that flashing allocates nothing once it runs.
};

/// How far a light of this height shows over the horizon to an eye at that height: metres in, NM out.
double GeographicRange(double light_height, double eye_height);

}  // namespace kestrova
