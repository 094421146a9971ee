/*
 * Pins the byte and text forms that the data centre code reads and writes: UTF-16 text files,
 * error texts, request times, request documents, file descriptions, file lists and the link's
 * default configuration. Most tests build a record or raw bytes, pass them through a save or
 * MakeXml, and compare the result exactly or read it back into a second record. Files go into a
 * QTemporaryDir of the test's own, so tests share no state and can run in any order. The small
 * builders before the tests supply records whose values exercise number formatting and escaping.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "datacentre/download_config.h"
#include "datacentre/download_files.h"
#include "datacentre/download_results.h"
#include "datacentre/link_settings.h"
#include "datacentre/reply_file.h"
#include "datacentre/weather_file_info.h"
#include "datacentre/weather_requests.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The cast is needed because 0xFF does not fit a signed char. Appending one value at a time also
// keeps zero bytes, where building from a C string would end at the first zero.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (const int value : values) bytes.append(static_cast<char>(value));
    return bytes;
}

// Content without a mark comes back as it is, and marked content is decoded in the order its mark
// names. A mark with a single byte after it gives no text at all, since half a unit is no
// character, while the mark alone is returned as its two raw bytes.
TEST(DocumentFiles, LoadsEitherByteOrderAndRawText) {
    const struct {
        QByteArray content;
        std::optional<std::string> text;
    } cases[] = {
        {Bytes({0xFF, 0xFE, 'A', 0, 'B', 0}), "AB"},
        {Bytes({0xFE, 0xFF, 0, 'A', 0, 'B'}), "AB"},
        {Bytes({0xFF, 0xFE, 'A', 0, 'B'}), "A"},  // a last odd byte is dropped
        {Bytes({0xFF, 0xFE, 'A'}), std::nullopt},
        {Bytes({0xFF, 0xFE}), "\xFF\xFE"},  // a bare mark is text
        {Bytes({'x'}), "x"},
        {QByteArray(), std::nullopt},
        {Bytes({0xFF, 0xFE, 0xB0, 0x00}), "\xC2\xB0"},  // the degree sign comes back as UTF-8
    };
    QTemporaryDir folder;
    // One path serves all cases, so each save must replace the content of the one before. The hex
    // dump in the message tells which case failed.
    for (const auto& c : cases) {
        const QString path = folder.filePath("f.xml");
        ASSERT_TRUE(SaveFile(path, c.content));
        EXPECT_EQ(LoadUnicodeTextFile(path), c.text) << c.content.toHex().toStdString();
    }
    // A file that does not exist gives the same nullopt as an empty one, so a caller cannot tell
    // the two apart from the result.
    EXPECT_EQ(LoadUnicodeTextFile(folder.filePath("gone.xml")), std::nullopt);
}

TEST(DocumentFiles, SaveLittleEndianBehindAMark) {
    QTemporaryDir folder;
    const QString path = folder.filePath("a.xml");
    ASSERT_TRUE(SaveUnicodeTextFile(path, "AB"));
    EXPECT_EQ(ReadWholeFile(path), Bytes({0xFF, 0xFE, 'A', 0, 'B', 0}));
    // Saving empty text over the longer file must leave just the two bytes of the mark. Read with
    // LoadUnicodeTextFile, such a file gives those two bytes as text and not an empty string, so
    // empty text does not round trip.
    ASSERT_TRUE(SaveUnicodeTextFile(path, ""));
    EXPECT_EQ(ReadWholeFile(path), Bytes({0xFF, 0xFE}));

    // A save that cannot be made reports it.
    EXPECT_FALSE(SaveUnicodeTextFile(folder.filePath("gone/a.xml"), "new"));
}

// Matching is by case and by the ending with its leading dot: C.PRODUCTS.XML differs in case and
// Subscription.xml has nothing before a dot, so both stay. Subfolders are not entered. The folder
// is given once with a closing slash and once without.
TEST(DocumentFiles, CleanUpTakesOnlyProductAndSubscriptionLists) {
    QTemporaryDir folder;
    const QDir dir(folder.path());
    for (const char* name : {"a.products.xml", "b.subscription.xml", "Subscription.xml", "C.PRODUCTS.XML"}) {
        ASSERT_TRUE(SaveFile(dir.filePath(name), "x"));
    }
    ASSERT_TRUE(dir.mkpath("sub"));
    ASSERT_TRUE(SaveFile(dir.filePath("sub/d.products.xml"), "x"));
    DeleteSubscriptionXmlFiles(folder.path() + "/");
    EXPECT_EQ(dir.entryList(QDir::Files, QDir::Name), (QStringList{"C.PRODUCTS.XML", "Subscription.xml"}));
    EXPECT_TRUE(QFile::exists(dir.filePath("sub/d.products.xml")));
    DeleteSubscriptionXmlFiles(dir.filePath("gone"));  // nothing to do, and no harm
}

// Codes are printed in lower-case hexadecimal, padded to at least six digits: 21 becomes 0x000015
// and 170 becomes 0x0000aa, while a failure code with the top bit set takes its full eight. A code
// without a known text still gets its number, and a text passed as second argument stands in place
// of the looked-up one.
TEST(ErrorTexts, CarryTheCodeInItsFixedForm) {
    EXPECT_EQ(ComErrorText(21), "The device is not ready (HR=0x000015)");
    EXPECT_EQ(ComErrorText(170), "The requested resource is in use (HR=0x0000aa)");
    EXPECT_EQ(ComErrorText(download_result::kInvalidArg), "The parameter is incorrect (HR=0x80070057)");
    EXPECT_EQ(ComErrorText(12345), "Unidentified error (HR=0x003039)");
    EXPECT_EQ(ComErrorText(download_result::kFail, "The data centre answered 500"),
              "The data centre answered 500 (HR=0x80004005)");
}

TEST(RequestTimes, ReadByCharacterPositions) {
    // Building the expected moment in UTC keeps the results independent of the time zone of the
    // machine that runs the test.
    const auto at = [](int y, int mo, int d, int h, int mi, int s) {
        return ToDayCount(QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC));
    };
    EXPECT_DOUBLE_EQ(XmlTimeToDateTime("2009-03-15T14:05:09Z"), at(2009, 3, 15, 14, 5, 9));
    // Separators are not checked and anything past the nineteenth character is ignored, so this
    // gives the same moment as the line before. The next case has eighteen characters, one too
    // few, and yields kUnsetTime.
    EXPECT_DOUBLE_EQ(XmlTimeToDateTime("2009/03/15 14.05.09 and more"), at(2009, 3, 15, 14, 5, 9));
    EXPECT_DOUBLE_EQ(XmlTimeToDateTime("2009-03-15T14:05:0"), kUnsetTime);
    // Fields that are numbers must also form a real date: month 13 and 30 February both give
    // kUnsetTime.
    EXPECT_DOUBLE_EQ(XmlTimeToDateTime("2009-13-15T14:05:09Z"), kUnsetTime);
    EXPECT_DOUBLE_EQ(XmlTimeToDateTime("2009-02-30T14:05:09Z"), kUnsetTime);
    // Nineteen letters pass the length test and give a fixed moment instead of kUnsetTime. Day
    // count 0 is 1899-12-30, so this moment lies two seconds short of day count 2. A caller cannot
    // rely on kUnsetTime to spot text without digits.
    EXPECT_DOUBLE_EQ(XmlTimeToDateTime("abcdefghijklmnopqrs"), at(1899, 12, 31, 23, 59, 58));
    EXPECT_EQ(DateTimeToXmlTime(at(2009, 3, 15, 14, 5, 9)), "2009-03-15T14:05:09Z");
}

// Whole and fractional coverage limits are mixed so that both printed forms appear, 60.0 and
// 40.25. The products also differ in their number of objects, which shows that each object stays
// inside its own product. Id and SendTime are left for MakeXml to fill in.
WeatherRequest TwoProductRequest() {
    WeatherRequest request;
    request.Products = {{.Period = 3,
                         .TimeStep = 6,
                         .ProductId = 3,
                         .North = 60,
                         .South = 40.25,
                         .West = -40,
                         .East = 12.25,
                         .ObjectIds = {1, 2}},
                        {.Period = 3,
                         .TimeStep = 1,
                         .ProductId = 10,
                         .North = 80,
                         .South = -80,
                         .West = -180,
                         .East = 180,
                         .ObjectIds = {13}}};
    return request;
}

TEST(RequestDocuments, DataRequestHasOneTagPerLineAndItsIdStays) {
    const ManualClock clock(QDateTime(QDate(2026, 12, 29), QTime(10, 15), Qt::UTC));
    WeatherRequest request = TwoProductRequest();
    request.StartDate = 0.0;  // written, unlike an unset date
    std::string text;
    // MakeXml changes the request as well as the text: Id is empty before this call. The expected
    // lines below can therefore be built only after it, from the Id and SendTime the request now
    // holds.
    ASSERT_TRUE(request.MakeXml(text, &clock));
    ASSERT_EQ(request.Id.size(), 38);
    EXPECT_EQ(request.Id, request.Id.toUpper());
    const std::string id = request.Id.toStdString();
    const std::string lines[] = {
        R"(<?xml version="1.0" encoding="UTF-16" standalone="no"?>)",
        "<DCAM_Requests>",
        R"(<SentRequest Type="Weather" SendTime=")" + DateTimeToXmlTime(request.SendTime).toStdString() + R"(" id=")" +
            id + R"(" StartDate="1899-12-30T00:00:00Z" Format="grib">)",
        R"(<Product Period="3" TimeStep="6" id="3">)",
        R"(<Coverage East="12.25" North="60.0" South="40.25" West="-40.0"/>)",
        R"(<Object id="1"/>)",
        R"(<Object id="2"/>)",
        "</Product>",
        R"(<Product Period="3" TimeStep="1" id="10">)",
        R"(<Coverage East="180.0" North="80.0" South="-80.0" West="-180.0"/>)",
        R"(<Object id="13"/>)",
        "</Product>",
        "</SentRequest>",
        "</DCAM_Requests>",
    };
    std::string expected;
    // The closing line ends in CRLF too, so the comparison fixes the end of the document as well
    // as the order of tags and attributes.
    for (const std::string& line : lines) expected += line + "\r\n";
    EXPECT_EQ(text, expected);

    // Sending the same request again must not give it a new identity. Clear drops the Id, and the
    // next MakeXml assigns another. At that last call the string still holds the earlier document,
    // so the check also shows that MakeXml replaces its output and does not append to it.
    std::string again;
    ASSERT_TRUE(request.MakeXml(again, &clock));
    EXPECT_EQ(again, text);
    request.Clear();
    ASSERT_TRUE(request.MakeXml(again, &clock));
    EXPECT_THAT(again, Not(HasSubstr(id)));
}

TEST(RequestDocuments, StatesReadBackWithTheirProductsAndEscapedTexts) {
    WeatherRequest sent = TwoProductRequest();
    sent.Percentage = 100;
    sent.State = 2;
    sent.RequestID = 8;
    sent.Error = R"(Server said "no" <5> & stopped)";
    sent.ScheduledTime = 46000.5;
    std::string text;
    ASSERT_TRUE(sent.MakeXml(text));

    WeatherRequest read;
    read.Products = {WeatherRequestProduct{}};  // a reply replaces what an earlier one left
    ASSERT_TRUE(read.ReadXml(text));
    EXPECT_TRUE(read.Loaded);
    EXPECT_EQ(read.Id, sent.Id);
    EXPECT_EQ(read.Error, sent.Error);
    EXPECT_EQ(read.Percentage, 100);
    EXPECT_EQ(read.State, 2);
    EXPECT_EQ(read.RequestID, 8);
    // The written time has whole seconds, so a fraction of SendTime is lost on the way. The
    // tolerance is one second expressed in days. ScheduledTime is exactly noon and needs none.
    EXPECT_NEAR(read.SendTime, sent.SendTime, 1.0 / 86400);
    EXPECT_DOUBLE_EQ(read.ScheduledTime, 46000.5);
    // StartDate was never set on the sent request, so it must come back as unset and not as day 0,
    // which is a valid date.
    EXPECT_DOUBLE_EQ(read.StartDate, kUnsetTime);
    EXPECT_EQ(read.Products, sent.Products);

    // The root may already carry its printed name.
    std::string printed = text;
    // The loop renames the opening and the closing tag, which keeps the document well formed. It
    // ends because the new name does not contain the old one; 13 is the length of DCAM_Requests.
    for (std::size_t at; (at = printed.find("DCAM_Requests")) != std::string::npos;) {
        printed.replace(at, 13, "DataCenter_Requests");
    }
    EXPECT_TRUE(read.ReadXml(printed));

    // Empty text, a root without a SentRequest and a document cut in half are all refused. Loaded
    // is still true from the successful read above, so the first failure has to clear it.
    for (std::string bad : {std::string(), std::string("<DCAM_Requests/>"), text.substr(0, text.size() / 2)}) {
        EXPECT_FALSE(read.ReadXml(bad));
        EXPECT_FALSE(read.Loaded);
    }
}

TEST(RequestDocuments, SubscriptionRequestIsAnEmptySentRequest) {
    WeatherSubRequest request;
    std::string text;
    ASSERT_TRUE(request.MakeXml(text));
    EXPECT_THAT(text, HasSubstr(">\r\n</SentRequest>\r\n</DCAM_Requests>\r\n"));
    EXPECT_THAT(text, Not(HasSubstr("Format")));
    WeatherSubRequest state;
    // The 40 is there to be overwritten: a read must reset fields the document lacks, or a reused
    // record would keep the percentage of an earlier reply.
    state.Percentage = 40;
    ASSERT_TRUE(state.ReadXml(text));
    EXPECT_EQ(state.Id, request.Id);
    EXPECT_EQ(state.Percentage, -1);  // absent means unset
}

TEST(RequestDocuments, StoredRequestsRoundTripThroughTheirFiles) {
    QTemporaryDir folder;
    const QString path = folder.filePath("Stored_Req.xml");
    WeatherRequest request = TwoProductRequest();
    ASSERT_TRUE(request.SaveToFile(path));
    EXPECT_TRUE(ReadWholeFile(path)->startsWith("\xFF\xFE<\0?\0"));
    WeatherRequest loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path));
    EXPECT_EQ(loaded.Id, request.Id);
    EXPECT_EQ(loaded.Products, request.Products);

    // A missing file leaves the record as it was, shown by the 7 that survives.
    WeatherRequest untouched;
    untouched.Percentage = 7;
    EXPECT_FALSE(untouched.LoadFromFile(folder.filePath("gone.xml")));
    EXPECT_EQ(untouched.Percentage, 7);
    ASSERT_TRUE(SaveFile(path, QByteArray()));
    EXPECT_FALSE(untouched.LoadFromFile(path));
    EXPECT_FALSE(untouched.Loaded);
}

// The path and description carry an apostrophe, an ampersand, quotes and angle brackets, which
// must survive being written as attributes. The objects stand in descending Id order, so comparing
// the lists also shows that reading keeps the order of writing.
WeatherFileInfo Description() {
    WeatherFileInfo info;
    info.FileName = R"(/home/o'brien/a&b "w"/Weather/2026-12-29_10-15-00_GFS.prognosis.grb)";
    info.SendTime = 46020.25;
    info.StartDate = -1.0;
    info.Description = "Global <0.5> degrees";
    info.Name = "GFS";
    info.Period = 3;
    info.TimeStep = 6;
    info.North = 60;
    info.South = 40.25;
    info.West = -40;
    info.East = 12;
    info.Objects = {{.Name = "Wind", .Description = "10 m wind", .Weight = 240, .HeaderWeight = 2000, .Id = 2},
                    {.Name = "Pressure", .Description = "MSL", .Weight = 120, .HeaderWeight = 1800, .Id = 1}};
    return info;
}

TEST(FileDescriptions, RoundTripEveryFieldThroughTheFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath("a.winfo");
    const WeatherFileInfo info = Description();
    ASSERT_TRUE(info.SaveToFile(path));
    WeatherFileInfo read;
    ASSERT_TRUE(read.LoadFromFile(path));
    EXPECT_EQ(read.FileName, info.FileName);
    EXPECT_EQ(read.Description, info.Description);
    EXPECT_EQ(read.Name, info.Name);
    EXPECT_EQ(read.Period, 3);
    EXPECT_EQ(read.TimeStep, 6);
    EXPECT_DOUBLE_EQ(read.SendTime, 46020.25);
    EXPECT_DOUBLE_EQ(read.StartDate, -1.0);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array{read.North, read.South, read.West, read.East}), (std::array{60.0, 40.25, -40.0, 12.0}));
    EXPECT_EQ(read.Objects, info.Objects);
}

// Times are plain day counts here, not the date texts of the requests, and an unset one is written
// as -1.0 where a request leaves the attribute out.
TEST(FileDescriptions, WithoutObjectsHaveFourLines) {
    WeatherFileInfo info;
    std::string text;
    ASSERT_TRUE(info.MakeXml(text));
    EXPECT_EQ(text,
              "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"no\"?>\r\n"
              "<Weather_File_Info FileName=\"\" SendTime=\"-1.0\" StartDate=\"-1.0\" Description=\"\" Name=\"\" "
              "Period=\"0\" TimeStep=\"0\">\r\n"
              "<Coverage East=\"0.0\" North=\"0.0\" South=\"0.0\" West=\"0.0\"/>\r\n"
              "</Weather_File_Info>\r\n");
    WeatherFileInfo read;
    ASSERT_TRUE(read.ReadXml(text));
    EXPECT_TRUE(read.Objects.empty());
}

TEST(FileDescriptions, RefuseWhatIsNotWhole) {
    const std::string good =
        R"(<Weather_File_Info Name="GFS" FileName="f" Period="3" TimeStep="6" SendTime="1.0" StartDate="1.0" )"
        R"(Description="d" extra="ignored"><Coverage East="1" North="1" South="1" West="1"/></Weather_File_Info>)";
    WeatherFileInfo read;
    EXPECT_TRUE(read.ReadXml(good));
    EXPECT_EQ(read.Name, "GFS");
    // In turn: empty text, no Coverage, no Name, and Name given twice, which XML itself forbids.
    // The accepted text above differs in having each required part once; its unknown attribute
    // does no harm.
    const std::string bad[] = {
        "",
        R"(<Weather_File_Info Name="GFS" FileName="f" Period="3" TimeStep="6" SendTime="1.0" StartDate="1.0" )"
        R"(Description="d"></Weather_File_Info>)",
        R"(<Weather_File_Info FileName="f" Period="3" TimeStep="6" SendTime="1.0" StartDate="1.0" Description="d">)"
        R"(<Coverage East="1" North="1" South="1" West="1"/></Weather_File_Info>)",
        R"(<Weather_File_Info Name="A" Name="B" FileName="f" Period="3" TimeStep="6" SendTime="1.0" StartDate="1.0" )"
        R"(Description="d"><Coverage East="1" North="1" South="1" West="1"/></Weather_File_Info>)",
    };
    for (const std::string& text : bad) {
        WeatherFileInfo info;
        EXPECT_FALSE(info.ReadXml(text)) << text;
    }
}

// Either line ending is accepted and blank lines are skipped. One name with a path in it refuses
// the whole list, even when a plain name came before it, and so does a bare "..". Empty text is a
// valid list of no names, which differs from nullopt.
TEST(FileLists, TakeOnlyPlainNames) {
    EXPECT_EQ(ReadFileList("a.prognosis.grb\r\n\nSubscription.xml\n"),
              (QStringList{"a.prognosis.grb", "Subscription.xml"}));
    EXPECT_EQ(ReadFileList(""), QStringList());
    for (const char* bad : {"../Kestrova.ini\n", "a\n/etc/passwd\n", "sub/a.grb\n", "..\n"}) {
        EXPECT_EQ(ReadFileList(bad), std::nullopt) << bad;
    }
}

TEST(LinkConfiguration, ItsOwnDocumentReadsAsTheDefaults) {
    // The document the link hands out when the console has no configuration.xml yet.
    WeatherDLConfig read;
    // The layout has to be chosen before the load, because it decides which groups of the document
    // are read.
    read.SdkVersion = kSecondConfigurationLayout;
    ASSERT_TRUE(read.LoadFromXml(DefaultConfiguration()));
    // The same defaults are held in two places, the record's initial values and
    // DefaultConfiguration, and a change to one must be made in the other. A field absent from the
    // document also compares equal, since the record then keeps its own default.
    WeatherDLConfig defaults;
    EXPECT_EQ(read.HttpAutoSendReceive, defaults.HttpAutoSendReceive);
    EXPECT_EQ(read.EnableBreakRecovery, defaults.EnableBreakRecovery);
    EXPECT_EQ(read.SmtpAutoSendReceive, defaults.SmtpAutoSendReceive);
    EXPECT_EQ(read.HttpHost, defaults.HttpHost);
    EXPECT_EQ(read.Timeout, defaults.Timeout);
    EXPECT_EQ(read.HttpCheckReplyInterval, defaults.HttpCheckReplyInterval);
    EXPECT_EQ(read.HTTPProxyPort, defaults.HTTPProxyPort);
    EXPECT_EQ(read.HTTPProxyAuthType, defaults.HTTPProxyAuthType);
    EXPECT_EQ(read.SmtpMailAddress, defaults.SmtpMailAddress);
    EXPECT_EQ(read.POP3CheckReplyInterval, defaults.POP3CheckReplyInterval);
    EXPECT_EQ(read.SmtpAttachmentSize, defaults.SmtpAttachmentSize);
}

}  // namespace
}  // namespace kestrova
