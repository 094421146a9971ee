/// Two small invented charts, and a manager with a view of them.
#pragma once

#include <QImage>

#include "chartengine/cell/cell_draft.h"
#include "chartview/map_manager.h"
#include "chartview/map_view.h"
#include "support/test_support.h"

namespace kestrova {

/// Minutes of arc north and east of 50 N 10 E.
GeoPoint At(double north, double east);

FeatureDraft PointFeature(ObjectClass object_class, GeoPoint position, std::map<Attribute, std::string> attributes);
CellPtr MakeCell(const QString& name, std::uint32_t scale, std::vector<FeatureDraft> features,
                 UsageBand usage = UsageBand::kUnknown);

/// "Coast": NO3COAST at 1:90,000, 30' around the origin, and in it NO5PORT1 at 1:12,000, about 1' around it. Both
/// hold the light "Skerry"; the port has land in the north, a green buoy, and zones of confidence A1 (west) and C.
ChartDatabasePtr CoastDatabase(const QString& name = "Coast");
inline const GeoPoint kBuoy = At(-0.2, 0.3);
inline const GeoPoint kSkerryLight = At(0.2, -0.3);
inline const GeoPoint kLand = At(0.44, 0.1);

/// A main view of 800 x 600 pixels on the port, at 1:12,000.
class ChartViewTest : public testing::Test {
protected:
    ChartViewTest();

    /// Waits for the picture that was last asked for.
    QImage Picture(const MapView& view) const;
    QImage Picture() const { return Picture(view_); }
    /// Of the picture that was last asked for.
    std::vector<ObjectClass> ClassesAt(GeoPoint position) const;
    /// Under the thread sanitizer this is the proof that a pass shares nothing that changes.
    void ChangeEverythingWhileThreeViewsDraw(const std::function<ChartDatabasePtr()>& open);

    TempFolder folder_;
    MapManager manager_{folder_.Folder()};
    MapView view_{ViewId::kMain};
    TMapViewInitialValues start_;
    int pictures_ = 0;
};

}  // namespace kestrova
