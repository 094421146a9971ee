/*
 * Holds a fixed table of agencies and gives out the code or name of a row.
 */
#include "chartloader/data_servers.h"

#include <array>
#include <utility>

namespace kestrova {
namespace {

// The row number is the key, so code and name must stay in one pair. The first two rows stand
// apart, and the rest are sorted by name, not by code: Germany (DE) follows France (FR).
constexpr std::array<std::pair<const char*, const char*>, DataServerCount> kDataServers = {{
    {"GB", "United Kingdom"}, {"PM", "PRIMAR"},        {"AR", "Argentina"},    {"AU", "Australia"}, {"BR", "Brazil"},
    {"CA", "Canada"},         {"CL", "Chile"},         {"CN", "China"},        {"DK", "Denmark"},   {"FI", "Finland"},
    {"FR", "France"},         {"DE", "Germany"},       {"GR", "Greece"},       {"IN", "India"},     {"ID", "Indonesia"},
    {"IT", "Italy"},          {"JP", "Japan"},         {"KR", "Korea"},        {"MY", "Malaysia"},  {"MX", "Mexico"},
    {"NL", "Netherlands"},    {"NZ", "New Zealand"},   {"NO", "Norway"},       {"PL", "Poland"},    {"PT", "Portugal"},
    {"RU", "Russia"},         {"SG", "Singapore"},     {"ZA", "South Africa"}, {"ES", "Spain"},     {"SE", "Sweden"},
    {"TR", "Turkey"},         {"US", "United States"},
}};

}  // namespace

// A row outside 0 to 31, negative ones included, makes at() throw std::out_of_range.
QString DataServerCode(int row) {
    return kDataServers.at(row).first;
}

QString DataServerName(int row) {
    return kDataServers.at(row).second;
}

}  // namespace kestrova
