#include "core/text/str_tok.h"

namespace kestrova {

void CStrTok::Attach(std::string_view text) {
    rest_ = text;
    after_token_ = false;
}

std::optional<std::string_view> CStrTok::Start(std::string_view text, std::string_view delimiters) {
    Attach(text);
    return Next(delimiters);
}

std::size_t CStrTok::LeadingDelimiterSize(std::string_view text, std::string_view delimiters) const {
    if (WholeStringDelimiter) return text.starts_with(delimiters) ? delimiters.size() : 0;
    return text.find_first_of(delimiters) == 0 ? 1 : 0;
}

std::optional<std::string_view> CStrTok::Next(std::string_view delimiters) {
    if (IsEnd()) return std::nullopt;
    std::string_view text = *rest_;

    if (!ReturnDelimiters && !EmptyTokens) {
        while (const std::size_t size = LeadingDelimiterSize(text, delimiters)) text.remove_prefix(size);
    } else if (!ReturnDelimiters && (after_token_ || WholeStringDelimiter)) {
        text.remove_prefix(LeadingDelimiterSize(text, delimiters));
    }

    std::size_t end = ReturnDelimiters ? LeadingDelimiterSize(text, delimiters) : 0;
    if (end == 0) end = WholeStringDelimiter ? text.find(delimiters) : text.find_first_of(delimiters);
    rest_ = end < text.size() ? std::optional(text.substr(end)) : std::nullopt;
    after_token_ = true;

    const std::string_view token = text.substr(0, end);
    return token.empty() && !EmptyTokens ? std::nullopt : std::optional(token);
}

}  // namespace kestrova
