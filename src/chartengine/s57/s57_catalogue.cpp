/*
 * Looks up catalogue entries by code or by acronym and maps inland classes to maritime ones. Codes
 * are found by binary search, so the tables must stay in order of their codes; acronyms are
 * searched from the front. The pointers returned lead into the tables themselves.
 */
#include "chartengine/s57/s57_catalogue.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace kestrova {
namespace {

template <typename Entry, typename Code>
const Entry* FindByCode(std::span<const Entry> table, Code code) {
    // lower_bound gives the first entry that is not below the code, which for an unlisted code is
    // its successor or the end. Hence both tests below.
    const auto found = std::ranges::lower_bound(table, code, {}, &Entry::code);
    return found != table.end() && found->code == code ? &*found : nullptr;
}

template <typename Entry>
const Entry* FindByAcronym(std::span<const Entry> table, std::string_view acronym) {
    const auto found = std::ranges::find(table, acronym, &Entry::acronym);
    return found != table.end() ? &*found : nullptr;
}

}  // namespace

const ClassEntry* FindClass(ObjectClass code) {
    return FindByCode(AllClasses(), code);
}

const ClassEntry* FindClass(std::string_view acronym) {
    return FindByAcronym(AllClasses(), acronym);
}

const AttributeEntry* FindAttribute(Attribute code) {
    return FindByCode(AllAttributes(), code);
}

const AttributeEntry* FindAttribute(std::string_view acronym) {
    return FindByAcronym(AllAttributes(), acronym);
}

ObjectClass MaritimeClass(ObjectClass code) {
    // Codes below achbrt are returned unchanged without a lookup.
    const ClassEntry* inland = code >= ObjectClass::achbrt ? FindClass(code) : nullptr;
    if (!inland) return code;
    std::string acronym(inland->acronym);
    // The two classes are matched by spelling: the capitals of depare are looked up as DEPARE.
    for (char& letter : acronym) letter = static_cast<char>(std::toupper(letter));
    const ClassEntry* maritime = FindClass(acronym);
    // An inland class without a namesake in capitals keeps its own code.
    return maritime ? maritime->code : code;
}

}  // namespace kestrova
