/// The reader over a whole document in memory: the read position, the scanning steps that element classes parse
/// with, and the first error with an excerpt of the text around it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "xmlbind/xmlb_buffer.h"

namespace kestrova {

template <typename Text>
class xmlBContext;

/// Positions are indexes into the document; beyond its end every character reads as 0. Only the first error is
/// kept: every later one is dropped, so that the message names what went wrong first.
template <>
class xmlBContext<std::string> {
public:
    static constexpr int kMaxErrorText = 256;
    /// Elements nest no deeper than this; a deeper document is refused rather than overflowing the stack.
    static constexpr int kMaxDepth = 200;

    virtual ~xmlBContext() = default;

    // Moving and looking.
    void CheckNotEnd() {
        if (!HasLength(position_)) Error("Unexpected end of file");
    }
    void Advance() { ++position_; }
    void Back(int n) { position_ -= n; }
    void SkipTo(char c);
    bool Match2(char a, char b);
    bool Match3(char a, char b, char c);
    bool MatchString(std::string_view literal);
    int CharAt(int i) const { return i >= 0 && i < length_ ? static_cast<unsigned char>(data_[i]) : 0; }
    int CurrentChar() const { return CharAt(position_); }
    void SetPos(int position) { position_ = position; }
    int GetPos() const { return position_; }
    bool HasLength(int n) const { return length_ >= n; }
    std::string Substring(int start, int n) const;

    // Errors.
    void Error(std::string_view message);
    bool HasError() const { return error_; }
    int ErrorPosition() const { return errorPosition_; }
    /// The message, then up to 40 characters either side of the error with "^" before the one it was found at.
    std::string_view ErrorText() const { return {errorText_.data(), errorLength_}; }

    // Scanning steps. SkipMisc, ReadDouble and ReadInt do nothing once an error is recorded; the others scan anyway.
    void SkipMisc();
    std::optional<std::string> ReadThrough(std::string_view terminator, bool keep);
    bool PeekTag(std::string_view tag);
    std::string ReadAttributeText(int maxLength, char quote);
    double ReadDouble();
    std::int32_t ReadInt();

    /// Counts one more open element; false (and the error recorded) when that is too deep.
    bool EnterElement();
    void LeaveElement() { --depth_; }

protected:
    xmlBContext() = default;
    /// The whole document; set by the class that owns it.
    void SetDocument(const char* data, int length) {
        data_ = data;
        length_ = length;
    }
    void ResetState();

private:
    const char* data_ = nullptr;
    int length_ = 0;
    int position_ = 0;
    int depth_ = 0;
    bool error_ = false;
    int errorPosition_ = -1;
    std::array<char, kMaxErrorText + 2> errorText_{};
    std::size_t errorLength_ = 0;
};

template <typename Text>
class xmlBStringContext;

/// The reader over a document that it holds itself: append the text, then hand the context to a document reader.
template <>
class xmlBStringContext<std::string> final : public xmlBContext<std::string> {
public:
    xmlBStringContext() = default;
    xmlBStringContext(const xmlBStringContext&) = delete;
    xmlBStringContext& operator=(const xmlBStringContext&) = delete;

    /// Appends up to the first NUL of the text. False when there was no room for it.
    bool AppendText(std::string_view text);
    /// Back to empty: no text, no error, position 0.
    void Reset();
    /// Reset, then the text of the file (CR LF read as LF; a NUL cuts the rest of its 1024-byte chunk).
    /// False when the file cannot be opened.
    bool LoadFile(const std::string& path);

    std::string_view Document() const { return document_.View(); }

private:
    xmlBStringBuffer document_;
};

}  // namespace kestrova
