/// The texts that the portrayal table can ask for: what each says, how it looks, and which option shows it.
#pragma once

#include "chartengine/portrayal/draw_settings.h"
#include "chartengine/portrayal/instructions.h"

namespace kestrova {

struct TextRule {
    enum class Group : std::uint8_t { kImportant, kNames, kOther, kContourLabels, kDangerDepths, kWithObject };

    std::string_view name;
    QString (*compose)(const Feature& feature, DepthUnit unit);
    Group group;
    Label::Kind kind;
    ChartTextStyle style;
    ColourToken colour;

    /// Appends the label, if it is switched on and has something to say.
    void Depict(const Feature& feature, const DrawSettings& settings, Instructions& out) const;
};

const TextRule* FindTextRule(std::string_view name);

}  // namespace kestrova
