/// Writes real S-57 base cells, updates and exchange sets: for the demo chart, and for the fixtures of tests.
#pragma once

#include <map>
#include <vector>

#include "chartengine/cell/cell_draft.h"

namespace kestrova {

/// The content of NAME.000. Texts must be Latin-1. A feature without a producer's id gets its place in the list plus 1;
/// that is also the number by which updates know it. An area's first part is its outline, the others its holes.
QByteArray WriteBaseCell(const CellDraft& cell);

struct CellUpdate {
    struct Change {
        int record = 0;                                    ///< The feature's place in the base cell's list, plus 1.
        int version = 2;                                   ///< One more than the record's last; the base cell's is 1.
        std::map<Attribute, std::string> attributes = {};  ///< None: the feature is deleted.
    };

    CellInfo info;  ///< Name, edition, `update` and `update_date`.
    std::vector<FeatureDraft> inserted = {};
    std::vector<Change> changed = {};
};

/// The content of NAME.001, NAME.002, ...
QByteArray WriteUpdate(const CellUpdate& update);

/// Writes the files, given by their paths below `root`, and a CATALOG.031 that holds their CRCs.
[[nodiscard]] bool WriteExchangeSet(const QString& root, const std::map<QString, QByteArray>& files);

}  // namespace kestrova
