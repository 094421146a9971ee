/*
 * Converts between the Settings object and two binary images of fixed size, each followed in its
 * file by a checksum. Loading brings the content to the record's size, verifies it and copies the
 * track and the table's fields into Settings. Saving starts from the remembered image and
 * overwrites the track and the fields that differ, so bytes that belong to neither survive. The
 * first record must be loaded before the second, because the second's track columns count a slot
 * as used only if the first gave it a position.
 */
#include "core/settings/settings_records.h"

#include <cfloat>
#include <cmath>

#include "core/crc32.h"
#include "geo/units.h"
#include "platform/byte_io.h"
#include "platform/files.h"
#include "platform/ini_file.h"

namespace kestrova {
namespace {

// The sizes leave out the four checksum bytes, so the files as written are 20032 and 14492 bytes
// long.
constexpr int kFirstRecordSize = 20028;
constexpr int kSecondRecordSize = 14488;
constexpr std::size_t kPeerAddress = 5;
// Where older versions kept the voyage destinations, ten texts of 21 bytes.
constexpr int kOldDestinationsOffset = 12922;
constexpr int kOldDestinationSize = 21;

// Turns NaN and infinity into 0. NaN would pass through std::clamp unchanged, and its conversion
// to an integer in WriteField is undefined.
double Finite(double number) {
    return std::isfinite(number) ? number : 0;
}

// Each numeric storage comes back as a double, which holds every 32-bit integer exactly, so that
// values can be compared whatever their field type.
SettingValue ReadField(ByteReader& in, const RecordPlace& place) {
    in.Seek(place.offset);
    switch (place.storage) {
        case Storage::kByte: return static_cast<double>(in.Read<std::uint8_t>());
        case Storage::kSignedByte: return static_cast<double>(in.Read<std::int8_t>());
        case Storage::kInt16: return static_cast<double>(in.Read<std::int16_t>());
        case Storage::kInt32: return static_cast<double>(in.Read<std::int32_t>());
        case Storage::kFloat: return Finite(in.Read<float>());
        case Storage::kDouble: return Finite(in.Read<double>());
        case Storage::kText: break;
    }
    return in.ReadText(place.size);
}

void WriteField(ByteWriter& out, const RecordPlace& place, const SettingValue& value) {
    out.Seek(place.offset);
    if (place.storage == Storage::kText) {
        out.WriteText(std::get<QString>(value), place.size);
        return;
    }
    const double number = Finite(std::get<double>(value));
    // The clamp keeps the conversion from double defined; the narrower casts below then keep the
    // low bits. In a byte field 300 becomes 44, and 2.9 becomes 2 because the fraction is dropped.
    const auto whole = static_cast<std::int32_t>(std::clamp<double>(number, INT32_MIN, INT32_MAX));
    switch (place.storage) {
        case Storage::kInt16: out.Write<std::int16_t>(static_cast<std::int16_t>(whole)); break;
        case Storage::kInt32: out.Write<std::int32_t>(whole); break;
        case Storage::kFloat:
            // Held within the float range, since an infinity in the file would be read back as 0
            // by Finite.
            out.Write<float>(static_cast<float>(std::clamp<double>(number, -FLT_MAX, FLT_MAX)));
            break;
        case Storage::kDouble: out.Write<double>(number); break;
        // Serves both byte kinds: -1 is stored as 255, which kSignedByte reads back as -1.
        default: out.Write<std::uint8_t>(static_cast<std::uint8_t>(whole));
    }
}

// Own ship's track opens both records: the first holds it point by point, the second column by column.

void ReadTrackPoints(ByteReader in, Settings& settings) {
    // Each slot takes 16 bytes, longitude first, in the order that WriteTrackPoints uses. Whether
    // a slot is used is not settled here but in ReadTrackColumns.
    for (OwnTrackPoint& point : settings.OwnTrackRing) {
        point.position.La = in.Read<std::int32_t>();
        point.position.Fi = in.Read<std::int32_t>();
        point.course = in.Read<std::uint16_t>();
        point.speed = in.Read<std::uint16_t>();
        point.time = in.Read<std::uint32_t>();
    }
}

void WriteTrackPoints(ByteWriter& out, const Settings& settings) {
    for (const OwnTrackPoint& point : settings.OwnTrackRing) {
        out.Write<std::int32_t>(point.position.La).Write<std::int32_t>(point.position.Fi);
        out.Write<std::uint16_t>(point.course).Write<std::uint16_t>(point.speed).Write<std::uint32_t>(point.time);
    }
}

void ReadTrackColumns(ByteReader in, Settings& settings) {
    auto& ring = settings.OwnTrackRing;
    // A latitude of 0 marks an empty slot; one that the first record knows nothing of is empty too.
    for (OwnTrackPoint& point : ring) point.used = in.Read<double>() != 0 && point.position.IsSet();
    // Passes over the longitude column, as the position has already come from the first record.
    // Without the skip, depths would be read from longitude bytes.
    in.Skip(kOwnTrackSlots * sizeof(double));
    for (OwnTrackPoint& point : ring) point.depth = in.Read<std::uint16_t>();
    for (OwnTrackPoint& point : ring) point.temperature = in.Read<std::int16_t>();
}

void WriteTrackColumns(ByteWriter& out, const Settings& settings) {
    const auto& ring = settings.OwnTrackRing;
    // An unused slot is written with latitude 0, the mark by which ReadTrackColumns finds it empty
    // again.
    for (const OwnTrackPoint& point : ring) out.Write<double>(point.used ? nrm2deg(point.position.Fi) : 0);
    for (const OwnTrackPoint& point : ring) out.Write<double>(point.used ? nrm2deg(point.position.La) : 0);
    // Held at the limits of their fields, as in a stored track, rather than wrapped round.
    for (const OwnTrackPoint& point : ring) out.Write<std::uint16_t>(Truncate<std::uint16_t>(point.depth));
    for (const OwnTrackPoint& point : ring) out.Write<std::int16_t>(Truncate<std::int16_t>(point.temperature));
}

// Applied over an emptied first record, and only when its file is missing; a damaged file does not
// get these values.
void SetNewConsoleValues(Settings& settings) {
    settings.mmsi = kUnsetMmsi;
    settings.boat_length = 100;
    settings.boat_width = 25;
    settings.navtex_66_hours = true;
    settings.navtex_subjects = 0b11111;
    settings.navtex_frequencies = 0b111;
}

}  // namespace

SettingValue FitToPlace(const SettingValue& value, const RecordPlace& place) {
    // Writes the value to a scratch buffer and reads it back with the same code that serves the
    // files, so the result cannot drift from what a save and load would give. The offset is zeroed
    // because the buffer holds this one field.
    RecordPlace alone = place;
    alone.offset = 0;
    ByteWriter out;
    WriteField(out, alone, value);
    ByteReader in(out.Bytes());
    return ReadField(in, alone);
}

// Size() depends on file_, so file_ must stay declared before image_ in the class, as members are
// initialised in that order.
SettingsRecord::SettingsRecord(SettingsRecordFile file) : file_(file), image_(Size(), '\0') {}

QString SettingsRecord::FileName() const {
    return file_ == SettingsRecordFile::kFirst ? "dta4.res" : "dta42.res";
}

int SettingsRecord::Size() const {
    return file_ == SettingsRecordFile::kFirst ? kFirstRecordSize : kSecondRecordSize;
}

void SettingsRecord::Load(const ProgramFolder& folder, Settings& settings) {
    if (const auto content = ReadWholeFile(folder.Path(FileName()))) {
        Decode(*content, settings);
        return;
    }
    Reset(settings);
    if (file_ == SettingsRecordFile::kFirst) SetNewConsoleValues(settings);
}

bool SettingsRecord::Decode(const QByteArray& content, Settings& settings, Damaged damaged) {
    // Short content is padded with zeros and long content cut. A 100-byte file thus gives a full
    // image, but no bytes are left for the checksum, so Ok() fails and it counts as damaged.
    const QByteArray image = content.leftJustified(Size(), '\0', /*truncate=*/true);
    ByteReader checksum(content.mid(Size()));
    const bool sound = checksum.Read<std::uint32_t>() == Crc32Update(image, SettingsCrcSeed) && checksum.Ok();
    Adopt(image, settings);
    if (sound || damaged == Damaged::kKept) return sound;

    // Older settings files lack the other console's address, so that alone is salvaged.
    const QString peer = settings.tcp_adr[kPeerAddress];
    // Overwrites the settings that belong to this record, which is why the address is copied out
    // first and put back afterwards.
    Reset(settings);
    settings.tcp_adr[kPeerAddress] = peer;
    return false;
}

void SettingsRecord::Reset(Settings& settings) {
    // The zero image goes through the same path as a loaded one. The exceptions below must come
    // after it, or it would overwrite them with 0.
    Adopt(QByteArray(Size(), '\0'), settings);
    if (file_ == SettingsRecordFile::kFirst) {
        // 0 would make COM1 the alert push button, and any byte from a sensor there would acknowledge every alert.
        settings.port_alarm = kNoAlarmPort;
    } else {
        settings.ActiveDataSetMask = 1;
    }
}

void SettingsRecord::Adopt(const QByteArray& image, Settings& settings) {
    image_ = image;
    ByteReader in(image_);
    (file_ == SettingsRecordFile::kFirst ? ReadTrackPoints : ReadTrackColumns)(in, settings);
    for (const Setting& row : SettingTable()) {
        // ReadField seeks to its own offset, so the order of the rows does not matter. Rows
        // without a setter or a place, or with a place in the other record, are skipped.
        if (row.set && row.place && row.place->file == file_) row.set(settings, ReadField(in, *row.place));
    }
}

QByteArray SettingsRecord::Encode(const Settings& settings) const {
    // The comparison is with the image as last adopted, not with the last save. A setting that is
    // changed and later changed back therefore gets its original bytes again.
    ByteReader loaded(image_);
    ByteWriter out(image_);
    (file_ == SettingsRecordFile::kFirst ? WriteTrackPoints : WriteTrackColumns)(out, settings);
    for (const Setting& row : SettingTable()) {
        if (!row.place || row.place->file != file_) continue;
        // Leaving an unchanged field alone also keeps what lies behind the end of a text.
        if (const SettingValue value = row.get(settings); value != ReadField(loaded, *row.place)) {
            WriteField(out, *row.place, value);
        }
    }
    // Must come after the last field is written, since Decode computes the checksum over the whole
    // image.
    const std::uint32_t checksum = Crc32Update(out.Bytes(), SettingsCrcSeed);
    return out.Seek(Size()).Write<std::uint32_t>(checksum).Bytes();
}

std::array<QString, 10> SettingsRecord::OldDestinations() const {
    std::array<QString, 10> destinations;
    if (file_ != SettingsRecordFile::kFirst) return destinations;
    ByteReader in(image_);
    in.Seek(kOldDestinationsOffset);
    // Each read moves on 21 bytes, so the third destination starts at 12922 + 42 = 12964.
    for (QString& destination : destinations) destination = in.ReadText(kOldDestinationSize);
    return destinations;
}

void SettingsRecord::ForgetOldDestinations() {
    if (file_ != SettingsRecordFile::kFirst) return;
    const int size = static_cast<int>(std::tuple_size_v<decltype(Settings::DestinationHistory)>) * kOldDestinationSize;
    // The replacement has the same length, 210 bytes, so all later offsets stay put. Only the
    // image changes here; the file follows at the next Save.
    image_.replace(kOldDestinationsOffset, size, QByteArray(size, '\0'));
}

void MoveOldDestinations(const IniFile& settings_file, SettingsRecord& record, Settings& settings) {
    if (!settings_file.HasKey("Dialogs", "destination_1")) {
        // The record's copy is left in place for now. It is cleared on a later call, once the
        // settings file is seen to hold the key.
        settings.DestinationHistory = record.OldDestinations();
        return;
    }
    record.ForgetOldDestinations();
}

bool SettingsRecord::Save(const ProgramFolder& folder, const Settings& settings) const {
    const QString path = folder.Path(FileName());
    // If the file already holds exactly these bytes, nothing is written and the result is true. A
    // missing file never compares equal, so it is created.
    const QByteArray content = Encode(settings);
    // This runs every ten seconds, and a sync is slow.
    return ReadWholeFile(path) == content || SaveFile(path, content);
}

}  // namespace kestrova
