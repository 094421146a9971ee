/// "Find notice": the first temporary or preliminary notice whose name holds the text and which affects an ENC cell
/// that the console holds a permit for.
#pragma once

#include <QStringList>
#include <optional>

#include "aio/aio_workspace.h"

namespace kestrova {

struct AioFoundNotice {
    AioFeature notice;
    LatLon centre;         ///< Of its box.
    QStringList affected;  ///< Every cell of its ENCAFF, in its order.
};

/// The options that the search heeds; N.I. notices are never found.
struct AioSearchClasses {
    bool t = true;
    bool p = true;
    bool ep = true;
};

/// The name is matched exactly, letter case included. A notice named with "(P)" is found only with P on, one with
/// "(EP)" only with EP on. Nothing without permitted cells or a workspace.
std::optional<AioFoundNotice> FindNotice(const AioWorkspace* workspace, const QString& text,
                                         const QStringList& permitted, AioSearchClasses classes);

}  // namespace kestrova
