/*
 * Follows the outline of the marked passage, which the window puts into manager_ when a row
 * becomes current and takes back when the options page gives way or the window hides.
 */
#include "dialogs/routeplan/route_options_page.h"

#include <QListWidget>
#include <QPushButton>

#include "dialogs/routeplan/croutes_dlg_fixture.h"

namespace kestrova {
namespace {

TEST_F(CRoutesDlgTest, ThePassageShownGoesWithTheOptionsPage) {
    Find<QPushButton>("SpeedButtonMore")->click();
    auto* passages = Find<QListWidget>("CheckListBoxPassages");
    ASSERT_GT(passages->count(), 0);
    passages->setCurrentRow(0);
    EXPECT_TRUE(manager_.PassageShapeShown);
    Find<QPushButton>("SpeedButtonToPortInfo")->click();
    EXPECT_FALSE(manager_.PassageShapeShown) << "the port's details take the options' place";
    EXPECT_TRUE(manager_.PassageShape.empty());

    Find<QPushButton>("SpeedButtonMore")->click();
    // The list signals only a change of row, and row 0 may still be current from before; going
    // through -1 makes the next call a change.
    passages->setCurrentRow(-1);
    passages->setCurrentRow(0);
    ASSERT_TRUE(manager_.PassageShapeShown);
    window_.hide();
    EXPECT_FALSE(manager_.PassageShapeShown) << "the outline goes with the window";
    EXPECT_TRUE(manager_.PassageShape.empty());
}

}  // namespace
}  // namespace kestrova
