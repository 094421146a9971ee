/// A cell as plain data, and its compilation into the bytes that Cell reads. Tests can build charts with it directly.
#pragma once

#include <QByteArray>
#include <map>
#include <string>
#include <vector>

#include "chartengine/cell/cell_info.h"
#include "chartengine/cell/feature.h"

namespace kestrova {

struct PathDraft {
    /// An edge begins at a junction and runs to the next edge, or to the end of the path.
    struct Edge {
        std::uint32_t first_point = 0;
        EdgeFlags flags = {};
    };

    std::vector<GeoPoint> points;  ///< An open ring is closed on compilation.
    std::vector<Edge> edges = {};  ///< None: one plain edge.
};

struct FeatureDraft {
    ObjectClass object_class{};
    Primitive kind = Primitive::kNone;
    std::map<Attribute, std::string> attributes = {};  ///< UTF-8.
    std::vector<PathDraft> parts = {};                 ///< A point is one part of one point.
    std::vector<Sounding> soundings = {};
    std::uint64_t producer_id = 0;           ///< Agency, number and subdivision; 0 has one made up.
    std::vector<std::uint64_t> slaves = {};  ///< Producer's ids of what this object carries.
    bool approximate = false;                ///< For a point.
};

struct CellDraft {
    CellInfo info;  ///< Box, coverage and feature count are worked out from the features.
    std::vector<FeatureDraft> features = {};
    std::map<QString, QByteArray> files = {};
    std::map<QString, QByteArray> sources = {};
};

QByteArray CompileCell(CellDraft draft);

}  // namespace kestrova
