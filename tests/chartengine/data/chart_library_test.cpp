/*
 * S-57 base cells and updates are written to temporary media and installed into a ChartLibrary,
 * and the tests check which version is there afterwards and why anything was refused. Base() and
 * Update() make the bytes, Offer() installs them into "ENC" as one medium, and Installed() reads
 * features back. The library belongs to the fixture, so successive offers in a test build on each
 * other and their order matters. Tests of catalogues and CRCs write a whole exchange set and call
 * Install() themselves.
 */
#include "chartengine/store/chart_library.h"

#include "chartengine/s57/iso8211.h"
#include "chartengine/store/database_folder.h"
#include "drafts.h"
#include "platform/files.h"
#include "s57writer/s57_writer.h"

namespace kestrova::drafts {
namespace {

using testing::HasSubstr;
using enum Attribute;

// Also the file name on the media that Offer() makes. The expected messages spell it out, so they
// have to change along with it.
constexpr char kCell[] = "ZZ5TEST0";
// Changes address a feature by its record number. The buoy is 2 because Base() lists it second, so
// reordering the features there would aim the changes at the depth area.
constexpr int kBuoyRecord = 2;

CellInfo Issue(int edition, int update, const char* name = kCell) {
    // The day follows the update number alone: update 3 is dated 4 January 2020. Editions 40 and
    // 41 therefore share their dates, and only the number can tell which is newer. Above update 30
    // the date would be invalid.
    const QDate date(2020, 1, 1 + update);
    return {.name = name, .edition = edition, .update = update, .issue_date = date, .update_date = date, .scale = 9000};
}

/// With `update` above 0 it is a re-issue, which includes the updates so far.
QByteArray Base(int edition, int update = 0, const char* name = kCell) {
    // GDAL's tables do not list PEREND for a depth area, and know no attribute 30999.
    const Attributes unlisted{{DRVAL1, "5"}, {PEREND, "--1031"}, {Attribute{30999}, "kept"}, {TXTDSC, "NOTE.TXT"}};
    return WriteBaseCell({.info = Issue(edition, update, name),
                          .features = {Area(ObjectClass::DEPARE, Box(0, 0, 1, 1), unlisted),
                                       Point(ObjectClass::BOYLAT, Deg(0.5, 0.5), {{COLOUR, "3"}, {OBJNAM, "Old"}})}});
}

/// Each adds a wreck.
QByteArray Update(int edition, int update, std::vector<CellUpdate::Change> changes = {}) {
    // Update 3 puts its wreck at 0.3 N, update 4 at 0.4 N. As Base() has no wrecks, counting them
    // tells how many updates were applied.
    return WriteUpdate({Issue(edition, update), {Point(ObjectClass::WRECKS, Deg(0.1 * update, 0.2))}, changes});
}

class ChartLibraryTest : public testing::Test {
protected:
    /// Installs a medium of these files, and gives the version installed afterwards and any reason for refusal.
    std::string Offer(const std::map<int, QByteArray>& files) {
        const TempFolder medium;
        // Extension 4 becomes ZZ5TEST0.004. The two zeros are fixed, so only numbers from 0 to 9
        // give a proper three-digit extension.
        for (const auto& [extension, bytes] : files) medium.Write(QString("%1.00%2").arg(kCell).arg(extension), bytes);
        // Only the first result is looked at, which is enough for a medium with one cell. Were
        // none reported, at() would throw and fail the test.
        const CellResult result = library_.Install("ENC", {medium.Path()}).cells.at(0);
        // An accepted offer has no reason, and trimming takes off the space before it: "40.1". A
        // refused one reads "40.1 There is a gap...", where the version is the one still
        // installed.
        return QString("%1.%2 %3").arg(result.edition).arg(result.update).arg(result.reason).trimmed().toStdString();
    }
    std::vector<Feature> Installed(ObjectClass object_class) {
        cell_ = library_.Open("ENC")->OpenCell(0);
        return cell_->FeaturesOf(object_class);
    }

    // Has to be declared before library_, whose initializer asks it for a path.
    TempFolder temp_;
    ChartLibrary library_{temp_.Path("Charts")};
    // Holds the cell that Installed() read last, until the next call replaces it.
    CellPtr cell_;
};

TEST_F(ChartLibraryTest, NamesAreFreeTextAndStayInsideTheFolder) {
    ASSERT_TRUE(library_.Create("../x/(S63-GB)") && library_.Create("World") && library_.SetDefault("World"));
    // If the name were used as a path, "Charts/../x" would end up here, beside the library's
    // folder.
    EXPECT_FALSE(temp_.Folder().Exists("x"));
    EXPECT_EQ(library_.List().at(0).name, "../x/(S63-GB)");
    EXPECT_EQ(library_.Open("")->Name(), "World");
    EXPECT_TRUE(library_.Remove("World"));
    // Open("") means the default database, but Remove("") must not: an empty name removes nothing.
    EXPECT_FALSE(library_.Remove(""));
    // With the default gone, the remaining database takes its place.
    EXPECT_EQ(library_.DefaultName(), "../x/(S63-GB)");
}

TEST_F(ChartLibraryTest, AWriterThatNeverCommitsLeavesWholeCellsAndKeepsOthersOut) {
    ASSERT_TRUE(library_.Create("ENC"));
    const QByteArray bytes =
        CompileCell({.info = {.name = "A", .edition = 2}, .features = {Water(Box(0, 0, 1, 1), "5")}});
    {
        // Leaves the block without Commit(). While it lives the database cannot be removed;
        // afterwards the cell it put there can be opened whole.
        DatabaseWriter writer(library_.FolderOf("ENC"));
        ASSERT_TRUE(writer.Put(Cell::FromBytes(bytes)->Info(), bytes));
        EXPECT_FALSE(library_.Remove("ENC"));
    }
    ASSERT_EQ(library_.Open("ENC")->Cells().size(), 1U);
    EXPECT_EQ(library_.Open("ENC")->OpenCell(0)->Info().edition, 2);
}

TEST_F(ChartLibraryTest, EncryptedAndTruncatedCellsAreRefusedByName) {
    EXPECT_THAT(Offer({{0, QByteArray(4096, '\x9C')}}), HasSubstr("ZZ5TEST0.000 is encrypted"));
    EXPECT_THAT(Offer({{0, Base(1).chopped(20)}}), HasSubstr("ZZ5TEST0.000 is truncated"));
}

TEST_F(ChartLibraryTest, UpdatesComeLaterAndAloneButNeverWithAGap) {
    // With no base cell there is nothing to update, so the version stays 0.0.
    EXPECT_THAT(Offer({{1, Update(40, 1)}}), HasSubstr("0.0 The base cell"));
    EXPECT_EQ(Offer({{0, Base(40)}, {1, Update(40, 1)}}), "40.1");
    // Update 2 would fit on its own, but the gap at 3 refuses the whole offer and the version
    // stays at 40.1. The next offer therefore has to bring 2 again.
    EXPECT_THAT(Offer({{2, Update(40, 2)}, {4, Update(40, 4)}}), HasSubstr("40.1 There is a gap"));
    EXPECT_EQ(Offer({{2, Update(40, 2)}, {3, Update(40, 3)}, {4, Update(40, 4)}}), "40.4");
    // Offering the base cell of the installed edition again neither undoes the four updates nor
    // counts as an error.
    EXPECT_EQ(Offer({{0, Base(40)}}), "40.4");
    EXPECT_EQ(Installed(ObjectClass::WRECKS).size(), 4U);
}

TEST_F(ChartLibraryTest, UpdatesCountOnFromAReissuedBaseCell) {
    // The re-issue already includes updates up to 3, so the file for update 3 is passed over and
    // counting goes on at 4.
    EXPECT_EQ(Offer({{0, Base(7, 3)}, {3, Update(7, 3)}, {4, Update(7, 4)}}), "7.4");
    EXPECT_EQ(Offer({{5, Update(7, 5)}}), "7.5");
    // One wreck each from updates 4 and 5; a third would mean that update 3 had been applied on
    // top of the re-issue.
    EXPECT_EQ(Installed(ObjectClass::WRECKS).size(), 2U);
}

TEST_F(ChartLibraryTest, NoAttributeIsLostAndUpdatesChangeOnlyTheirOwn) {
    ASSERT_EQ(Offer({{0, Base(1)}}), "1.0");
    const ChartObjectId id = Installed(ObjectClass::BOYLAT).at(0).Id();
    // In an update, the delete character 0x7F as a value removes the attribute; an empty string
    // would only leave it without a value.
    const Attributes recoloured_and_nameless{{COLOUR, "4"}, {OBJNAM, "\x7F"}};
    // The number after the record is its new version, which must be one above the present one: the
    // buoy goes from 1 to 2 here.
    ASSERT_EQ(Offer({{1, Update(1, 1, {{kBuoyRecord, 2, recoloured_and_nameless}})}}), "1.1");
    const Feature buoy = Installed(ObjectClass::BOYLAT).at(0);
    EXPECT_EQ(buoy.Id(), id);
    EXPECT_EQ(buoy.Integer(COLOUR), 4);
    EXPECT_FALSE(buoy.Has(OBJNAM));
    const Feature water = Installed(ObjectClass::DEPARE).at(0);
    EXPECT_EQ(water.Raw(PEREND), "--1031");
    EXPECT_EQ(water.Raw(Attribute{30999}), "kept");

    // The buoy is at version 2, so 9 does not follow. The refusal leaves 1.1 installed, and update
    // 2 can be offered again with version 3. That change carries no attributes and deletes the
    // record.
    EXPECT_THAT(Offer({{2, Update(1, 2, {{kBuoyRecord, 9}})}}), HasSubstr("1.1 ZZ5TEST0.002 does not fit"));
    ASSERT_EQ(Offer({{2, Update(1, 2, {{kBuoyRecord, 3}})}}), "1.2");
    EXPECT_TRUE(Installed(ObjectClass::BOYLAT).empty());
}

TEST_F(ChartLibraryTest, EditionsOnlyGoForwardAndACancelledCellGoes) {
    EXPECT_EQ(Offer({{0, Base(40)}}), "40.0");
    EXPECT_THAT(Offer({{1, Update(41, 1)}}), HasSubstr("40.0 The updates are for edition 41"));
    // The new base cell replaces edition 40, and the update left over from 40 is ignored without a
    // reason being given.
    EXPECT_EQ(Offer({{0, Base(41)}, {1, Update(40, 1)}}), "41.0");
    EXPECT_THAT(Offer({{0, Base(40)}}), HasSubstr("41.0 Edition 40 is older"));
    // An update of edition 0 cancels the cell: version 0.0 with no reason is a success, unlike the
    // 0.0 of a refused update.
    EXPECT_EQ(Offer({{1, WriteUpdate({Issue(0, 1)})}}), "0.0");
}

TEST_F(ChartLibraryTest, ABadCrcRefusesOnlyItsCell) {
    ASSERT_TRUE(WriteExchangeSet(
        temp_.Path("medium"),
        {{"ZZ5GOOD0.000", Base(1, 0, "ZZ5GOOD0")}, {"ZZ5TEST0.000", Base(1)}, {"NOTE.TXT", "Strong currents"}}));
    // Written after the catalogue, whose CRC still belongs to edition 1 of this file.
    temp_.Write("medium/ZZ5TEST0.000", Base(2));
    const InstallReport report = library_.Install("ENC", {temp_.Path("medium")});
    EXPECT_FALSE(report.Succeeded());
    EXPECT_THAT(report.cells.at(1).reason.toStdString(), HasSubstr("CRC"));
    ASSERT_EQ(library_.Open("ENC")->Cells().size(), 1U);
    // NOTE.TXT comes in because TXTDSC in Base() names it; the lookup ignores case.
    EXPECT_EQ(library_.Open("ENC")->OpenCell(0)->File("note.txt"), "Strong currents");
}

/// Only the catalogue gives a cell its CRC: a cell or update of the set that it does not list would install unchecked.
TEST_F(ChartLibraryTest, WhatTheCatalogueDoesNotListIsRefusedByName) {
    ASSERT_TRUE(WriteExchangeSet(temp_.Path("medium"), {{"ZZ5GOOD0.000", Base(1, 0, "ZZ5GOOD0")}}));
    temp_.Write("medium/ZZ5TEST0.000", Base(2));
    temp_.Write("medium/ZZ5GOOD0.001", Update(1, 1));
    const InstallReport report = library_.Install("ENC", {temp_.Path("medium")});
    EXPECT_FALSE(report.Succeeded());
    ASSERT_EQ(report.cells.size(), 2U);
    EXPECT_EQ(report.cells.at(0).reason.toStdString(),
              "ZZ5GOOD0.001 is not listed in the catalogue of its exchange set.");
    EXPECT_EQ(report.cells.at(1).reason.toStdString(),
              "ZZ5TEST0.000 is not listed in the catalogue of its exchange set.");
    const ChartDatabasePtr database = library_.Open("ENC");
    // ZZ5GOOD0.000 is listed, yet it is not installed either, because its update was refused.
    // There may be no database at all, hence the check for null.
    EXPECT_TRUE(!database || database->Cells().empty());

    // Pointed at from inside the set, the catalogue above still counts; a folder with no catalogue has no CRCs.
    temp_.Write("medium/inner/ZZ5TEST0.000", Base(2));
    EXPECT_FALSE(library_.Install("ENC", {temp_.Path("medium/inner")}).Succeeded());
    temp_.Write("loose/ZZ5TEST0.000", Base(2));
    EXPECT_TRUE(library_.Install("ENC", {temp_.Path("loose")}).Succeeded());
}

TEST_F(ChartLibraryTest, AStoppedInstallationIsNoSuccessAndLeavesWhatWasThere) {
    ASSERT_EQ(Offer({{0, Base(1)}}), "1.0");
    temp_.Write("medium/ZZ5TEST0.000", Base(2));
    std::stop_source stop;
    // Asked for before Install() begins, so the outcome does not depend on timing.
    stop.request_stop();
    EXPECT_FALSE(library_.Install("ENC", {temp_.Path("medium")}, {}, stop.get_token()).Succeeded());
    EXPECT_EQ(library_.Open("ENC")->Cells()[0].edition, 1);
}

/// An overlay's notices are of classes above the meta classes, and name several text and picture files each.
TEST_F(ChartLibraryTest, AnOverlayCellKeepsEveryFileItsNoticesName) {
    // The lists are split at commas, with or without a space after them, and at semicolons.
    const Attributes notice{
        {OBJNAM, "NM 1(T)/25"}, {TXTDSC, "ONE.TXT, TWO.TXT"}, {NTXTDS, "THREE.TXT"}, {PICREP, "ONE.TIF;TWO.TIF"}};
    const QByteArray cell =
        WriteBaseCell({.info = Issue(1, 0),
                       .features = {Area(ObjectClass::M_COVR, Box(0, 0, 1, 1), {{CATCOV, "1"}}),
                                    Area(ObjectClass{21385}, Box(0.2, 0.2, 0.4, 0.4), notice),
                                    Area(ObjectClass{21386}, Box(0.5, 0.5, 0.7, 0.7), {{OBJNAM, "NM 2(P)/25"}})}});
    std::map<QString, QByteArray> files{{"ZZ5TEST0.000", cell}};
    // Each file contains its own name, so the content shows which file was returned.
    for (const char* name : {"ONE.TXT", "TWO.TXT", "THREE.TXT", "ONE.TIF", "TWO.TIF"}) files[name] = name;
    ASSERT_TRUE(WriteExchangeSet(temp_.Path("medium"), files));

    // One meta record and two of geography; the pictures are listed as pictures.
    SubfieldReader counts(ReadIso8211("ZZ5TEST0.000", cell).at(0).Find("DSSI"));
    // Passes over three one-byte subfields to reach the counts of meta, cartographic and
    // geographic records. The reader moves on with each call, so the three checks below have to
    // stay in this order.
    counts.Fixed(3);
    EXPECT_EQ(counts.Unsigned(4), 1U);
    EXPECT_EQ(counts.Unsigned(4), 0U);
    EXPECT_EQ(counts.Unsigned(4), 2U);
    QStringList kinds;
    // The records are views into the bytes, which must outlive the loop.
    const QByteArray catalogue = ReadWholeFile(temp_.Path("medium/CATALOG.031")).value();
    for (const Iso8211Record& record : ReadIso8211("CATALOG.031", catalogue)) {
        SubfieldReader entry(record.Find("CATD"));
        // Record name and number take 12 characters. After the file name come its long name and
        // the volume, both read only to get to the three-letter kind of file.
        entry.Fixed(12);
        const QString file = FromLatin1(entry.Text());
        entry.Text();
        entry.Text();
        kinds << file + ' ' + FromLatin1(entry.Fixed(3));
    }
    EXPECT_EQ(kinds.join(", ").toStdString(),
              "CATALOG.031 ASC, ONE.TIF TIF, ONE.TXT TXT, THREE.TXT TXT, TWO.TIF TIF, TWO.TXT TXT, ZZ5TEST0.000 BIN");

    ASSERT_TRUE(library_.Install("AIO", {temp_.Path("medium")}).Succeeded());
    const CellPtr installed = library_.Open("AIO")->OpenCell(0);
    EXPECT_EQ(installed->FileNames().join(' ').toStdString(), "ONE.TIF ONE.TXT THREE.TXT TWO.TIF TWO.TXT");
    EXPECT_EQ(installed->File("two.tif"), "TWO.TIF");
    EXPECT_EQ(installed->FeaturesOf(ObjectClass{21385}).at(0).Text(TXTDSC), "ONE.TXT, TWO.TXT");
}

TEST_F(ChartLibraryTest, ARealCellTakesItsUpdatesLater) {
    SKIP_WITHOUT_TEST_DATA();
    const QString folder = TestDataPath("enc/tacoma");
    // Only the base cell is copied, so the second installation, from the full folder, has updates
    // left to apply.
    temp_.Write("medium/US5WA22M.000", ReadWholeFile(folder + "/US5WA22M/US5WA22M.000").value());
    ASSERT_TRUE(library_.Install("ENC", {temp_.Path("medium")}).Succeeded());
    EXPECT_EQ(library_.Install("ENC", {folder}).cells.at(0).outcome, CellOutcome::kUpdated);
    EXPECT_EQ(library_.Open("ENC")->Cells()[0].feature_count, 4210);
}

}  // namespace
}  // namespace kestrova::drafts
