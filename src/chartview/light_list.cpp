/*
 * Keeps the lights of a chart with their changing state: whether the observer stands in a light's
 * sector and whether it is lit at the moment. SetLights replaces the lights, UpdateLightSectors
 * then sets the sector flags, and UpdateLightFlashing reads them, so a new position must pass
 * through the sectors before the flashing is right. The look-ups by pixel use the same flags to
 * choose between lights that lie close together. Selected lights are kept in a list of their own,
 * which SetLights leaves alone.
 */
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
constexpr std::size_t kMostSelectedSectors = 20;  ///< Of one selected light.

// The result is 0 to 3599. From 3500 to 100 the remainder is -3400, and adding a full circle makes
// it 200; the second remainder brings a sum of 3600 or more back into range.
int Clockwise(int from, int to) {
    return ((to - from) % kFullCircle + kFullCircle) % kFullCircle;
}

}  // namespace

// A wide sector with a narrow gap counts as well: from 100 to 3500 is 3400, which leaves 200.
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
    // Positions must match exactly, and the first name found wins; LightNames gathers them all.
    const auto found = std::ranges::find(names_, light.position, &kestrova::LightName::position);
    return found == names_.end() ? QString() : found->name;
}

QStringList LightList::LightNames(const LightRecord& light) const {
    QStringList found;
    for (const kestrova::LightName& name : names_) {
        if (name.position == light.position) found << name.name;
    }
    return found;
}

bool LightList::UpdateLightSectors(GeoPoint observer, const QRect& window) {
    bool crossed = false;
    for (ShownLight& light : lights_) {
        // At the light's own position there is no bearing, so the flag keeps its last value.
        if (!light.HasSector() || light.position == observer) continue;
        const int bearing = Truncate(RL_InvPosComputation(light.position, observer).bearing * 10);
        // The start belongs to the sector and the end does not. For a sector from 3500 to 100, a
        // bearing of 50 gives 150 < 200, inside; a bearing of 100 gives 200, outside.
        const bool inside = Clockwise(light.sector_start, bearing) < Clockwise(light.sector_start, light.sector_end);
        const bool changed = std::exchange(light.in_sector, inside) != inside;
        // Flags are updated for wide sectors and lights out of view too, but only a narrow sector
        // in the window is reported.
        if (changed && light.IsNarrow() && window.contains(light.pixel)) crossed = true;
    }
    return crossed;
}

// Returns the pixels of the lights that went on or off. The list is reused, so it holds only until
// the next call.
const std::vector<QPoint>& LightList::UpdateLightFlashing(FlareMode mode) {
    changed_.clear();
    for (ShownLight& light : lights_) {
        const bool burning = light.character == kFixedLight ||
                             (mode == FlareMode::kSteady ? HasRhythm(light) : IsLitAt(light, LightPhase));
        const bool lit = mode != FlareMode::kNone && burning && (light.in_sector || !light.HasSector());
        if (std::exchange(light.lit, lit) != lit) changed_.push_back(light.pixel);
    }
    return changed_;
}

const ShownLight* LightList::LightNear(QPoint pixel) const {
    const ShownLight* found = nullptr;
    for (const ShownLight& light : lights_) {
        const QPoint away = light.pixel - pixel;
        const bool near = std::max(std::abs(away.x()), std::abs(away.y())) < kReachPixels;
        // The first light in reach is held until one with its sector flag set turns up; among
        // those the last wins. Distance within the reach plays no part.
        if (near && (!found || light.in_sector)) found = &light;
    }
    return found;
}

std::optional<std::size_t> LightList::FindLightAtCameraPoint(QPoint aim, std::array<QString, 2>& lines) const {
    std::optional<std::size_t> best;
    std::optional<std::size_t> second;
    // Above a full circle, so that a light without a sector can be the first choice.
    int best_width = 9999;
    for (std::size_t index = 0; index < lights_.size(); ++index) {
        const ShownLight& light = lights_[index];
        const QPoint away = light.pixel - aim;
        if (std::max(std::abs(away.x()), std::abs(away.y())) >= kReachPixels) continue;
        int width = kFullCircle;
        if (light.sector_start != LightRecord::kNoSector || light.sector_end != LightRecord::kNoSector) {
            if (!light.in_sector) continue;
            width = Clockwise(light.sector_start, light.sector_end);
            if (width >= best_width) continue;
        } else if (best_width < kFullCircle) {
            // A light without a sector never displaces one whose sector holds the observer.
            continue;
        }
        // The second light is the one that the latest choice displaced.
        if (best) second = best;
        best_width = width;
        best = index;
    }
    if (!best) {
        lines = {};
        return std::nullopt;
    }
    const auto name = [&](std::size_t index) { return LightName(lights_[index]); };
    const auto characteristic = [&](std::size_t index) { return LightCharacteristicText(lights_[index]); };
    auto& [first_line, second_line] = lines;
    if (!second) {
        first_line = name(*best);
        if (!first_line.isEmpty()) {
            second_line = characteristic(*best);
        } else {
            first_line = characteristic(*best);
        }
        return best;
    }
    // The two lights' characteristics; where one is missing, the other light's name takes its place.
    first_line = characteristic(*best);
    second_line = characteristic(*second);
    if (!first_line.isEmpty()) {
        if (!second_line.isEmpty()) return best;
        second_line = first_line;
    }
    first_line = name(*second);
    // Without a name the characteristic moves up, so that the first line is not left blank above
    // it.
    if (first_line.isEmpty()) first_line = std::exchange(second_line, QString());
    return best;
}

bool LightList::ClickLight(QPoint pixel, bool all_colours) {
    const ShownLight* hit = LightNear(pixel);
    if (!hit) return false;
    const auto known = std::ranges::find(selected_, hit->position, &SelectedLight::position);
    if (known == selected_.end()) {
        // The oldest selection makes way for a fourth.
        if (selected_.size() == kMostSelected) selected_.pop_front();
        SelectedLight& added = selected_.emplace_back(SelectedLight{hit->position, all_colours});
        for (const ShownLight& light : lights_) {
            if (added.sectors.size() == kMostSelectedSectors) break;
            if (light.pixel == hit->pixel) added.sectors.push_back(light);
        }
    } else if (std::exchange(known->all_colours, all_colours) == all_colours) {
        // A second click with the same `all_colours` deselects the light; with the other value it
        // only switches the colours.
        selected_.erase(known);
    }
    return true;
}

double GeographicRange(double light_height, double eye_height) {
    constexpr double kMilesPerRootMetre = 2.08;
    // Heights of 25 m and 4 m give 2.08 * (5 + 2) = 14.56 miles. A negative height has no real
    // root and counts as 0.
    return kMilesPerRootMetre * (FiniteOrZero(std::sqrt(light_height)) + FiniteOrZero(std::sqrt(eye_height)));
}

}  // namespace kestrova
