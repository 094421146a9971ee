/*
 * Writes small exchange sets and loads them through ChartLoader to check the order of updates,
 * refusals, the marker of an unfinished load and the notices of UpdateMonitor. The fixture turns
 * the loader's asynchronous signal into a plain return value, so each test reads as a sequence of
 * media put in one after another, with the installed state carried over between them. The last two
 * tests work on S63Manager alone, with permit files in a folder of their own.
 */
#include "chartloader/chart_loader.h"

#include "catalogue/chart_catalogue.h"
#include "chartloader/s63_manager.h"
#include "chartloader/update_monitor.h"
#include "chartview/map_manager.h"
#include "s57writer/s57_writer.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* kCell = "ZZ5TRIAL";

FeatureDraft Buoy(double lat, std::map<Attribute, std::string> attributes) {
    return {ObjectClass::BOYLAT, Primitive::kPoint, std::move(attributes), {{{ToGeoPoint(LatLon{lat, 5})}}}};
}

CellInfo Issue(int edition, int update) {
    return {.name = kCell,
            .edition = edition,
            .update = update,
            .issue_date = QDate(2026, 1, 1),
            .update_date = QDate(2026, 2, 1),
            .scale = 10000,
            .usage = UsageBand::kHarbour};
}

std::pair<QString, QByteArray> BaseCell(int edition, int update = 0) {
    // The order matters: updates address features by record number, counted from 1 in this order,
    // so "One" is record 1 and "Two" record 2. The third borrows its position from a buoy and
    // carries an attribute that does not belong to its class.
    const std::vector buoys = {
        Buoy(58.0, {{Attribute::OBJNAM, "One"}}),
        Buoy(58.1, {{Attribute::OBJNAM, "Two"}}),
        {ObjectClass::WRECKS, Primitive::kPoint, {{Attribute::PEREND, "--1031"}}, Buoy(58.2, {}).parts}};
    return {QString(kCell) + ".000", WriteBaseCell({Issue(edition, update), buoys})};
}

// The file extension is the update number, 4 giving ".004". With two fixed zeros this works for
// numbers of one digit. Every update is for edition 1 and adds one buoy named after its number.
std::pair<QString, QByteArray> Update(int number, std::vector<CellUpdate::Change> changes = {}) {
    const FeatureDraft added = Buoy(58.05, {{Attribute::OBJNAM, "New " + std::to_string(number)}});
    return {QString(kCell) + ".00" + QString::number(number), WriteUpdate({Issue(1, number), {added}, changes})};
}

class Loading : public testing::Test {
protected:
    QString Medium(const std::map<QString, QByteArray>& files) {
        // The counter gives each medium a folder of its own, so an earlier one is never
        // overwritten.
        const QString root = home_.Path("medium" + QString::number(++media_));
        EXPECT_TRUE(WriteExchangeSet(root, files));
        return root;
    }

    InstallReport Load(const QString& folder) {
        std::optional<InstallReport> result;
        // The connection ends with this object, which is destroyed before the result that the
        // lambda writes to. Later loads therefore cannot reach a variable that is gone.
        const QObject scope;
        QObject::connect(&loader_, &ChartLoader::Finished, &scope,
                         [&](const InstallReport& report) { result = report; });
        loader_.Start({kEncDatabase, folder});
        EXPECT_TRUE(WaitUntil([&] { return result.has_value(); }));
        // If the wait fails, the test goes on with an empty report.
        return result.value_or(InstallReport{});
    }
    // Fits media with a single cell. A report without cells makes at() throw, which fails the
    // test.
    CellOutcome Outcome(const std::map<QString, QByteArray>& files) { return Load(Medium(files)).cells.at(0).outcome; }

    std::vector<std::string> Values(Attribute attribute) const {
        const ChartDatabasePtr database = library_.Open(kEncDatabase);
        std::vector<std::string> values;
        // Features without the attribute are left out, and the values are sorted so that the order
        // of features in the cell does not matter.
        for (const Feature& feature : database->OpenCell(0)->FeaturesIn(GeoRect::World())) {
            if (feature.Has(attribute)) values.push_back(feature.Text(attribute).toStdString());
        }
        std::ranges::sort(values);
        return values;
    }

    // The order of declaration is needed: the manager works in the folder, the library belongs to
    // the manager, and the loader uses the library. Destruction runs the other way round.
    TempFolder home_;
    MapManager manager_{home_.Folder()};
    const ChartLibrary& library_ = manager_.Library();
    ChartLoader loader_{library_};
    int media_ = 0;
};

TEST_F(Loading, UpdatesApplyInSequenceAlsoWhenTheyComeAlone) {
    ASSERT_EQ(Outcome({BaseCell(1)}), CellOutcome::kInstalled);
    EXPECT_THAT(Values(Attribute::PEREND), ElementsAre("--1031")) << "an attribute foreign to its class is kept";
    // Update 2 is refused while update 1 is missing; the same update is taken below once the gap
    // is closed.
    EXPECT_EQ(Outcome({Update(2)}), CellOutcome::kRefused);
    // A change with attributes alters the record, and one without any deletes it: "One" becomes
    // "Renamed" and "Two" disappears.
    EXPECT_EQ(Outcome({Update(1, {{.record = 1, .attributes = {{Attribute::OBJNAM, "Renamed"}}}, {.record = 2}})}),
              CellOutcome::kUpdated);
    EXPECT_EQ(Outcome({Update(2)}), CellOutcome::kUpdated);
    EXPECT_THAT(Values(Attribute::OBJNAM), ElementsAre("New 1", "New 2", "Renamed"));

    // A new edition replaces the cell with everything its updates had brought. The older edition
    // that follows is refused and leaves the contents as they are.
    EXPECT_EQ(Outcome({BaseCell(2)}), CellOutcome::kInstalled);
    EXPECT_EQ(Outcome({BaseCell(1)}), CellOutcome::kRefused);
    EXPECT_THAT(Values(Attribute::OBJNAM), ElementsAre("One", "Two"));
}

TEST_F(Loading, AReissuedBaseCellGoesOnFromItsOwnUpdateNumber) {
    // The base cell already contains updates 1 to 3, so update 4 from the same medium is the next
    // in sequence. The exported line shows edition 1, update 4.
    ASSERT_EQ(Outcome({BaseCell(1, 3), Update(4)}), CellOutcome::kInstalled);
    ChartCatalogue catalogue;
    catalogue.Read(library_);
    ASSERT_TRUE(catalogue.ExportStatus(home_.Path("status.csv")));
    EXPECT_THAT(home_.Read("status.csv").toStdString(),
                HasSubstr("\r\nENC;ZZ5TRIAL;Harbour;1:10000;1;4;2026-01-01;2026-02-01\r\n"));
}

TEST_F(Loading, ADamagedCellIsRefused) {
    auto [name, bytes] = BaseCell(1);
    // Here the cell is cut short before the exchange set is written around it. The second case
    // alters the file after the set has been written.
    EXPECT_EQ(Outcome({{name, bytes.chopped(30)}}), CellOutcome::kRefused);
    const QString medium = Medium({{name, bytes}});
    // The new name is as long as the old one, so the cell keeps its structure and the check sum is
    // what gives the change away.
    home_.Write(QDir(medium).dirName() + '/' + name, bytes.replace("Two", "Six"));
    EXPECT_THAT(Load(medium).cells.at(0).reason.toStdString(), HasSubstr("CRC"));
}

TEST_F(Loading, TheMarkerStandsUntilALoadHasEnded) {
    QStringList news;
    QObject::connect(&loader_, &ChartLoader::DatabaseNeeded, [&](const QString& name) { news << "take " + name; });
    QObject::connect(&loader_, &ChartLoader::DatabaseReleased, [&](const QString& name) {
        // Asks at the moment of release whether the marker still stands, so the list records its
        // state at the end of each load.
        news << (manager_.IsDatabaseBeingUpdated(name) ? "still marked" : "give " + name);
    });
    const QString medium = Medium({BaseCell(1)});
    ASSERT_TRUE(library_.Create(kEncDatabase));
    // Leaves the marker of an interrupted load by hand: the database name on the first line, the
    // source folder on the second. The database has to be created before it.
    home_.Write("Charts/ENC/lodex-updating.dat", "ENC\r\n" + medium.toLatin1() + "\r\n");
    EXPECT_EQ(loader_.InterruptedLoad().value().source_folder, medium);

    // A load that fails for want of its folder still releases the database but keeps the marker;
    // the successful one after it removes the marker.
    EXPECT_NE(Load(home_.Path("nowhere")).error, "");
    EXPECT_TRUE(Load(medium).Succeeded());
    EXPECT_THAT(news, ElementsAre("take ENC", "still marked", "take ENC", "give ENC"));
    EXPECT_FALSE(loader_.InterruptedLoad());
}

TEST_F(Loading, TheMonitorReportsOnlyWhatIsNewer) {
    const QString base = Medium({BaseCell(1)});
    const QString update = Medium({Update(1)});
    UpdateMonitor monitor(library_);
    const auto look = [&] {
        monitor.StartUpdateMonitor({base, update});
        EXPECT_TRUE(WaitUntil([&] { return !monitor.IsBusy(); }));
        return monitor.TakeUpdateNotice().value_or(UpdateNotice{});
    };
    // Both folders are offered every time. While the cell is not installed, its update is not
    // reported; once the base is loaded, the update is the one thing newer.
    EXPECT_EQ(look().description, "1 new chart");
    Load(base);
    EXPECT_EQ(look().description, "1 chart update");
    // The notice carries the load it proposes, and following it leaves nothing to report.
    Load(look().load.source_folder);
    EXPECT_EQ(look().description, "");
}

TEST(S63Manager, KeepsPermitsUnderTheirDataServer) {
    const TempFolder home;
    const QByteArray keys(48, 'A');
    const QString named =
        home.Write("PERMIT.TXT", ":VERSION 2\n:ENC\nZZ5TRIAL20270131" + keys + ",0,1,GB,x\nrubbish\n");
    const QString bare = home.Write("ENC.PMT", "ZZ5TRIAL20280131" + keys + "\n");

    S63Manager s63(home.Folder());
    const auto import = [&](const QString& path, std::optional<QString> server) {
        // Both callbacks write to or read from locals of this lambda, so the import has to finish
        // before the call returns.
        S63Manager::ImportResult result;
        s63.ImportPermitFile(
            path, [&](auto answer) { answer(server); }, [&](auto outcome) { result = outcome; });
        return result;
    };
    // No data server has to be given here, since the permit line names GB itself. The one
    // unreadable line is "rubbish".
    EXPECT_EQ(import(named, std::nullopt).unreadable, 1);
    // The bare permit names no server, so the question is asked, and an empty answer cancels the
    // import.
    EXPECT_EQ(import(bare, std::nullopt).code, S63ResultCode::kCancelled);
    EXPECT_EQ(import(bare, "pm").added, 1);

    // A second manager on the same folder sees what the first one stored. The keys join the
    // server, in capitals, and the cell name, so two permits for one cell stand side by side.
    const S63Manager restarted(home.Folder());
    EXPECT_EQ(restarted.Permits().at("GBZZ5TRIAL").expiry, QDate(2027, 1, 31));
    EXPECT_EQ(restarted.Permits().at("PMZZ5TRIAL").expiry, QDate(2028, 1, 31));
    // The missing file name is reported first, although there is no user permit either.
    EXPECT_EQ(restarted.ExportUserPermit(""), S63ResultCode::kNoFileName);
    EXPECT_EQ(restarted.ExportUserPermit(home.Path("out.txt")), S63ResultCode::kNoUserPermit);
}

TEST(S63Manager, GivesOutOnlyAUserPermitWhoseCheckSumHolds) {
    const QString id = "0123456789ABCDEF";
    const QString check = "983C37B5";  // CRC-32 of the 16 characters before it
    // The check sum counts in capitals or small letters. The third permit has a wrong one, and the
    // fourth lacks its last four characters.
    for (const auto& [permit, valid] : {std::pair{id + check.toUpper() + "3130", true},
                                        {id + check.toLower() + "3130", true},
                                        {id + "00000000" + "3130", false},
                                        {id + check.toUpper(), false}}) {
        const TempFolder home;
        home.Write("S63/UserPermit.txt", permit.toLatin1() + "\r\n");
        const S63Manager s63(home.Folder());
        EXPECT_EQ(s63.ExportUserPermit(home.Path("out.txt")), valid ? S63ResultCode::kOk : S63ResultCode::kNoUserPermit)
            << permit.toStdString();
        // A refused export must not leave a file behind.
        EXPECT_EQ(QFile::exists(home.Path("out.txt")), valid);
    }
}

}  // namespace
}  // namespace kestrova
