/// Joins the sentences of an AIS message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nmea/ais/ais_payload.h"

namespace kestrova {

class Sentence;

/// Messages may interleave. Their parts must come in order and agree in input, formatter, channel, id and count.
class AisAssembler {
public:
    static constexpr std::size_t kMaxPayloadLength = 200;

    /// The whole payload when this VDM or VDO completes one; good until the next call, and while the sentence lives.
    std::optional<AisPayload> Add(const Sentence& sentence);

private:
    struct Key {
        int input = 0;
        bool own_ship = false;
        char sequence_id = 0;
        char channel = 0;
        bool operator==(const Key&) const = default;
    };
    struct Message {
        Key key;
        int count = 0;
        int received = 0;
        std::uint64_t started_at = 0;  ///< In sentences seen.
        std::string payload;
    };

    void Start(Message message);
    bool Continue(const Message& part);

    std::vector<Message> unfinished_;
    std::string finished_;
    std::uint64_t sentences_seen_ = 0;
};

}  // namespace kestrova
