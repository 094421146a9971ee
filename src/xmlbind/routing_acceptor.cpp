/*
 * Tells root names and coded values apart letter by letter, without cutting out a word first: one
 * letter is compared and consumed, then the rest is matched whole. Values that share a beginning
 * are therefore parted only behind the shared letters. A wrong text either records an error in the
 * context or leaves its remaining letters unread. The CodeText constants tie each parser to its
 * printer, and the enumerations count from 1 on both sides, with 0 for no value. ParseBoolean
 * differs, as 0 and 1 are both results there.
 */
#include "xmlbind/routing_acceptor.h"

#include <array>
#include <initializer_list>

#include <fmt/format.h>

#include "xmlbind/xmlb_text.h"

namespace kestrova::routing {
namespace {

using Acceptor = SWRoutingAcceptor_;
using Context = xmlBContext<std::string>;

// Fits ReadText to the one-argument form that the schema table takes. Mode 0 keeps tabs, line ends
// and blanks as they stand.
std::optional<std::string> ReadRoutingText(Context& context) {
    return Acceptor::ReadText(context, -1, '\0', 0);
}

// Consumes the character only when it matches, so that calls in a row can try alternatives at the
// same position. The cast is needed because a plain char from 128 up may be negative and would
// then not equal the byte value from CurrentChar.
bool Next(Context& context, char c) {
    if (context.CurrentChar() != static_cast<unsigned char>(c)) return false;
    context.Advance();
    return true;
}

/// The value whose first letter stands here, code 1 for the first; its letter is consumed, the rest only when it
/// follows whole. 0 when no value starts here or its rest does not follow.
std::int32_t MatchValue(Context& context, std::initializer_list<std::string_view> values) {
    // Codes follow the order of the list: for "GC" in {"RL", "GC", "Transit"}, R fails, the code
    // becomes 2, G is consumed and "C" matches, which gives 2.
    std::int32_t code = 1;
    for (const std::string_view value : values) {
        // The first letter alone decides, and no later value is tried after it. The values of one
        // list must therefore start with different letters; callers handle those that share one,
        // such as "Narrow" and "Normal", outside the list.
        if (Next(context, value.front())) return context.MatchString(value.substr(1)) ? code : 0;
        ++code;
    }
    return 0;
}

/// The rest of a value told apart from its neighbours: the code even when the rest is wrong, with the error recorded.
std::int32_t ExpectRest(Context& context, std::string_view rest, std::int32_t code) {
    if (!context.MatchString(rest)) context.Error(fmt::format("String expected: {}\n", rest));
    return code;
}

/// After a value that a longer one continues with "WithDynamics".
std::int32_t WithDynamics(Context& context, std::int32_t shorter, std::int32_t longer) {
    // Behind a plain "EvaluateRoute" stands the '<' of the end tag, so the shorter code returns at
    // once. A consumed W is not given back: when "ithDynamics" does not follow, the shorter code
    // returns with the position just after the W.
    if (!Next(context, 'W')) return shorter;
    return context.MatchString("ithDynamics") ? longer : shorter;
}

// The inverse of MatchValue, provided both get the values in the same order. The result is a view
// of the caller's text, not a copy, so the lists must hold string literals, which outlive the
// call.
std::string_view TextOfCode(std::int32_t code, std::initializer_list<std::string_view> values) {
    // Catches 0, negative codes and codes past the end, so that the index below stays between 0
    // and size - 1.
    if (code < 1 || code > static_cast<std::int32_t>(values.size())) return {};
    return values.begin()[code - 1];
}

// Steps over a letter that the caller has already compared, then has the end of the text checked,
// since a root name cannot stop there.
void NextLetter(Context& context) {
    context.Advance();
    context.CheckNotEnd();
}

/// The rest of a root's name; the root when it follows, else null with the error recorded.
const ElementInfo* RootRest(Context& context, std::string_view rest, const ElementInfo& root) {
    if (context.MatchString(rest)) return &root;
    context.Error(fmt::format("String expected: {}\n", rest));
    return nullptr;
}

/// After "<": tells the root by its letters, consuming them.
const ElementInfo* IdentifyRoot(Context& context) {
    switch (context.CurrentChar()) {
        case 'C': NextLetter(context); return RootRest(context, "alculationStatusEnum", CalculationStatusEnum::Info());
        case 'L': NextLetter(context); return RootRest(context, "egTypeEnum", LegTypeEnum::Info());
        case 'O':
            NextLetter(context);
            // The accuracy root is only a non-null mark here that "ptimizer" was found; the next
            // letter chooses the root that is returned.
            if (!RootRest(context, "ptimizer", OptimizerAccuracyEnum::Info())) return nullptr;
            switch (context.CurrentChar()) {
                case 'A': NextLetter(context); return RootRest(context, "ccuracyEnum", OptimizerAccuracyEnum::Info());
                case 'G':
                    NextLetter(context);
                    return RootRest(context, "eographicSpreadEnum", OptimizerGeographicSpreadEnum::Info());
                case 'P': NextLetter(context); return RootRest(context, "riorityEnum", OptimizerPriorityEnum::Info());
                default: context.Error("Other character expected (193)"); return nullptr;
            }
        case 'R':
            NextLetter(context);
            // Request, RequestTypeEnum and Response share "Re", so only the third letter can part
            // them.
            if (context.CurrentChar() != 'e') {
                context.Error("Char expected: e\n");
                return nullptr;
            }
            NextLetter(context);
            switch (context.CurrentChar()) {
                case 'q':
                    NextLetter(context);
                    if (!RootRest(context, "uest", Request::Info())) return nullptr;
                    // "Request" is also the start of "RequestTypeEnum", so the longer name is
                    // tried once the shorter one has matched. When it fails, MatchString puts the
                    // position back and reading goes on right behind "Request".
                    return context.MatchString("TypeEnum") ? &RequestTypeEnum::Info() : &Request::Info();
                case 's': NextLetter(context); return RootRest(context, "ponse", Response::Info());
                default: context.Error("Other character expected (188)"); return nullptr;
            }
        case 'T': NextLetter(context); return RootRest(context, "icket", Ticket::Info());
        case 'W': NextLetter(context); return RootRest(context, "aypointTypeEnum", WaypointTypeEnum::Info());
        default: context.Error("Other character expected (196)"); return nullptr;
    }
}

// Any code but 0 is written as set. Unlike in the enumerations, 0 has a text of its own here.
std::string_view FlagToText(std::int32_t code) {
    return code ? "TRUE" : "FALSE";
}

// The code is ignored, and 0 would print "true" as well, so whether the attribute is written at
// all has to be decided before this call.
std::string_view NilToText(std::int32_t) {
    return "true";
}

}  // namespace

// The extern declarations in the header give this constant and those below external linkage; a
// namespace-scope const would otherwise be visible in this source file alone.
const SchemaInfo kRoutingSchema{&ReadRoutingText, &Acceptor::PrintEscapedText, true, true};

// Parser first, printer second. The two must agree on the codes, or a value would change when it
// is read and written back.
const CodeText kLegTypeEnumText{&Acceptor::ParseLegTypeEnum, &Acceptor::LegTypeEnumToString};
const CodeText kWaypointTypeEnumText{&Acceptor::ParseWaypointTypeEnum, &Acceptor::WaypointTypeEnumToString};
const CodeText kCalculationStatusEnumText{&Acceptor::ParseCalculationStatusEnum,
                                          &Acceptor::CalculationStatusEnumToString};
const CodeText kOptimizerAccuracyEnumText{&Acceptor::ParseOptimizerAccuracyEnum,
                                          &Acceptor::OptimizerAccuracyEnumToString};
const CodeText kOptimizerGeographicSpreadEnumText{&Acceptor::ParseOptimizerGeographicSpreadEnum,
                                                  &Acceptor::OptimizerGeographicSpreadEnumToString};
const CodeText kOptimizerPriorityEnumText{&Acceptor::ParseOptimizerPriorityEnum,
                                          &Acceptor::OptimizerPriorityEnumToString};
const CodeText kRequestTypeEnumText{&Acceptor::ParseRequestTypeEnum, &Acceptor::RequestTypeEnumToString};
const CodeText kBooleanEnumText{&Acceptor::ParseBooleanEnum, &Acceptor::BooleanEnumToString};
// Flags and nil attributes share ParseBoolean and differ only in what they print: a flag given as
// "yes" is read as 1 and written as "TRUE".
const CodeText kFlagText{&Acceptor::ParseBoolean, &FlagToText};
const CodeText kNilText{&Acceptor::ParseBoolean, &NilToText};

// IdentifyRoot goes along as a callback and needs the position just after the '<' of the root,
// with the name still unread.
std::unique_ptr<xmlBBase> SWRoutingAcceptor_::ReadAnyDocument(Context& context) const {
    return ReadAnyRoot(context, &IdentifyRoot, "Other character expected (197)");
}

// The decoding is shared with the weather documents; only the two numbers passed on differ between
// the schemas.
char SWRoutingAcceptor_::ReadEntity(Context& context) {
    return ReadEntityReference(context, 178, 179);
}

// ReadEntity is passed as a callback, so that the shared text reader decodes references by way of
// this schema's own function.
std::optional<std::string> SWRoutingAcceptor_::ReadText(Context& context, int maxLength, char stopChar,
                                                        int whiteSpaceMode) {
    return ReadElementText(context, maxLength, stopChar, whiteSpaceMode, &ReadEntity);
}

void SWRoutingAcceptor_::PrintEscapedText(xmlBBuffer& buffer, std::string_view text) {
    PutEscapedText(buffer, text);
}

// The order gives the codes of LegTypeCode and must stay the same as in LegTypeEnumToString:
// "Transit" is third and gives kTransit, 3.
std::int32_t SWRoutingAcceptor_::ParseLegTypeEnum(Context& context) {
    return MatchValue(context, {"RL", "GC", "Transit"});
}

std::int32_t SWRoutingAcceptor_::ParseWaypointTypeEnum(Context& context) {
    return MatchValue(context, {"User", "Opt", "Perf", "Stop"});
}

std::int32_t SWRoutingAcceptor_::ParseCalculationStatusEnum(Context& context) {
    // Both Completed values start with C, which MatchValue could not part. Only Idle and Running,
    // codes 1 and 2, are left to the list.
    if (!Next(context, 'C')) return MatchValue(context, {"Idle", "Running"});
    if (!context.MatchString("ompletedWith")) return 0;
    // The letter after "CompletedWith" settles the code. "CompletedWithErr" thus still returns 4,
    // but with an error recorded.
    if (Next(context, 'E')) return ExpectRest(context, "rror", CalculationStatusCode::kCompletedWithError);
    if (Next(context, 'S')) return ExpectRest(context, "uccess", CalculationStatusCode::kCompletedWithSuccess);
    context.Error("Other character expected (113)");
    return 0;
}

std::int32_t SWRoutingAcceptor_::ParseOptimizerAccuracyEnum(Context& context) {
    return MatchValue(context, {"High", "Normal", "Low"});
}

std::int32_t SWRoutingAcceptor_::ParseOptimizerGeographicSpreadEnum(Context& context) {
    // Narrow (3) and Normal (2) share the N, so the list holds only Wide, whose code is 1.
    if (!Next(context, 'N')) return MatchValue(context, {"Wide"});
    if (Next(context, 'a')) return ExpectRest(context, "rrow", OptimizerGeographicSpreadCode::kNarrow);
    if (Next(context, 'o')) return ExpectRest(context, "rmal", OptimizerGeographicSpreadCode::kNormal);
    context.Error("Other character expected (121)");
    return 0;
}

std::int32_t SWRoutingAcceptor_::ParseOptimizerPriorityEnum(Context& context) {
    // The two Lowest values have codes 3 and 4, so the list can number the other two 1 and 2.
    if (!Next(context, 'L')) return MatchValue(context, {"FixedTargetArrivalTime", "ShortestSailingTime"});
    if (!context.MatchString("owest")) return 0;
    if (Next(context, 'F')) return ExpectRest(context, "uelConsumption", OptimizerPriorityCode::kLowestFuelConsumption);
    if (Next(context, 'T')) return ExpectRest(context, "otalCost", OptimizerPriorityCode::kLowestTotalCost);
    context.Error("Other character expected (126)");
    return 0;
}

std::int32_t SWRoutingAcceptor_::ParseRequestTypeEnum(Context& context) {
    // E leads to codes 1 and 2, O to 3 and 4. For "OptimizeRouteWithDynamics" the O and
    // "ptimizeRoute" are consumed, then WithDynamics finds the W and "ithDynamics" and returns 4.
    if (Next(context, 'E')) {
        if (!context.MatchString("valuateRoute")) return 0;
        return WithDynamics(context, RequestTypeCode::kEvaluateRoute, RequestTypeCode::kEvaluateRouteWithDynamics);
    }
    if (Next(context, 'O')) {
        if (!context.MatchString("ptimizeRoute")) return 0;
        return WithDynamics(context, RequestTypeCode::kOptimizeRoute, RequestTypeCode::kOptimizeRouteWithDynamics);
    }
    return 0;
}

// Codes 1 and 2 rather than 0 and 1, so that 0 stays free for a text that is neither. Only lower
// case matches.
std::int32_t SWRoutingAcceptor_::ParseBooleanEnum(Context& context) {
    return MatchValue(context, {"false", "true"});
}

std::int32_t SWRoutingAcceptor_::ParseBoolean(Context& context) {
    // Only records the mismatch; the caller returns its value all the same. The error state, not
    // the result, tells that the text was wrong.
    const auto expectLetters = [&](std::string_view letters) {
        if (!context.MatchString(letters)) context.Error(fmt::format("String expected: {}\n", letters));
    };
    const auto expectChar = [&](char c) {
        if (!Next(context, c)) context.Error(fmt::format("Char expected: {}\n", c));
    };
    // Kept because the position moves on, while the N and Y branches still need the case of the
    // first letter.
    const int first = context.CurrentChar();
    switch (first) {
        case '0': context.Advance(); return 0;
        case '1': context.Advance(); return 1;
        case 'F':
            context.Advance();
            // The second letter fixes the case of the rest: "FALSE" and "False" pass, while
            // "FAlse" records an error.
            if (Next(context, 'A')) {
                expectLetters("LSE");
            } else if (Next(context, 'a')) {
                expectLetters("lse");
            } else {
                context.Error("Other character expected (167)");
            }
            return 0;
        case 'f':
            context.Advance();
            expectLetters("alse");
            return 0;
        case 'N':
        case 'n':
            context.Advance();
            // The second letter is optional, so the result of Next is dropped and no error is
            // recorded without it.
            Next(context, first == 'N' ? 'O' : 'o');
            return 0;
        case 'O':
            context.Advance();
            if (Next(context, 'N') || Next(context, 'n')) return 1;
            // The last letter must have the case of the one before it: "OFF" and "Off" pass.
            if (Next(context, 'F')) {
                expectChar('F');
            } else if (Next(context, 'f')) {
                expectChar('f');
            } else {
                context.Error("Other character expected (161)");
            }
            return 0;
        case 'o':
            context.Advance();
            if (Next(context, 'n')) return 1;
            if (Next(context, 'f')) {
                expectChar('f');
            } else {
                context.Error("Other character expected (146)");
            }
            return 0;
        case 'T':
            context.Advance();
            if (Next(context, 'R')) {
                expectLetters("UE");
            } else if (Next(context, 'r')) {
                expectLetters("ue");
            } else {
                // Without an R the result is 0, whereas a wrong rest after "TR" or "Tr" gives 1;
                // both record an error.
                context.Error("Other character expected (155)");
                return 0;
            }
            return 1;
        case 't':
            context.Advance();
            expectLetters("rue");
            return 1;
        case 'Y':
        case 'y': {
            const bool upper = first == 'Y';
            context.Advance();
            // Y, YE and YES all give 1. The S is looked for only once the E was there.
            if (Next(context, upper ? 'E' : 'e')) Next(context, upper ? 'S' : 's');
            return 1;
        }
        // An empty value ends here too, as the '<' of the end tag starts none of the words.
        default: context.Error("Other character expected (170)"); return 0;
    }
}

std::string_view SWRoutingAcceptor_::LegTypeEnumToString(std::int32_t code) {
    return TextOfCode(code, {"RL", "GC", "Transit"});
}

std::string_view SWRoutingAcceptor_::WaypointTypeEnumToString(std::int32_t code) {
    return TextOfCode(code, {"User", "Opt", "Perf", "Stop"});
}

// Listed by code, with the two Completed values that the parser handles outside its list in places
// 3 and 4.
std::string_view SWRoutingAcceptor_::CalculationStatusEnumToString(std::int32_t code) {
    return TextOfCode(code, {"Idle", "Running", "CompletedWithSuccess", "CompletedWithError"});
}

std::string_view SWRoutingAcceptor_::OptimizerAccuracyEnumToString(std::int32_t code) {
    return TextOfCode(code, {"High", "Normal", "Low"});
}

// The parser tests Narrow before Normal, but the codes rule here: 2 gives "Normal" and 3 "Narrow".
std::string_view SWRoutingAcceptor_::OptimizerGeographicSpreadEnumToString(std::int32_t code) {
    return TextOfCode(code, {"Wide", "Normal", "Narrow"});
}

std::string_view SWRoutingAcceptor_::OptimizerPriorityEnumToString(std::int32_t code) {
    return TextOfCode(code,
                      {"FixedTargetArrivalTime", "ShortestSailingTime", "LowestFuelConsumption", "LowestTotalCost"});
}

std::string_view SWRoutingAcceptor_::RequestTypeEnumToString(std::int32_t code) {
    return TextOfCode(code,
                      {"EvaluateRoute", "EvaluateRouteWithDynamics", "OptimizeRoute", "OptimizeRouteWithDynamics"});
}

// 0 gives the empty text here, unlike the 0 of a flag, which FlagToText writes as "FALSE".
std::string_view SWRoutingAcceptor_::BooleanEnumToString(std::int32_t code) {
    return TextOfCode(code, {"false", "true"});
}

}  // namespace kestrova::routing
