/*
 * Checks how the setup finds chart databases on a medium, compares them with the installed ones,
 * and installs, updates, removes or selects them. A test analyses a folder first, and the
 * operation that follows acts on what that analysis found. Media are generated with a single cell
 * whose edition number sets its age.
 */
#include "apps/setup/charts/database_choices.h"
#include "platform/ini_file.h"
#include "s57writer/s57_writer.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

using enum DatabaseState;

class ChartAdministration : public testing::Test {
protected:
    // Writes a medium with one harbour cell and returns its folder. The edition is also the day in
    // January 2026, so it must be from 1 to 31, and a higher edition has later dates.
    QString Medium(int edition) {
        const CellInfo info{.name = "NO5TEST1",
                            .edition = edition,
                            .issue_date = QDate(2026, 1, edition),
                            .update_date = QDate(2026, 1, edition),
                            .scale = 12000,
                            .usage = UsageBand::kHarbour};
        const FeatureDraft wreck{ObjectClass::WRECKS, Primitive::kPoint, {}, {{{ToGeoPoint(LatLon{58, 5})}}}};
        const QString folder = "medium" + QString::number(edition);
        media_.Write(folder + "/ENC_ROOT/NO5TEST1.000", WriteBaseCell({info, {wreck}}));
        return media_.Path(folder);
    }
    DatabaseState Analyse(const QString& folder) {
        manager_.AnalyseFolder(folder);
        return manager_.State();
    }
    DatabaseResult Install() {
        std::optional<DatabaseResult> result;
        // The connection ends with this object, so a late signal cannot write to the local result
        // after the function has returned.
        const QObject listener;
        // Connected before the installation starts, so that a result sent at once is not missed.
        // If none arrives in time, the caller gets kUnknownError.
        QObject::connect(&manager_, &SetupManager::Finished, &listener, [&](DatabaseResult got) { result = got; });
        manager_.InstallDatabase();
        WaitUntil([&] { return result.has_value(); });
        return result.value_or(DatabaseResult::kUnknownError);
    }

    TempFolder media_;
    TempFolder home_;
    // Declared last, because it is built from the path of home_, which must exist by then.
    SetupManager manager_{home_.Folder()};
};

TEST_F(ChartAdministration, CellsAreInstalledShownUpdatedAndRemoved) {
    EXPECT_EQ(Analyse(media_.Path()), kNoneFound);
    ASSERT_EQ(Analyse(Medium(2)), kNotInstalled);
    EXPECT_FALSE(manager_.ChartsInstalled());
    ASSERT_EQ(Install(), DatabaseResult::kSuccess);
    EXPECT_TRUE(manager_.ChartsInstalled());
    ASSERT_EQ(manager_.Installed().size(), 1u);
    EXPECT_EQ(manager_.Installed()[0].edition, manager_.Current().edition);
    EXPECT_TRUE(IniFile(home_.Path("Kestrova.ini")).ReadBool("SelectedChartDBs", "ENC", false));

    // With edition 2 installed, the same edition counts as installed, 1 as older and 3 as newer.
    EXPECT_EQ(Analyse(Medium(2)), kInstalled);
    EXPECT_EQ(Analyse(Medium(1)), kOlderEdition);
    ASSERT_EQ(Analyse(Medium(3)), kNewerEdition);
    ASSERT_EQ(Install(), DatabaseResult::kSuccess);
    EXPECT_EQ(Analyse(Medium(3)), kInstalled);
    EXPECT_EQ(manager_.RemoveDatabase(), DatabaseResult::kSuccess);
    EXPECT_TRUE(manager_.Installed().empty());
    // Removing the last database does not clear this flag, though the list is empty.
    EXPECT_TRUE(manager_.ChartsInstalled());
    EXPECT_FALSE(manager_.WorldInstalled());
}

TEST_F(ChartAdministration, TheWorldFlagStaysOnceWorldWasFound) {
    const ChartLibrary library(home_.Path("Charts"));
    // An empty database named World is enough to set both flags; reading again after its removal
    // does not clear the World flag.
    ASSERT_TRUE(library.Create("World"));
    manager_.ReadInstalledDatabases();
    EXPECT_TRUE(manager_.WorldInstalled());
    EXPECT_TRUE(manager_.ChartsInstalled());
    ASSERT_TRUE(library.Remove("World"));
    manager_.ReadInstalledDatabases();
    EXPECT_TRUE(manager_.Installed().empty());
    EXPECT_TRUE(manager_.WorldInstalled());
}

// Letters after the first digit are kept, so "CMX-0042A7" gives "0042A7", and an id without digits
// gives an empty string.
TEST(SystemIdDigits, RunFromTheFirstDigitToTheEnd) {
    const std::pair<QString, QString> cases[] = {
        {"CMX-0042A7", "0042A7"}, {"7153", "7153"}, {"ABC", ""}, {"", ""}, {"id 9", "9"}};
    for (const auto& [id, digits] : cases) EXPECT_EQ(SystemIdDigits(id), digits) << id.toStdString();
    const TempFolder home;
    EXPECT_EQ(SetupManager(home.Folder(), "CMX-0042A7").SystemIdDigits(), "0042A7");
}

TEST_F(ChartAdministration, ChartsAreShownAlsoWhenTheMainProgramHasRunBefore) {
    // An ENC database without charts exists and is switched off. The medium then counts as newer
    // rather than not installed, and installing it must switch ENC on.
    ASSERT_TRUE(ChartLibrary(home_.Path("Charts")).Create("ENC"));
    home_.Write("Kestrova.ini", "[SelectedChartDBs]\r\nENC=0\r\n");
    manager_.ReadInstalledDatabases();

    ASSERT_EQ(Analyse(Medium(1)), kNewerEdition);
    ASSERT_EQ(Install(), DatabaseResult::kSuccess);
    EXPECT_TRUE(IniFile(home_.Path("Kestrova.ini")).ReadBool("SelectedChartDBs", "ENC", false));
}

TEST_F(ChartAdministration, TheFirstDatabaseWithChartsIsTheDefaultBesideTheMainProgramsEmptyOne) {
    const ChartLibrary library(home_.Path("Charts"));
    ASSERT_TRUE(library.Create("ENC"));
    manager_.ReadInstalledDatabases();
    const TempFolder other;
    ASSERT_TRUE(ChartLibrary(other.Path()).Install("Zeeland", {Medium(1)}).Succeeded());

    ASSERT_EQ(Analyse(other.Path()), kNotInstalled);
    ASSERT_EQ(Install(), DatabaseResult::kSuccess);
    // ENC was there first but is empty, so the new database becomes the default.
    EXPECT_EQ(library.DefaultName(), "Zeeland");
    ASSERT_EQ(manager_.Installed().size(), 2u);
    EXPECT_TRUE(manager_.Installed()[1].is_default);

    // Once one holds charts, the next stays beside it.
    const TempFolder third;
    ASSERT_TRUE(ChartLibrary(third.Path()).Install("Baltic", {Medium(2)}).Succeeded());
    ASSERT_EQ(Analyse(third.Path()), kNotInstalled);
    ASSERT_EQ(Install(), DatabaseResult::kSuccess);
    EXPECT_EQ(library.DefaultName(), "Zeeland");
}

TEST_F(ChartAdministration, ADamagedMediumLeavesNoDatabase) {
    media_.Write("NO5TEST1.000", "not a chart");
    // The analysis still offers the damaged cell; the fault appears during installation, which
    // must leave nothing in the list.
    ASSERT_EQ(Analyse(media_.Path()), kNotInstalled);
    EXPECT_EQ(Install(), DatabaseResult::kCorrupted);
    EXPECT_TRUE(manager_.Installed().empty());
}

TEST_F(ChartAdministration, AnotherConsolesDatabaseIsCopiedAndStaysInsideCharts) {
    const TempFolder other;
    // The name contains steps up the folder tree. The copy must still end up as one folder
    // directly below Charts.
    ASSERT_TRUE(ChartLibrary(other.Path()).Install("../../Coast", {Medium(1)}).Succeeded());
    ASSERT_EQ(Analyse(other.Path()), kNotInstalled);
    ASSERT_EQ(Install(), DatabaseResult::kSuccess);
    EXPECT_EQ(Analyse(other.Path()), kInstalled);
    EXPECT_EQ(QDir(home_.Path("Charts")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);

    // The first one stays the default, and a protected one cannot be removed from the list.
    Analyse(Medium(1));
    ASSERT_EQ(Install(), DatabaseResult::kSuccess);
    manager_.SelectInstalled("ENC");
    EXPECT_EQ(ChoicesFor(manager_.State(), manager_.Current(), true).offered,
              std::vector{DatabaseOperation::kSetDefault});
    EXPECT_EQ(manager_.SetDefaultDatabase(), DatabaseResult::kSuccess);
    // Selected again so that the choices follow from its new state: as the default it has nothing
    // left to propose.
    manager_.SelectInstalled("ENC");
    EXPECT_FALSE(ChoicesFor(manager_.State(), manager_.Current(), true).proposed);
}

}  // namespace
}  // namespace kestrova
