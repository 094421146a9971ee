/*
 * Turns an object's attributes into chart labels. kTextRules ties a name to a composer, an option
 * group and a look; FindTextRule hands out a pointer into that table, and Depict runs the rule: it
 * asks IsSwitchedOn, calls the composer and appends a label if text came back. The composers share
 * one signature so that they fit the table, even where they have no use for the unit. An empty
 * string is how a composer says that there is nothing to print. Nothing is remembered between
 * calls.
 */
#include "chartengine/portrayal/text_rules.h"

#include <algorithm>
#include <cmath>

#include "chartengine/portrayal/depth_figure.h"

namespace kestrova {
namespace {

using enum Attribute;

/// A long name is broken at the blank nearest to its middle; an endless one is cut.
QString Wrapped(QString name) {
    constexpr int kLongestLine = 20;
    constexpr int kLongestName = 60;
    name = name.simplified();
    // 59 characters and the ellipsis make 60, so the longest name still fits the limit.
    if (name.size() > kLongestName) name = name.left(kLongestName - 1) + u'…';
    if (name.size() <= kLongestLine) return name;
    const qsizetype middle = name.size() / 2;
    // Both searches start at the middle, one backwards and one forwards, and give -1 if they find
    // no blank.
    const qsizetype before = name.lastIndexOf(u' ', middle);
    const qsizetype after = name.indexOf(u' ', middle);
    // "Boston Inner Harbor Channel" has 27 characters and its middle at 13; the blanks around it
    // are at 12 and 19, so it breaks after "Inner". On a tie the later blank wins.
    const qsizetype at = after < 0 || (before >= 0 && middle - before < after - middle) ? before : after;
    // A long name without a blank leaves -1 here and stays on one line.
    if (at > 0) name[at] = u'\n';
    return name;
}

QString Name(const Feature& feature, DepthUnit) {
    return Wrapped(feature.Text(OBJNAM));
}

/// Of "Boston Main Channel Lighted Buoy 5A" a chart prints what is painted on the buoy.
QString Designation(const Feature& feature, DepthUnit unit) {
    constexpr int kLongestDesignation = 4;
    const QString last_word = feature.Text(OBJNAM).trimmed().section(u' ', -1);
    // Up to four characters, digits and capitals alone: "5A" passes and is put in quotes. "Light"
    // fails, and then the whole name is printed.
    const bool painted = !last_word.isEmpty() && last_word.size() <= kLongestDesignation &&
                         std::ranges::all_of(last_word, [](QChar c) { return c.isDigit() || c.isUpper(); });
    return painted ? u'"' + last_word + u'"' : Name(feature, unit);
}

QString Clearance(const Feature& feature, DepthUnit) {
    static constexpr std::pair<Attribute, const char*> kClearances[] = {
        {VERCSA, "sf clr "}, {VERCLR, "clr "}, {VERCCL, "clr cl "}, {VERCOP, "clr op "}};
    QStringList lines;
    for (const auto& [attribute, caption] : kClearances) {
        // Each clearance that the object has gets its own line, in the order of the table above;
        // with none, the text is empty.
        if (const auto metres = feature.Number(attribute)) lines << caption + QString::number(*metres, 'f', 1);
    }
    return lines.join(u'\n');
}

QString Bearing(const Feature& feature, DepthUnit) {
    const auto degrees = feature.Number(ORIENT);
    // Padded to five characters with one decimal, so 7.5 gives 007.5° and 90 gives 090.0°.
    // Dropping ".0" then leaves 090°, with its three figures intact.
    return degrees ? QString("%1°").arg(*degrees, 5, 'f', 1, u'0').remove(".0") : QString();
}

// The caption must contain %1, where the figure and its unit sign go. Without the attribute the
// result is empty, so no caption appears without a depth.
QString DepthOf(const Feature& feature, Attribute attribute, DepthUnit unit, const QString& caption) {
    const auto depth = feature.Number(attribute);
    return depth ? caption.arg(DepthText(*depth, unit) + DepthUnitSign(unit)) : QString();
}

QString DredgedDepth(const Feature& feature, DepthUnit unit) {
    return DepthOf(feature, DRVAL1, unit, "%1");
}

QString SweptDepth(const Feature& feature, DepthUnit unit) {
    return DepthOf(feature, DRVAL1, unit, "swept to %1");
}

QString LeastDepth(const Feature& feature, DepthUnit unit) {
    const auto depth = feature.Number(VALSOU);
    if (!depth) return {};
    // A negative depth is a height that dries. The word "dries" says so, and the minus sign is
    // taken out.
    return QString(*depth < 0 ? "(dries %1)" : "(%1)").arg(DepthText(*depth, unit).remove(u'-'));
}

QString ContourDepth(const Feature& feature, DepthUnit unit) {
    // The drying line is plain from the colours.
    const auto depth = feature.Number(VALDCO);
    // A contour of 0 or less gets no label.
    return depth && *depth > 0 ? DepthText(*depth, unit) : QString();
}

QString Elevation(const Feature& feature, DepthUnit) {
    const auto metres = feature.Number(ELEVAT);
    return metres ? QString::number(*metres, 'f', 0) : QString();
}

// Quality and nature are paired by position, quality first: qualities 1 and 0 with natures 4 and
// 17 give "fS.Sh". The array index is the attribute's code, so entries must keep their places, and
// the blanks hold codes that print nothing.
QString Seabed(const Feature& feature, DepthUnit) {
    static constexpr const char* kByNature[] = {"", "M",  "Cy", "Si", "S",  "St", "G", "P",  "Cb", "R",
                                                "", "Lv", "",   "",   "Co", "",   "",  "Sh", "Bo"};
    static constexpr const char* kByQuality[] = {"", "f", "m", "c", "bk", "sy", "so", "sf", "v", "ca", "h"};
    const AttributeValues natures = feature.ListByPosition(NATSUR);
    const AttributeValues qualities = feature.ListByPosition(NATQUA);
    QStringList words;
    // Runs to the end of the longer list, so a quality without a nature is printed too, and the
    // other way round.
    for (qsizetype i = 0; i < std::max(natures.size(), qualities.size()); ++i) {
        const int quality = qualities.value(i);
        const int nature = natures.value(i);
        // Codes outside the table add nothing, as does 0.
        QString word = quality > 0 && quality < std::ssize(kByQuality) ? kByQuality[quality] : "";
        if (nature > 0 && nature < std::ssize(kByNature)) word += kByNature[nature];
        // A pair that yields no letters is skipped, or a stray dot would be left in the text.
        if (!word.isEmpty()) words << word;
    }
    return words.join(u'.');
}

QString Rate(const Feature& feature, DepthUnit) {
    const auto knots = feature.Number(CURVEL);
    return knots ? QString::number(*knots, 'f', 1) + " kn" : QString();
}

QString Channel(const Feature& feature, DepthUnit) {
    const QString channel = feature.Text(COMCHA);
    // Tested before the prefix is added; otherwise an object without a channel would be labelled
    // with a bare "ch".
    return channel.isEmpty() ? channel : Wrapped("ch " + channel);
}

QString Variation(const Feature& feature, DepthUnit) {
    const auto degrees = feature.Number(VALMAG);
    // The sign becomes a letter: -14.5 gives "varn 14.5°W". Zero counts as east.
    return degrees ? QString("varn %1°%2").arg(std::abs(*degrees)).arg(*degrees < 0 ? 'W' : 'E') : QString();
}

QString Lettering(const Feature& feature, DepthUnit) {
    return Wrapped(feature.Text(C_TXSTR));
}

QString WreckSign(const Feature&, DepthUnit) {
    return "Wk";
}

QString ObstructionSign(const Feature&, DepthUnit) {
    return "Obstn";
}

QString DumpingGround(const Feature& feature, DepthUnit) {
    constexpr int kExplosives = 4, kSpoil = 5;  // CATDPG
    // Explosives are tested first, so they win where the object lists both categories.
    if (feature.ListContains(CATDPG, kExplosives)) return "Explosives\ndumping ground";
    return feature.ListContains(CATDPG, kSpoil) ? "Spoil ground" : "Dumping ground";
}

// Contour labels and danger depths have switches of their own and ignore kHideText. Danger depths
// also vanish along with the soundings. A kWithObject text has no switch and shows whenever its
// row is drawn.
bool IsSwitchedOn(TextRule::Group group, const DrawParameters& parameters) {
    using enum DrawParameter;
    const bool any_text = !parameters.IsOn(kHideText);
    switch (group) {
        case TextRule::Group::kImportant: return any_text;
        case TextRule::Group::kNames: return any_text && parameters.IsOn(kNames);
        case TextRule::Group::kOther: return any_text && !parameters.IsOn(kHideOtherText);
        case TextRule::Group::kContourLabels: return parameters.IsOn(kContourLabels);
        case TextRule::Group::kDangerDepths: return parameters.IsOn(kDangerDepths) && !parameters.IsOn(kHideSoundings);
        case TextRule::Group::kWithObject: break;
    }
    return true;
}

using Group = TextRule::Group;
using Kind = Label::Kind;
using enum ColourToken;
using enum ChartTextStyle;

// The first column is what FindTextRule matches; it takes the first hit, so names must differ. Two
// rules may share a composer: "least-depth" and "drying-height" print the same text, but their
// groups put them under different switches, and Depict can turn just the former grey. The colour
// given here is the one used unless that happens.
constexpr TextRule kTextRules[] = {
    {"town", Name, Group::kNames, Kind::kTown, kTown, CHBLK},
    {"land", Name, Group::kNames, Kind::kPlace, kPlain, CHBLK},
    {"sea", Name, Group::kNames, Kind::kPlace, kSea, CHGRD},
    {"water", Name, Group::kNames, Kind::kMinorPlace, kItalic, CHGRD},
    {"landmark", Name, Group::kNames, Kind::kMinorPlace, kSmall, CHBLK},
    {"zone", Name, Group::kNames, Kind::kMinorPlace, kSmallItalic, CHMGD},
    {"name", Name, Group::kOther, Kind::kDetail, kSmall, CHGRD},
    {"buoy", Designation, Group::kNames, Kind::kAid, kSmallItalic, CHBLK},
    {"beacon", Designation, Group::kNames, Kind::kAid, kSmall, CHBLK},
    {"berth", Designation, Group::kNames, Kind::kMinorPlace, kSmall, CHMGD},
    {"clearance", Clearance, Group::kImportant, Kind::kImportant, kSmall, CHBLK},
    {"bearing", Bearing, Group::kImportant, Kind::kImportant, kSmall, CHBLK},
    {"channel", Channel, Group::kImportant, Kind::kImportant, kSmall, CHMGD},
    {"rate", Rate, Group::kImportant, Kind::kMinorPlace, kSmallItalic, CHBLK},
    {"dredged", DredgedDepth, Group::kImportant, Kind::kAreaDepth, kItalic, CHGRD},
    {"swept", SweptDepth, Group::kOther, Kind::kAreaDepth, kSmallItalic, CHGRD},
    {"elevation", Elevation, Group::kOther, Kind::kDetail, kSmall, LANDF},
    {"variation", Variation, Group::kOther, Kind::kDetail, kSmall, CHMGD},
    {"lettering", Lettering, Group::kOther, Kind::kDetail, kPlain, CHBLK},
    {"least-depth", LeastDepth, Group::kDangerDepths, Kind::kImportant, kSmallItalic, SNDG2},
    {"drying-height", LeastDepth, Group::kOther, Kind::kDetail, kSmallItalic, SNDG2},
    {"contour", ContourDepth, Group::kContourLabels, Kind::kContour, kSmallItalic, CHGRD},
    {"wreck", WreckSign, Group::kImportant, Kind::kDetail, kSmallItalic, CHBLK},
    {"obstruction", ObstructionSign, Group::kOther, Kind::kDetail, kSmallItalic, CHBLK},
    {"dumping", DumpingGround, Group::kImportant, Kind::kMinorPlace, kSmallItalic, CHGRD},
    {"seabed", Seabed, Group::kWithObject, Kind::kDetail, kSmallItalic, CHGRD},
};

}  // namespace

void TextRule::Depict(const Feature& feature, const DrawSettings& settings, Instructions& out) const {
    // Tested first, so a text that is switched off is never composed.
    if (!IsSwitchedOn(group, settings.parameters)) return;
    QString text = compose(feature, settings.parameters.Unit());
    if (text.isEmpty()) return;
    // The depth of a danger is inked as a sounding is: grey where it is deeper than the safety depth.
    const auto depth = group == Group::kDangerDepths ? feature.Number(Attribute::VALSOU) : std::nullopt;
    // Both sides are rounded to float, so differences too fine for a float don't count. An equal
    // depth is not deep: with a safety depth of 10, a danger at 10 keeps the rule's colour and one
    // at 10.5 gets SNDG1.
    const bool deep =
        depth && static_cast<float>(*depth) > static_cast<float>(settings.parameters.Get(DrawParameter::kSafetyDepth));
    out.push_back(Label{std::move(text), kind, style, deep ? SNDG1 : colour});
}

// The match is exact, and an unknown name gives null. The pointer leads into a constant table and
// stays good for the whole run, so callers may keep it.
const TextRule* FindTextRule(std::string_view name) {
    const auto found = std::ranges::find(kTextRules, name, &TextRule::name);
    return found == std::end(kTextRules) ? nullptr : found;
}

}  // namespace kestrova
