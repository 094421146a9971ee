#include "xmlbind/xmlb_text.h"

#include <array>
#include <utility>

#include <fmt/format.h>

namespace kestrova {
namespace {

constexpr std::array<std::pair<std::string_view, char>, 5> kEntities{{
    {"&amp;", '&'},
    {"&lt;", '<'},
    {"&gt;", '>'},
    {"&quot;", '"'},
    {"&apos;", '\''},
}};

void NextLetter(xmlBContext<std::string>& context) {
    context.Advance();
    context.CheckNotEnd();
}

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

char ReadEntityReference(xmlBContext<std::string>& context, int wrongAfterA, int unknownFirst) {
    const auto expect = [&](std::string_view rest, char result) {
        if (!context.MatchString(rest)) context.Error(fmt::format("String expected: {}\n", rest));
        return result;
    };
    switch (context.CurrentChar()) {
        case 'a':
            NextLetter(context);
            if (context.CurrentChar() == 'm') {
                NextLetter(context);
                return expect("p;", '&');
            }
            if (context.CurrentChar() == 'p') {
                NextLetter(context);
                return expect("os;", '\'');
            }
            context.Error(fmt::format("Other character expected ({})", wrongAfterA));
            return '\0';
        case 'g': NextLetter(context); return expect("t;", '>');
        case 'l': NextLetter(context); return expect("t;", '<');
        case 'n': NextLetter(context); return expect("bsp;", ' ');
        case 'q': NextLetter(context); return expect("uot;", '"');
        default: context.Error(fmt::format("Other character expected ({})", unknownFirst)); return '\0';
    }
}

std::optional<std::string> ReadElementText(xmlBContext<std::string>& context, int maxLength, char stopChar,
                                           int whiteSpaceMode, char (*readEntity)(xmlBContext<std::string>&)) {
    std::string text;
    char marker = '.';  // the character kept last, for collapsing blanks
    const int stop = static_cast<unsigned char>(stopChar);
    while (!context.HasError()) {
        int c = context.CurrentChar();
        while (c != '<' && c != stop && context.HasLength(context.GetPos() + 1)) {
            context.Advance();
            if (c == '&') {
                marker = '.';
                c = static_cast<unsigned char>(readEntity(context));
            } else {
                if (whiteSpaceMode != 0 && (c == '\t' || c == '\n' || c == '\r')) c = ' ';
                if (whiteSpaceMode == 2) {
                    if (c == ' ' && (text.empty() || marker == ' ')) {
                        c = 0;
                    } else {
                        marker = static_cast<char>(c);
                    }
                } else if (whiteSpaceMode == 1) {
                    marker = static_cast<char>(c);
                }
            }
            if (c != 0) text += static_cast<char>(c);
            if (context.HasError()) return std::nullopt;
            c = context.CurrentChar();
        }
        if (!context.MatchString("<![CDATA[")) break;
        if (std::optional<std::string> section = context.ReadThrough("]]>", true)) text += *section;
        marker = '.';
    }
    if (context.HasError()) return std::nullopt;
    if (whiteSpaceMode == 2 && marker == ' ' && !text.empty()) text.pop_back();
    context.CheckNotEnd();
    if (text.empty()) return std::nullopt;
    if (maxLength > 0 && static_cast<int>(text.size()) > maxLength) {
        context.Error("Maximum length exceeded");
        return std::nullopt;
    }
    return text;
}

void PutEscapedText(xmlBBuffer& buffer, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '"': buffer.PutString("&quot;"); break;
            case '&': buffer.PutString("&amp;"); break;
            case '\'': buffer.PutString("&apos;"); break;
            case '<': buffer.PutString("&lt;"); break;
            case '>': buffer.PutString("&gt;"); break;
            default: buffer.PutChar(c); break;
        }
    }
}

}  // namespace kestrova
