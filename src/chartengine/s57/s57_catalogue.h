/// The S-57 object catalogue: acronyms and English names of classes, attributes and enumerated values.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "chartengine/s57/attribute.h"
#include "chartengine/s57/object_class.h"

namespace kestrova {

struct ClassEntry {
    ObjectClass code;
    std::string_view acronym;
    std::string_view name;
};

enum class AttributeType { kEnumerated, kList, kFloat, kInteger, kCodedText, kFreeText };

struct AttributeEntry {
    Attribute code;
    std::string_view acronym;
    std::string_view name;
    AttributeType type;
    std::string_view unit = {};  ///< "m", "NM", "s", ...; UTF-8.
};

/// In order of their codes.
std::span<const ClassEntry> AllClasses();
std::span<const AttributeEntry> AllAttributes();

/// Null for what the catalogue does not list. Acronyms are compared exactly: "bridge" is the inland class.
const ClassEntry* FindClass(ObjectClass code);
const ClassEntry* FindClass(std::string_view acronym);
const AttributeEntry* FindAttribute(Attribute code);
const AttributeEntry* FindAttribute(std::string_view acronym);

/// The meaning of one value of an enumerated or list attribute; empty when it is not listed.
std::string_view AttributeValueName(Attribute attribute, int value);

/// The maritime class that an inland class refines (depare gives DEPARE); any other class gives itself.
ObjectClass MaritimeClass(ObjectClass code);

}  // namespace kestrova
