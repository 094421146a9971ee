#include "chartview/supplementary_index.h"

#include "chartview/map_manager.h"

namespace kestrova {
namespace {

bool HoldsPiracyData(const ChartDatabase& database) {
    for (std::size_t i = 0; i < database.Cells().size(); ++i) {
        const CellPtr cell = database.OpenCell(i);
        if (!cell) continue;
        if (!cell->FeaturesOf(static_cast<ObjectClass>(kPiracyIncidentClass)).empty() ||
            !cell->FeaturesOf(static_cast<ObjectClass>(kPiracyNoteClass)).empty()) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<int> OfferedCodes(const ChartDatabase& database, bool has_tide_stations) {
    std::vector<int> codes;
    if (has_tide_stations) codes.push_back(kTideDataCode);
    if (HoldsPiracyData(database)) codes.push_back(kPiracyDataCode);
    return codes;
}

std::optional<SupplementaryDataSet> DescribeSupplementaryCode(int code) {
    switch (code) {
        case kTideDataCode:
            return SupplementaryDataSet{code, QStringLiteral("Tide information"),
                                        QStringLiteral("Tide and tidal-stream stations, predicted from published "
                                                       "harmonic constants. Not for navigation.")};
        case kPiracyDataCode:
            return SupplementaryDataSet{code, QStringLiteral("Piracy information"),
                                        QStringLiteral("Reported piracy incidents and the piracy note.")};
        default: return std::nullopt;
    }
}

}  // namespace kestrova
