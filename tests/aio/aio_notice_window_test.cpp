/*
 * Drives the notice overlay with data built in memory and compares the text, indexes and pictures
 * that come out. Small helpers compile a cell, pull the notices from it and pick one by name; the
 * tests then pass these through the steps the window needs: rows and stored files, sort order,
 * grid, page tabs, decoded pictures and the panel that joins them. File indexes count up in one
 * store, so the order in which notices are added decides the expected numbers. The later tests
 * install a demo notice set in a temporary folder and check the search and the status report
 * against it.
 */
#include <QBuffer>
#include <QtEndian>

#include <gmock/gmock.h>

#include "aio/aio_inspector_panel.h"
#include "aio/aio_notice_search.h"
#include "aio/aio_status_text.h"
#include "aio/aio_time_text.h"
#include "chartengine/data/drafts.h"
#include "noticeset/notice_set.h"
#include "platform/text.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

using namespace drafts;
using testing::ElementsAre;
using enum kestrova::Attribute;

constexpr ObjectClass kTemporary{kAioTemporaryClass};
constexpr ObjectClass kPreliminary{kAioPreliminaryClass};
constexpr kestrova::Attribute kAffected{kAioAffectedCells};

// Encodes a plain picture through Qt's own image writer, so no picture file has to lie beside the
// test. The save needs a Qt TIFF plugin; without one the expectation fails here, rather than only
// later where a picture turns out empty.
QByteArray Tiff(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "TIFF"));
    return buffer.data();
}

/// The few bytes of a grey TIFF that claims to be 30000 pixels square.
QByteArray HugeTiffHeader() {
    // The length is given because the literal holds zero bytes, at the first of which a plain C
    // string would end. These eight bytes are the TIFF header: little-endian, with the first
    // directory at offset 8, right behind it.
    QByteArray bytes("II*\0\x08\0\0\0", 8);
    // Directory entries as tag and value, in the ascending tag order that TIFF demands. The strip
    // is said to start at byte 200 and to hold 30000 x 30000 x 1 = 900,000,000 bytes, so the sizes
    // agree with each other and only their scale is extreme.
    const std::pair<std::uint16_t, std::uint32_t> entries[] = {
        {256, 30000}, {257, 30000}, {258, 8}, {259, 1}, {262, 1}, {273, 200}, {278, 30000}, {279, 900'000'000}};
    // Low byte first, to match the little-endian mark in the header: 30000 is 0x7530 and is
    // written as 30 75.
    const auto put16 = [&bytes](std::uint16_t value) { bytes.append(char(value & 0xFF)).append(char(value >> 8)); };
    const auto put32 = [&](std::uint32_t value) {
        put16(static_cast<std::uint16_t>(value & 0xFFFF));
        put16(static_cast<std::uint16_t>(value >> 16));
    };
    put16(std::size(entries));
    // Each entry takes 12 bytes: tag, type, a count of one, and the value itself, which fits in
    // the four bytes that would otherwise hold an offset.
    for (const auto& [tag, value] : entries) {
        put16(tag);
        put16(4);  // LONG
        put32(1);
        put32(value);
    }
    // A next-directory offset of zero ends the chain. Header, count, eight entries and this offset
    // make 8 + 2 + 96 + 4 = 110 bytes.
    put32(0);
    // Adds 90 zero bytes to reach 200, the offset where the strip is said to start. The data ends
    // just there, so the picture has a full directory but not one pixel.
    bytes.append(200 - bytes.size(), '\0');
    return bytes;
}

/// A notice cell: a firing range with all its rows and files, a notice without a name, and a buoy sharing a file.
CellPtr NoticeCell() {
    // The two file lists use different separators, a comma and a semicolon, and GONE.TIF is named
    // here but not packed into the cell below. The tests rely on both.
    const Attributes range = {
        {OBJNAM, "NM 101(T) Firing range"}, {INFORM, "Firing by day"}, {SORIND, "ZZ,ZZ,ntm,101"},
        {kAffected, "ZZ4ALDER ZZ5ALDER"},   {TXTDSC, "A.TXT,B.TXT"},   {PICREP, "P.TIF;GONE.TIF"}};
    return Cell::FromBytes(CompileCell(
        {.info = {.name = "ZZ9NOTE1", .scale = 45000},
         .features = {Area(kTemporary, Box(0, 0, 1, 1), range), Area(kPreliminary, Box(0, 0, 2, 2)),
                      Area(kPreliminary, Box(1, 1, 2, 2), {{OBJNAM, "Buoy"}, {TXTDSC, "B.TXT"}})},
         .files = {{"A.TXT", "FIRING\r\nBy day\r\n"}, {"B.TXT", "Caution\n"}, {"P.TIF", Tiff({8, 6}, Qt::red)}}}));
}

// Walks the cell by index, so the notices keep the cell's feature order. A feature for which
// AioCategoryOf gives no category is skipped; the others carry the cell pointer along, from which
// their files can be read later.
std::vector<AioFeature> NoticesOf(const CellPtr& cell) {
    std::vector<AioFeature> notices;
    for (std::uint32_t index = 0; index < cell->FeatureCount(); ++index) {
        const Feature feature = cell->At(index);
        const auto category = AioCategoryOf(static_cast<int>(feature.Class()), feature.Text(OBJNAM));
        if (category) notices.push_back({feature, 0, *category, cell});
    }
    return notices;
}

// The name must be in the list, as the search result is dereferenced directly; of two equal names
// the first is taken. The result refers into the vector, so callers keep the vector in a variable
// for as long as they use it.
const AioFeature& Named(const std::vector<AioFeature>& notices, const QString& name) {
    return *std::ranges::find(notices, name, [](const AioFeature& notice) { return notice.feature.Text(OBJNAM); });
}

QStringList RowNames(const aio_info::Feature& record) {
    QStringList names;
    for (const aio_info::Attribute& row : record.attributes) names << row.name;
    return names;
}

TEST(AioTimeText, ShowsADashForEachPartThatTheMaskLacks) {
    const AioTime christmas{.year = 2013, .month = 12, .day = 25, .hour = 14, .minute = 30, .second = 5};
    // The low three mask bits cover the date and the next three the time: 0x07 shows the date
    // alone, 0x38 the time alone. Numbers are not padded, hence the second 5. A space follows the
    // semicolon in the cases that show a year and not in the others.
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0x3F, "25.12.2013; 14:30:5"}, {0x07, "25.12.2013; -:-:-"}, {0x38, "-.-.-;14:30:5"}, {0, "-.-.-;-:-:-"}};
    for (const auto& [mask, text] : cases) EXPECT_EQ(FormatSdkTime(christmas, mask), text) << mask;
    EXPECT_EQ(FormatSdkTime(std::nullopt, 0x3F), "");
}

TEST(AioFeatureRows, ANoticeHasItsRowsInAFixedOrderAndItsFilesInTheStore) {
    const CellPtr cell = NoticeCell();
    const std::vector<AioFeature> notices = NoticesOf(cell);
    // One store serves all three AddFeature calls below; the indexes expected for the buoy hold
    // only because the range was added first.
    NoticeFileStore store;
    const aio_info::Feature range = AddFeature(Named(notices, "NM 101(T) Firing range"), store);
    EXPECT_EQ(range.name, "AIO temporary notice");
    EXPECT_EQ(range.oid, Named(notices, "NM 101(T) Firing range").feature.Id());
    EXPECT_THAT(RowNames(range), ElementsAre("Object name", "Type", "Information", "Source indication",
                                             "Affected ENC cells", "Textual description", "Pictorial representation"));
    // The name index is a position in the attribute rows, not in the store; -1, as for the unnamed
    // notice below, means that there is no name row.
    EXPECT_EQ(range.nameIndex, 0);
    EXPECT_EQ(range.attributes[1].text, "AIO temporary notice");
    EXPECT_EQ(range.attributes[4].text, "ZZ4ALDER ZZ5ALDER");
    // The picture that the cell lacks is left out.
    EXPECT_THAT(range.textFiles, ElementsAre(0, 1));
    // Texts and pictures share one numbering. A.TXT and B.TXT took 0 and 1, so P.TIF gets 2.
    EXPECT_THAT(range.pictureFiles, ElementsAre(2));
    EXPECT_EQ(store.At(2).kind, aio_info::BlobKind::kPicture);

    // The buoy names a file that the range has read already; the notice without a name has only its type.
    const aio_info::Feature buoy = AddFeature(Named(notices, "Buoy"), store);
    EXPECT_THAT(buoy.textFiles, ElementsAre(1));
    // Still three files: the buoy's B.TXT was answered with index 1 and not stored a second time.
    EXPECT_EQ(store.Size(), 3U);
    const aio_info::Feature unnamed = AddFeature(Named(notices, ""), store);
    EXPECT_THAT(RowNames(unnamed), ElementsAre("Type"));
    EXPECT_EQ(unnamed.nameIndex, -1);
}

TEST(AioFeatureRows, ValuesAreWrittenByTheKindOfTheirAttribute) {
    const CellPtr cell = Compiled("ZZ9NOTE1", 45000,
                                  {Point(ObjectClass::BOYLAT, Deg(0, 0),
                                         {{COLOUR, "3,99,1"},
                                          {CATLAM, "1"},
                                          {VALSOU, "0.1"},
                                          {HEIGHT, "2.0"},
                                          {DATSTA, "20200201"},
                                          {PERSTA, "--0401"},
                                          {OBJNAM, ""},
                                          {NOBJNM, "Bouée"}})});
    const Feature buoy = cell->At(0);
    // A list is translated item by item, and a code without a name keeps its number: 3,99,1
    // becomes red, 99, white. Decimals lose idle zeros, so 2.0 reads 2. Dates go through the same
    // layout as the notice times, with dashes for what the value leaves out: --0401 has no year
    // and gives 1.4.-.
    const std::pair<kestrova::Attribute, const char*> cases[] = {{COLOUR, "red, 99, white"},
                                                                 {CATLAM, "port-hand lateral mark"},
                                                                 {VALSOU, "0.1"},
                                                                 {HEIGHT, "2"},
                                                                 {DATSTA, "1.2.2020; -:-:-"},
                                                                 {PERSTA, "1.4.-;-:-:-"},
                                                                 {OBJNAM, "Undefined"},
                                                                 {NOBJNM, "Bouée"}};
    for (const auto& [code, text] : cases) EXPECT_EQ(FormatAttributeValue(buoy, code), text) << int(code);
}

TEST(NoticeFileStore, ReadsEachNameOnceAndTellsLetterCasesApart) {
    QStringList reads;
    // Logs each request before answering, so the list shows when the store went to the reader and
    // when it used what it held. No value means that the file does not exist; empty bytes mean
    // that it exists without content.
    const NoticeFileStore::FileReader read = [&reads](const QString& name) -> std::optional<QByteArray> {
        reads << name;
        if (name == "GONE.TXT") return std::nullopt;
        return name == "EMPTY.TXT" ? QByteArray() : name.toLatin1();
    };
    NoticeFileStore store;
    EXPECT_THAT(store.LoadAttributeFiles(158, "A.TXT, B.TXT", read), ElementsAre(0, 1));
    // B.TXT is already held as 1 and is not read again. a.txt differs from A.TXT in letter case,
    // so it is read and becomes 2. GONE.TXT cannot be read and uses up no index.
    EXPECT_THAT(store.LoadAttributeFiles(158, "B.TXT;a.txt GONE.TXT", read), ElementsAre(1, 2));
    // A failed read is not remembered, so GONE.TXT is asked for again and appears twice in the
    // log. The empty file is stored all the same, as 3, with a kind of its own.
    EXPECT_THAT(store.LoadAttributeFiles(120, "GONE.TXT EMPTY.TXT", read), ElementsAre(3));
    EXPECT_THAT(store.LoadAttributeFiles(158, "", read), ElementsAre());
    EXPECT_THAT(reads, ElementsAre("A.TXT", "B.TXT", "a.txt", "GONE.TXT", "GONE.TXT", "EMPTY.TXT"));
    EXPECT_EQ(store.At(3).kind, aio_info::BlobKind::kEmpty);
    store.Clear();
    // Clearing starts the numbering again at 0 and forgets the names, so callers must drop indexes
    // they got before. The kind follows the attribute code and not the file ending: B.TXT loaded
    // under 120 counts as a picture.
    EXPECT_THAT(store.LoadAttributeFiles(120, "B.TXT", read), ElementsAre(0));
    EXPECT_EQ(store.At(0).kind, aio_info::BlobKind::kPicture);
}

TEST(AioFeatureRows, NoticesAreListedByNameCodeUnitByCodeUnitAndOthersByClass) {
    // Builds a notice whose single row is its name; the name index must point at that row for the
    // comparison to find it.
    const auto named = [](const char* name, int code = kAioTemporaryClass) {
        aio_info::Feature feature{{.code = code}};
        feature.attributes.push_back({{.code = 116}, name, {}});
        feature.nameIndex = 0;
        return feature;
    };
    EXPECT_TRUE(FeatureNameLess(named("Buoy"), named("Buoy 2")));
    EXPECT_FALSE(FeatureNameLess(named("Buoy 2"), named("Buoy")));
    // Code units decide, not the alphabet: B is 0x42 and b is 0x62, so capitals come first.
    EXPECT_TRUE(FeatureNameLess(named("B"), named("b")));
    // Equal names are not less in either direction, as a standard sort requires of its comparison.
    EXPECT_FALSE(FeatureNameLess(named("x"), named("x")));
    // Neither has a name row here, so the class codes decide.
    EXPECT_TRUE(FeatureNameLess(aio_info::Feature{{.code = 21385}}, aio_info::Feature{{.code = 21386}}));
}

TEST(AioFeatureGrid, EveryRowKnowsItsNoticeAndMarksItsFiles) {
    aio_info::Feature bare{{.code = kAioPreliminaryClass}};
    aio_info::Feature full{{.code = kAioTemporaryClass}};
    // Six attributes go in and five cells come out: 191 has no column, and the two file names are
    // replaced by a mark.
    for (const auto& [code, text] : std::vector<std::pair<int, QString>>{
             {116, "NM 1"}, {191, "T"}, {102, "Info"}, {158, "A.TXT"}, {120, "P.TIF"}, {148, "ntm"}})
        full.attributes.push_back({{.code = code}, text, {}});
    const std::vector<AioGridRow> rows = FeatureGridRows({bare, full});
    ASSERT_EQ(rows.size(), 2U);
    // A notice without attribute rows is still its row's: choosing the row shows it, not the first notice.
    EXPECT_EQ(rows[0].feature, 0U);
    EXPECT_EQ(rows[1].feature, 1U);
    EXPECT_THAT(rows[1].cells, ElementsAre("NM 1", "Info", "X", "X", "ntm"));
    const std::vector<AioGridRow> empty = FeatureGridRows({});
    // An empty list still gives one row, a placeholder that refers to no notice. Code that uses a
    // row must therefore check its feature first.
    ASSERT_EQ(empty.size(), 1U);
    EXPECT_FALSE(empty[0].feature);
}

TEST(AioNoticePages, TabsTextsAndValuesReadAsTheWindowShowsThem) {
    const auto captions = [](std::size_t texts, std::size_t images) {
        QStringList list;
        // The object number tells what a tab shows: -1 the attributes, 0 upwards the texts, 1000
        // upwards the pictures. Captions count texts from 0 but pictures from 1, and drop the
        // number when there is only one of the kind.
        for (const AioPageTab& tab : BuildPageTabs(texts, images)) list << Format("%s=%d", tab.caption, tab.object);
        return list;
    };
    EXPECT_THAT(captions(3, 2),
                ElementsAre("Attributes=-1", "Text 0=0", "Text 1=1", "Text 2=2", "Image 1=1000", "Image 2=1001"));
    EXPECT_THAT(captions(1, 1), ElementsAre("Attributes=-1", "Text=0", "Image=1000"));

    EXPECT_EQ(AttributeListText("1,2,3"), "1, 2, 3");
    // A value that already contains a space is left as it is; only the tight list above gets
    // spaces after its commas.
    EXPECT_EQ(AttributeListText("a,b c"), "a,b c");
    EXPECT_EQ(AttributeListText("1, 2"), "1, 2");

    // A final line break adds no empty line, and carriage returns are dropped. A zero byte ends
    // the text, and its length of 13 is spelled out so that the bytes behind the zero reach the
    // function at all. Byte 0xB0 is read as Latin-1, giving the degree sign.
    const std::pair<QByteArray, QStringList> texts[] = {
        {"one\ntwo\n", {"one", "two"}},
        {"one\ntwo", {"one", "two"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"", {}},
        {QByteArray("shown\0hidden\n", 13), {"shown"}},
        {"50\xB0 N\n", {"50° N"}},
    };
    for (const auto& [bytes, lines] : texts) EXPECT_EQ(NoticeTextLines(bytes), lines) << bytes.toStdString();
}

TEST(AioNoticePictures, AreDecodedWithinALimitAndDimmedByPalette) {
    EXPECT_EQ(DecodeNoticePicture(Tiff({8, 6}, Qt::red)).size(), QSize(8, 6));
    EXPECT_TRUE(DecodeNoticePicture("no picture").isNull());
    // The header claims 900 million pixels, and the answer is a null image, the same as for bytes
    // that are no picture.
    EXPECT_TRUE(DecodeNoticePicture(HugeTiffHeader()).isNull());

    using enum PaletteIndex;
    const std::pair<PaletteIndex, int> shading[] = {
        {kDay, 0}, {kDayBlackBack, 75}, {kDayWhiteBack, 90}, {kDusk, 75}, {kNight, 90}};
    for (const auto& [palette, percent] : shading) EXPECT_EQ(PictureShading(palette), percent);
    // An unknown palette gives no value, which differs from the 0 percent of the day palette.
    EXPECT_FALSE(PictureShading(static_cast<PaletteIndex>(7)));
}

TEST(AioInspectorPanel, ListsNoticesByNameAndShowsTheChosenOnesPages) {
    const CellPtr cell = NoticeCell();
    const std::vector<AioFeature> notices = NoticesOf(cell);
    cEcsAioInspectorPanel panel(nullptr);
    const AioFeatureId range = Named(notices, "NM 101(T) Firing range").feature.Id();
    // The range is passed first but sorts behind the buoy, so its row is 1. The selection is
    // looked up by feature id and not by the position in the list passed in.
    ASSERT_TRUE(panel.ShowFeatures({Named(notices, "NM 101(T) Firing range"), Named(notices, "Buoy")}, range));
    ASSERT_EQ(panel.GridRows().size(), 2U);
    EXPECT_EQ(panel.GridRows()[0].cells[0], "Buoy");
    EXPECT_EQ(panel.GridSelection(), 1);

    // The tab last chosen is kept within the tabs that the notice has.
    panel.LastTabIndex = 3;
    ASSERT_TRUE(panel.SelectFeatureRow(1));
    EXPECT_EQ(panel.Tabs().size(), 4U) << "attributes, two texts, one picture";
    EXPECT_EQ(panel.SelectedTab(), 3);
    EXPECT_EQ(panel.ShowCurrentImage().size(), QSize(8, 6));
    panel.ShowSelectedTab(1);
    EXPECT_THAT(panel.CurrentTextLines(), ElementsAre("FIRING", "By day"));
    EXPECT_EQ(panel.AttributeList().at(5).value, "A.TXT, B.TXT");
    // A tab of a picture or text that the notice lacks changes nothing.
    panel.ShowSelectedTab(7);
    EXPECT_EQ(panel.SelectedTab(), 1);

    // The same notice again changes nothing.
    EXPECT_TRUE(panel.SelectFeatureRow(1));
    EXPECT_EQ(panel.SelectedTab(), 1);
    // With two rows the valid indexes are 0 and 1; a row outside them is refused with false.
    EXPECT_FALSE(panel.SelectFeatureRow(2));
    EXPECT_FALSE(panel.SelectFeatureRow(-1));

    // A notice with only its attributes gets the attribute page.
    panel.ShowFeatures({Named(notices, "")}, std::nullopt);
    EXPECT_EQ(panel.GridSelection(), 0);
    // This notice has one tab, so the wanted index 3 is cut to 0, and the cut value is written
    // back to the member.
    panel.LastTabIndex = 3;
    ASSERT_TRUE(panel.SelectFeatureRow(0));
    EXPECT_EQ(panel.Tabs().size(), 1U);
    EXPECT_EQ(panel.LastTabIndex, 0);
    EXPECT_TRUE(panel.CurrentTextLines().isEmpty());
    EXPECT_TRUE(panel.ShowCurrentImage().isNull());

    // The grid keeps its placeholder row, which belongs to no notice and so cannot be chosen.
    panel.ShowFeatures({}, std::nullopt);
    EXPECT_EQ(panel.GridRows().size(), 1U);
    EXPECT_FALSE(panel.SelectFeatureRow(0));
}

/// The demo notices over the demo chart's cells, as a new console has them.
class AioNoticeWorkspace : public testing::Test {
protected:
    // Runs once, before the first fixture object is built; writing and installing the set is
    // shared by all tests of the suite.
    static void SetUpTestSuite() {
        home_ = new TempFolder;
        ASSERT_TRUE(WriteNoticeSet(home_->Path("medium")));
        ASSERT_TRUE(ChartLibrary(home_->Path("Charts")).Install(kAioDatabase, {home_->Path("medium")}).Succeeded());
    }
    static void TearDownTestSuite() { delete home_; }

    // Gives only the name of the match, or no value. The workspace stays in a local variable
    // during the search, as FindNotice gets a bare pointer, and the name is taken out before the
    // workspace is let go.
    std::optional<QString> Find(const QString& text, const QStringList& permitted, AioSearchClasses classes = {}) {
        const AioWorkspacePtr workspace = aio_.GetWorkspaceProvider().GetWorkspace();
        const std::optional<AioFoundNotice> found = FindNotice(workspace.get(), text, permitted, classes);
        return found ? std::optional(found->notice.feature.Text(OBJNAM)) : std::nullopt;
    }

    // Static because the suite set-up has no fixture object. It must be filled before any fixture
    // exists, since the initialiser of the manager below dereferences it.
    static inline TempFolder* home_ = nullptr;
    // Built anew for each test, over the same installed charts.
    KetrellAIOManager aio_{ChartLibrary(home_->Path("Charts"))};
};

TEST_F(AioNoticeWorkspace, FindsTheFirstPermittedNoticeByItsExactName) {
    const QStringList demo = {"ZZ3ALDER", "ZZ4ALDER", "ZZ5ALDER"};
    // Part of the name is enough, but letter case counts, as the next line shows.
    EXPECT_EQ(Find("NM 103", demo), "NM 103(EP)/26 Buoy moved");
    EXPECT_FALSE(Find("nm 103", demo));
    EXPECT_FALSE(Find("NM 103", {}));
    // Each of these three searches switches off just the class of the notice it asks for. NM 103
    // is found above with the default classes, so here the class filter alone hides it.
    EXPECT_FALSE(Find("NM 103", demo, {.t = true, .p = true, .ep = false}));
    EXPECT_FALSE(Find("NM 102", demo, {.t = true, .p = false, .ep = true}));
    EXPECT_FALSE(Find("NM 101", demo, {.t = false, .p = true, .ep = true}));
    EXPECT_FALSE(Find("NM 104", demo)) << "not in force: never searched";
    EXPECT_FALSE(Find("NM 107", demo)) << "it names no cell";
    EXPECT_FALSE(Find("NM 106", {"ZZ4ALDER"})) << "it names a file, not a cell";

    // One permitted cell of two is enough, and both are named.
    const AioWorkspacePtr workspace = aio_.GetWorkspaceProvider().GetWorkspace();
    const std::optional<AioFoundNotice> wreck = FindNotice(workspace.get(), "NM 102", {"ZZ5ALDER"}, {});
    ASSERT_TRUE(wreck);
    // The permitted cells decide only whether the notice is found; the list of affected cells is
    // not cut down to them.
    EXPECT_THAT(wreck->affected, ElementsAre("ZZ4ALDER", "ZZ5ALDER"));
    const GeoRect& box = wreck->notice.feature.Box();
    // Each latitude is halved before adding, so the sum never exceeds the larger bound in size.
    // The tolerance of 1e-6 degrees is about 11 cm on the ground.
    EXPECT_NEAR(wreck->centre.lat, nrm2deg(box.south / 2 + box.north / 2), 1e-6);
}

TEST_F(AioNoticeWorkspace, TheStatusListsTheCellsOrSaysWhyThereAreNone) {
    EXPECT_THAT(ShowAioStatus(nullptr), ElementsAre("AIO is disabled"));
    EXPECT_THAT(ShowAioStatus(&aio_), ElementsAre("The AIO chart database contains the following cells:", "",
                                                  "ZZ9NOTE1 (Edition: 1, Update: 0, Issued: 1.2.2026, Updated: "
                                                  "1.2.2026)"));
    // The notices that the chart could not draw follow the cells.
    const QStringList faulty = ShowAioStatus(&aio_, {"NM 2(T)/26 Odd: Unknown geometry type for AIO feature"});
    // The first three lines, heading, blank line and the one cell, must stay the same when faulty
    // notices are appended.
    EXPECT_EQ(faulty.mid(0, 3), ShowAioStatus(&aio_));
    EXPECT_THAT(faulty.mid(3),
                ElementsAre("", "Not drawn on the chart:", "NM 2(T)/26 Odd: Unknown geometry type for AIO feature"));
    // Without an overlay the report says so, and does not stay empty.
    const TempFolder bare;
    KetrellAIOManager none{ChartLibrary(bare.Path("Charts"))};
    EXPECT_THAT(ShowAioStatus(&none), ElementsAre("No AIO chart database is installed"));
    // Being switched off takes precedence over having no database, so the text changes although
    // nothing was installed.
    none.GetWorkspaceProvider().SetEnabled(false);
    EXPECT_THAT(ShowAioStatus(&none), ElementsAre("AIO is disabled"));

    // The name contains a letter outside Latin-1, so a detour through 8-bit text would damage it.
    // Day and month are written without leading zeros.
    const CellInfo cell{.name = "ZZ9ĲSEL",
                        .edition = 3,
                        .update = 12,
                        .issue_date = QDate(2020, 2, 1),
                        .update_date = QDate(2020, 3, 5)};
    EXPECT_EQ(DescribeDataset(cell), "ZZ9ĲSEL (Edition: 3, Update: 12, Issued: 1.2.2020, Updated: 5.3.2020)");
    // Dates that were never set appear as question marks, while the unset numbers read 0.
    EXPECT_EQ(DescribeDataset({.name = "ZZ9NOTE2"}), "ZZ9NOTE2 (Edition: 0, Update: 0, Issued: ?, Updated: ?)");
}

TEST(AioNoticeFolder, AnOverlayIsFoundInAFolderWhoseNameIsNoLatin1) {
    const TempFolder home;
    ASSERT_TRUE(WriteNoticeSet(home.Path("medium")));
    const QString charts = home.Path("Карты ĳ");
    ASSERT_TRUE(ChartLibrary(charts).Install(kAioDatabase, {home.Path("medium")}).Succeeded());
    KetrellAIOManager aio{ChartLibrary(charts)};
    // Three lines mean heading, blank line and one cell. A disabled or absent overlay reports a
    // single line, so the count shows that the database was found under this path.
    EXPECT_EQ(ShowAioStatus(&aio).size(), 3);
}

}  // namespace
}  // namespace kestrova
