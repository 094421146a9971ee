/// Thrown where a cell turns out to be unfit to install; the installer catches it, one cell at a time.
#pragma once

#include <QString>

namespace kestrova {

struct Refusal {
    QString reason;  ///< A sentence for the operator.
};

}  // namespace kestrova
