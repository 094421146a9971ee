/// The parts of the portrayal that a table cannot say. resources/portrayal.txt calls them by name.
#pragma once

#include "chartengine/portrayal/draw_settings.h"
#include "chartengine/portrayal/instructions.h"

namespace kestrova {

/// Appends what is to be drawn for the object.
using ConditionalRule = void (*)(const Feature& feature, const DrawSettings& settings, Instructions& out);

inline bool IsPaperChart(const DrawSettings& settings) {
    return settings.presentation == Presentation::kInt1;
}

inline bool UsesSimplifiedSymbols(const DrawSettings& settings) {
    return !IsPaperChart(settings) && settings.parameters.IsOn(DrawParameter::kSimplifiedSymbols);
}

// depth_rules.cpp

/// A wreck, rock or obstruction.
bool IsSeabedDanger(ObjectClass object_class);
/// One that is shoaler than the safety contour, where the mariner would not expect it.
bool IsIsolatedDanger(const Feature& feature, const DrawSettings& settings);
/// A danger whose least depth is no more than the safety contour, wherever it lies.
bool IsDangerWithinSafetyContour(const Feature& feature, const DrawSettings& settings);
void DepictDepthShade(const Feature& feature, const DrawSettings& settings, Instructions& out);
void DepictDangerDepth(const Feature& feature, const DrawSettings& settings, Instructions& out);
void DepictSoundings(const Feature& feature, const DrawSettings& settings, Instructions& out);
void DepictRestriction(const Feature& feature, const DrawSettings& settings, Instructions& out);

// mark_rules.cpp

/// The buoy, beacon or other structure that carries a light or a topmark.
std::optional<Feature> CarrierOf(const Feature& feature);
/// Buoys, beacons, light floats and light vessels.
void DepictMark(const Feature& feature, const DrawSettings& settings, Instructions& out);
/// Topmarks and daymarks.
void DepictTopmark(const Feature& feature, const DrawSettings& settings, Instructions& out);
void DepictLandmark(const Feature& feature, const DrawSettings& settings, Instructions& out);

// light_rules.cpp

void DepictLight(const Feature& feature, const DrawSettings& settings, Instructions& out);

}  // namespace kestrova
