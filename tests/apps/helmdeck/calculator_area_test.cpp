#include <QDir>

#include "helmdeck_fixture.h"

namespace kestrova {
namespace {

class CalculatorAreaTest : public HelmdeckTest {};

TEST_F(CalculatorAreaTest, AnEstimatedPositionIsShownWhateverTheDateFilterAndLogged) {
    ASSERT_TRUE(Start());
    Settings& settings = Shared().settings;
    // Only objects made after a day far ahead are shown, and today lies outside the window from..to.
    constexpr double kFarAhead = 1e6;
    settings.obj_sel_after = kFarAhead;
    settings.obj_sel_from = settings.obj_sel_to = 0;

    Q_EMIT Built().calculator.window.EpMarked(Shared().ship.OwnShipGeo);
    EXPECT_LT(settings.obj_sel_after, kFarAhead) << "the mark made now would be hidden";
    const QStringList logs = QDir(home.Folder().Path("Log")).entryList({"DR*.txt"});
    EXPECT_EQ(logs.size(), 1);

    settings.obj_sel_after = kFarAhead;
    Q_EMIT Built().bearings.list_window.EstimatedPositionSaved(Shared().ship.OwnShipGeo);
    EXPECT_LT(settings.obj_sel_after, kFarAhead);
}

}  // namespace
}  // namespace kestrova
