/*
 * Turns markup characters into entities and back, for attribute values and for element text.
 * Attribute values arrive as whole strings: DecodeAttributeText works through one in a single
 * pass, and PutAttributeText writes one out run by run. Element text is read straight from the
 * parse context: ReadElementText takes plain runs and CDATA sections in turn and hands each '&' to
 * a reader that the caller supplies, a role ReadEntityReference can fill once its two error
 * numbers are bound. The element readers report failure through the context's error, so a returned
 * character or text counts only after that has been looked at.
 */
#include "xmlbind/xmlb_text.h"

#include <array>
#include <optional>
#include <utility>

#include <fmt/format.h>

namespace kestrova {
namespace {

// The names carry their ';', so "&amp" without one does not match and stays as text. No name is
// the beginning of another, so the order of the table does not matter.
constexpr std::array<std::pair<std::string_view, char>, 5> kEntities{{
    {"&amp;", '&'},
    {"&lt;", '<'},
    {"&gt;", '>'},
    {"&quot;", '"'},
    {"&apos;", '\''},
}};

// The highest code point there is; the surrogates between are halves of UTF-16 pairs, no characters.
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;

// Encodes one code point in one to four bytes: the lead byte tells the length, and the bytes after
// it hold six bits each. U+20AC takes the third branch and gives E2 82 AC. The caller has already
// ruled out surrogates and values beyond the last code point.
void AppendUtf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

/// A character reference "&#65;" or "&#x41;" at the start of rest: the character and the reference's length. None
/// for a malformed one or one that names no character (NUL, a surrogate, beyond the last code point).
std::optional<std::pair<char32_t, std::size_t>> CharacterReference(std::string_view rest) {
    if (!rest.starts_with("&#")) return std::nullopt;
    std::size_t at = 2;
    const bool hex = at < rest.size() && (rest[at] == 'x' || rest[at] == 'X');
    if (hex) ++at;
    const std::size_t digitsFrom = at;
    char32_t code = 0;
    for (; at < rest.size() && rest[at] != ';'; ++at) {
        const char c = rest[at];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return std::nullopt;
        code = code * (hex ? 16 : 10) + static_cast<char32_t>(digit);
        // Checked after each digit, not at the end, so that a long run of digits cannot wrap
        // around to a valid code: the value is at most 0x10FFFF before it is multiplied by 16,
        // which fits in 32 bits.
        if (code > kLastCodePoint) return std::nullopt;
    }
    if (at == digitsFrom || at == rest.size()) return std::nullopt;  // no digits, or no ';'
    if (code == 0 || (code >= kFirstSurrogate && code <= kLastSurrogate)) return std::nullopt;
    // The length counts the ';' too: in "&#65;" the loop stops at index 4, and the result is 65
    // with length 5.
    return std::pair{code, at + 1};
}

// Steps past a letter that has been recognised; the text may not end inside an entity reference.
void NextLetter(xmlBContext<std::string>& context) {
    context.Advance();
    context.CheckNotEnd();
}

}  // namespace

std::string DecodeAttributeText(std::string text) {
    std::size_t at = text.find('&');
    if (at == std::string::npos) return text;
    std::string decoded(text, 0, at);
    // What has been decoded is not looked at again, so "&amp;lt;" becomes "&lt;" and not "<".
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
            if (const auto reference = replaced ? std::nullopt : CharacterReference(rest)) {
                AppendUtf8(decoded, reference->first);
                at += reference->second;
                replaced = true;
            }
        }
        if (!replaced) decoded += text[at++];
    }
    return decoded;
}

namespace {

/// The control characters that an XML document may not hold as they are; a character reference carries them.
bool IsForbiddenControl(char c) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed; with it they
    // lie above the control range, so UTF-8 sequences pass through.
    const auto code = static_cast<unsigned char>(c);
    return code > 0 && code < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

}  // namespace

void PutAttributeText(xmlBBuffer& buffer, std::string_view text) {
    // Finds the next character that needs a replacement, or the end of the text. It holds text by
    // reference because the loop below shortens it: for "a<b" it finds index 1, and then the end
    // of "b".
    const auto next = [&text] {
        for (std::size_t at = 0; at < text.size(); ++at) {
            const char c = text[at];
            if (c == '&' || c == '<' || c == '>' || c == '"' || IsForbiddenControl(c)) return at;
        }
        return text.size();
    };
    for (std::size_t at = next(); at < text.size(); at = next()) {
        buffer.PutString(text.substr(0, at));
        switch (text[at]) {
            case '&': buffer.PutString("&amp;"); break;
            case '<': buffer.PutString("&lt;"); break;
            case '>': buffer.PutString("&gt;"); break;
            case '"': buffer.PutString("&quot;"); break;
            // The search stops at no others than the four above and the forbidden controls, so
            // this is a control character: 0x01 is written as "&#1;", which DecodeAttributeText
            // turns back.
            default: buffer.PutString(fmt::format("&#{};", static_cast<int>(text[at]))); break;
        }
        text.remove_prefix(at + 1);
    }
    buffer.PutString(text);
}

char ReadEntityReference(xmlBContext<std::string>& context, int wrongAfterA, int unknownFirst) {
    // Gives the character even when the rest does not match; the error in the context is what
    // tells the caller that it is void.
    const auto expect = [&](std::string_view rest, char result) {
        if (!context.MatchString(rest)) context.Error(fmt::format("String expected: {}\n", rest));
        return result;
    };
    switch (context.CurrentChar()) {
        // Two entities begin with 'a', so the second letter decides between "amp;" and "apos;".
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
            // The character is consumed before it is handled, so that readEntity starts just after
            // the '&'.
            context.Advance();
            if (c == '&') {
                // A character from an entity does not count as a blank for collapsing: in mode 2
                // "a&nbsp; b" keeps both blanks, and a blank from an entity at the end is not
                // trimmed.
                marker = '.';
                c = static_cast<unsigned char>(readEntity(context));
            } else {
                if (whiteSpaceMode != 0 && (c == '\t' || c == '\n' || c == '\r')) c = ' ';
                if (whiteSpaceMode == 2) {
                    // A blank at the start or after another blank is dropped; 0 marks it as
                    // nothing to append.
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
        // A '<' that opens no CDATA section is the next tag and ends the text. A section's content
        // is added as it stands, without entities or white-space handling, and more text may
        // follow it.
        if (!context.MatchString("<![CDATA[")) break;
        if (std::optional<std::string> section = context.ReadThrough("]]>", true)) text += *section;
        marker = '.';
    }
    if (context.HasError()) return std::nullopt;
    // Runs of blanks have already been reduced to one, so removing one character is enough: "a b
    // " was kept as "a b " and becomes "a b".
    if (whiteSpaceMode == 2 && marker == ' ' && !text.empty()) text.pop_back();
    context.CheckNotEnd();
    if (text.empty()) return std::nullopt;
    // The limit counts bytes of the decoded and trimmed text, so "&amp;" counts as one and a
    // character outside ASCII as several. A limit of 0 or less means none.
    if (maxLength > 0 && static_cast<int>(text.size()) > maxLength) {
        context.Error("Maximum length exceeded");
        return std::nullopt;
    }
    return text;
}

// Goes character by character and, unlike PutAttributeText, passes control characters on
// unchanged.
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
