/*
 * Drives the number field with real key presses and refills the data table, checking what the
 * operator sees and which changes are reported. Number fields hold a scaled whole number, the
 * shown value times ten for one decimal, and Edited is expected for steps and typed entries but
 * not for SetScaled.
 */
#include "widgets/controls/controls.h"

#include <QTest>

#include "support/test_support.h"
#include "widgets/controls/data_table.h"
#include "widgets/controls/number_field.h"

namespace kestrova {
namespace {

TEST(NumberFieldTest, ReportsOnlyTheOperatorsChangesAndTakesAComma) {
    NumberField field("edDraught", {.maximum = 20, .decimals = 1, .unit = " m"});
    std::vector<int> edits;
    QObject::connect(&field, &NumberField::Edited, [&] { edits.push_back(field.Scaled()); });
    // Sets 4.5 m without a report. The step then gives 46, and the typed 12,3 gives 123.
    field.SetScaled(45);
    field.stepUp();
    field.selectAll();
    QTest::keyClicks(&field, "12,3");
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_THAT(edits, testing::ElementsAre(46, 123));
    EXPECT_EQ(field.text(), "12.3 m");
}

TEST(NumberFieldTest, ASignedFieldShowsItsPlusAndTakesItTyped) {
    NumberField zone("edEta", {.minimum = -12, .maximum = 12, .signed_text = true});
    std::vector<int> edits;
    QObject::connect(&zone, &NumberField::Edited, [&] { edits.push_back(zone.Scaled()); });
    EXPECT_EQ(zone.text(), "+0");
    zone.SetScaled(-3);
    EXPECT_EQ(zone.text(), "-3");
    for (const char* typed : {"+5", "7", "-2"}) {
        // Selecting everything makes the typed text replace the old value instead of being added
        // to it.
        zone.selectAll();
        QTest::keyClicks(&zone, typed);
        QTest::keyClick(&zone, Qt::Key_Return);
    }
    EXPECT_THAT(edits, testing::ElementsAre(5, 7, -2));
    // Two steps from -2 reach zero, which is shown with a plus.
    zone.stepUp();
    zone.stepUp();
    EXPECT_EQ(zone.text(), "+0");
}

TEST(NumberFieldTest, AWholeNumberFieldThatRoundsTakesATypedFractionRounded) {
    NumberField course("edDRcrs", {.minimum = -40, .maximum = 359, .unit = "°", .rounds_typed = true});
    std::vector<int> edits;
    QObject::connect(&course, &NumberField::Edited, [&] { edits.push_back(course.Scaled()); });
    for (const char* typed : {"+12,6", "12.4", "-12,6", "7,5", "30"}) {
        course.selectAll();
        QTest::keyClicks(&course, typed);
        QTest::keyClick(&course, Qt::Key_Return);
    }
    // Rounds to the nearest whole number, by size for negatives: -12,6 becomes -13. The half in
    // 7,5 goes up to 8.
    EXPECT_THAT(edits, testing::ElementsAre(13, 12, -13, 8, 30));
    EXPECT_EQ(course.text(), "30°");
}

TEST(DataTableTest, RefillingKeepsTheSelection) {
    DataTable table("Grid", {{"Name"}, {"Range", Qt::AlignRight}});
    table.SetRows({{"A", "1.0"}, {"B", "2.0"}});
    table.selectRow(1);
    // The second row is one cell short; the table fills it with an empty cell, so Cell can be
    // dereferenced below.
    table.SetRows({{"A", "1.1"}, {"B"}, {"C", "3.0"}});
    EXPECT_EQ(table.SelectedRow(), 1);
    EXPECT_EQ(table.Cell(1, 1)->text(), "");
    table.SetRows({});
    // With no rows left, the selection is gone and -1 is returned.
    EXPECT_EQ(table.SelectedRow(), -1);
}

}  // namespace
}  // namespace kestrova
