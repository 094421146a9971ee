/*
 * Turns text received from a peer into typed view commands and route acknowledgements.
 * ParseViewCommand picks a reader by the sentence's first eight characters, and the reader draws
 * its values from a shared Fields object. That object remembers whether a value was bad, so the
 * readers don't check for errors themselves and the command is dropped at the end.
 */
#include "links/view_commands.h"

#include <QRegularExpression>
#include <algorithm>

#include "chartengine/s57/object_class.h"
#include "geo/units.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr int kLeastSide = 32;
constexpr int kMostSide = 4096;
constexpr int kLeastScale = 100;
constexpr int kMostScale = 200'000'000;

/// The fields after the command digit.
class Fields {
public:
    explicit Fields(QStringList texts) : texts_(std::move(texts)) {}

    /// A missing or unreadable one spoils the command.
    double Real(int index) {
        // An index past the last field yields an empty string, not an out-of-range access.
        const std::optional<double> value = ParseReal(texts_.value(index));
        sound_ = sound_ && value;
        return value.value_or(0);
    }
    int Integer(int index) { return Truncate(Real(index)); }
    int Within(int index, int least, int most) {
        const int value = Integer(index);
        sound_ = sound_ && value >= least && value <= most;
        return value;
    }
    /// Degrees and minutes in one field, the hemisphere in the next.
    double Angle(int index, int most_degrees, const char* negative) {
        // 5430.5 gives 54 whole degrees, and the remaining 30.5 minutes make 54.508; a following
        // "S" or "W" turns it negative.
        const int degrees = Within(index, 0, most_degrees * 100) / 100;
        const double size = degrees + (Real(index) - degrees * 100) / 60;
        return texts_.value(index + 1).startsWith(negative) ? -size : size;
    }

    bool IsSound() const { return sound_; }

private:
    QStringList texts_;
    // Never returns to true, as each read only ands into it.
    bool sound_ = true;
};

CentreCommand ReadCentre(Fields& fields) {
    const int mode = fields.Integer(0);
    // An unreadable mode also reads as 0 and lands here, but the spoilt fields discard the result.
    if (mode == 0) return {CentreCommand::On::kOwnShip};
    if (mode == 1) return {CentreCommand::On::kMainChart};
    return {CentreCommand::On::kPosition, ToGeoPoint(LatLon{fields.Angle(1, 90, "S"), fields.Angle(3, 180, "W")})};
}

FormatCommand ReadFormat(Fields& fields) {
    return {
        .presentation = fields.Integer(0) != 0 ? Presentation::kS52 : Presentation::kInt1,
        .palette = static_cast<ColourScheme>(std::clamp(fields.Integer(1), 0, static_cast<int>(ColourScheme::kNight))),
        .size = {fields.Within(3, kLeastSide, kMostSide), fields.Within(4, kLeastSide, kMostSide)},
        .scale = fields.Within(5, kLeastScale, kMostScale),
        .angle = fields.Integer(6)};
}

MarinerCommand ReadMarinerSettings(Fields& fields) {
    constexpr int kNone = -1;
    // The position is the field's index and the value is the parameter it sets: field 3 sets
    // parameter 7. Fields marked kNone set no parameter, and field 14 among them switches the
    // cables and pipelines below.
    constexpr int kParameterOfField[] = {0, 1, 2, 7, 10, kNone, 22, 9, 8, 64, 62, 17, 19, 14, kNone, 74, 11, 60};
    constexpr int kSwitchedOff[] = {15, 34, 39, 40, 41, 44, 51, 52, 54, 55};
    constexpr int kCablesField = 14;

    MarinerCommand command;
    command.settings.Set(DrawParameter::kSimplifiedSymbols, 1);
    for (const int parameter : kSwitchedOff) command.settings.Set(parameter, 0);
    for (int field = 0; const int parameter : kParameterOfField) {
        if (parameter != kNone) command.settings.Set(parameter, fields.Real(field));
        // Counts kNone entries as well, or the later fields would shift onto the wrong parameters.
        ++field;
    }

    using enum ObjectClass;
    const ClassSwitch cables = fields.Integer(kCablesField) != 0 ? ClassSwitch::kChartDefault : ClassSwitch::kHide;
    for (const ObjectClass code : {CBLARE, CBLSUB, PIPARE, PIPSOL}) command.classes.Set(static_cast<int>(code), cables);
    command.classes.Set(static_cast<int>(M_QUAL), ClassSwitch::kHide);
    return command;
}

PointCommand ReadPoint(Fields& fields) {
    PointCommand command = {{fields.Integer(0), fields.Integer(1)}};
    // The scale field is read only when field 2 is positive, so otherwise it may be missing
    // without spoiling the command.
    if (fields.Integer(2) > 0) command.scale = fields.Within(3, kLeastScale, kMostScale);
    return command;
}

}  // namespace

std::optional<ViewCommand> ParseViewCommand(const QByteArray& chunk) {
    constexpr int kNameLength = 8;
    constexpr int kLongestCommand = 512;
    // Cut at the first asterisk or line end, so that neither a checksum nor a following sentence
    // gets into the last field.
    const QString sentence = FromCp1252(chunk.left(kLongestCommand)).section(QRegularExpression("[*\r\n]"), 0, 0);
    const QString name = sentence.left(kNameLength);
    // The extra one skips the comma after the command digit.
    Fields fields(sentence.mid(kNameLength + 1).split(','));

    std::optional<ViewCommand> command;
    if (name == "$PZWQQ,1") command = ScreenDumpCommand{};
    if (name == "$PZWQQ,2") command = ReadCentre(fields);
    if (name == "$PZWQZ,1") command = ReadFormat(fields);
    if (name == "$PZWQZ,2") command = ReadMarinerSettings(fields);
    if (name == "$PZWQZ,3") command = ReadPoint(fields);
    // Tested after the readers have run, since only their reads can clear the flag. An unknown
    // name leaves the command empty.
    return fields.IsSound() ? command : std::nullopt;
}

std::vector<RouteAcknowledgement> ParseRouteAcknowledgements(const QByteArray& chunk) {
    // The lookahead demands that the sentence ends after the id or the tag. A tag of 63 digits
    // therefore gives no match, instead of passing as an acknowledgement without a tag.
    static const QRegularExpression kAcknowledgement(R"(\$PZWQZ,8,(-?\d{1,10})(?:,([0-9A-Fa-f]{64}))?(?=[*\r\n]|$))");
    std::vector<RouteAcknowledgement> acknowledgements;
    // The chunk's first sentence says what it is: after a request, acknowledgements are that request's text.
    if (!chunk.startsWith("$PZWQZ,8")) return acknowledgements;
    for (const QRegularExpressionMatch& match : kAcknowledgement.globalMatch(QString::fromLatin1(chunk))) {
        bool readable = false;
        const int id = match.captured(1).toInt(&readable);
        // Ten digits can exceed an int, as 9999999999 does; that id is skipped and the others are
        // kept. Without a tag, the second capture is empty.
        if (readable) acknowledgements.push_back({id, match.captured(2).toLatin1()});
    }
    return acknowledgements;
}

}  // namespace kestrova
