/*
 * Sorts notices into categories by class and name, picks the pair of instruction texts for a
 * notice's area, and parses such a text into kind, width and colour. The texts that AioAreaStyle
 * returns are in the form that ParseAioInstruction reads. The parser is strict: one part that it
 * does not know turns the whole text into nothing.
 */
#include "aio/aio_styles.h"

#include <QRegularExpression>
#include <array>

namespace kestrova {
namespace {

// The values are row subscripts of the table below, so both must keep the same order.
enum Row { kNotInForce, kTemporary, kPreliminary, kEarly, kUnknown };

// By row, then variant "3" and "0".
constexpr std::array<std::array<AioStylePair, 2>, 5> kAioAreaStyleTable = {{
    {{{R"(SDL(aio.AP_AOI_NOTICE;WIDTH:width="3";COLOR:color="s52.CHGRF"))",
       R"(SDL(s52.LS;WIDTH:width="5";COLOR:color="s52.CHGRD"))"},
      {R"(SDL(aio.AP_AOI_NOTICE;WIDTH:width="0";COLOR:color="s52.CHGRF"))",
       R"(SDL(s52.LS;WIDTH:width="5";COLOR:color="s52.CHGRD"))"}}},
    {{{R"(SDL(aio.AP_AOI_NOTICE;WIDTH:width="3";COLOR:color="s52.CHRED"))",
       R"(SDL(s52.LS;WIDTH:width="5";COLOR:color="s52.CHRED"))"},
      {R"(SDL(aio.AP_AOI_NOTICE;WIDTH:width="0";COLOR:color="s52.CHRED"))",
       R"(SDL(s52.LS;WIDTH:width="5";COLOR:color="s52.CHRED"))"}}},
    {{{R"(SDL(aio.AP_AOI_NOTICE;WIDTH:width="3";COLOR:color="s52.CHGRN"))",
       R"(SDL(s52.LS;WIDTH:width="5";COLOR:color="s52.CHGRN"))"},
      {R"(SDL(aio.AP_AOI_NOTICE;WIDTH:width="0";COLOR:color="s52.CHGRN"))",
       R"(SDL(s52.LS;WIDTH:width="5";COLOR:color="s52.CHGRN"))"}}},
    {{{R"(SDL(aio.AP_AOI_NOTICE;WIDTH:width="3";COLOR:color="s52.RESBL"))",
       R"(SDL(s52.LS;WIDTH:width="5";COLOR:color="s52.RESBL"))"},
      {R"(SDL(aio.AP_AOI_NOTICE;WIDTH:width="0";COLOR:color="s52.RESBL"))",
       R"(SDL(s52.LS;WIDTH:width="5";COLOR:color="s52.RESBL"))"}}},
    {{{"SDL(s52.QUESMRK1)", "SDL(s52.LC_QUESMRK1)"}, {"SDL(s52.QUESMRK1)", "SDL(s52.LC_QUESMRK1)"}}},
}};

/// The colour tokens that the instructions may name, by their S-52 name.
std::optional<ColourToken> TokenNamed(QStringView name) {
    using enum ColourToken;
    // A colour used in the style table needs an entry here, or its instruction does not parse.
    constexpr std::pair<const char*, ColourToken> kTokens[] = {{"CHBLK", CHBLK}, {"CHGRD", CHGRD}, {"CHGRF", CHGRF},
                                                               {"CHRED", CHRED}, {"CHGRN", CHGRN}, {"CHMGD", CHMGD},
                                                               {"DEPDW", DEPDW}, {"RESBL", RESBL}};
    for (const auto& [text, token] : kTokens) {
        if (name == QLatin1StringView(text)) return token;
    }
    return std::nullopt;
}

}  // namespace

std::optional<AioCategory> AioCategoryOf(int class_code, const QString& name) {
    switch (class_code) {
        case kAioNotInForceClass: return AioCategory::kNI;
        case kAioTemporaryClass: return AioCategory::kT;
        // The marker counts in this class only: a temporary notice with "(EP)" in its name stays
        // kT.
        case kAioPreliminaryClass: return name.contains(kAioEarlyMarker) ? AioCategory::kEP : AioCategory::kP;
        default: return std::nullopt;
    }
}

// The braces fill the fields by position. As all seven are bool, the compiler would not notice a
// field moved in the struct without the same move here.
void AioVisibility::SetVisibility(bool t, bool p, bool ep, bool ni, bool areas, bool area_fill, bool texts) {
    *this = {t, p, ep, ni, areas, area_fill, texts};
}

bool AioVisibility::Shows(AioCategory category) const {
    switch (category) {
        case AioCategory::kT: return ShowT;
        case AioCategory::kP: return ShowP;
        case AioCategory::kEP: return ShowEP;
        case AioCategory::kNI: return ShowNI;
    }
    // Reached only with a value outside the four enumerators.
    return false;
}

std::optional<AioInstruction> ParseAioInstruction(QStringView text) {
    // Group 1 takes the name, group 2 all parameters in one piece, which kParameter then splits.
    // SDL(s52.LS;WIDTH:width="5";COLOR:color="s52.CHRED") gives "s52.LS", then WIDTH, width, 5 and
    // COLOR, color, s52.CHRED.
    static const QRegularExpression kWhole(R"re(^SDL\((\w+\.\w+)((?:;\w+:\w+="[^"]*")*)\)$)re");
    static const QRegularExpression kParameter(R"re(;(\w+):(\w+)="([^"]*)")re");
    const QRegularExpressionMatch whole = kWhole.match(text.toString());
    if (!whole.hasMatch()) return std::nullopt;

    AioInstruction instruction;
    // The view stays valid because the match keeps the text it was made from, even though that
    // text was a temporary.
    const QStringView name = whole.capturedView(1);
    if (name == u"aio.AP_AOI_NOTICE") {
        instruction.kind = AioInstruction::Kind::kAreaPattern;
    } else if (name == u"s52.LS") {
        instruction.kind = AioInstruction::Kind::kLine;
    } else if (name == u"s52.QUESMRK1") {
        instruction.kind = AioInstruction::Kind::kSymbol;
    } else if (name == u"s52.LC_QUESMRK1") {
        instruction.kind = AioInstruction::Kind::kLineSymbol;
    } else {
        return std::nullopt;
    }
    for (const QRegularExpressionMatch& parameter : kParameter.globalMatch(whole.captured(2))) {
        const QStringView key = parameter.capturedView(1);
        const QStringView value = parameter.capturedView(3);
        if (key == u"WIDTH" && parameter.capturedView(2) == u"width") {
            bool is_number = false;
            instruction.width = value.toInt(&is_number);
            // The flag is needed because toInt gives 0 for a text that is no number, and 0 is
            // itself a valid width.
            if (!is_number || instruction.width < 0) return std::nullopt;
        } else if (key == u"COLOR" && parameter.capturedView(2) == u"color" && value.startsWith(u"s52.")) {
            // Drops the four characters of the prefix: "s52.CHGRF" is looked up as "CHGRF".
            instruction.colour = TokenNamed(value.sliced(4));
            if (!instruction.colour) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    const bool drawn_in_a_colour =
        instruction.kind == AioInstruction::Kind::kAreaPattern || instruction.kind == AioInstruction::Kind::kLine;
    // Areas and lines must name a colour and the question marks must not. A missing width is no
    // error and stays 0.
    if (drawn_in_a_colour != instruction.colour.has_value()) return std::nullopt;
    return instruction;
}

AioStylePair AioAreaStyle(int class_code, bool early, bool highlighted) {
    Row row = kUnknown;
    if (class_code == kAioNotInForceClass) row = kNotInForce;
    if (class_code == kAioTemporaryClass) row = kTemporary;
    if (class_code == kAioPreliminaryClass) row = early ? kEarly : kPreliminary;
    return kAioAreaStyleTable[row][highlighted ? 0 : 1];
}

}  // namespace kestrova
