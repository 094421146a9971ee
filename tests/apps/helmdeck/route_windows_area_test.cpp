#include <QLineEdit>

#include "helmdeck_fixture.h"

namespace kestrova {
namespace {

using RouteWindowsAreaTest = HelmdeckTest;

TEST_F(RouteWindowsAreaTest, ACriticalPointThatIsReachedOpensTheObjectTiedToIt) {
    ASSERT_TRUE(Start());
    UserDatabase& database = Built().data.user_data.database;
    UserObjectRecord symbol = UserObjectRecord::Symbol(ToGeoPoint(LatLon{54.5, 10.25}), 1, user_colour::kRed, 2000);
    symbol.name = "Pilot station";
    ASSERT_EQ(database.AddObject(symbol, IdRange::kSymbol), RecordResult::kOk);

    const TQueryDlg& window = Built().route_windows.object_info;
    ASSERT_TRUE(window.isHidden());
    Q_EMIT Built().routes.monitor.CriticalPointReached(symbol.id, 0);
    EXPECT_TRUE(window.isVisible());
    const QList<QLineEdit*> fields = window.findChildren<QLineEdit*>();
    EXPECT_TRUE(std::ranges::any_of(fields, [](const QLineEdit* field) { return field->text() == "Pilot station"; }));
}

}  // namespace
}  // namespace kestrova
