/*
 * Answers the questions put for three symbols whose imported copies are older than the stored
 * ones, and counts the copies taken.
 */
#include "dialogs/routes/dlg_copy.h"

#include "route_windows_fixture.h"

namespace kestrova {
namespace {

using DlgCopyTest = RouteWindowsTest;

TEST_F(DlgCopyTest, AsksUntilTheAnswerIsForAll) {
    ImportReport report;
    for (const double latitude : {50, 51, 52}) {
        UserObjectRecord symbol = Add(UserObjectRecord::Symbol(At(latitude, 5), 1, user_colour::kRed, 2000));
        symbol.id = 0;
        // The stored symbols have time 2000, so a time of 1000 found in the database later marks
        // one that was replaced.
        symbol.time = 1000;
        report.older.push_back({.record = symbol});
    }
    TDlgCopy dialog(host, database, data.importer, settings);
    int imported = -1;
    dialog.Settle(report, [&imported](const ImportReport& final_report) { imported = final_report.symbols; });
    EXPECT_EQ(dialog.windowTitle(), "Replace symbol " + QString::number(All(ObjectKind::kSymbol)[0].id));

    Find("btnYes").click();
    // Yes settled the first symbol only; this answers for the other two at once, which ends the
    // dialog and calls back with 1.
    Find("btnNoAll").click();
    EXPECT_TRUE(dialog.isHidden());
    EXPECT_EQ(imported, 1);
    EXPECT_EQ(std::ranges::count(All(ObjectKind::kSymbol), 1000U, &UserObjectRecord::time), 1);
}

}  // namespace
}  // namespace kestrova
