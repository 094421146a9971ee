/// The 16-byte identity of a chart object or of a single sounding.
#pragma once

#include <QString>
#include <array>
#include <compare>
#include <cstdint>
#include <optional>

namespace kestrova {

/// Made of the cell's name and the producer's own identifier, so it outlasts restarts, updates and new editions.
struct ChartObjectId {
    std::array<std::uint8_t, 16> bytes{};

    auto operator<=>(const ChartObjectId&) const = default;
    bool IsNull() const { return *this == ChartObjectId{}; }

    /// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
    QString ToText() const;
    static std::optional<ChartObjectId> FromText(const QString& text);

    /// `part` tells apart what shares a producer's identifier: 0 for a feature, else a sounding of its cluster.
    static ChartObjectId Make(std::uint32_t cell_key, std::uint64_t producer_id, std::uint32_t part);
    static std::uint32_t CellKeyOf(const QString& cell_name);
    std::uint32_t CellKey() const;
    std::uint64_t ProducerId() const;
    std::uint32_t Part() const;
};

}  // namespace kestrova
