// The reply-field parser: comma-separated fields (after "n" in the format) or fixed-width columns.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>

#include "radarlink/corvel/corvel.h"

namespace {

// Parses a reply by a scanf-like format and writes a status, with a value where there is one, into
// the caller's records. input_scanf walks the format: ReadConversion decodes what follows a "%",
// the matching characters are cut from the data, a converter makes a Number of them and Store
// writes it. Parsing starts in fixed-column mode on a plain pointer; an "n" in the format switches
// to field mode, where FieldReader delivers one field per conversion. FieldReader keeps its own
// position from the start of the data, so columns read earlier do not move it.
enum class Kind {
    Byte,
    Char,
    Int16,
    Int32,
    Hex16,
    Hex32,
    String,
    Latitude,
    Longitude,
    Angle,
    FixedLatitude,
    FixedLongitude
};

// One "%" item of the format. The meaning of the width depends on its use: a column count in fixed
// mode, a length limit for text fields, and one more than the decimals kept for decimal fields.
struct Conversion {
    bool skip = false;
    int width = -1;  // absent
    Kind kind = Kind::Int16;
};

// Result of a converter, in 64 bits so that ranges can be checked before Store narrows the value.
struct Number {
    int64_t value = 0;
    uint8_t status = kScanValid;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// Reads a conversion after its "%"; nullopt for a letter the mode does not know.
std::optional<Conversion> ReadConversion(const char*& f, bool field_mode) {
    Conversion conversion;
    if (*f == '*') {
        conversion.skip = true;
        ++f;
    }
    if (std::isdigit(static_cast<unsigned char>(*f))) {
        conversion.width = 0;
        // No field is longer than a reply line: wider widths mean the same.
        while (std::isdigit(static_cast<unsigned char>(*f))) {
            conversion.width = std::min(conversion.width * 10 + (*f++ - '0'), 1000);
        }
    }
    char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(*f)));
    // A format that ends inside a conversion, such as "%5", stops here, before f would step over
    // the terminator.
    if (!letter) return std::nullopt;
    ++f;
    switch (letter) {
        case 'b': conversion.kind = Kind::Byte; break;
        case 'c': conversion.kind = Kind::Char; break;
        case 'd': conversion.kind = Kind::Int16; break;
        case 's': conversion.kind = Kind::String; break;
        case 'l': {
            char next = static_cast<char>(std::tolower(static_cast<unsigned char>(*f)));
            conversion.kind = Kind::Int32;
            if (next == 'd') ++f;
            if (next == 'x') {
                ++f;
                conversion.kind = Kind::Hex32;
                if (!field_mode) return std::nullopt;
            }
            break;
        }
        case 'x':
            if (!field_mode) return std::nullopt;
            conversion.kind = Kind::Hex16;
            break;
        case 'n':
        case 'o':
            if (!field_mode) return std::nullopt;
            conversion.kind = letter == 'n' ? Kind::Latitude : Kind::Longitude;
            break;
        // The same letter selects two layouts: signed "ddmm.mmmm" text in field mode, a hemisphere
        // letter with packed digits in fixed mode.
        case 'p': conversion.kind = field_mode ? Kind::Angle : Kind::FixedLatitude; break;
        case 'q':
            if (field_mode) return std::nullopt;
            conversion.kind = Kind::FixedLongitude;
            break;
        default: return std::nullopt;
    }
    return conversion;
}

/// The next comma-separated field of the data, with "^hh" escapes resolved and "*hh" checksums left out.
class FieldReader {
public:
    explicit FieldReader(const char* data) : at_(data ? data : "") {}

    /// False when the data has ended before this field.
    bool Next(std::string& field, uint8_t& extra_status) {
        if (ended_) return false;
        field.clear();
        extra_status = 0;
        for (;;) {
            char c = *at_;
            // The end of the line closes the last field instead of failing, so "7," yields "7" and
            // then an empty field; the call after that returns false. This is how an empty field
            // and a missing one get different statuses.
            if (c == '\0' || c == '\r' || c == '\n') {
                ended_ = true;
                return true;
            }
            ++at_;
            if (c == ',') return true;
            if (c == '*') {
                for (int i = 0; i < 2 && *at_ && *at_ != '\r' && *at_ != ','; ++i) ++at_;
            } else if (c == '^') {
                int high = HexDigit(at_[0]);
                // The second digit is looked at only if the first is valid, so a "^" at the very
                // end does not cause a read beyond the terminator.
                int low = high < 0 ? -1 : HexDigit(at_[1]);
                if (low < 0) {
                    extra_status |= kScanBad;
                } else {
                    // An escaped comma becomes data and not a separator: "^2C" gives 2 x 16 + 12 =
                    // 44, the code of ",".
                    field.push_back(static_cast<char>(high * 16 + low));
                    at_ += 2;
                }
            } else {
                field.push_back(c);
            }
        }
    }

private:
    const char* at_;
    bool ended_ = false;
};

std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

/// A decimal number with `decimals` places kept (more are cut, fewer padded with zeros).
Number ParseDecimal(const std::string& text, int decimals, int64_t low, int64_t high) {
    // The result is scaled by ten to the power of `decimals`: with two places "12.5" gives 1250
    // and "12.345" gives 1234.
    Number number;
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    bool digits = false, point = false;
    int kept = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c))) return {0, kScanBad};
        digits = true;
        if (point) {
            if (kept >= decimals) continue;
            ++kept;
        }
        number.value = number.value * 10 + (c - '0');
        // Stopping here keeps a long digit string from overflowing 64 bits. One above `high` is
        // let through because the negative range reaches one further: "-128" stands at 128 here
        // and is negated before the final range check.
        if (number.value > high + 1) return {0, kScanBad};  // past the type's range, whatever follows
    }
    if (!digits) return {0, kScanBad};
    for (; kept < decimals && number.value <= high; ++kept) number.value *= 10;
    if (negative) number.value = -number.value;
    if (number.value < low || number.value > high) return {0, kScanBad};
    return number;
}

// Takes neither a sign nor a "0x" prefix. With eight digits at most the value fits 32 bits; Store
// then turns FFFFFFFF into -1.
Number ParseHex(const std::string& text, int max_digits) {
    if (text.empty() || static_cast<int>(text.size()) > max_digits) return {0, kScanBad};
    Number number;
    for (char c : text) {
        int digit = HexDigit(c);
        if (digit < 0) return {0, kScanBad};
        number.value = number.value * 16 + digit;
    }
    return number;
}

/// "ddmm.mmmm" with `degree_digits` before the minutes (any number when negative): 0.0001 minute.
Number ParseAngle(const std::string& text, int degree_digits) {
    // The last two digits before the point are minutes and those ahead of them degrees: "5130.5"
    // is 51 x 600000 + 30 x 10000 + 5000 = 30905000.
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    size_t point = text.find('.', i);
    std::string whole = text.substr(i, point == std::string::npos ? std::string::npos : point - i);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    auto all_digits = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    };
    // The two minute digits are required; the limit of 12 digits keeps std::stoll from throwing on
    // a long number.
    if (whole.size() < 2 || !all_digits(whole) || !all_digits(fraction) || whole.size() > 12) return {0, kScanBad};
    if (degree_digits >= 0 && static_cast<int>(whole.size()) != degree_digits + 2) return {0, kScanBad};
    int64_t degrees = whole.size() > 2 ? std::stoll(whole.substr(0, whole.size() - 2)) : 0;
    int64_t minutes = std::stoll(whole.substr(whole.size() - 2));
    int64_t tenthousandths = 0;
    for (int k = 0; k < 4; ++k)
        tenthousandths = tenthousandths * 10 + (k < static_cast<int>(fraction.size()) ? fraction[k] - '0' : 0);
    if (fraction.size() > 4 && fraction[4] >= '5') ++tenthousandths;
    int64_t minute_value = minutes * 10000 + tenthousandths;
    // Minutes that rounding lifts to 60, as in 59.99996, are refused here and not carried into the
    // degrees.
    if (minutes >= 60 || minute_value >= 600000) return {0, kScanBad};
    if (degrees > 180 || (degrees == 180 && minute_value > 0)) return {0, kScanBad};
    int64_t value = degrees * 600000 + minute_value;
    return {negative ? -value : value, kScanValid};
}

// A null field means a skipped conversion or one past the records. With a status other than valid
// or partial the record keeps its former value, so a caller has to test the status first.
void Store(ScanField* field, const Conversion& conversion, const Number& number) {
    if (!field) return;
    field->status = static_cast<uint8_t>((field->status & 0x80) | number.status);
    if (number.status != kScanValid && number.status != kScanPartial) return;
    switch (conversion.kind) {
        case Kind::Byte:
        case Kind::Char: field->byte = static_cast<uint8_t>(number.value); break;
        case Kind::Int16: field->word = static_cast<int16_t>(number.value); break;
        // Hex16 lands here too, so FFFF is stored as 65535 and not as -1 in the 16-bit word.
        default: field->value = static_cast<int32_t>(number.value); break;
    }
}

void StoreStatus(ScanField* field, uint8_t status) {
    if (field) field->status = static_cast<uint8_t>((field->status & 0x80) | status);
}

// Longer text is cut without a sign of it in the status. A width of 0 or less sets no limit beyond
// the buffer, which keeps one byte for the terminator.
void StoreText(ScanField* field, const std::string& text, int width, uint8_t extra) {
    if (!field) return;
    size_t length = std::min(text.size(), sizeof field->text - 1);
    if (width > 0) length = std::min(length, static_cast<size_t>(width));
    std::memcpy(field->text, text.data(), length);
    field->text[length] = '\0';
    StoreStatus(field, static_cast<uint8_t>((text.empty() ? kScanEmpty : kScanValid) | extra));
}

Number ConvertField(const std::string& raw, const Conversion& conversion) {
    std::string text = Trimmed(raw);
    if (text.empty()) return {0, kScanEmpty};
    // A width of 3 keeps two decimals; an absent width, 0 or 1 keeps none, and a fraction is then
    // cut off.
    int decimals = conversion.width > 1 ? conversion.width - 1 : 0;
    switch (conversion.kind) {
        case Kind::Byte: return ParseDecimal(text, decimals, -128, 127);
        case Kind::Int16: return ParseDecimal(text, decimals, -32768, 32767);
        case Kind::Int32: return ParseDecimal(text, decimals, INT32_MIN, INT32_MAX);
        case Kind::Hex16: return ParseHex(text, 4);
        case Kind::Hex32: return ParseHex(text, 8);
        case Kind::Latitude: return ParseAngle(text, 2);
        case Kind::Longitude: return ParseAngle(text, 3);
        case Kind::Angle: return ParseAngle(text, -1);
        // The untrimmed field is used, so a leading blank counts as a character. raw[0] exists
        // because the trimmed text was not empty.
        case Kind::Char: return {static_cast<unsigned char>(raw[0]), raw.size() > 1 ? kScanTooLong : kScanValid};
        default: return {0, kScanBad};
    }
}

/// A fixed-width number: blanks are skipped (all blanks: empty, some: partial) and a point is passed over.
Number ConvertColumns(const std::string& text, int64_t low, int64_t high) {
    // As the point is left out, the column layout fixes the scale: "12.5" gives 125. Blanks
    // between digits are dropped as well, so "1 2" gives 12 with kScanPartial.
    std::string digits;
    bool blanks = false;
    for (char c : text) {
        if (c == ' ')
            blanks = true;
        else if (c != '.')
            digits.push_back(c);
    }
    if (digits.empty()) return {0, kScanEmpty};
    Number number = ParseDecimal(digits, 0, low, high);
    if (number.status == kScanValid && blanks) number.status = kScanPartial;
    return number;
}

/// Hemisphere letter, then degree digits and four minute digits (hundredths of a minute).
Number ConvertFixedAngle(const std::string& text, int degree_digits, char positive, char negative) {
    // The exact length catches data that ended within the columns and keeps the substr calls below
    // in range.
    if (std::ssize(text) != 1 + degree_digits + 4) return {0, kScanMissing};
    char hemisphere = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (hemisphere != positive && hemisphere != negative) return {0, kScanBad};
    // Rebuilds the text form that ParseAngle expects: "N513050" becomes "5130.50" and yields
    // 30905000.
    std::string whole = text.substr(1, degree_digits + 2) + "." + text.substr(1 + degree_digits + 2, 2);
    Number number = ParseAngle(whole, degree_digits);
    if (hemisphere == negative) number.value = -number.value;
    return number;
}

}  // namespace

// The return value is 0 in every case, so success has to be read from the records. When parsing
// stops early, the records not yet reached keep what they held.
int input_scanf(const char* data, const char* format, std::span<ScanField> results) {
    if (!data || !format) return 0;
    bool field_mode = false;
    size_t next = 0;
    FieldReader fields(data);
    const char* at = data;  // fixed mode
    // A skipped conversion takes no record. The counter runs on past the end of `results`, and the
    // null pointer given then makes the Store functions do nothing.
    auto record = [&](const Conversion& conversion) -> ScanField* {
        if (conversion.skip) return nullptr;
        ScanField* field = next < results.size() ? &results[next] : nullptr;
        ++next;
        return field;
    };
    for (const char* f = format; *f;) {
        char c = *f;
        if (c == ' ' || c == '\t' || c == '\n') {
            ++f;
            continue;
        }
        if (c != '%') {
            ++f;
            // Tested before literal matching, so an "n" in the format cannot stand for an "n" in
            // the data.
            if (c == 'n') {
                field_mode = true;
                continue;
            }
            while (*at == ' ') ++at;
            if (*at != c) return 0;
            ++at;
            continue;
        }
        ++f;
        auto conversion = ReadConversion(f, field_mode);
        if (!conversion) return 0;
        // The record is claimed before the data is looked at, so a missing or bad field still uses
        // its slot and later results stay aligned with the format.
        ScanField* field = record(*conversion);
        if (field_mode) {
            std::string text;
            uint8_t extra = 0;
            if (!fields.Next(text, extra)) {
                StoreStatus(field, kScanMissing);
                continue;
            }
            if (conversion->kind == Kind::String) {
                StoreText(field, text, conversion->width, extra);
                continue;
            }
            Number number = ConvertField(text, *conversion);
            // A broken escape in a good number adds kScanBad to kScanValid, giving 0x42, which
            // Store does not accept as a value.
            number.status = static_cast<uint8_t>(number.status | extra);
            Store(field, *conversion, number);
            continue;
        }
        // Fixed mode: a number of columns.
        std::string text;
        if (conversion->kind == Kind::String && conversion->width < 0) {
            // Without a width the text runs up to the next literal of the format, which is left
            // for the main loop to match; if a conversion or the end of the format follows, it
            // takes the rest of the data.
            const char* stop = f;
            while (*stop == ' ' || *stop == '\t' || *stop == '\n') ++stop;
            char until = (*stop && *stop != '%') ? *stop : '\0';
            while (*at && *at != until) text.push_back(*at++);
        } else {
            // One column is the default, but angles default to their full layout: a letter, two or
            // three degree digits and four minute digits.
            int width = conversion->width < 0 ? 1 : conversion->width;
            if (conversion->kind == Kind::FixedLatitude) width = conversion->width < 0 ? 7 : width;
            if (conversion->kind == Kind::FixedLongitude) width = conversion->width < 0 ? 8 : width;
            for (int i = 0; i < width && *at; ++i) text.push_back(*at++);
        }
        if (text.empty() && conversion->kind != Kind::String) {
            StoreStatus(field, kScanMissing);
            continue;
        }
        switch (conversion->kind) {
            case Kind::String: StoreText(field, text, -1, 0); break;
            case Kind::Char: Store(field, *conversion, {static_cast<unsigned char>(text[0]), kScanValid}); break;
            case Kind::Byte: Store(field, *conversion, ConvertColumns(text, -128, 127)); break;
            case Kind::Int16: Store(field, *conversion, ConvertColumns(text, -32768, 32767)); break;
            case Kind::Int32: Store(field, *conversion, ConvertColumns(text, INT32_MIN, INT32_MAX)); break;
            case Kind::FixedLatitude: Store(field, *conversion, ConvertFixedAngle(text, 2, 'N', 'S')); break;
            case Kind::FixedLongitude: Store(field, *conversion, ConvertFixedAngle(text, 3, 'E', 'W')); break;
            // ReadConversion refuses the hex and field-only kinds in fixed mode, so no conversion
            // gets here.
            default: return 0;
        }
    }
    return 0;
}
