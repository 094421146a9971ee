/// The AIS text messages of the last month, sent and received.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace kestrova {

class Clock;
class UserDatabase;

struct AisMessageRecord {
    QString header;  ///< "dd.mm.yyyy  hh:mm", the other station's MMSI or "Broadcast", and the kind of message.
    QString text;

    bool operator==(const AisMessageRecord&) const = default;
};

class AisMessageStore {
public:
    AisMessageStore(UserDatabase& database, const Clock& clock) : database_(database), clock_(clock) {}

    void Add(const AisMessageRecord& message);
    /// Those exchanged with one station, or all; newest first. Deletes what is more than 31 days old.
    std::vector<AisMessageRecord> Messages(std::optional<std::int32_t> mmsi);

private:
    UserDatabase& database_;
    const Clock& clock_;
};

}  // namespace kestrova
