#include "chartview/view_display.h"

#include <algorithm>

#include "chartview/supplementary_index.h"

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
    // Without a switch set, the category alone decides.
    if (class_flags.AnySet()) {
        for (const SwitchableClass& switchable : TObjectClassFlags::Classes()) {
            const auto object_class = static_cast<ObjectClass>(switchable.code);
            const ClassSwitch value = class_flags.Get(switchable.code);
            if (value == ClassSwitch::kShow) settings.shown_classes.insert(object_class);
            if (value == ClassSwitch::kHide) settings.hidden_classes.insert(object_class);
        }
    }
    // Piracy incidents are the piracy overlay's to draw, through its filter, and only while their data is on; the
    // chart would show each as an unknown object.
    settings.filter = [](const Feature& feature) { return static_cast<int>(feature.Class()) != kPiracyIncidentClass; };
    settings.no_data_pattern = switches.no_data_pattern;
    settings.coverage_boundary = switches.coverage_boundary;
    settings.scale_boundaries = switches.scale_boundaries;
    return settings;
}

}  // namespace kestrova
