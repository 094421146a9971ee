#include "apps/weatherdecoder/grib_message.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include <eccodes.h>

#include "weather/forecast_store.h"

namespace kestrova {
namespace {

/// ecCodes' text of an error, to stand inside a sentence of ours.
QString ErrorText(int error) {
    QString text = QString::fromUtf8(codes_get_error_message(error)).trimmed();
    while (text.endsWith('.')) text.chop(1);
    return text;
}

// Where the bitmap leaves a point out, ecCodes writes this in its place; no field holds it as a value.
constexpr double kNoValue = 9.87654321e300;

}  // namespace

GribMessage::GribMessage(grib_handle* handle, int number, const MessageWatch* watch)
    : handle_(handle), number_(number), watch_(watch) {}

GribMessage::~GribMessage() {
    if (handle_ != nullptr) codes_handle_delete(handle_);
}

GribMessage::GribMessage(GribMessage&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), number_(other.number_), watch_(other.watch_) {}

GribMessage& GribMessage::operator=(GribMessage&& other) noexcept {
    if (this != &other) {
        if (handle_ != nullptr) codes_handle_delete(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
        number_ = other.number_;
        watch_ = other.watch_;
    }
    return *this;
}

void GribMessage::Touch() const {
    if (watch_ != nullptr && *watch_) (*watch_)(number_);
}

std::optional<long> GribMessage::Long(const char* key) const {
    Touch();
    long value = 0;
    if (codes_get_long(handle_, key, &value) != CODES_SUCCESS) return std::nullopt;
    int error = CODES_SUCCESS;
    if (value == CODES_MISSING_LONG || (codes_is_missing(handle_, key, &error) == 1 && error == CODES_SUCCESS)) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> GribMessage::Double(const char* key) const {
    Touch();
    double value = 0;
    if (codes_get_double(handle_, key, &value) != CODES_SUCCESS || !std::isfinite(value)) return std::nullopt;
    if (value == CODES_MISSING_DOUBLE) return std::nullopt;
    return value;
}

std::optional<std::string> GribMessage::String(const char* key) const {
    Touch();
    std::array<char, 256> text{};
    std::size_t length = text.size();
    if (codes_get_string(handle_, key, text.data(), &length) != CODES_SUCCESS) return std::nullopt;
    return std::string(text.data());
}

GribMessage::Values GribMessage::DecodeValues(bool as_placed) const {
    Touch();
    Values decoded;
    std::size_t count = 0;
    int error = codes_set_double(handle_, "missingValue", kNoValue);
    if (error == CODES_SUCCESS && as_placed) {
        codes_iterator* iterator = codes_grib_iterator_new(handle_, 0, &error);
        if (iterator != nullptr && error == CODES_SUCCESS) {
            double latitude = 0;
            double longitude = 0;
            double value = 0;
            while (codes_grib_iterator_next(iterator, &latitude, &longitude, &value) == 1) {
                decoded.values.push_back(
                    value == kNoValue || !std::isfinite(value) ? std::numeric_limits<double>::quiet_NaN() : value);
            }
        }
        if (iterator != nullptr) codes_grib_iterator_delete(iterator);
        if (error != CODES_SUCCESS) {
            decoded.values.clear();
            decoded.error = ErrorText(error);
        }
        return decoded;
    }
    if (error == CODES_SUCCESS) error = codes_get_size(handle_, "values", &count);
    // A damaged data section can claim more values than memory holds, and than any grid of a store.
    if (error == CODES_SUCCESS && count > static_cast<std::size_t>(ForecastStore::kLargestGrid)) {
        error = CODES_OUT_OF_MEMORY;
    }
    if (error == CODES_SUCCESS) {
        decoded.values.resize(count);
        error = codes_get_double_array(handle_, "values", decoded.values.data(), &count);
    }
    if (error != CODES_SUCCESS) {
        decoded.values.clear();
        decoded.error = ErrorText(error);
        return decoded;
    }
    decoded.values.resize(count);
    for (double& value : decoded.values) {
        if (value == kNoValue || !std::isfinite(value)) value = std::numeric_limits<double>::quiet_NaN();
    }
    return decoded;
}

std::optional<std::string> GribMessage::GridDigest() const {
    Touch();
    const bool first_edition = Long("edition").value_or(0) == 1;
    const auto offset = Long(first_edition ? "offsetSection2" : "offsetSection3");
    const auto length = Long(first_edition ? "section2Length" : "section3Length");
    const auto total = Long("totalLength");
    if (!offset || !length || !total || *offset < 0 || *length < 0 || *offset + *length > *total) return std::nullopt;
    return String("md5GridSection");
}

std::optional<std::vector<LatLon>> GribMessage::Points() const {
    Touch();
    int error = CODES_SUCCESS;
    codes_iterator* iterator = codes_grib_iterator_new(handle_, 0, &error);
    if (iterator == nullptr || error != CODES_SUCCESS) return std::nullopt;
    std::vector<LatLon> points;
    double latitude = 0;
    double longitude = 0;
    double value = 0;
    while (codes_grib_iterator_next(iterator, &latitude, &longitude, &value) == 1) {
        points.push_back({.lat = latitude, .lon = longitude});
    }
    codes_grib_iterator_delete(iterator);
    return points;
}

std::unique_ptr<GribFile> GribFile::Open(const QString& path, std::set<int> left_out, MessageWatch watch) {
    std::FILE* file = std::fopen(path.toLocal8Bit().constData(), "rb");
    if (file == nullptr) return nullptr;
    // Some centres put several fields into one GRIB 2 message, wind components among them.
    codes_grib_multi_support_on(nullptr);
    return std::unique_ptr<GribFile>(new GribFile(file, std::move(left_out), std::move(watch)));
}

GribFile::GribFile(std::FILE* file, std::set<int> left_out, MessageWatch watch)
    : file_(file), left_out_(std::move(left_out)), watch_(std::move(watch)) {
    if (std::fseek(file_, 0, SEEK_END) == 0) size_ = std::max<std::int64_t>(std::ftell(file_), 0);
}

GribFile::~GribFile() {
    CloseWindow();
    std::fclose(file_);
}

std::optional<GribMessage> GribFile::Next() {
    while (!ended_) {
        // Past the window's last field, the next number is the next message's.
        if (window_ != nullptr && window_fields_ >= window_field_count_) CloseWindow();
        if (window_ == nullptr && !OpenNextWindow()) {
            ended_ = true;
            break;
        }
        const int number = count_ + 1;
        if (left_out_.contains(number)) {
            // The decoder died on it before: the rest of its message goes with it.
            NoteDamage("The decoder fails on it");
            CloseWindow();
            continue;
        }
        if (watch_) watch_(number);
        int error = CODES_SUCCESS;
        grib_handle* handle = codes_handle_new_from_file(nullptr, window_, PRODUCT_GRIB, &error);
        if (handle != nullptr) {
            ++count_;
            ++window_fields_;
            return GribMessage(handle, number, &watch_);
        }
        if (window_fields_ == 0) NoteDamage(ErrorText(error == CODES_SUCCESS ? CODES_WRONG_LENGTH : error));
        CloseWindow();
    }
    return std::nullopt;
}

void GribFile::NoteDamage(QString reason) {
    ++count_;
    damaged_.push_back({count_, std::move(reason)});
    // A file of nothing but damage has said enough.
    constexpr std::size_t kMostDamage = 10000;
    if (damaged_.size() >= kMostDamage) ended_ = true;
}

void GribFile::CloseWindow() {
    if (window_ == nullptr) return;
    codes_grib_multi_support_reset_file(nullptr, window_);
    std::fclose(window_);
    window_ = nullptr;
    window_bytes_.clear();
    window_fields_ = 0;
    window_field_count_ = 0;
}

namespace {

std::uint64_t Unsigned(const QByteArray& bytes, qsizetype at, int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The least a message can be: its indicator section, the section that GRIB 1 calls the product's and GRIB 2 the
// identification, and the end marker.
constexpr std::int64_t kLeastGrib1 = 8 + 28 + 4;
constexpr std::int64_t kLeastGrib2 = 16 + 21 + 4;

/// The units of time that GRIB 1's code table 4 defines; ecCodes divides by zero on others, or loops for ever.
bool IsGrib1TimeUnit(int unit) {
    constexpr int kSecond = 254;
    return (unit >= 0 && unit <= 7) || (unit >= 10 && unit <= 14) || unit == kSecond;
}

/// The units of time that GRIB 2's code table 4.4 defines; ecCodes loops for ever on most others, 255 among them.
bool IsGrib2TimeUnit(int unit) {
    return (unit >= 0 && unit <= 7) || (unit >= 10 && unit <= 13);
}

/// The first unit of time among the message's product sections that GRIB 2 does not define, in the templates that
/// give it in octet 18: those of a point in time or a time range at a level, alone or in an ensemble.
std::optional<int> UndefinedGrib2TimeUnit(const QByteArray& message) {
    constexpr qsizetype kIndicator = 16;
    constexpr qsizetype kSectionHead = 5;
    constexpr int kProductSection = 4;
    constexpr qsizetype kTemplate = 7;   // Octets 8 and 9 of the section.
    constexpr qsizetype kTimeUnit = 17;  // Octet 18.
    constexpr std::uint64_t kLastPlainTemplate = 15;
    constexpr std::uint64_t kCategorical = 7;  // Lays its octets out otherwise.
    for (qsizetype at = kIndicator; at + kSectionHead <= message.size() - 4;) {
        const auto length = static_cast<qsizetype>(Unsigned(message, at, 4));
        if (length < kSectionHead || length > message.size() - 4 - at) break;
        if (message[at + 4] == kProductSection && length > kTimeUnit) {
            const std::uint64_t product = Unsigned(message, at + kTemplate, 2);
            const int unit = static_cast<unsigned char>(message[at + kTimeUnit]);
            if (product <= kLastPlainTemplate && product != kCategorical && !IsGrib2TimeUnit(unit)) return unit;
        }
        at += length;
    }
    return std::nullopt;
}

/// Whether a GRIB 2 message's sections, each by its own length, end just where its end marker begins. ecCodes copies
/// a section by the length it gives, also one that runs on past the message.
bool Grib2SectionsFit(const QByteArray& message) {
    constexpr qsizetype kIndicator = 16;
    constexpr qsizetype kSectionHead = 5;
    const qsizetype end = message.size() - 4;
    qsizetype at = kIndicator;
    while (at + kSectionHead <= end) {
        const auto length = static_cast<qsizetype>(Unsigned(message, at, 4));
        if (length < kSectionHead || length > end - at) return false;
        at += length;
    }
    return at == end;
}

/// Whether a GRIB 1 message's sections, each by its own length, are at least as long as their heads and fit before its
/// end marker. ecCodes reads a section by the length it gives, and ends the program on a bitmap section too short to
/// be one. Above 16 MiB the data section's length is given otherwise, and is left to the message's own length.
bool Grib1SectionsFit(const QByteArray& message, bool large) {
    constexpr qsizetype kIndicator = 8;
    constexpr qsizetype kFlags = kIndicator + 7;  // Octet 8 of the product section.
    constexpr qsizetype kLeastProduct = 28;
    constexpr qsizetype kLeastGrid = 6;
    constexpr qsizetype kLeastBitmap = 6;
    constexpr qsizetype kLeastData = 11;
    constexpr unsigned kGridFollows = 0x80;
    constexpr unsigned kBitmapFollows = 0x40;
    const qsizetype end = message.size() - 4;
    qsizetype at = kIndicator;
    const auto section_fits = [&](qsizetype least) {
        if (at + 3 > end) return false;
        const auto length = static_cast<qsizetype>(Unsigned(message, at, 3));
        if (length < least || length > end - at) return false;
        at += length;
        return true;
    };
    if (!section_fits(kLeastProduct)) return false;
    const unsigned flags = static_cast<unsigned char>(message[kFlags]);
    if ((flags & kGridFollows) != 0 && !section_fits(kLeastGrid)) return false;
    if ((flags & kBitmapFollows) != 0 && !section_fits(kLeastBitmap)) return false;
    return large || section_fits(kLeastData);
}

/// Whether a GRIB 2 message's sections come in the order that the edition allows: the identification, then for each
/// field the local use (only where it changes), the grid (only where it changes), the product, the data
/// representation, the bitmap and the data. ecCodes frees a message of fields out of that order twice.
bool Grib2SectionsInOrder(const QByteArray& message) {
    constexpr qsizetype kIndicator = 16;
    constexpr qsizetype kSectionHead = 5;
    constexpr int kIdentification = 1;
    constexpr int kLocalUse = 2;
    constexpr int kGrid = 3;
    constexpr int kProduct = 4;
    constexpr int kData = 7;
    const auto may_follow = [](int last, int next) {
        switch (last) {
            case kIdentification: return next == kLocalUse || next == kGrid;
            case kData: return next == kLocalUse || next == kGrid || next == kProduct;
            default: return next == last + 1;
        }
    };
    int last = 0;
    for (qsizetype at = kIndicator; at + kSectionHead <= message.size() - 4;) {
        const auto length = static_cast<qsizetype>(Unsigned(message, at, 4));
        const int number = static_cast<unsigned char>(message[at + 4]);
        if (last == 0 ? number != kIdentification : (number > kData || !may_follow(last, number))) return false;
        last = number;
        at += length;
    }
    return last == kData;
}

/// How many fields a GRIB 2 message holds: after its identification, the sections from the local use (2) to the data
/// (7) may come again for each field, the grid and the local use only when they change.
int Grib2FieldCount(const QByteArray& message) {
    constexpr qsizetype kIndicator = 16;
    constexpr qsizetype kSectionHead = 5;
    constexpr int kDataSection = 7;
    int fields = 0;
    for (qsizetype at = kIndicator; at + kSectionHead <= message.size() - 4;) {
        const auto length = static_cast<qsizetype>(Unsigned(message, at, 4));
        if (length < kSectionHead || length > message.size() - 4 - at) break;
        if (message[at + 4] == kDataSection) ++fields;
        at += length;
    }
    return std::max(fields, 1);
}

}  // namespace

bool GribFile::OpenNextWindow() {
    while (!ended_) {
        const std::optional<std::int64_t> start = FindStart(at_);
        if (!start) return false;
        const std::int64_t left = size_ - *start;
        const QByteArray head = ReadAt(*start, 16);
        if (head.size() < 8) {
            cut_short_ = true;
            return false;
        }
        const int edition = static_cast<unsigned char>(head[7]);
        if (edition != 1 && edition != 2) {
            NoteDamage(ErrorText(CODES_UNSUPPORTED_EDITION));
            at_ = *start + 4;
            continue;
        }
        if (edition == 2 && head.size() < 16) {
            cut_short_ = true;
            return false;
        }
        std::uint64_t length = edition == 1 ? Unsigned(head, 4, 3) : Unsigned(head, 8, 8);
        QByteArray product;
        bool large = false;
        if (edition == 1) {
            // The product section, and the lengths of those after it where a message of more than 16 MiB gives its
            // length in units of 120 bytes, less what its binary data section says.
            product = ReadAt(*start + 8, 28);
            constexpr std::uint64_t kLargeFlag = 0x800000;
            if (product.size() == 28 && (length & kLargeFlag) != 0) {
                large = true;
                const std::uint64_t flags = static_cast<unsigned char>(product[7]);
                std::int64_t section = *start + 8 + static_cast<std::int64_t>(Unsigned(product, 0, 3));
                for (const std::uint64_t present : {flags & 0x80, flags & 0x40}) {
                    const QByteArray part = ReadAt(section, 3);
                    if (present != 0 && part.size() == 3) section += static_cast<std::int64_t>(Unsigned(part, 0, 3));
                }
                const QByteArray data = ReadAt(section, 3);
                constexpr std::uint64_t kUnit = 120;
                if (data.size() == 3 && Unsigned(data, 0, 3) < kUnit) {
                    length = (length & (kLargeFlag - 1)) * kUnit - Unsigned(data, 0, 3) + 4;
                }
            }
        }
        const auto least = static_cast<std::uint64_t>(edition == 1 ? kLeastGrib1 : kLeastGrib2);
        if (length > static_cast<std::uint64_t>(left)) {
            // Where another message follows, this one's length is wrong; otherwise the file ends inside it.
            if (!FindStart(*start + 4, true)) {
                cut_short_ = true;
                return false;
            }
            NoteDamage(ErrorText(CODES_WRONG_LENGTH));
            at_ = *start + 4;
            continue;
        }
        if (length < least) {
            NoteDamage(ErrorText(CODES_WRONG_LENGTH));
            at_ = *start + 4;
            continue;
        }
        QByteArray bytes = ReadAt(*start, static_cast<std::int64_t>(length));
        if (bytes.size() != static_cast<qsizetype>(length) || !bytes.endsWith("7777")) {
            NoteDamage(ErrorText(CODES_WRONG_LENGTH));
            at_ = *start + 4;
            continue;
        }
        at_ = *start + static_cast<std::int64_t>(length);
        if (edition == 1) {
            if (!Grib1SectionsFit(bytes, large)) {
                NoteDamage(ErrorText(CODES_WRONG_LENGTH));
                continue;
            }
            constexpr qsizetype kTimeUnit = 8 + 17;  // Octet 18 of the product section.
            const int unit = static_cast<unsigned char>(bytes[kTimeUnit]);
            if (!IsGrib1TimeUnit(unit)) {
                NoteDamage(QString("Unknown unit of time %1").arg(unit));
                continue;
            }
        }
        if (edition == 2) {
            if (!Grib2SectionsFit(bytes)) {
                NoteDamage(ErrorText(CODES_WRONG_LENGTH));
                continue;
            }
            if (!Grib2SectionsInOrder(bytes)) {
                NoteDamage(ErrorText(CODES_INVALID_SECTION_NUMBER));
                continue;
            }
            if (const std::optional<int> unit = UndefinedGrib2TimeUnit(bytes)) {
                NoteDamage(QString("Unknown unit of time %1").arg(*unit));
                continue;
            }
        }
        window_field_count_ = edition == 2 ? Grib2FieldCount(bytes) : 1;
        window_bytes_ = std::move(bytes);
        window_ = fmemopen(window_bytes_.data(), static_cast<std::size_t>(window_bytes_.size()), "rb");
        if (window_ == nullptr) {
            window_bytes_.clear();
            NoteDamage(ErrorText(CODES_OUT_OF_MEMORY));
            continue;
        }
        return true;
    }
    return false;
}

std::optional<std::int64_t> GribFile::FindStart(std::int64_t from, bool edition_known) {
    // The next message mostly begins where the last ended: the reads grow from a few kilobytes.
    constexpr std::int64_t kFirstChunk = 4096;
    constexpr std::int64_t kLargestChunk = std::int64_t{1} << 20;
    constexpr qsizetype kCarried = 7;  // Of a start cut by the chunk's end, with its edition.
    QByteArray bytes;
    std::int64_t bytes_at = from;  // Where `bytes` begins in the file.
    for (std::int64_t at = from, chunk_size = kFirstChunk; at < size_;
         at += chunk_size, chunk_size = std::min(chunk_size * 2, kLargestChunk)) {
        const QByteArray chunk = ReadAt(at, chunk_size);
        if (chunk.isEmpty()) return std::nullopt;
        if (bytes.size() > kCarried) {
            bytes_at += bytes.size() - kCarried;
            bytes = bytes.right(kCarried);
        }
        bytes += chunk;
        for (qsizetype found = bytes.indexOf("GRIB"); found >= 0; found = bytes.indexOf("GRIB", found + 1)) {
            if (!edition_known) return bytes_at + found;
            if (found + 8 > bytes.size()) break;
            const char edition = bytes[found + 7];
            if (edition == 1 || edition == 2) return bytes_at + found;
        }
    }
    return std::nullopt;
}

QByteArray GribFile::ReadAt(std::int64_t at, std::int64_t count) {
    if (at < 0 || count <= 0 || at >= size_) return {};
    count = std::min(count, size_ - at);
    if (std::fseek(file_, static_cast<long>(at), SEEK_SET) != 0) return {};
    QByteArray bytes(static_cast<qsizetype>(count), Qt::Uninitialized);
    bytes.resize(static_cast<qsizetype>(std::fread(bytes.data(), 1, static_cast<std::size_t>(count), file_)));
    return bytes;
}

}  // namespace kestrova
