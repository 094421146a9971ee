/*
 * Reads the text table that says how each class of object is drawn, and applies it. The
 * constructor splits the source into lines, and AddRow files each row, with its conditions and
 * steps, under the classes named last. For drawing, RowFor picks the first row that fits an object
 * and Depict runs its steps, which either are finished instructions or call a rule. A row that
 * can't be read is noted in errors_ and the reading goes on.
 */
#include "chartengine/portrayal/portrayal_table.h"

#include <algorithm>

#include "chartengine/s57/s57_catalogue.h"

namespace kestrova {
namespace {

// Gives each setting a plain function of its own with the signature of the other situations, so
// that it can stand in the table below.
template <DrawParameter kKey>
bool IsOn(const Feature&, const DrawSettings& settings) {
    return settings.parameters.IsOn(kKey);
}

// Compares exactly, case included, and gives nullopt for a name that isn't in the table.
template <typename Value, std::size_t kSize>
std::optional<Value> Lookup(const std::pair<const char*, Value> (&table)[kSize], const QString& name) {
    for (const auto& [key, value] : table) {
        if (name == QLatin1String(key)) return value;
    }
    return std::nullopt;
}

constexpr std::pair<const char*, RowCondition::Situation> kSituations[] = {
    {"paper", [](const Feature&, const DrawSettings& settings) { return IsPaperChart(settings); }},
    {"isolated", IsIsolatedDanger},
    {"unsafe", IsDangerWithinSafetyContour},
    {"soundings-off", IsOn<DrawParameter::kHideSoundings>},
    {"contours-off", IsOn<DrawParameter::kHideDepthContours>},
    {"seabed-off", IsOn<DrawParameter::kHideSeabed>},
    {"quality", IsOn<DrawParameter::kQualityPattern>},
    {"described", IsOn<DrawParameter::kLightDescriptions>},
};

constexpr std::pair<const char*, ConditionalRule> kConditionalRules[] = {
    {"depth-shade", DepictDepthShade},
    {"danger-depth", DepictDangerDepth},
    {"soundings", DepictSoundings},
    {"restriction", DepictRestriction},
    {"mark", DepictMark},
    {"topmark", DepictTopmark},
    {"light", DepictLight},
    {"landmark", DepictLandmark},
};

// The value is itself optional, so Lookup gives two layers: an empty outer one means an unknown
// word, an empty inner one means "off".
constexpr std::pair<const char*, std::optional<DisplayCategory>> kCategories[] = {
    {"base", DisplayCategory::kBase},
    {"std", DisplayCategory::kStandard},
    {"all", DisplayCategory::kAll},
    {"off", std::nullopt},
};

constexpr std::uint8_t kTintOpacity = 96;

std::optional<RowCondition> ReadCondition(QString text) {
    RowCondition condition{.negated = text.startsWith(u'!')};
    if (condition.negated) text.remove(0, 1);
    // Situations are tried before attributes, so a situation must not be given the name of an
    // attribute.
    if (const auto situation = Lookup(kSituations, text)) {
        condition.situation = *situation;
        return condition;
    }
    // Whatever follows the first six characters is the test: "VALNMR<=5" splits into VALNMR and
    // "<=5". A bare acronym asks whether the attribute has a value.
    constexpr int kAcronymLength = 6;
    const AttributeEntry* attribute = FindAttribute(text.left(kAcronymLength).toStdString());
    if (!attribute) return std::nullopt;
    condition.attribute = attribute->code;
    const QString test = text.mid(kAcronymLength);
    if (test.startsWith(u"<=")) {
        condition.at_most = test.mid(2).toDouble();
    } else if (test.startsWith(u'=')) {
        // Values are separated by a bar because ReadRow has already split the conditions at
        // commas. "COLOUR=3|4" gives 3 and 4.
        for (const QString& value : test.mid(1).split(u'|')) condition.any_of.push_back(value.toInt());
    } else if (!test.isEmpty()) {
        return std::nullopt;
    }
    return condition;
}

std::optional<Pen> ReadPen(const QStringList& arguments) {
    const LineShape* shape = SymbolLibrary::BuiltIn().FindLine(arguments[0].toStdString());
    const auto colour = FindColourToken(arguments.value(2).toStdString());
    if (!shape || !colour) return std::nullopt;
    // A colour found as the third argument proves that there is a second one to read as the width.
    return Pen{shape, arguments[1].toFloat(), *colour};
}

std::optional<PortrayalRow::Step> ReadStep(const QString& text) {
    const QString verb = text.section(u':', 0, 0);
    // In "line:dash,2,CHMGD" the verb is "line" and the arguments are the shape, width and colour.
    // Splitting gives at least one argument, if only an empty one, so the first can be read at
    // once.
    const QStringList arguments = text.section(u':', 1).split(u',');
    const std::string name = arguments[0].toStdString();

    // The first argument is tried as each kind of name in turn, and the verb must fit the kind
    // found. If it doesn't, the search goes on, and a step that fits nowhere makes the row
    // unreadable.
    if (const auto rule = Lookup(kConditionalRules, arguments[0]); rule && verb == u"rule") return *rule;
    if (const TextRule* rule = FindTextRule(name); rule && verb == u"text") return rule;
    if (const auto colour = FindColourToken(name)) {
        if (verb == u"fill") return AreaFill{*colour};
        if (verb == u"tint") return AreaFill{*colour, kTintOpacity};
    }
    if (const auto pen = ReadPen(arguments)) {
        if (verb == u"line") return *pen;
        if (verb == u"limit") return PortrayalRow::Boundary{*pen};
    }
    const Symbol* symbol = SymbolLibrary::BuiltIn().FindSymbol(name);
    if (!symbol) return std::nullopt;
    PointMark mark{symbol};
    // The colour is optional; without it the paintwork has no colours.
    if (const auto colour = FindColourToken(arguments.value(1).toStdString())) {
        mark.paintwork = Paintwork::Plain(*colour);
    }
    // A pattern needs a symbol with spacing. One without passes through the verbs below, matches
    // none and is refused.
    if (verb == u"pattern" && !symbol->spacing.isEmpty()) return AreaPattern{symbol};
    if (verb == u"symbol") return mark;
    // The role changes between the tests, so their order counts: "symbol" returns with the default
    // role, "rim" and "note" with their own, and "arrow" keeps that of a note.
    mark.role = PointMark::Role::kRim;
    if (verb == u"rim") return mark;
    mark.role = PointMark::Role::kAreaNote;
    if (verb == u"note") return mark;
    if (verb == u"arrow") return PortrayalRow::Arrow{mark};
    return std::nullopt;
}

std::optional<PortrayalRow> ReadRow(const QStringList& words) {
    constexpr int kFirstStep = 4;
    // A line of fewer than four words gives an empty category here and is refused before words 0
    // to 2 are read.
    const auto category = Lookup(kCategories, words.value(3));
    if (!category) return std::nullopt;
    // "A - 2 base fill:DEPVS" becomes a row for areas in layer 2 of the base category, without
    // conditions and with one fill.
    PortrayalRow row{.layer = words[2].toInt(), .category = *category};
    // This assigns the list while the next two lines append, so it has to come first. Points bring
    // soundings with them.
    if (words[0].contains(u'P')) row.kinds = {Primitive::kPoint, Primitive::kSoundings};
    if (words[0].contains(u'L')) row.kinds.push_back(Primitive::kLine);
    if (words[0].contains(u'A')) row.kinds.push_back(Primitive::kArea);
    for (const QString& text : words[1].split(u',')) {
        if (text == u"-") continue;
        const auto condition = ReadCondition(text);
        if (!condition) return std::nullopt;
        row.conditions.push_back(*condition);
    }
    // A row may have no steps. When it applies it draws nothing, and still keeps later rows and
    // those of the unknown class from being used.
    for (const QString& text : words.mid(kFirstStep)) {
        const auto step = ReadStep(text);
        if (!step) return std::nullopt;
        row.steps.push_back(*step);
    }
    return row;
}

/// Turns the steps of a row into instructions.
struct StepInterpreter {
    const Feature& feature;
    const DrawSettings& settings;
    Instructions& out;

    void operator()(const Instruction& instruction) const { out.push_back(instruction); }
    void operator()(ConditionalRule rule) const { rule(feature, settings, out); }
    void operator()(const TextRule* rule) const { rule->Depict(feature, settings, out); }
    void operator()(PortrayalRow::Boundary boundary) const {
        // With plain boundaries only the shape of the line is replaced; width and colour stay. The
        // boundary is a copy, so the table isn't changed.
        if (!settings.parameters.IsOn(DrawParameter::kSymbolisedBoundaries)) boundary.pen.shape = LineNamed("dash");
        out.push_back(boundary.pen);
    }
    void operator()(PortrayalRow::Arrow arrow) const {
        arrow.mark.bearing = feature.Number(Attribute::ORIENT);
        // Without ORIENT there is no direction to show, and the arrow is left out.
        if (arrow.mark.bearing) out.push_back(arrow.mark);
    }
};

const PortrayalRow* FirstThatApplies(std::span<const PortrayalRow> rows, const Feature& feature,
                                     const DrawSettings& settings) {
    const Primitive kind = feature.Kind();
    const auto holds = [&](const RowCondition& condition) { return condition.Holds(feature, settings); };
    for (const PortrayalRow& row : rows) {
        // The first fitting row wins, so a special case must stand above the general one in the
        // table. A row without conditions fits every object of its kinds.
        if (std::ranges::count(row.kinds, kind) != 0 && std::ranges::all_of(row.conditions, holds)) return &row;
    }
    return nullptr;
}

}  // namespace

bool RowCondition::Holds(const Feature& feature, const DrawSettings& settings) const {
    if (situation) return situation(feature, settings) != negated;
    if (at_most) {
        const auto number = feature.Number(attribute);
        // A missing number fails the test, so the negated condition holds for it: "!VALNMR<=5" is
        // true of a light without a range.
        return (number && *number <= *at_most) != negated;
    }
    // For a bare acronym: a value that is present holds, and with "!" an absent one does.
    if (any_of.empty()) return feature.Raw(attribute).empty() == negated;
    const AttributeValues values = feature.List(attribute);
    // One common value is enough: "COLOUR=3|4" holds for an object coloured 1 and 3.
    return std::ranges::any_of(any_of, [&](int value) { return values.contains(value); }) != negated;
}

void PortrayalRow::Depict(const Feature& feature, const DrawSettings& settings, Instructions& out) const {
    const std::size_t before = out.size();
    for (const Step& step : steps) std::visit(StepInterpreter{feature, settings, out}, step);
    // The list may already hold other instructions, so growth is what shows that this row drew
    // something. If it drew nothing, a ring or accuracy mark would stand alone.
    if (out.size() == before || feature.Kind() != Primitive::kPoint) return;
    // The paper chart keeps a danger's own symbol, and rings it.
    if (IsPaperChart(settings) && IsIsolatedDanger(feature, settings)) {
        out.push_back(PointMark{SymbolNamed("danger-ring"), PointMark::Role::kRim});
    }
    if (settings.parameters.IsOn(DrawParameter::kLowAccuracyMarks) && feature.IsApproximate()) {
        out.push_back(PointMark{SymbolNamed(IsPaperChart(settings) ? "position-approximate" : "low-accuracy")});
    }
}

PortrayalTable::PortrayalTable(const QString& source) {
    QStringList classes;
    for (const QStringList& words : SplitIntoWords(source)) {
        // A class line holds for the rows after it until the next class line.
        if (words[0] == u"class") {
            classes = words.mid(1);
        } else if (!AddRow(classes, words)) {
            errors_ << classes.join(u' ') + ": " + words.join(u' ');
        }
    }
}

bool PortrayalTable::AddRow(const QStringList& classes, const QStringList& words) {
    const auto row = ReadRow(words);
    if (!row) return false;
    for (const QString& acronym : classes) {
        const ClassEntry* entry = FindClass(acronym.toStdString());
        if (!entry && acronym != u"unknown") return false;
        // The word "unknown" isn't in the catalogue and files the row under kUnknownObjectClass,
        // where RowFor looks last.
        rows_[entry ? entry->code : kUnknownObjectClass].push_back(*row);
    }
    return true;
}

const PortrayalTable& PortrayalTable::BuiltIn() {
    // Read on the first call and shared from then on; a thread that calls meanwhile waits until it
    // is complete.
    static const PortrayalTable table(ReadEngineResource("portrayal.txt"));
    return table;
}

std::span<const PortrayalRow> PortrayalTable::RowsOf(ObjectClass object_class) const {
    const auto found = rows_.find(object_class);
    // The span points into rows_, so it must not outlive the table. A class without rows gives an
    // empty one.
    return found == rows_.end() ? std::span<const PortrayalRow>() : found->second;
}

const PortrayalRow* PortrayalTable::RowFor(const Feature& feature, const DrawSettings& settings) const {
    const PortrayalRow* row = FirstThatApplies(RowsOf(feature.Class()), feature, settings);
    // The rows of the unknown class also serve a class that has rows of its own when none of them
    // applies. The result is null if these don't fit either.
    return row ? row : FirstThatApplies(RowsOf(kUnknownObjectClass), feature, settings);
}

}  // namespace kestrova
