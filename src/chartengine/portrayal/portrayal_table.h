/// The table that gives every object its layer, category and look, read from resources/portrayal.txt.
#pragma once

#include <unordered_map>

#include "chartengine/portrayal/conditional_rules.h"
#include "chartengine/portrayal/text_rules.h"

namespace kestrova {

/// One test that an object must pass for a row to apply.
struct RowCondition {
    using Situation = bool (*)(const Feature& feature, const DrawSettings& settings);

    Situation situation = nullptr;  ///< If set, the whole test.
    Attribute attribute{};
    std::vector<int> any_of = {};  ///< With neither this nor a limit, the attribute must have some value.
    std::optional<double> at_most = {};
    bool negated = false;

    bool Holds(const Feature& feature, const DrawSettings& settings) const;
};

struct PortrayalRow {
    /// A boundary whose ornaments give way to plain dashes at the mariner's choice.
    struct Boundary {
        Pen pen;
    };
    /// A symbol that points along the object's ORIENT.
    struct Arrow {
        PointMark mark;
    };
    using Step = std::variant<Instruction, Boundary, Arrow, ConditionalRule, const TextRule*>;

    std::vector<Primitive> kinds;
    std::vector<RowCondition> conditions;
    int layer = 0;
    std::optional<DisplayCategory> category;  ///< None: shown only when its class is switched on.
    std::vector<Step> steps;

    /// Appends what is to be drawn for an object to which the row applies.
    void Depict(const Feature& feature, const DrawSettings& settings, Instructions& out) const;
};

class PortrayalTable {
public:
    explicit PortrayalTable(const QString& source);
    static const PortrayalTable& BuiltIn();

    /// The first row that applies. An object that has none gets a question mark; null only without a geometry.
    const PortrayalRow* RowFor(const Feature& feature, const DrawSettings& settings) const;
    /// Empty for a class that the table does not know.
    std::span<const PortrayalRow> RowsOf(ObjectClass object_class) const;
    /// The lines of the source that could not be understood.
    const QStringList& Errors() const { return errors_; }

private:
    bool AddRow(const QStringList& classes, const QStringList& words);

    std::unordered_map<ObjectClass, std::vector<PortrayalRow>> rows_;
    QStringList errors_;
};

/// The class under which objects of unknown classes are portrayed and switched.
inline constexpr ObjectClass kUnknownObjectClass{54000};

}  // namespace kestrova
