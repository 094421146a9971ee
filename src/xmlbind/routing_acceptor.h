/// Reads and writes the documents exchanged with the weather-routing service: the request, the response, the ticket
/// and the enumeration roots, with the enumeration and boolean texts and the text steps they share.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "xmlbind/xmlb_element.h"

namespace kestrova::routing {

/// How the routing elements read and write element text, and how they pass over attributes of other names.
extern const SchemaInfo kRoutingSchema;

// The texts of the coded values, for the element tables.
extern const CodeText kLegTypeEnumText;
extern const CodeText kWaypointTypeEnumText;
extern const CodeText kCalculationStatusEnumText;
extern const CodeText kOptimizerAccuracyEnumText;
extern const CodeText kOptimizerGeographicSpreadEnumText;
extern const CodeText kOptimizerPriorityEnumText;
extern const CodeText kRequestTypeEnumText;
extern const CodeText kBooleanEnumText;  ///< "false" and "true", codes 1 and 2
extern const CodeText kFlagText;         ///< 0 or 1, read leniently, written "FALSE" or "TRUE"
extern const CodeText kNilText;          ///< an xsi:nil attribute, written "true"

// The codes of the enumerations; 0 is no value.
struct LegTypeCode {
    enum : std::int32_t { kRL = 1, kGC, kTransit };
};
struct WaypointTypeCode {
    enum : std::int32_t { kUser = 1, kOpt, kPerf, kStop };
};
struct CalculationStatusCode {
    enum : std::int32_t { kIdle = 1, kRunning, kCompletedWithSuccess, kCompletedWithError };
};
struct OptimizerAccuracyCode {
    enum : std::int32_t { kHigh = 1, kNormal, kLow };
};
struct OptimizerGeographicSpreadCode {
    enum : std::int32_t { kWide = 1, kNormal, kNarrow };
};
struct OptimizerPriorityCode {
    enum : std::int32_t { kFixedTargetArrivalTime = 1, kShortestSailingTime, kLowestFuelConsumption, kLowestTotalCost };
};
struct RequestTypeCode {
    enum : std::int32_t { kEvaluateRoute = 1, kEvaluateRouteWithDynamics, kOptimizeRoute, kOptimizeRouteWithDynamics };
};
struct BooleanEnumCode {
    enum : std::int32_t { kFalse = 1, kTrue };
};

}  // namespace kestrova::routing

#include "xmlbind/routing_elements_generated.h"

namespace kestrova::routing {

/// The element readers, the ten document readers, the reader of any of them, and the texts of the schema.
class SWRoutingAcceptor_ final : public SWRoutingElementReaders {
public:
    /// Whichever of the ten roots the text holds; its type code tells which. Null on an error.
    std::unique_ptr<xmlBBase> ReadAnyDocument(xmlBContext<std::string>& context) const;

    /// One entity reference, from just after its '&': amp, apos, gt, lt, nbsp (a blank) and quot. No numeric ones.
    static char ReadEntity(xmlBContext<std::string>& context);
    /// Element text up to the next tag (or stopChar), entities and CDATA sections decoded; the white-space modes are
    /// those of the weather documents. Null when no character was read.
    static std::optional<std::string> ReadText(xmlBContext<std::string>& context, int maxLength, char stopChar,
                                               int whiteSpaceMode);
    /// Writes the text with the five markup characters as entities.
    static void PrintEscapedText(xmlBBuffer& buffer, std::string_view text);

    // Enumeration texts to codes, reading at the position; 0 for a text that is none of the values. A text that
    // goes wrong after a few letters leaves the rest unread, so that the element's end tag is not found.
    static std::int32_t ParseLegTypeEnum(xmlBContext<std::string>& context);
    static std::int32_t ParseWaypointTypeEnum(xmlBContext<std::string>& context);
    static std::int32_t ParseCalculationStatusEnum(xmlBContext<std::string>& context);
    static std::int32_t ParseOptimizerAccuracyEnum(xmlBContext<std::string>& context);
    static std::int32_t ParseOptimizerGeographicSpreadEnum(xmlBContext<std::string>& context);
    static std::int32_t ParseOptimizerPriorityEnum(xmlBContext<std::string>& context);
    static std::int32_t ParseRequestTypeEnum(xmlBContext<std::string>& context);
    static std::int32_t ParseBooleanEnum(xmlBContext<std::string>& context);
    /// 0 or 1 from 0, 1, false, true, no, yes, off, on and their capitalised forms.
    static std::int32_t ParseBoolean(xmlBContext<std::string>& context);

    // Codes to texts; the empty text for 0 or a code outside the enumeration.
    static std::string_view LegTypeEnumToString(std::int32_t code);
    static std::string_view WaypointTypeEnumToString(std::int32_t code);
    static std::string_view CalculationStatusEnumToString(std::int32_t code);
    static std::string_view OptimizerAccuracyEnumToString(std::int32_t code);
    static std::string_view OptimizerGeographicSpreadEnumToString(std::int32_t code);
    static std::string_view OptimizerPriorityEnumToString(std::int32_t code);
    static std::string_view RequestTypeEnumToString(std::int32_t code);
    static std::string_view BooleanEnumToString(std::int32_t code);

    SWRoutingFactory factory;
};

/// The one acceptor; it holds no state.
inline constexpr SWRoutingAcceptor_ TheSWRoutingAcceptor{};

}  // namespace kestrova::routing
