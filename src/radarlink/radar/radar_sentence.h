/// Builds the radar sentences: "$", the kind letter, two hexadecimal code digits, the fields, CR LF.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "radarlink/radar/parameter_table.h"

namespace kestrova::radar {

enum class SentenceKind : int { kSetting = 0, kRequest = 1, kNotification = 2 };

/// The longest sentence, without its terminating zero.
constexpr int kLongestSentence = 151;
constexpr int kGuardPolygonPoints = 10;

/// The values of one code in the order of its setting's arguments (value 1 first), and its texts.
struct ParameterValues {
    std::array<std::int32_t, kMaxValues> number{};
    std::array<const char*, 7> text{};
    int antenna = 0;

    std::int32_t& operator[](int value) { return number[static_cast<std::size_t>(value - 1)]; }
    std::int32_t operator[](int value) const { return number[static_cast<std::size_t>(value - 1)]; }
};

/// One built sentence.
class Sentence {
public:
    std::string_view Text() const { return {text_.data(), static_cast<std::size_t>(length_)}; }
    /// Zero-terminated.
    const char* CStr() const { return text_.data(); }

private:
    friend class SentenceWriter;
    std::array<char, kLongestSentence + 1> text_{};
    int length_ = 0;
};

/// Builds the sentence of a code; -4 when a text holds CR, LF or "$", or the sentence would be longer than
/// `kLongestSentence`; else 0. Guard polygons are built one point at a time with `BuildGuardPolygonPoint`.
int BuildSentence(SentenceKind kind, const ParameterEntry& entry, const ParameterValues& values, Sentence& out);

/// Point `point` (1-based) of zone `zone`; `values` holds the count first and then the four arrays of ten.
int BuildGuardPolygonPoint(SentenceKind kind, int zone, int point, const ParameterValues& values, Sentence& out);

/// The kind letter of a position.
char KindLetter(SentenceKind kind);

}  // namespace kestrova::radar
