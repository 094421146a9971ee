/// Splits a single-byte text into tokens without copying it; the delimiters may change from one token to the next.
#pragma once

#include <optional>
#include <string_view>

namespace kestrova {

/// The text must outlive the tokens. Delimiters are never empty.
class CStrTok {
public:
    bool ReturnDelimiters = false;      ///< A delimiter is a token of its own.
    bool EmptyTokens = false;           ///< Two delimiters in a row have an empty token between them, as in a sentence.
    bool WholeStringDelimiter = false;  ///< The delimiters are one text, not a set of characters.

    CStrTok() = default;
    CStrTok(const CStrTok&) = default;
    CStrTok& operator=(const CStrTok&) = default;
    /// A parser may derive its own splitter from it. Nothing is restored: the text was never written to.
    virtual ~CStrTok() = default;

    void Attach(std::string_view text);
    /// Attach and Next.
    std::optional<std::string_view> Start(std::string_view text, std::string_view delimiters);
    /// What ended the previous token is skipped only when it is one of these delimiters too.
    std::optional<std::string_view> Next(std::string_view delimiters);
    bool IsEnd() const { return !rest_; }

private:
    std::size_t LeadingDelimiterSize(std::string_view text, std::string_view delimiters) const;

    std::optional<std::string_view> rest_;
    bool after_token_ = false;
};

}  // namespace kestrova
