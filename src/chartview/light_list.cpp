#include "chartview/light_list.h"

#include <algorithm>
#include <utility>

#include "chartview/light_rhythm.h"
#include "geo/geodesy.h"
#include "geo/units.h"

namespace kestrova {
namespace {

// Tenths of a degree.
constexpr int kFullCircle = 3600;
constexpr int kNarrowSector = 200;

constexpr int kReachPixels = 20;
constexpr std::size_t kMostSelected = 3;

int Clockwise(int from, int to) {
    return ((to - from) % kFullCircle + kFullCircle) % kFullCircle;
}

}  // namespace

bool ShownLight::IsNarrow() const {
    const int width = Clockwise(sector_start, sector_end);
    return HasSector() && std::min(width, kFullCircle - width) <= kNarrowSector;
}

void LightList::SetLights(const ChartLights& lights) {
    lights_.clear();
    for (const LightRecord& light : lights.lights) lights_.push_back({light});
    names_ = lights.names;
}

QString LightList::LightName(const LightRecord& light) const {
    const auto found = std::ranges::find(names_, light.position, &kestrova::LightName::position);
    return found == names_.end() ? QString() : found->name;
}

bool LightList::UpdateLightSectors(GeoPoint observer) {
    bool crossed = false;
    for (ShownLight& light : lights_) {
        if (!light.HasSector() || light.position == observer) continue;
        const int bearing = Truncate(RL_InvPosComputation(light.position, observer).bearing * 10);
        const bool inside = Clockwise(light.sector_start, bearing) < Clockwise(light.sector_start, light.sector_end);
        if (std::exchange(light.in_sector, inside) != inside && light.IsNarrow()) crossed = true;
    }
    return crossed;
}

std::vector<QPoint> LightList::UpdateLightFlashing(FlareMode mode) {
    std::vector<QPoint> changed;
    for (ShownLight& light : lights_) {
        const bool burning =
            light.character == kFixedLight || (mode == FlareMode::kSteady ? HasRhythm(light) : IsLitAt(light, phase_));
        const bool lit = mode != FlareMode::kNone && burning && (light.in_sector || !light.HasSector());
        if (std::exchange(light.lit, lit) != lit) changed.push_back(light.pixel);
    }
    return changed;
}

const ShownLight* LightList::LightNear(QPoint pixel) const {
    const ShownLight* found = nullptr;
    for (const ShownLight& light : lights_) {
        const QPoint away = light.pixel - pixel;
        const bool near = std::max(std::abs(away.x()), std::abs(away.y())) < kReachPixels;
        if (near && (!found || light.in_sector)) found = &light;
    }
    return found;
}

bool LightList::ClickLight(QPoint pixel, bool all_colours) {
    const ShownLight* hit = LightNear(pixel);
    if (!hit) return false;
    const auto known = std::ranges::find(selected_, hit->position, &SelectedLight::position);
    if (known == selected_.end()) {
        if (selected_.size() == kMostSelected) selected_.pop_front();
        SelectedLight& added = selected_.emplace_back(SelectedLight{hit->position, all_colours});
        for (const ShownLight& light : lights_) {
            if (light.pixel == hit->pixel) added.sectors.push_back(light);
        }
    } else if (std::exchange(known->all_colours, all_colours) == all_colours) {
        selected_.erase(known);
    }
    return true;
}

double GeographicRange(double light_height, double eye_height) {
    constexpr double kMilesPerRootMetre = 2.08;
    return kMilesPerRootMetre * (FiniteOrZero(std::sqrt(light_height)) + FiniteOrZero(std::sqrt(eye_height)));
}

}  // namespace kestrova
