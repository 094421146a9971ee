/// The bit-packed target records of TTD sentences, and the joining of their parts.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "targets/target_report.h"

namespace kestrova {

/// One sentence's share of a payload.
struct encaps_data {
    std::string_view payload;
    int total = 1;
    int number = 1;
    int sequence_id = 0;
};

/// One for each radar. The parts may come in any order.
class encaps_collector {
public:
    /// A part of another message drops what was collected.
    void Add(const encaps_data& part);
    /// Every part of the message is in.
    bool IsComplete() const;
    /// The parts joined in their order. It empties the collector, so that the next message does not mix with this one.
    std::string Payload();

private:
    int sequence_id_ = -1;
    int total_ = -1;
    std::map<int, std::string> parts_;
};

/// Bad records, and the short ones of protocol version 1, are skipped. An unknown version ends the payload.
std::vector<TargetReport> DecodeTtdPayload(int id_base, std::string_view payload);

}  // namespace kestrova
