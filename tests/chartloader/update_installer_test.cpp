/*
 * Runs UpdateInstaller over a set in which one of two cells has a gap in its updates, so that the
 * installer has to ask what to do. The tests answer with continue, with stop, or not at all. The
 * fixture installs both base cells and adds the database to the manager before the installer
 * starts, and each test then waits for the installer's signals.
 */
#include "chartloader/update_installer.h"

#include "chartview/map_manager.h"
#include "s57writer/s57_writer.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

CellInfo Issue(const QString& name, int update) {
    return {.name = name,
            .edition = 1,
            .update = update,
            .issue_date = QDate(2026, 1, 1),
            .update_date = QDate(2026, 2, 1),
            .scale = 10000,
            .usage = UsageBand::kHarbour};
}

FeatureDraft Buoy(double lat, const std::string& name) {
    return {ObjectClass::BOYLAT, Primitive::kPoint, {{Attribute::OBJNAM, name}}, {{{ToGeoPoint(LatLon{lat, 5})}}}};
}

class UpdateOrders : public testing::Test {
protected:
    UpdateOrders() {
        std::map<QString, QByteArray> base;
        for (const char* cell : {"ZZ5FIRST", "ZZ5OTHER"})
            base[QString(cell) + "/" + cell + ".000"] = WriteBaseCell({Issue(cell, 0), {Buoy(58, "One")}});
        // A constructor cannot use the ASSERT macros, which return on failure, so failures here
        // are only recorded.
        EXPECT_TRUE(WriteExchangeSet(home_.Path("base"), base));
        EXPECT_TRUE(manager_.Library().Install("ENC", {home_.Path("base")}).Succeeded());
        EXPECT_TRUE(manager_.AddBase("ENC"));
    }

    /// ZZ5FIRST gets an update that skips one, ZZ5OTHER its first.
    QString Updates() {
        const QString root = home_.Path("updates");
        EXPECT_TRUE(WriteExchangeSet(
            root, {{"ZZ5FIRST/ZZ5FIRST.002", WriteUpdate({Issue("ZZ5FIRST", 2), {Buoy(58.1, "Two")}})},
                   {"ZZ5OTHER/ZZ5OTHER.001", WriteUpdate({Issue("ZZ5OTHER", 1), {Buoy(58.1, "Two")}})}}));
        return root;
    }

    int UpdateOf(const QString& cell) const {
        const ChartDatabasePtr database = manager_.FindDatabase("ENC");
        // The cell must be in the database, for the result of FindCell is dereferenced unchecked.
        return database->Cells()[*database->FindCell(cell)].update;
    }

    TempFolder home_;
    MapManager manager_{home_.Folder()};
    // Declared last and so destroyed first, while the library and the folder it works on still
    // exist.
    UpdateInstaller installer_{manager_.Library()};
};

TEST_F(UpdateOrders, ARefusedUpdateAsksAndTheOthersGoOn) {
    std::vector<CellResult> asked;
    std::optional<InstallReport> finished;
    QObject::connect(&installer_, &UpdateInstaller::RefusalAsked, [&](const CellResult& result) {
        asked.push_back(result);
        // The installation waits for this answer; without it Finished would not come.
        installer_.Answer(UpdateAnswer::kContinue);
    });
    QObject::connect(&installer_, &UpdateInstaller::Finished, [&](const InstallReport& report, const QString&) {
        finished = report;
        // UpdateOf asks the manager, so the database is reloaded here for the new update numbers
        // to be seen.
        manager_.ReloadDatabase("ENC");
    });
    installer_.Start("ENC", Updates());
    ASSERT_TRUE(WaitUntil([&] { return finished.has_value(); }));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].name, "ZZ5FIRST");
    // ZZ5FIRST stands at update 0 and was offered number 2. It stays unchanged, while ZZ5OTHER
    // goes from 0 to 1.
    EXPECT_EQ(UpdateOf("ZZ5FIRST"), 0) << "the gap is not bridged";
    EXPECT_EQ(UpdateOf("ZZ5OTHER"), 1) << "taken up without a restart";
}

TEST_F(UpdateOrders, StopEndsTheWaitAndTheInstallation) {
    bool asked = false;
    std::optional<InstallReport> finished;
    QObject::connect(&installer_, &UpdateInstaller::RefusalAsked, [&](const CellResult&) {
        asked = true;
        installer_.Answer(UpdateAnswer::kStop);
    });
    QObject::connect(&installer_, &UpdateInstaller::Finished,
                     [&](const InstallReport& report, const QString&) { finished = report; });
    installer_.Start("ENC", Updates());
    ASSERT_TRUE(WaitUntil([&] { return finished.has_value(); }));
    EXPECT_TRUE(asked);
    // Finished comes after a stop as well, but with a report that does not count as a success.
    EXPECT_FALSE(finished->Succeeded());
}

TEST_F(UpdateOrders, AnUnansweredQuestionDoesNotHoldTheProgramsEnd) {
    bool asked = false;
    QObject::connect(&installer_, &UpdateInstaller::RefusalAsked, [&](const CellResult&) { asked = true; });
    installer_.Start("ENC", Updates());
    ASSERT_TRUE(WaitUntil([&] { return asked; }));
    // The destructor stops it and joins; the test would hang here otherwise.
}

}  // namespace
}  // namespace kestrova
