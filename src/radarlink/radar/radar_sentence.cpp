/*
 * Turns a code's values into one line of text for the link. BuildSentence and
 * BuildGuardPolygonPoint each put a SentenceWriter on the caller's Sentence, write the head, then
 * the fields, each led by its own comma, then the line end, and return the writer's result. A
 * failure on the way is only remembered, so the code that writes fields needs no checks; the text
 * may be used only when the result is 0.
 */
#include "radarlink/radar/radar_sentence.h"

#include <cstdio>
#include <cstring>

#include "radarlink/corvel/corvel.h"

namespace kestrova::radar {

/// Appends to a sentence and remembers whether it still fits.
class SentenceWriter {
public:
    // Only the length is reset; the head that follows overwrites the old text and sets a new
    // terminator.
    explicit SentenceWriter(Sentence& out) : out_(out) { out_.length_ = 0; }

    void Head(SentenceKind kind, int code) { Print("$%c%02X", KindLetter(kind), code & 0xFF); }
    void Comma() { Put(","); }
    // The value is cut to 16 bits, so -1 goes out as 65535.
    void Unsigned(std::int32_t value) { Print(",%u", static_cast<unsigned>(static_cast<std::uint16_t>(value))); }
    // Cut to 16 bits and read as signed: 40000 goes out as -25536.
    void Signed(std::int32_t value) { Print(",%d", static_cast<int>(static_cast<std::int16_t>(value))); }
    void Long(std::int32_t value) { Print(",%ld", static_cast<long>(value)); }
    /// A text field: CR, LF and "$" cannot travel; commas and backslashes go escaped.
    void Text(const char* text) {
        Comma();
        // A null text still leaves its comma, an empty field, so later fields keep their position.
        if (text == nullptr) return;
        if (std::strpbrk(text, "\r\n$") != nullptr) {
            ok_ = false;
            return;
        }
        std::array<char, kLongestSentence + 1> escaped{};
        if (ConvertComma(text, static_cast<int>(escaped.size()), escaped.data()) != 0) {
            ok_ = false;
            return;
        }
        Put(escaped.data());
    }
    void End(bool line_feed_only) { Put(line_feed_only ? "\n" : "\r\n"); }
    int Result() const { return ok_ ? 0 : -4; }

private:
    template <typename... Args>
    void Print(const char* format, Args... args) {
        // Room for every format used here: the longest piece is a comma and a signed 32-bit
        // number, 12 characters.
        char piece[32];
        std::snprintf(piece, sizeof piece, format, args...);
        Put(piece);
    }
    void Put(const char* piece) {
        const auto length = static_cast<int>(std::strlen(piece));
        // After the first failure nothing more is added, so a short piece cannot slip in behind a
        // dropped one. A piece that does not fit is dropped whole; the array's one extra byte
        // holds the zero.
        if (!ok_ || out_.length_ + length > kLongestSentence) {
            ok_ = false;
            return;
        }
        std::memcpy(out_.text_.data() + out_.length_, piece, static_cast<std::size_t>(length));
        out_.length_ += length;
        out_.text_[static_cast<std::size_t>(out_.length_)] = 0;
    }

    Sentence& out_;
    bool ok_ = true;
};

char KindLetter(SentenceKind kind) {
    switch (kind) {
        case SentenceKind::kSetting: return 'S';
        case SentenceKind::kRequest: return 'R';
        case SentenceKind::kNotification: return 'N';
    }
    return 'S';
}

namespace {

void WriteNumber(SentenceWriter& writer, Wire wire, std::int32_t value) {
    switch (wire) {
        case Wire::kUnsigned: writer.Unsigned(value); break;
        case Wire::kSigned: writer.Signed(value); break;
        case Wire::kLong:
        case Wire::kAntenna: writer.Long(value); break;
        case Wire::kZero: writer.Long(0); break;
        case Wire::kText: break;
    }
}

/// Picture n of antenna 1 travels as n + 100; picture -1 (the current one) as no field at all.
void WritePictureAll(SentenceWriter& writer, SentenceKind kind, const ParameterValues& values) {
    const std::int32_t picture = values[1];
    if (kind != SentenceKind::kNotification && picture == -1) return;
    writer.Long(values.antenna == 1 ? picture + 100 : picture);
    // Settings and requests end at the picture number; a notification goes on with the 26 items,
    // values 2 to 27.
    if (kind != SentenceKind::kNotification) return;
    for (int item = 0; item < 26; ++item) writer.Signed(values[2 + item]);
}

}  // namespace

int BuildSentence(SentenceKind kind, const ParameterEntry& entry, const ParameterValues& values, Sentence& out) {
    SentenceWriter writer(out);
    writer.Head(kind, entry.code);
    if (entry.handling == Handling::kPictureAll) {
        WritePictureAll(writer, kind, values);
    } else {
        for (int i = 0; i < entry.field_count; ++i) {
            const FieldEntry& field = entry.fields[i];
            for (int k = 0; k < field.repeat; ++k) {
                // A repeated field takes consecutive values: value 3 with repeat 4 writes values 3
                // to 6.
                const int value = field.value + k;
                const bool request = kind == SentenceKind::kRequest;
                // Tested before the request rule, so an antenna field carries its number in
                // requests too.
                if (field.wire == Wire::kAntenna) {
                    writer.Long(values.antenna);
                } else if (request && field.request != InRequest::kCarried) {
                    // A value the request does not carry still holds its place; a text has no zero
                    // form, so it is left empty.
                    if (field.request == InRequest::kEmpty || field.wire == Wire::kText) {
                        writer.Comma();
                    } else {
                        writer.Long(0);
                    }
                } else if (field.wire == Wire::kText) {
                    writer.Text(values.text[static_cast<std::size_t>(value - 1)]);
                } else {
                    WriteNumber(writer, field.wire, values[value]);
                }
            }
        }
    }
    writer.End(entry.Has(flags::kLineFeedOnly));
    return writer.Result();
}

int BuildGuardPolygonPoint(SentenceKind kind, int zone, int point, const ParameterValues& values, Sentence& out) {
    SentenceWriter writer(out);
    writer.Head(kind, 0x9B);
    if (kind == SentenceKind::kRequest) {
        // Empty places for the point, the count and the four array values keep the zone in seventh
        // place: zone 2 gives "$R9B,,,,,,,2".
        for (int i = 0; i < 6; ++i) writer.Comma();
    } else {
        writer.Unsigned(point);
        writer.Unsigned(values[1]);
        // The arrays lie one after another from value 2, so point 3 of the second array is value 2
        // + 10 + 2 = 14. A point outside 1 to 10 would reach into neighbouring values.
        for (int array = 0; array < 4; ++array) writer.Long(values[2 + array * kGuardPolygonPoints + point - 1]);
    }
    writer.Long(zone);
    writer.End(false);
    return writer.Result();
}

}  // namespace kestrova::radar
