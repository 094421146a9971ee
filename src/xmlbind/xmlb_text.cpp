#include "xmlbind/xmlb_text.h"

#include <array>
#include <utility>

namespace kestrova {
namespace {

constexpr std::array<std::pair<std::string_view, char>, 5> kEntities{{
    {"&amp;", '&'},
    {"&lt;", '<'},
    {"&gt;", '>'},
    {"&quot;", '"'},
    {"&apos;", '\''},
}};

}  // namespace

std::string DecodeAttributeText(std::string text) {
    std::size_t at = text.find('&');
    if (at == std::string::npos) return text;
    std::string decoded(text, 0, at);
    while (at < text.size()) {
        const std::string_view rest = std::string_view(text).substr(at);
        bool replaced = false;
        if (rest.front() == '&') {
            for (const auto& [entity, character] : kEntities) {
                if (rest.starts_with(entity)) {
                    decoded += character;
                    at += entity.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) decoded += text[at++];
    }
    return decoded;
}

void PutAttributeText(xmlBBuffer& buffer, std::string_view text) {
    for (std::size_t at = text.find_first_of("&<>\""); at != std::string_view::npos; at = text.find_first_of("&<>\"")) {
        buffer.PutString(text.substr(0, at));
        switch (text[at]) {
            case '&': buffer.PutString("&amp;"); break;
            case '<': buffer.PutString("&lt;"); break;
            case '>': buffer.PutString("&gt;"); break;
            default: buffer.PutString("&quot;"); break;
        }
        text.remove_prefix(at + 1);
    }
    buffer.PutString(text);
}

}  // namespace kestrova
