/*
 * Installs the demo notices as a real overlay database and reads them back through the provider,
 * the workspace and the opened cell. A query takes a box and a visibility and returns notices
 * together with the faults met on the way; each notice carries its dataset's index, which opens
 * the cell holding its texts and pictures. The installed folder is shared by the suite, while
 * manager and provider are new for each test. Tests that install, remove or damage a database
 * therefore work in a folder of their own.
 */
#include "aio/aio_workspace.h"

#include <QImage>

#include <gmock/gmock.h>

#include "aio/aio_manager.h"
#include "demochart/demo_coast.h"
#include "noticeset/notice_set.h"
#include "platform/text.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

using testing::ElementsAre;

/// The demo notices, installed once as the overlay database.
class AioWorkspaceTest : public testing::Test {
protected:
    // Runs once, before the first fixture object exists, which manager_ relies on: its initialiser
    // reads home_.
    static void SetUpTestSuite() {
        home_ = new TempFolder;
        ASSERT_TRUE(WriteNoticeSet(home_->Path("medium")));
        ASSERT_TRUE(ChartLibrary(home_->Path("Charts")).Install(kAioDatabase, {home_->Path("medium")}).Succeeded());
    }
    static void TearDownTestSuite() { delete home_; }

    // Takes the second word of OBJNAM, so "NM 3(P)/26" would give "3(P)/26". The order of the
    // query is kept, and the tests compare it.
    static QStringList Names(const AioQueryResult& result) {
        QStringList names;
        for (const AioFeature& notice : result.features)
            names << notice.feature.Text(Attribute::OBJNAM).section(' ', 1, 1);
        return names;
    }
    // A number that is not listed gives index -1. That is recorded as a failure, and the first
    // notice is returned instead so that the test can go on; the result must hold at least one
    // notice.
    static Feature Named(const AioQueryResult& result, const QString& number) {
        const int index = static_cast<int>(Names(result).indexOf(number));
        EXPECT_GE(index, 0) << number.toStdString();
        return result.features.at(std::max(index, 0)).feature;
    }
    static GeoRect Around(Spot low, Spot high) {
        GeoRect box = GeoRect::At(ToGeoPoint(low));
        box.Extend(ToGeoPoint(high));
        return box;
    }

    static inline TempFolder* home_ = nullptr;
    // Declared before provider_, which refers into it, because members are initialised in the
    // order of their declaration. A new manager for each test also keeps a SetEnabled(false) from
    // reaching the next one.
    KetrellAIOManager manager_{ChartLibrary(home_->Path("Charts"))};
    KetrellAIOWorkspaceProvider& provider_ = manager_.GetWorkspaceProvider();
};

TEST_F(AioWorkspaceTest, TheQueryListsTheNoticesOfTheShownCategoriesOnly) {
    const AioWorkspacePtr workspace = provider_.GetWorkspace();
    ASSERT_NE(workspace, nullptr);
    // The empty braces are a default AioVisibility, which shows every category.
    const AioQueryResult all = workspace->QueryFeatures(GeoRect::World(), {});
    // The coverage area is no notice; the cell keeps its notices by class.
    EXPECT_EQ(Names(all).join(' ').toStdString(),
              "104/26 110/26 101(T)/26 105(T)/26 107(T)/26 108(T)/26 102(P)/26 103(EP)/26 106(P)/26 109(P)/26");
    EXPECT_TRUE(all.faults.isEmpty());

    // Of the ten notices 101, 105, 107 and 108 are kT, 102, 106 and 109 kP, 103 kEP, 104 and 110
    // kNI. In the list above 103(EP) stands between two (P) notices because both kinds share a
    // class and only the name tells them apart.
    std::map<AioCategory, int> counts;
    for (const AioFeature& notice : all.features) ++counts[notice.category];
    EXPECT_EQ(counts, (std::map<AioCategory, int>{
                          {AioCategory::kT, 4}, {AioCategory::kP, 3}, {AioCategory::kEP, 1}, {AioCategory::kNI, 2}}));

    AioVisibility no_early;
    no_early.SetVisibility(true, true, false, true, true, true, true);
    EXPECT_FALSE(Names(workspace->QueryFeatures(GeoRect::World(), no_early)).contains("103(EP)/26"));
    AioVisibility only_not_in_force;
    only_not_in_force.SetVisibility(false, false, false, true, true, true, true);
    EXPECT_THAT(Names(workspace->QueryFeatures(GeoRect::World(), only_not_in_force)), ElementsAre("104/26", "110/26"));
    AioVisibility none;
    // The first four arguments are the categories. With these off, the three options left on bring
    // no notice back.
    none.SetVisibility(false, false, false, false, true, true, true);
    EXPECT_TRUE(workspace->QueryFeatures(GeoRect::World(), none).features.empty());

    // In the harbour the wreck's area and the moved buoy's overlap.
    EXPECT_THAT(Names(workspace->QueryFeatures(Around({0, 3.2}, {0.1, 3.3}), {})),
                ElementsAre("102(P)/26", "103(EP)/26"));
    // A box of the same size elsewhere finds nothing, so the box limits the result as well as the
    // categories do.
    EXPECT_THAT(Names(workspace->QueryFeatures(Around({0, 4.5}, {0.1, 4.6}), {})), ElementsAre());
}

TEST_F(AioWorkspaceTest, ANoticeKeepsItsAttributesAndItsCellItsTextsAndPictures) {
    const AioWorkspacePtr workspace = provider_.GetWorkspace();
    const AioQueryResult all = workspace->QueryFeatures(GeoRect::World(), {});
    const Feature wreck = Named(all, "102(P)/26");
    EXPECT_EQ(wreck.Kind(), Primitive::kArea);
    EXPECT_EQ(wreck.Parts().size(), 2U);
    EXPECT_EQ(wreck.Text(Attribute{22284}), "ZZ4ALDER,ZZ5ALDER");
    EXPECT_EQ(wreck.Text(Attribute::INFORM), "Wreck reported, position approximate");
    EXPECT_EQ(wreck.Text(Attribute::SORIND), "ZZ,ZZ,ntm,102/26");
    EXPECT_EQ(wreck.Text(Attribute::PICREP), "ZZP00102.TIF;ZZP00103.TIF");
    EXPECT_EQ(Named(all, "108(T)/26").Kind(), Primitive::kLine);
    EXPECT_EQ(Named(all, "109(P)/26").Kind(), Primitive::kPoint);
    // An attribute the notice was not given is absent. Where it is present its text comes back as
    // stored, here once as a list of two names and once with the .000 ending.
    EXPECT_FALSE(Named(all, "107(T)/26").Has(Attribute{22284}));
    EXPECT_EQ(Named(all, "106(P)/26").Text(Attribute{22284}), "ZZ4ALDER.000");

    // The notice's own dataset index is the key to its cell. The text files are decoded as code
    // page 1252: the dash checked below is a single byte there, which reading the file as Latin-1
    // would turn into a control character.
    const CellPtr cell = workspace->OpenDataset(all.features.at(0).dataset);
    EXPECT_EQ(FromCp1252(cell->File("ZZT00101.TXT").value()).section("\r\n", 1, 1),
              "Live firing takes place by day within 5 miles of 56° 00' N.");
    EXPECT_THAT(FromCp1252(cell->File("ZZT00101.TXT").value()).toStdString(), testing::HasSubstr("clear – a guard"));
    // A picture that cannot be decoded gives a null image of size 0 by 0, so the size check also
    // proves the decoding.
    for (const char* picture : {"ZZP00101.TIF", "ZZP00102.TIF", "ZZP00103.TIF"}) {
        EXPECT_EQ(QImage::fromData(cell->File(picture).value(), "TIFF").size(), QSize(160, 120)) << picture;
    }
    EXPECT_TRUE(cell->File("ZZT00102.TXT") && cell->File("ZZT00103.TXT") && cell->File("ZZN00101.TXT"));

    // The dataset's coverage, which notices are cut to, is its M_COVR area and not its box alone.
    const CellInfo& dataset = workspace->Datasets()[0];
    ASSERT_EQ(dataset.coverage.size(), 1U);
    EXPECT_TRUE(dataset.Covers(ToGeoPoint(Spot{29, 24})));
    EXPECT_FALSE(dataset.Covers(ToGeoPoint(Spot{30, -26})));
    // The same point lies outside the coverage but inside this notice's box, so a test against
    // boxes alone could not tell the two apart.
    EXPECT_TRUE(Named(all, "110/26").Box().Contains(ToGeoPoint(Spot{30, -26})));
}

TEST_F(AioWorkspaceTest, TheCatalogueNamesEachDatasetWithItsEditionAndUpdate) {
    // Starts with a stale entry to show that Initialize replaces the catalogue instead of adding
    // to it: one entry is left, not two.
    AioDatasets datasets{{"OLD", {}}};
    Initialize(provider_, datasets);
    ASSERT_EQ(datasets.size(), 1U);
    const S57_VerifyData& entry = datasets.at("ZZ9NOTE1");
    EXPECT_EQ(entry, (S57_VerifyData{"ZZ9NOTE1", "000", 1, 0, {-1, -1}, {0.0, 0.0}, 0}));
    // A record not yet catalogued differs from a catalogued one in its numbers and dates.
    const S57_VerifyData blank;
    // Against the entry above, edition and update go from -1 to 1 and 0, and the dates from 1.0 to
    // 0.0. The further numbers are -1 in both.
    EXPECT_EQ(std::tuple(blank.edition, blank.update, blank.further_numbers, blank.dates, blank.flag),
              std::tuple(-1, -1, std::array{-1, -1}, std::array{1.0, 1.0}, std::uint8_t{0}));

    // Disabling empties the catalogue and withholds the workspace, yet the overlay still counts as
    // available, since it remains installed.
    provider_.SetEnabled(false);
    Initialize(provider_, datasets);
    EXPECT_TRUE(datasets.empty());
    EXPECT_EQ(provider_.GetWorkspace(), nullptr);
    EXPECT_TRUE(provider_.IsAIOAvailable());
}

TEST_F(AioWorkspaceTest, AnOverlayInstalledWhileRunningIsSeenOnceTheLoaderGivesItBack) {
    const TempFolder home;
    const ChartLibrary library(home.Path("Charts"));
    KetrellAIOWorkspaceProvider provider(library);
    EXPECT_FALSE(provider.IsAIOAvailable());
    EXPECT_EQ(provider.GetWorkspace(), nullptr);

    // The loader announces the database before it writes. Until the matching release GetWorkspace
    // gives null, even once the installation has succeeded, so a half-written overlay is not
    // opened.
    provider.DatabaseNeeded(kAioDatabase);
    ASSERT_TRUE(library.Install(kAioDatabase, {home_->Path("medium")}).Succeeded());
    EXPECT_EQ(provider.GetWorkspace(), nullptr) << "the loader still holds it";
    provider.DatabaseReleased(kAioDatabase);
    const AioWorkspacePtr installed = provider.GetWorkspace();
    ASSERT_NE(installed, nullptr);
    // Asking again gives the same workspace, not a newly opened one.
    EXPECT_EQ(provider.GetWorkspace(), installed);

    // Another database's release leaves the open overlay alone; the overlay's own makes it read afresh.
    ASSERT_TRUE(library.Remove(kAioDatabase));
    provider.DatabaseReleased("ENC");
    EXPECT_EQ(provider.GetWorkspace(), installed);
    provider.DatabaseReleased(kAioDatabase);
    EXPECT_EQ(provider.GetWorkspace(), nullptr);
}

TEST_F(AioWorkspaceTest, ADamagedDatasetIsReportedAndTheOthersAreStillSearched) {
    const TempFolder home;
    const ChartLibrary library(home.Path("Charts"));
    ASSERT_TRUE(library.Install(kAioDatabase, {home_->Path("medium")}).Succeeded());
    KetrellAIOWorkspaceProvider provider(library);
    // Only the cell's file is overwritten, so the database still opens and the damage shows at the
    // query, as a fault beside an empty list.
    home.Write("Charts/AIO/cells/ZZ9NOTE1.cell", "damaged");
    const AioQueryResult result = provider.GetWorkspace()->QueryFeatures(GeoRect::World(), {});
    EXPECT_TRUE(result.features.empty());
    EXPECT_THAT(result.faults, ElementsAre("The notices of ZZ9NOTE1 cannot be read."));
}

TEST(AioManagerTest, ColoursComeFromTheChartsOwnPalette) {
    const Palette day = StandardPalette(ColourScheme::kDay);
    const QRgb red = day[ColourToken::CHRED];
    // Number 5 stands for CHRED. Each channel is scaled from 0..255 to 0..1 and alpha is 1; number
    // 64 gives opaque black.
    EXPECT_EQ(KetrellAIOManager::GetS52Color(day, 5),
              (std::array<float, 4>{qRed(red) / 255.F, qGreen(red) / 255.F, qBlue(red) / 255.F, 1}));
    EXPECT_EQ(KetrellAIOManager::GetS52Color(day, 64), (std::array<float, 4>{0, 0, 0, 1}));
    EXPECT_EQ(KetrellAIOManager::S52ColorToken(37), ColourToken::RESBL);
    EXPECT_EQ(KetrellAIOManager::S52ColorToken(7), std::nullopt);
    // The name must match exactly: a trailing space or small letters are enough to fail.
    EXPECT_TRUE(KetrellAIOManager::IsAVCSDatabase("(S63-GB)"));
    EXPECT_FALSE(KetrellAIOManager::IsAVCSDatabase("(S63-GB) "));
    EXPECT_FALSE(KetrellAIOManager::IsAVCSDatabase("(s63-gb)"));
}

}  // namespace
}  // namespace kestrova
