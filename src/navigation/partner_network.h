/// Whether this console is on the same network as the other one.
#pragma once

#include <QStringList>
#include <optional>

namespace kestrova {

/// True when one of our addresses begins with the partner's first two numbers. Nothing when no partner is set.
std::optional<bool> IsOnPartnerNetwork(const QString& partner, const QStringList& own_addresses);

}  // namespace kestrova
