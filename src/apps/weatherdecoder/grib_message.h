/// The GRIB messages of a file, as ecCodes reads them: each message's keys and its decoded values.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "geo/position.h"

struct grib_handle;

namespace kestrova {

/// Told the number of a message before ecCodes works on it, so that a decoder that dies inside ecCodes can say on
/// which message it died.
using MessageWatch = std::function<void(int message)>;

/// One field of a file. Keys that the message lacks read as none.
class GribMessage {
public:
    /// `number` is the message's in its file, from 1, which each use tells `watch` where it is given; the watch
    /// outlives the message.
    explicit GribMessage(grib_handle* handle, int number = 0, const MessageWatch* watch = nullptr);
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
    void Touch() const;

    grib_handle* handle_;
    int number_;
    const MessageWatch* watch_;
};

/// Reads a file's messages one after another. Each message is found, its length and its unit of time checked,
/// and its bytes read before ecCodes sees them: ecCodes then reads within the message alone, and a message that it
/// cannot take, or that fails those checks, is counted and skipped. A message that the end of the file cuts short
/// ends the reading.
class GribFile {
public:
    /// None when the file cannot be opened. The messages numbered in `left_out` are passed over unread, as damaged.
    static std::unique_ptr<GribFile> Open(const QString& path, std::set<int> left_out = {}, MessageWatch watch = {});
    ~GribFile();
    GribFile(const GribFile&) = delete;
    GribFile& operator=(const GribFile&) = delete;

    /// None at the end of the file.
    std::optional<GribMessage> Next();
    /// Messages skipped as damaged, by their number from 1, with the reason.
    struct Damage {
        int message;
        QString reason;
    };
    const std::vector<Damage>& Damaged() const { return damaged_; }
    bool CutShort() const { return cut_short_; }
    int Count() const { return count_; }

private:
    GribFile(std::FILE* file, std::set<int> left_out, MessageWatch watch);

    /// Opens the window onto the next message that passes the checks; false at the end of the file.
    bool OpenNextWindow();
    void CloseWindow();
    void NoteDamage(QString reason);
    /// Where the next "GRIB" at or after `from` begins; with `edition_known`, only one followed by edition 1 or 2.
    std::optional<std::int64_t> FindStart(std::int64_t from, bool edition_known = false);
    QByteArray ReadAt(std::int64_t at, std::int64_t count);

    std::FILE* file_;
    std::int64_t size_ = 0;
    std::set<int> left_out_;
    MessageWatch watch_;
    std::int64_t at_ = 0;      ///< Where the search for the next message begins.
    QByteArray window_bytes_;  ///< The message that ecCodes reads now, or none.
    std::FILE* window_ = nullptr;
    int window_fields_ = 0;       ///< Read from the window so far: a GRIB 2 message may hold several fields.
    int window_field_count_ = 0;  ///< That the window's message holds.
    std::vector<Damage> damaged_;
    bool cut_short_ = false;
    bool ended_ = false;
    int count_ = 0;  ///< Messages met, damaged ones included.
};

}  // namespace kestrova
