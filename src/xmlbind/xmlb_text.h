/// Attribute values on their way in and out: the markup characters as entities.
#pragma once

#include <string>
#include <string_view>

#include "xmlbind/xmlb_buffer.h"

namespace kestrova {

/// The five predefined entities become their characters; any other '&' stays as it stands, as older files hold it.
std::string DecodeAttributeText(std::string text);
/// Writes & < > and the double quote as entities, so that no value can end its attribute or make markup.
void PutAttributeText(xmlBBuffer& buffer, std::string_view text);

}  // namespace kestrova
