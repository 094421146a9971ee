#include "chartview/view_display.h"

#include <algorithm>

#include "chartengine/s57/s57_catalogue.h"

namespace kestrova {

std::function<LayerRecordPtr(QPainter&, int, const LayerFrame&)> PaintersBetweenLayers(LayerPainters painters) {
    if (painters.empty()) return {};
    return [painters = std::move(painters)](QPainter& painter, int z_priority, const LayerFrame& frame) {
        const auto layer = painters.find(static_cast<ChartLayer>(z_priority));
        return layer != painters.end() ? layer->second(painter, frame) : nullptr;
    };
}

DrawSettings ViewDisplay::ToDrawSettings() const {
    DrawSettings settings;
    settings.presentation = presentation;
    settings.parameters = mariner_settings;
    settings.parameters.SetCategory(std::min(category, mariner_settings.Category()));
    for (const SwitchableClass& switchable : TObjectClassFlags::Classes()) {
        const auto object_class = static_cast<ObjectClass>(switchable.code);
        const ClassSwitch value = class_flags.Get(switchable.code);
        if (value == ClassSwitch::kShow) settings.shown_classes.insert(object_class);
        if (value == ClassSwitch::kHide) settings.hidden_classes.insert(object_class);
    }
    if (class_flags.Get(TObjectClassFlags::kUnknownClass) == ClassSwitch::kHide) {
        settings.filter = [](const Feature& feature) { return FindClass(feature.Class()) != nullptr; };
    }
    settings.no_data_pattern = switches.no_data_pattern;
    settings.coverage_boundary = switches.coverage_boundary;
    settings.scale_boundaries = switches.scale_boundaries;
    return settings;
}

}  // namespace kestrova
