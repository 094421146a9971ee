#include "chartengine/store/chart_library.h"

#include <QDirIterator>

#include "chartengine/store/database_folder.h"
#include "drafts.h"
#include "platform/files.h"

namespace kestrova::drafts {
namespace {

using testing::HasSubstr;

class ChartLibraryTest : public testing::Test {
protected:
    static QByteArray Tacoma(int extension) {
        return ReadWholeFile(TestDataPath(QString("enc/tacoma/US5WA22M/US5WA22M.00%1").arg(extension))).value();
    }
    /// Installs a medium of these files, and gives the version installed afterwards and any reason for refusal.
    std::string Offer(const std::map<int, QByteArray>& files) {
        const TempFolder medium;
        for (const auto& [extension, bytes] : files) medium.Write(QString("US5WA22M.00%1").arg(extension), bytes);
        const CellResult result = library_.Install("ENC", {medium.Path()}).cells.at(0);
        return QString("%1.%2 %3").arg(result.edition).arg(result.update).arg(result.reason).trimmed().toStdString();
    }

    TempFolder temp_;
    ChartLibrary library_{temp_.Path("Charts")};
};

TEST_F(ChartLibraryTest, NamesAreFreeTextAndStayInsideTheFolder) {
    ASSERT_TRUE(library_.Create("../x/(S63-GB)") && library_.Create("World") && library_.SetDefault("World"));
    EXPECT_FALSE(temp_.Folder().Exists("x"));
    EXPECT_EQ(library_.List().at(0).name, "../x/(S63-GB)");
    EXPECT_EQ(library_.Open("")->Name(), "World");
    EXPECT_TRUE(library_.Remove("World"));
    EXPECT_FALSE(library_.Remove(""));
    EXPECT_EQ(library_.DefaultName(), "../x/(S63-GB)");
}

TEST_F(ChartLibraryTest, AWriterThatNeverCommitsLeavesWholeCellsAndKeepsOthersOut) {
    ASSERT_TRUE(library_.Create("ENC"));
    const QByteArray bytes =
        CompileCell({.info = {.name = "A", .edition = 2}, .features = {Water(Box(0, 0, 1, 1), "5")}});
    {
        DatabaseWriter writer(library_.FolderOf("ENC"));
        ASSERT_TRUE(writer.Put(Cell::FromBytes(bytes)->Info(), bytes));
        EXPECT_FALSE(library_.Remove("ENC"));
    }
    ASSERT_EQ(library_.Open("ENC")->Cells().size(), 1U);
    EXPECT_EQ(library_.Open("ENC")->OpenCell(0)->Info().edition, 2);
    EXPECT_TRUE(library_.RemoveCells("ENC", {"A"}));
    EXPECT_TRUE(library_.Open("ENC")->Cells().empty());
}

TEST_F(ChartLibraryTest, AnEncryptedCellIsRefused) {
    EXPECT_THAT(Offer({{0, QByteArray(4096, '\x9C')}}), HasSubstr("US5WA22M.000 is encrypted"));
}

TEST_F(ChartLibraryTest, UpdatesComeLaterAndAloneButNeverWithAGap) {
    SKIP_WITHOUT_TEST_DATA();
    EXPECT_THAT(Offer({{1, Tacoma(1)}}), HasSubstr("0.0 The base cell"));
    EXPECT_THAT(Offer({{0, Tacoma(0).left(900'000)}}), HasSubstr("truncated"));
    EXPECT_EQ(Offer({{0, Tacoma(0)}, {1, Tacoma(1)}}), "40.1");
    EXPECT_THAT(Offer({{2, Tacoma(2)}, {4, Tacoma(4)}}), HasSubstr("40.1 There is a gap"));
    EXPECT_EQ(Offer({{2, Tacoma(2)}, {3, Tacoma(3)}, {4, Tacoma(4)}}), "40.4");
    EXPECT_EQ(Offer({{0, Tacoma(0)}}), "40.4");
    EXPECT_EQ(library_.Open("ENC")->Cells()[0].feature_count, 4210);
}

TEST_F(ChartLibraryTest, EditionsOnlyGoForwardAndACancelledCellGoes) {
    SKIP_WITHOUT_TEST_DATA();
    const auto with_edition = [](QByteArray bytes, const char* edition) {
        return bytes.replace(bytes.indexOf("\x1F"
                                           "40\x1F",
                                           bytes.indexOf("US5WA22M.00")) +
                                 1,
                             2, edition);
    };
    EXPECT_EQ(Offer({{0, Tacoma(0)}}), "40.0");
    EXPECT_THAT(Offer({{1, with_edition(Tacoma(1), "41")}}), HasSubstr("40.0 The updates are for edition 41"));
    EXPECT_EQ(Offer({{0, with_edition(Tacoma(0), "41")}, {1, Tacoma(1)}}), "41.0");
    EXPECT_THAT(Offer({{0, Tacoma(0)}}), HasSubstr("41.0 Edition 40 is older"));
    EXPECT_EQ(Offer({{1, with_edition(Tacoma(1), "00")}}), "0.0");
}

TEST_F(ChartLibraryTest, ABadCrcRefusesOnlyItsCell) {
    SKIP_WITHOUT_TEST_DATA();
    const QDir original(TestDataPath("enc/cook-inlet/US5AK5QF"));
    for (QDirIterator file(original.path(), QDir::Files, QDirIterator::Subdirectories); file.hasNext();) {
        QByteArray bytes = ReadWholeFile(file.next()).value();
        if (file.fileName().endsWith(".000")) bytes[bytes.size() - 3] = static_cast<char>(bytes[bytes.size() - 3] ^ 1);
        temp_.Write("medium/" + original.relativeFilePath(file.filePath()), bytes);
    }
    const InstallReport report =
        library_.Install("ENC", {temp_.Path("medium"), TestDataPath("enc/cook-inlet/US4AK4PG")});
    EXPECT_FALSE(report.Succeeded());
    EXPECT_THAT(report.cells.at(1).reason.toStdString(), HasSubstr("CRC"));
    ASSERT_EQ(library_.Open("ENC")->Cells().size(), 1U);
    EXPECT_TRUE(library_.Open("ENC")->OpenCell(0)->File("us103pga.txt"));
}

}  // namespace
}  // namespace kestrova::drafts
