/// The GRIB messages of a file, as ecCodes reads them: each message's keys and its decoded values.
#pragma once

#include <QString>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geo/position.h"

struct grib_handle;

namespace kestrova {

/// One field of a file. Keys that the message lacks read as none.
class GribMessage {
public:
    explicit GribMessage(grib_handle* handle);
    ~GribMessage();
    GribMessage(GribMessage&&) noexcept;
    GribMessage& operator=(GribMessage&&) noexcept;
    GribMessage(const GribMessage&) = delete;
    GribMessage& operator=(const GribMessage&) = delete;

    std::optional<long> Long(const char* key) const;
    std::optional<double> Double(const char* key) const;
    std::optional<std::string> String(const char* key) const;

    /// The values in the order the message stores them, NaN where its bitmap says there is none; the text of
    /// ecCodes' error when they do not decode.
    struct Values {
        std::vector<double> values;
        QString error;
    };
    /// With `as_placed`, in the order in which ecCodes places the points (`Points`), which on some projected grids
    /// is not the order of the message.
    Values DecodeValues(bool as_placed = false) const;
    /// The digest of the grid section, which two fields on one grid share; none where the section's length runs past
    /// the message, since ecCodes would read beyond it.
    std::optional<std::string> GridDigest() const;
    /// Where ecCodes places each value, in the order the message stores them; none when it cannot say.
    std::optional<std::vector<LatLon>> Points() const;

private:
    grib_handle* handle_;
};

/// Reads a file's messages one after another. A message that ecCodes cannot take is counted and skipped; one that
/// the end of the file cuts short ends the reading.
class GribFile {
public:
    /// None when the file cannot be opened.
    static std::unique_ptr<GribFile> Open(const QString& path);
    ~GribFile();
    GribFile(const GribFile&) = delete;
    GribFile& operator=(const GribFile&) = delete;

    /// None at the end of the file.
    std::optional<GribMessage> Next();
    /// Messages skipped as damaged, by their number from 1, with ecCodes' reason.
    struct Damage {
        int message;
        QString reason;
    };
    const std::vector<Damage>& Damaged() const { return damaged_; }
    bool CutShort() const { return cut_short_; }
    int Count() const { return count_; }

private:
    explicit GribFile(std::FILE* file) : file_(file) {}

    std::FILE* file_;
    std::vector<Damage> damaged_;
    bool cut_short_ = false;
    bool ended_ = false;
    int count_ = 0;  ///< Messages met, damaged ones included.
};

}  // namespace kestrova
