#include "apps/weatherdecoder/grib_message.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include <eccodes.h>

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

GribMessage::GribMessage(grib_handle* handle) : handle_(handle) {}

GribMessage::~GribMessage() {
    if (handle_ != nullptr) codes_handle_delete(handle_);
}

GribMessage::GribMessage(GribMessage&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

GribMessage& GribMessage::operator=(GribMessage&& other) noexcept {
    if (this != &other) {
        if (handle_ != nullptr) codes_handle_delete(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

std::optional<long> GribMessage::Long(const char* key) const {
    long value = 0;
    if (codes_get_long(handle_, key, &value) != CODES_SUCCESS) return std::nullopt;
    int error = CODES_SUCCESS;
    if (value == CODES_MISSING_LONG || (codes_is_missing(handle_, key, &error) == 1 && error == CODES_SUCCESS)) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> GribMessage::Double(const char* key) const {
    double value = 0;
    if (codes_get_double(handle_, key, &value) != CODES_SUCCESS || !std::isfinite(value)) return std::nullopt;
    if (value == CODES_MISSING_DOUBLE) return std::nullopt;
    return value;
}

std::optional<std::string> GribMessage::String(const char* key) const {
    std::array<char, 256> text{};
    std::size_t length = text.size();
    if (codes_get_string(handle_, key, text.data(), &length) != CODES_SUCCESS) return std::nullopt;
    return std::string(text.data());
}

GribMessage::Values GribMessage::DecodeValues(bool as_placed) const {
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
    const bool first_edition = Long("edition").value_or(0) == 1;
    const auto offset = Long(first_edition ? "offsetSection2" : "offsetSection3");
    const auto length = Long(first_edition ? "section2Length" : "section3Length");
    const auto total = Long("totalLength");
    if (!offset || !length || !total || *offset < 0 || *length < 0 || *offset + *length > *total) return std::nullopt;
    return String("md5GridSection");
}

std::optional<std::vector<LatLon>> GribMessage::Points() const {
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

std::unique_ptr<GribFile> GribFile::Open(const QString& path) {
    std::FILE* file = std::fopen(path.toLocal8Bit().constData(), "rb");
    if (file == nullptr) return nullptr;
    // Some centres put several fields into one GRIB 2 message, wind components among them.
    codes_grib_multi_support_on(nullptr);
    return std::unique_ptr<GribFile>(new GribFile(file));
}

GribFile::~GribFile() {
    std::fclose(file_);
}

std::optional<GribMessage> GribFile::Next() {
    while (!ended_) {
        int error = CODES_SUCCESS;
        grib_handle* handle = codes_handle_new_from_file(nullptr, file_, PRODUCT_GRIB, &error);
        if (handle != nullptr) {
            ++count_;
            return GribMessage(handle);
        }
        if (error == CODES_SUCCESS || error == CODES_END_OF_FILE) {
            ended_ = true;
        } else if (error == CODES_PREMATURE_END_OF_FILE) {
            ended_ = true;
            cut_short_ = true;
        } else {
            ++count_;
            damaged_.push_back({count_, ErrorText(error)});
            // A reader that cannot move past the damage would meet it again for ever.
            constexpr std::size_t kMostDamage = 10000;
            if (damaged_.size() >= kMostDamage || std::feof(file_)) ended_ = true;
        }
    }
    return std::nullopt;
}

}  // namespace kestrova
