#include "navigation/partner_network.h"

#include <algorithm>

namespace kestrova {

std::optional<bool> IsOnPartnerNetwork(const QString& partner, const QStringList& own_addresses) {
    if (partner.count('.') < 2) return std::nullopt;
    const QString network = partner.trimmed().section('.', 0, 1) + '.';
    return std::ranges::any_of(own_addresses, [&](const QString& address) { return address.startsWith(network); });
}

}  // namespace kestrova
