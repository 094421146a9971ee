/// Reads and writes the documents of the weather data centre: the saved subscription, the subscription request,
/// the data requests in both forms, the description of a downloaded file and the component's configuration.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "xmlbind/weather_elements_generated.h"

namespace kestrova {

/// How the weather elements read and write element text.
extern const SchemaInfo kWeatherSchema;

/// The element readers, the six document readers, the reader of any of them, and the text steps of the schema.
class WeatherxmlAcceptor_ final : public WeatherxmlElementReaders {
public:
    /// Whichever of the six roots the text holds; its type code tells which. Null on an error.
    std::unique_ptr<xmlBBase> ReadAnyDocument(xmlBContext<std::string>& context) const;

    /// One entity reference, from just after its '&': amp, apos, gt, lt, nbsp (a blank) and quot. No numeric ones.
    static char ReadEntity(xmlBContext<std::string>& context);
    /// Element text up to the next tag (or stopChar), with entities and CDATA sections decoded. White-space mode 0
    /// keeps the text, 1 turns tabs and line ends into blanks, 2 also collapses blanks and trims them. Null when no
    /// character was read.
    static std::optional<std::string> ReadText(xmlBContext<std::string>& context, int maxLength, char stopChar,
                                               int whiteSpaceMode);
    /// Writes the text with the five markup characters as entities.
    static void PutEscaped(xmlBBuffer& buffer, std::string_view text);

    WeatherxmlFactory factory;
};

/// The one acceptor; it holds no state.
inline constexpr WeatherxmlAcceptor_ TheWeatherxmlAcceptor{};

}  // namespace kestrova
