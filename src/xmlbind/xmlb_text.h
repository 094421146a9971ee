/// Text on its way in and out: the markup characters as entities, in attribute values and in element text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "xmlbind/xmlb_buffer.h"
#include "xmlbind/xmlb_context.h"

namespace kestrova {

/// The five predefined entities and the character references ("&#65;", "&#x41;") become their characters, in
/// UTF-8, so that a value read and written again keeps its meaning; any other '&' stays as it stands, as older files
/// hold it.
std::string DecodeAttributeText(std::string text);
/// Writes & < > and the double quote as entities, so that no value can end its attribute or make markup.
void PutAttributeText(xmlBBuffer& buffer, std::string_view text);

/// One entity reference, from just after its '&': amp, apos, gt, lt, nbsp (a blank) and quot; no numeric ones. The
/// two numbers go into the errors for a wrong letter after "&a" and for any other unknown first letter, since each
/// schema has its own.
char ReadEntityReference(xmlBContext<std::string>& context, int wrongAfterA, int unknownFirst);

/// Element text up to the next tag (or stopChar), with entities (through readEntity) and CDATA sections decoded.
/// White-space mode 0 keeps the text, 1 turns tabs and line ends into blanks, 2 also collapses blanks and trims them.
/// Null when no character was read.
std::optional<std::string> ReadElementText(xmlBContext<std::string>& context, int maxLength, char stopChar,
                                           int whiteSpaceMode, char (*readEntity)(xmlBContext<std::string>&));

/// Writes the text with the five markup characters as entities, apostrophe included.
void PutEscapedText(xmlBBuffer& buffer, std::string_view text);

}  // namespace kestrova
