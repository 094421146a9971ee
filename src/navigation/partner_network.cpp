#include "navigation/partner_network.h"

#include <algorithm>

#include "platform/host_address.h"

namespace kestrova {

std::optional<bool> IsOnPartnerNetwork(const QString& partner, const QStringList& own_addresses) {
    if (partner.count('.') < 2) return std::nullopt;
    // Our own addresses come plain from the system: "172.016.000.002" is on 172.16.
    const QString plain = PlainHostAddress(partner);
    const QString network = (plain.isEmpty() ? partner.trimmed() : plain).section('.', 0, 1) + '.';
    return std::ranges::any_of(own_addresses, [&](const QString& address) { return address.startsWith(network); });
}

}  // namespace kestrova
