/*
 * Keeps one fixed-length record per station and turns it to and from bytes. Save replaces the
 * record with the same MMSI or adds a new one; Find, Seek and Step place a cursor and decode what
 * it gives. Encode, Decode and the key offsets in AisFileDefinition describe the same layout and
 * must change together. Each access first checks that a file is open.
 */
#include "userdata/ais_static_store.h"

#include "platform/byte_io.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr int kCallSignSize = 8;
constexpr int kNameSize = 21;
constexpr int kNameKeySize = 12;
constexpr int kByMmsi = static_cast<int>(AisKey::kMmsi);

// The fields fill 84 bytes, the record_length of the file. The keys rely on their offsets: 2 bytes
// of zero, 4 of MMSI, 4 of IMO number and 8 of call sign put the name at 18.
QByteArray Encode(const AisStaticRecord& record) {
    using Byte = std::uint8_t;
    const AisStaticData& data = record.data;
    ByteWriter writer;
    writer.Write<std::int16_t>(0).Write<std::int32_t>(data.linked_mmsi).Write<std::int32_t>(data.imo);
    writer.WriteText(data.call_sign, kCallSignSize).WriteText(data.ship_name, kNameSize);
    writer.WriteText(data.destination, kNameSize).Write<Byte>(data.ship_type);
    writer.Write<Byte>(data.eta_month).Write<Byte>(data.eta_day).Write<Byte>(data.eta_hour);
    writer.Write<Byte>(data.eta_minute).Write<Byte>(0);
    writer.Write<std::uint16_t>(data.dim_a).Write<std::uint16_t>(data.dim_b);
    writer.Write<Byte>(data.dim_c).Write<Byte>(data.dim_d).Write<Byte>(data.draught);
    writer.Write<Byte>(AisStaticData::kEpfdNoStaticData).Write<std::uint32_t>(record.time);
    writer.Write<Byte>(data.dte).Write<Byte>(0).Write<Byte>(record.status).Write<Byte>(0);
    // The low 16 bits of the IMO number are repeated at the end, so 70000 leaves 4464 here. Decode
    // takes the number from the full field and does not read these.
    return writer.Write<std::uint16_t>(static_cast<std::uint16_t>(data.imo)).Bytes();
}

std::optional<AisStaticRecord> Decode(const std::optional<QByteArray>& bytes) {
    using Byte = std::uint8_t;
    if (!bytes) return std::nullopt;
    ByteReader reader(*bytes);
    // Braced initialisers run from left to right, so the reads follow the byte order of the
    // record. Moving one would shift the fields after it.
    AisStaticRecord record{.data = {.linked_mmsi = reader.Skip(2).Read<std::int32_t>(),
                                    .imo = reader.Read<std::int32_t>(),
                                    .call_sign = reader.ReadText(kCallSignSize),
                                    .ship_name = reader.ReadText(kNameSize),
                                    .destination = reader.ReadText(kNameSize),
                                    .ship_type = reader.Read<Byte>(),
                                    .eta_month = reader.Read<Byte>(),
                                    .eta_day = reader.Read<Byte>(),
                                    .eta_hour = reader.Read<Byte>(),
                                    .eta_minute = reader.Read<Byte>(),
                                    .dim_a = reader.Skip(1).Read<std::uint16_t>(),
                                    .dim_b = reader.Read<std::uint16_t>(),
                                    .dim_c = reader.Read<Byte>(),
                                    .dim_d = reader.Read<Byte>(),
                                    .draught = reader.Read<Byte>(),
                                    .epfd = reader.Read<Byte>()},
                           .time = reader.Read<std::uint32_t>()};
    // This byte lies behind the time, so it can be read only once the time has been.
    record.data.dte = reader.Read<Byte>();
    record.status = reader.Skip(1).Read<Byte>();
    return record;
}

KeyValue TypedKey(AisKey key, const QString& typed) {
    // The key covers 12 of the 21 bytes of a name, so a longer typed name is told apart only by
    // its beginning.
    if (key == AisKey::kName) return KeyValue().Text(ToCp1252(typed), kNameKeySize);
    if (key == AisKey::kCallSign) return KeyValue().Text(ToCp1252(typed), kCallSignSize);
    return KeyValue().Int32(LeadingInt(typed));
}

}  // namespace

const FileDefinition& AisFileDefinition() {
    constexpr KeySegment::Mode kText = KeySegment::Mode::kText;
    // The keys stand in the order of AisKey, whose values serve as key numbers. Only the MMSI key
    // takes no duplicates, so it names the one record that Save rewrites.
    static const FileDefinition kDefinition{.record_length = 84,
                                            .keys = {{.segments = {{18, kNameKeySize, kText}}, .duplicates = true},
                                                     {.segments = {{2, 4}}},
                                                     {.segments = {{6, 4}}, .duplicates = true},
                                                     {.segments = {{10, kCallSignSize, kText}}, .duplicates = true}}};
    return kDefinition;
}

std::optional<DatabaseError> AisStaticStore::Open(const ProgramFolder& folder) {
    Close();
    folder.MakeFolder("Replay");
    return ErrorOf(store_.OpenOrRecover(folder.Path("Replay") + "/aisinfo", AisFileDefinition()),
                   {.open = "db OpenAis", .create = "db CreateAis"});
}

RecordResult AisStaticStore::Save(const AisStaticRecord& record) {
    if (store_.FileCount() == 0) return RecordResult::kCannotOpen;
    const QByteArray bytes = Encode(record);
    const RecordResult result = store_.File(0).Rewrite(kByMmsi, bytes);
    // Only a missing record leads to Add; any other failure is given back as it is.
    return result == RecordResult::kNotFound ? store_.File(0).Add(bytes) : result;
}

std::optional<AisStaticRecord> AisStaticStore::Find(std::int32_t mmsi) const {
    if (store_.FileCount() == 0) return std::nullopt;
    return Decode(RecordCursor(store_.File(0), kByMmsi).MoveTo(kByMmsi, KeyValue().Int32(mmsi)));
}

std::optional<AisStaticRecord> AisStaticStore::Seek(AisKey key, const QString& typed, Direction direction) const {
    if (store_.FileCount() == 0) return std::nullopt;
    RecordCursor cursor(store_.File(0), static_cast<int>(key));
    const KeyValue value = TypedKey(key, typed);
    return Decode(direction == Direction::kUp ? cursor.After(value) : cursor.Before(value));
}

std::optional<AisStaticRecord> AisStaticStore::Step(std::int32_t mmsi, AisKey key, Direction direction) const {
    if (store_.FileCount() == 0) return std::nullopt;
    RecordCursor cursor(store_.File(0), static_cast<int>(key));
    // The station is looked up by MMSI, since several may share a name or call sign, but the
    // cursor was made for the chosen key and steps in that key's order.
    if (!cursor.MoveTo(kByMmsi, KeyValue().Int32(mmsi))) {
        // Here neither the chosen key nor the direction counts.
        return Seek(AisKey::kMmsi, QString::number(mmsi), Direction::kUp);
    }
    return Decode(direction == Direction::kUp ? cursor.Next() : cursor.Previous());
}

}  // namespace kestrova
