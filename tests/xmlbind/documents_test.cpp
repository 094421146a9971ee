/*
 * Reads XML documents into trees of element objects, prints them again and compares text, members
 * and error messages. Whole documents come from golden files; the error tables build theirs from
 * small helper functions and constants, changing one detail at a time, and expect the exact
 * message. Documents go in through a reader for one known root or through ReadAnyDocument, which
 * finds out the root by itself. The last tests leave the text aside and check type codes, parent
 * and sibling links, and ownership.
 */
#include "platform/files.h"
#include "reading.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

// A file that can't be read gives an empty text, the same as an empty file, which is why the round
// trip test asserts that the text isn't empty before using it.
std::string Golden(const char* name) {
    const std::optional<QByteArray> content = ReadWholeFile(SourcePath(QString("tests/xmlbind/data/") + name));
    return content ? content->toStdString() : std::string();
}

// One golden file with the type code of its root. The readers return roots of different classes,
// so each is wrapped in a plain function that gives the common base, and the cases fit one array.
struct GoldenCase {
    const char* file;
    int typeCode;
    std::unique_ptr<xmlBBase> (*read)(std::string_view text, std::string& message);
};

// Hands the root on as a pointer to the base class, which takes over ownership. It is null when
// the reading failed, and the message then tells why.
template <class Root>
std::unique_ptr<xmlBBase> ReadAs(DocumentReader<Root> reader, std::string_view text, std::string& message) {
    Reading<Root> reading = ReadWith(reader, text);
    message = reading.message;
    return std::move(reading.root);
}

// The codes follow the factory's order, which TypeCodesCountFromTheFactorysFirstClass lists:
// Weather_Sub_Main is the seventh class there, so its code is 7801 + 6 = 7807. The lambdas capture
// nothing, as they must to become function pointers.
const GoldenCase kGoldens[] = {
    {"saved_subscription.xml", 7807,
     [](std::string_view t, std::string& m) {
         return ReadAs(&WeatherxmlAcceptor_::ReadSavedWeatherDownloadSubscriptionDocument, t, m);
     }},
    {"file_info.winfo", 7808,
     [](std::string_view t, std::string& m) {
         return ReadAs(&WeatherxmlAcceptor_::ReadWeatherFileInfoDocument, t, m);
     }},
    {"dcam_requests.xml", 7813,
     [](std::string_view t, std::string& m) { return ReadAs(&WeatherxmlAcceptor_::ReadDcamRequestsDocument, t, m); }},
    {"datacenter_requests.xml", 7817,
     [](std::string_view t, std::string& m) {
         return ReadAs(&WeatherxmlAcceptor_::ReadDataCenterRequestsDocument, t, m);
     }},
    {"subscription.xml", 7818,
     [](std::string_view t, std::string& m) { return ReadAs(&WeatherxmlAcceptor_::ReadSubscriptionDocument, t, m); }},
    {"configuration.xml", 7822,
     [](std::string_view t, std::string& m) {
         return ReadAs(&WeatherxmlAcceptor_::ReadSavedConfigurationDocument, t, m);
     }},
};

// Equality to the byte holds only for files already in the printer's own form, with its order of
// attributes and its way of writing numbers. A new golden has to be written that way, even where
// another form would read just as well.
TEST(Goldens, EachRootReadsAndPrintsBackByteForByte) {
    for (const GoldenCase& golden : kGoldens) {
        const std::string text = Golden(golden.file);
        ASSERT_FALSE(text.empty()) << golden.file;
        std::string message;
        const std::unique_ptr<xmlBBase> root = golden.read(text, message);
        ASSERT_NE(root, nullptr) << golden.file << ": " << message;
        EXPECT_EQ(root->TypeCode(), golden.typeCode);
        EXPECT_EQ(Printed(*root), text) << golden.file;
        // The copy has to print the same text, so a member left out of Clone shows up here,
        // provided that the golden gives it a value that is printed.
        EXPECT_EQ(Printed(*root->Clone()), text) << golden.file;

        // The second way in: the root isn't named by the caller, and the same object must come out
        // of it.
        xmlBStringContext<std::string> context;
        context.AppendText(text);
        const std::unique_ptr<xmlBBase> any = TheWeatherxmlAcceptor.ReadAnyDocument(context);
        ASSERT_NE(any, nullptr) << golden.file << ": " << context.ErrorText();
        EXPECT_EQ(any->TypeCode(), golden.typeCode);
        EXPECT_EQ(Printed(*any), text) << golden.file;
    }
}

// The lengths run from 0 to one less than the whole, so the complete text isn't among them. A
// golden must end with its closing tag: with a line end after it, the text cut before that line
// end would still be a whole document. Each length is read twice from the start, so the time grows
// with the square of the file's size.
TEST(Goldens, CutAtEveryByteFailsCleanly) {
    for (const GoldenCase& golden : kGoldens) {
        const std::string text = Golden(golden.file);
        for (std::size_t length = 0; length < text.size(); ++length) {
            std::string message;
            EXPECT_EQ(golden.read(std::string_view(text).substr(0, length), message), nullptr)
                << golden.file << " cut at " << length;
            EXPECT_FALSE(message.empty()) << golden.file << " cut at " << length;
            xmlBStringContext<std::string> context;
            context.AppendText(std::string_view(text).substr(0, length));
            EXPECT_EQ(TheWeatherxmlAcceptor.ReadAnyDocument(context), nullptr);
            EXPECT_TRUE(context.HasError());
        }
    }
}

TEST(Goldens, MembersAsRead) {
    const Reading subscription =
        ReadWith(&WeatherxmlAcceptor_::ReadSavedWeatherDownloadSubscriptionDocument, Golden("saved_subscription.xml"));
    ASSERT_NE(subscription.root, nullptr);
    // This and the references below point into the tree that the reading owns, so the reading must
    // stay alive while they are used.
    const Weather_Sub& products = *subscription.root->Weather_Subscription;
    ASSERT_EQ(products.GetProductCount(), 2);
    const Weather_Sub_Product& first = *products.GetProduct(0);
    EXPECT_EQ(first.Description, "Wind & waves");
    EXPECT_EQ(first.Valid, 45291.75);
    EXPECT_EQ(first.history_days, 3);
    EXPECT_EQ(first.Coverage->East, -10.5);
    EXPECT_EQ(first.GetObjectCount(), 2);
    EXPECT_EQ(first.GetObject(1)->HeaderWeight, 0.1);
    EXPECT_EQ(first.GetTimeStep(1)->Value, 6);
    EXPECT_EQ(products.GetProduct(1)->GetPeriodCount(), 2);
    EXPECT_EQ(products.GetProduct(1)->history_days, 0);
    // What stands before the root, comment and line ends included, is kept as one piece of text.
    // Without it the document couldn't be printed back byte for byte.
    EXPECT_EQ(subscription.root->prolog,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- what the ship subscribes to -->\n");

    const Reading requests =
        ReadWith(&WeatherxmlAcceptor_::ReadDataCenterRequestsDocument, Golden("datacenter_requests.xml"));
    ASSERT_NE(requests.root, nullptr);
    // Optional parts have a flag beside them that tells whether they were in the text; the member
    // alone can't tell an absent value from a zero.
    EXPECT_TRUE(requests.root->AdminPresent);
    EXPECT_EQ(requests.root->Admin->SWVersion, "1.0 R&D");
    EXPECT_EQ(requests.root->Admin->Protocol, std::nullopt);
    EXPECT_EQ(requests.root->Admin->AttachmentMaxSize, 2048);
    ASSERT_EQ(requests.root->GetSentRequestCount(), 2);  // in document order
    EXPECT_EQ(requests.root->GetSentRequest(0)->State, 3);
    EXPECT_TRUE(requests.root->GetSentRequest(0)->FormatPresent);
    EXPECT_EQ(requests.root->GetSentRequest(1)->id, "{1A2B3C4D-0000-4000-8000-000000000001}");
    EXPECT_FALSE(requests.root->GetSentRequest(1)->PercentagePresent);

    const Reading configuration =
        ReadWith(&WeatherxmlAcceptor_::ReadSavedConfigurationDocument, Golden("configuration.xml"));
    ASSERT_NE(configuration.root, nullptr);
    // Groups nest, and this one lies three levels down.
    const Weather_Cfg_Group& credentials = *configuration.root->GetGroup(0)->GetGroup(0)->GetGroup(0);
    EXPECT_EQ(credentials.ID, "HTTPProxyCredentials");
    // The value is held in plain characters; quoting and escaping belong to the reader and the
    // printer.
    EXPECT_EQ(credentials.GetField(1)->value, "p\"ss<w>&rd");
}

/// One element read from a document of its own: the root of the kind that holds it.
template <class Root>
std::string MessageReading(DocumentReader<Root> reader, std::string_view text) {
    // The root is dropped here. An empty message stands for a successful reading, which is what
    // the cases with "" expect.
    return ReadWith(reader, text).message;
}

// Carries the two mandatory attributes and no more: leaving out either gives an error in the table
// below.
constexpr std::string_view kCoverage = R"(<Coverage Area="1" Name="A"/>)";
constexpr std::string_view kObject = R"(<Object Description="d" HeaderWeight="1" Name="n" Weight="1" id="1"/>)";

// The two opening tags take 37 + 22 = 59 characters. A case in the table below cuts them off with
// substr(59) to put tags with attributes in their place, so a change to these tags must change
// that number too.
std::string SubscriptionWith(std::string_view product) {
    return "<Saved_Weather_Download_Subscription><Weather_Subscription>" + std::string(product) +
           "</Weather_Subscription></Saved_Weather_Download_Subscription>";
}

std::string ProductWith(std::string_view attributes, std::string_view children) {
    return SubscriptionWith("<Product " + std::string(attributes) + ">" + std::string(children) + "</Product>");
}

// Scheduled must be there and must be 1: with 0 the reader reports the character it expected.
constexpr std::string_view kProductAttributes = R"(Description="d" Name="n" Scheduled="1" Valid="1" id="1")";
// The order is part of the format: Coverage, Object, TimeStep, Period. The table below swaps or
// drops one of them and gets an error.
const std::string kProductChildren =
    std::string(kCoverage) + std::string(kObject) + R"(<TimeStep Value="3"/><Period Value="6"/>)";

TEST(Subscription, ElementErrors) {
    const auto read = [](const std::string& text) {
        return MessageReading(&WeatherxmlAcceptor_::ReadSavedWeatherDownloadSubscriptionDocument, text);
    };
    // Reading stops at the first error, and the whole message is compared. Those that begin with
    // "Char expected" or "String expected" end with a line end, the others here don't. The name
    // after "in" is that of the element's kind, not its tag: a Coverage is Sub_Coverage here and
    // Req_Coverage in the data requests. A Period ahead of the TimeStep is reported as an empty
    // repetition, because the search for a TimeStep finds none at that place.
    const std::pair<std::string, std::string_view> cases[] = {
        {ProductWith(kProductAttributes, kProductChildren), ""},
        {ProductWith(R"(Description="d" Name="n" Scheduled="0" Valid="1" id="1")", kProductChildren),
         "Char expected: 1\n"},
        {ProductWith(R"(Description="d" Name="n" Valid="1" id="1")", kProductChildren),
         "Mandatory attribute missing: Scheduled in Product"},
        {ProductWith(kProductAttributes, std::string(kCoverage) + std::string(kObject) + R"(<Period Value="6"/>)"),
         "At least one element expected in repetition"},
        {ProductWith(kProductAttributes,
                     std::string(kCoverage) + std::string(kObject) + R"(<Period Value="6"/><TimeStep Value="3"/>)"),
         "At least one element expected in repetition"},
        {ProductWith(kProductAttributes, std::string(kObject) + R"(<TimeStep Value="3"/><Period Value="6"/>)"),
         "String expected: <Coverage\n"},
        {ProductWith(kProductAttributes, R"(<CoverageX Area="1" Name="A"/>)"), "White space expected after TAG"},
        {ProductWith(kProductAttributes, R"(<Coverage Name="A"/>)"),
         "Mandatory attribute missing: Area in Sub_Coverage"},
        {ProductWith(kProductAttributes, R"(<Coverage Area="1"/>)"),
         "Mandatory attribute missing: Name in Sub_Coverage"},
        {ProductWith(kProductAttributes, R"(<Coverage Area="1" Name="A" Name="B"/>)"), "Duplicate attribute: Name"},
        {ProductWith(kProductAttributes,
                     std::string(kCoverage) + R"(<Object Description="d" HeaderWeight="1" Name="n" Weight="1"/>)"),
         "Mandatory attribute missing: id in Sub_Object"},
        {ProductWith(kProductAttributes,
                     std::string(kCoverage) + std::string(kObject) + R"(<TimeStep/><Period Value="6"/>)"),
         "Mandatory attribute missing: Value in TimeStep"},
        {ProductWith(kProductAttributes,
                     std::string(kCoverage) + std::string(kObject) + R"(<TimeStep Value="3"/><Period/>)"),
         "Mandatory attribute missing: Value in Period"},
        {SubscriptionWith("<Product " + std::string(kProductAttributes) + "/>"), "Char expected: >\n"},
        {ProductWith(kProductAttributes, kProductChildren + "x"), "String expected: </Product>\n"},
        {"<Saved_Weather_Download_Subscription></Saved_Weather_Download_Subscription>",
         "String expected: <Weather_Subscription\n"},
        {"<Saved_Weather_Download_Subscription><Weather_Subscription></Weather_Subscription>"
         "</Saved_Weather_Download_Subscription>",
         "At least one element expected in repetition"},
        {"<Saved_Weather_Download_SubscriptionX>", "White space expected after TAG"},
        {"<Weather_File_Info>", "String expected: <Saved_Weather_Download_Subscription\n"},
        {ProductWith(kProductAttributes, R"(<Coverage Area ="1" Name="A"/>)"),
         "Mandatory attribute missing: Area in Sub_Coverage"},
        {ProductWith(kProductAttributes, R"(<Coverage Area="1" Name="A" N="1"/>)"), "Char expected: >\n"},
        {"<Saved_Weather_Download_Subscription a='b'><Weather_Subscription any=\"x\">" +
             ProductWith(kProductAttributes, kProductChildren).substr(59),
         ""},
        {ProductWith(kProductAttributes, R"(<Coverage Area=1 Name="A"/>)"), "Quote expected"},
        {ProductWith(kProductAttributes, R"(<Coverage Area="1' Name="A"/>)"), "Char expected: \"\n"},
    };
    for (const auto& [text, message] : cases) EXPECT_EQ(read(text), message) << text;
}

// What a reader must put up with: either kind of quote, attributes in any order, unknown
// attributes, and comments or processing instructions even between two attributes. None of the
// unknown things is printed again.
TEST(Subscription, AttributesInAnyOrderOrQuoteUnknownOnesSkipped) {
    const std::string text = ProductWith(
        R"(id='1' Valid="45000.5" Scheduled='1' Name='say "hi"' Description="it's" extra="<x>")",
        R"(<Coverage South = "1" Name="A" <!-- between --> Area="1" <?pi?> East="0" North="5" GUID='g'></Coverage>)"
        R"(<!-- note --><Object Name="n" id="2" Weight="1" HeaderWeight="0.5" Description="d" Weird="&amp;"/>)"
        R"(<TimeStep Value="3"/><Period Value="6"></Period>)");
    const Reading reading = ReadWith(&WeatherxmlAcceptor_::ReadSavedWeatherDownloadSubscriptionDocument, text);
    ASSERT_NE(reading.root, nullptr) << reading.message;
    const Weather_Sub_Product& product = *reading.root->Weather_Subscription->GetProduct(0);
    EXPECT_EQ(product.Name, "say \"hi\"");
    EXPECT_EQ(product.Coverage->South, 0.0);  // a blank before '=' makes another name
    // Printing brings the text into one form: attributes in a fixed order, double quotes, a
    // decimal place for real numbers, and the short form for elements without content. East was
    // read as 0 and is left out, as are extra and Weird; North="5" comes out as 5.0.
    EXPECT_EQ(Printed(product),
              R"(<Product Description="it's" Name="say &quot;hi&quot;" Scheduled="1" Valid="45000.5" id="1">)"
              R"(<Coverage Area="1.0" Name="A" GUID="g" North="5.0"/>)"
              R"(<Object Description="d" HeaderWeight="0.5" Name="n" Weight="1.0" id="2"/>)"
              R"(<TimeStep Value="3"/><Period Value="6"/></Product>)");
}

TEST(Subscription, ExampleTextsOfTheCoverage) {
    Weather_Sub_Coverage coverage;
    coverage.Area = 1;
    coverage.SetName("A");
    coverage.East = 10.5;
    EXPECT_EQ(Printed(coverage), R"(<Coverage Area="1.0" Name="A" East="10.5"/>)");
    // An optional side of zero isn't printed, and a side that isn't in the text reads as zero, so
    // nothing is lost between the two.
    coverage.East = 0;
    EXPECT_EQ(Printed(coverage), R"(<Coverage Area="1.0" Name="A"/>)");
}

// Unlike the sides of a Coverage, the state is printed by its flag and not by its value: a
// DCAM_State of 0 that was read is written again, and a missing one stays missing.
TEST(Subscription, RequestStateKeepsItsFlags) {
    const Reading bare = ReadWith(&WeatherxmlAcceptor_::ReadSubscriptionDocument, "<?xml?>\n<Subscription/>");
    ASSERT_NE(bare.root, nullptr);
    EXPECT_FALSE(bare.root->DCAM_StatePresent);
    EXPECT_FALSE(bare.root->PercentagePresent);
    EXPECT_EQ(Printed(*bare.root), "<?xml?>\n<Subscription/>");

    const Reading zero =
        ReadWith(&WeatherxmlAcceptor_::ReadSubscriptionDocument, R"(<Subscription DCAM_State="0"></Subscription>)");
    ASSERT_NE(zero.root, nullptr);
    EXPECT_TRUE(zero.root->DCAM_StatePresent);
    EXPECT_EQ(Printed(*zero.root), R"(<Subscription DCAM_State="0"/>)");

    const std::unique_ptr<Weather_Sub_Req_Main> written = WeatherxmlFactory::CreateWeather_Sub_Req_Main();
    // The prolog is printed as it was given. Its encoding is a mere text at this level: the result
    // is read back below from a string of single bytes.
    written->SetProlog(R"(<?xml version="1.0" encoding="UTF-16" standalone="no"?>)");
    // The number needs its flag as well, or it isn't printed. The error text comes out after the
    // call of its setter alone.
    written->Percentage = 30;
    written->PercentagePresent = true;
    written->SetError("Proxy said \"no\" & left");
    EXPECT_EQ(Printed(*written), R"(<?xml version="1.0" encoding="UTF-16" standalone="no"?>)"
                                 R"(<Subscription Percentage="30" Error="Proxy said &quot;no&quot; &amp; left"/>)");
    const Reading back = ReadWith(&WeatherxmlAcceptor_::ReadSubscriptionDocument, Printed(*written));
    ASSERT_NE(back.root, nullptr);
    EXPECT_EQ(back.root->Error, "Proxy said \"no\" & left");
}

// The coverage of a data request has four mandatory sides and neither Area nor Name, so kCoverage
// can't be used in its place.
constexpr std::string_view kReqCoverage = R"(<Coverage East="1" North="2" South="3" West="4"/>)";

std::string DcamWith(std::string_view request) {
    return "<DCAM_Requests>" + std::string(request) + "</DCAM_Requests>";
}
std::string DataCenterWith(std::string_view content) {
    return "<DataCenter_Requests>" + std::string(content) + "</DataCenter_Requests>";
}
// The product as the DCAM requests name it. The data centre's requests carry the same content
// under the tag Product.
const std::string kSentProduct = R"(<SentProduct Period="72" TimeStep="6" id="1">)" + std::string(kReqCoverage) +
                                 R"(<Object id="4"/></SentProduct>)";
// In this newer form a request may go without products and close at once; in the DCAM form the
// same shape is an error.
constexpr std::string_view kNewRequest = R"(<SentRequest Type="Weather" SendTime="t" id="i"/>)";
// The elements stand in their fixed order, and OSName shows that a text may be empty. The closing
// </Admin> is 8 characters long, which the table below relies on when it inserts an element at
// size() - 8, just before it.
constexpr std::string_view kAdmin =
    "<Admin><SystemId>s</SystemId><OSName/><OSVersion>v</OSVersion><SWName>n</SWName><SWVersion>1</SWVersion>"
    "<Protocol>p</Protocol></Admin>";

TEST(DataRequests, ElementErrors) {
    const auto dcam = [](const std::string& text) {
        return MessageReading(&WeatherxmlAcceptor_::ReadDcamRequestsDocument, text);
    };
    const auto center = [](const std::string& text) {
        return MessageReading(&WeatherxmlAcceptor_::ReadDataCenterRequestsDocument, text);
    };
    const std::string request = R"(<SentRequest SendTime="1" id="i">)" + kSentProduct + "</SentRequest>";
    // Many of these texts break off behind the fault, since reading goes no further. Missing
    // attributes are reported in a fixed order and one at a time: <Coverage/> lacks all four sides
    // but names East; with East given it is North, then South, then West. An empty root is
    // reported as a missing SentRequest, where the data centre's root speaks of an empty
    // repetition.
    const std::pair<std::string, std::string_view> older[] = {
        {DcamWith(request), ""},
        {DcamWith(R"(<SentRequest SendTime="1" id="i"/>)"), "Char expected: >\n"},
        {DcamWith(R"(<SentRequest id="i">)" + kSentProduct + "</SentRequest>"),
         "Mandatory attribute missing: SendTime in SentRequest"},
        {DcamWith(R"(<SentRequest SendTime="1">)" + kSentProduct + "</SentRequest>"),
         "Mandatory attribute missing: id in SentRequest"},
        {DcamWith(R"(<SentRequest SendTime="1" id="i"></SentRequest>)"), "At least one element expected in repetition"},
        {DcamWith(R"(<SentRequest SendTime="1" id="i"><SentProduct Period="1" Period="2" TimeStep="6" id="1">)"),
         "Duplicate attribute: Period"},
        {DcamWith(R"(<SentRequest SendTime="1" id="i"><SentProduct TimeStep="6" id="1">)"),
         "Mandatory attribute missing: Period in SentProduct"},
        {DcamWith(R"(<SentRequest SendTime="1" id="i"><SentProduct Period="1" id="1">)"),
         "Mandatory attribute missing: TimeStep in SentProduct"},
        {DcamWith(R"(<SentRequest SendTime="1" id="i"><SentProduct Period="1" TimeStep="6">)"),
         "Mandatory attribute missing: id in SentProduct"},
        {DcamWith(R"(<SentRequest SendTime="1" id="i"><SentProduct Period="1" TimeStep="6" id="1"><Object id="4"/>)"),
         "String expected: <Coverage\n"},
        {DcamWith(R"(<SentRequest SendTime="1" id="i"><SentProduct Period="1" TimeStep="6" id="1">)" +
                  std::string(kReqCoverage) + "</SentProduct>"),
         "At least one element expected in repetition"},
        {DcamWith(
             R"(<SentRequest SendTime="1" id="i"><SentProduct Period="1" TimeStep="6" id="1"><Coverage East="1" North="2" West="4"/>)"),
         "Mandatory attribute missing: South in Req_Coverage"},
        {DcamWith(R"(<SentRequest SendTime="1" id="i"><SentProduct Period="1" TimeStep="6" id="1"><Coverage/>)"),
         "Mandatory attribute missing: East in Req_Coverage"},
        {DcamWith(
             R"(<SentRequest SendTime="1" id="i"><SentProduct Period="1" TimeStep="6" id="1"><Coverage East="1"/>)"),
         "Mandatory attribute missing: North in Req_Coverage"},
        {DcamWith(
             R"(<SentRequest SendTime="1" id="i"><SentProduct Period="1" TimeStep="6" id="1"><Coverage East="1" North="2" South="3"/>)"),
         "Mandatory attribute missing: West in Req_Coverage"},
        {DcamWith(R"(<SentRequest SendTime="1" id="i"><SentProduct Period="1" TimeStep="6" id="1">)" +
                  std::string(kReqCoverage) + R"(<Object ID="4"/>)"),
         "Mandatory attribute missing: id in Req_Object"},
        {"<DCAM_Requests></DCAM_Requests>", "String expected: <SentRequest\n"},
        {DcamWith(request + "junk"), "String expected: </DCAM_Requests>\n"},
    };
    for (const auto& [text, message] : older) EXPECT_EQ(dcam(text), message) << text;

    const std::string product =
        R"(<Product Period="72" TimeStep="6" id="1">)" + std::string(kReqCoverage) + R"(<Object id="4"/></Product>)";
    // The Admin part may be left out, but when it is there it must come first: after a request the
    // reader expects another request or the end of the root. Inside it the order is fixed as well,
    // so an OSVersion straight after the SystemId is met with the demand for an OSName.
    // AttachmentMaxSize is a number and can't be empty, as a text can.
    const std::pair<std::string, std::string_view> newer[] = {
        {DataCenterWith(kNewRequest), ""},
        {DataCenterWith(std::string(kAdmin) + std::string(kNewRequest) + std::string(kNewRequest)), ""},
        {DataCenterWith(""), "At least one element expected in repetition"},
        {DataCenterWith(std::string(kNewRequest) + std::string(kAdmin)), "String expected: </DataCenter_Requests>\n"},
        {DataCenterWith(R"(<SentRequest SendTime="t" id="i"/>)"),
         "Mandatory attribute missing: Type in SentRequest_New"},
        {DataCenterWith(R"(<SentRequest Type="W" id="i"/>)"),
         "Mandatory attribute missing: SendTime in SentRequest_New"},
        {DataCenterWith(R"(<SentRequest Type="W" SendTime="t"/>)"),
         "Mandatory attribute missing: id in SentRequest_New"},
        {DataCenterWith(R"(<SentRequest Type="W" SendTime="t" id="i"><Product TimeStep="6" id="1">)"),
         "Mandatory attribute missing: Period in Weather_Req_Product"},
        {DataCenterWith(R"(<SentRequest Type="W" SendTime="t" id="i"><Product Period="6" id="1">)"),
         "Mandatory attribute missing: TimeStep in Weather_Req_Product"},
        {DataCenterWith(R"(<SentRequest Type="W" SendTime="t" id="i"><Product Period="6" TimeStep="6">)"),
         "Mandatory attribute missing: id in Weather_Req_Product"},
        {DataCenterWith(R"(<SentRequest Type="W" SendTime="t" id="i">)" + product + "</SentRequest>"), ""},
        {DataCenterWith("<Admin><SystemId>s</SystemId><OSVersion>v</OSVersion></Admin>" + std::string(kNewRequest)),
         "String expected: <OSName\n"},
        {DataCenterWith("<Admin><SystemIdX>s</SystemIdX></Admin>"), "White space expected after TAG"},
        {DataCenterWith("<Admin><SystemId>s</SystemIdX></Admin>"), "String expected: </SystemId>\n"},
        {DataCenterWith(std::string(kAdmin).insert(kAdmin.size() - 8, "<AttachmentMaxSize/>") +
                        std::string(kNewRequest)),
         "Char expected: >\n"},
    };
    for (const auto& [text, message] : newer) EXPECT_EQ(center(text), message) << text;
}

TEST(DataRequests, FormsOfTheElements) {
    // The texts keep their blanks and line ends, even the carriage return. The number tolerates
    // blanks and a comment around it, and CDATA counts as ordinary text. SystemId has an unknown
    // attribute and no content.
    const std::string text = DataCenterWith(
        "<Admin a='1'><SystemId x=\"y\"/><OSName>\r\n o&amp;s </OSName><OSVersion>v</OSVersion><SWName>n</SWName>"
        "<SWVersion><![CDATA[<1>]]></SWVersion><Protocol>p</Protocol><AttachmentMaxSize> <!-- kB --> 0 "
        "</AttachmentMaxSize></Admin>"
        R"(<SentRequest Type="W" SendTime="t" id="i" DCAM_State="4"><Product Period="1" TimeStep="2" id="3">)"
        R"(<Coverage East="1" North="2" South="3" West="4">  </Coverage><Object id="4"></Object></Product>)"
        "</SentRequest>");
    const Reading reading = ReadWith(&WeatherxmlAcceptor_::ReadDataCenterRequestsDocument, text);
    ASSERT_NE(reading.root, nullptr) << reading.message;
    const Weather_Req_Admin& admin = *reading.root->Admin;
    // An element without content reads as nullopt and is printed as an empty pair of tags, since
    // the element itself is mandatory.
    EXPECT_EQ(admin.SystemId, std::nullopt);
    EXPECT_EQ(admin.OSName, "\r\n o&s ");
    EXPECT_EQ(admin.AttachmentMaxSize, 0);
    EXPECT_FALSE(reading.root->GetSentRequest(0)->StatePresent);  // DCAM_State is another name here
    // The CDATA section comes back as escaped text, <1> as &lt;1&gt;. AttachmentMaxSize was read
    // as 0 and isn't printed, and the unknown DCAM_State is gone.
    EXPECT_EQ(Printed(*reading.root),
              "<DataCenter_Requests><Admin><SystemId></SystemId><OSName>\r\n o&amp;s </OSName><OSVersion>v</OSVersion>"
              "<SWName>n</SWName><SWVersion>&lt;1&gt;</SWVersion><Protocol>p</Protocol></Admin>"
              R"(<SentRequest Type="W" SendTime="t" id="i"><Product Period="1" TimeStep="2" id="3">)"
              R"(<Coverage East="1.0" North="2.0" South="3.0" West="4.0"/><Object id="4"/></Product></SentRequest>)"
              "</DataCenter_Requests>");

    // The flag decides whether the part is printed. The Admin object itself is still there and
    // untouched.
    reading.root->AdminPresent = false;
    EXPECT_EQ(Printed(*reading.root).find("<Admin>"), std::string::npos);
}

TEST(DataRequests, FlaggedTextsArePrintedOnceFlagged) {
    Weather_Req_SentRequest_New request;
    request.SetType("Weather");
    request.SetSendTime("2026-12-29T10:15:00Z");
    request.SetId("{X}");
    request.SetStartDate("s");
    request.SetScheduledTime("c");
    request.SetHistoricalDate("h");
    request.SetFormat("grib");
    // Four optional texts have been set but none of them flagged, so just the three mandatory
    // attributes appear. The setters don't raise the flags.
    EXPECT_EQ(Printed(request),
              R"(<SentRequest Type="Weather" SendTime="2026-12-29T10:15:00Z" id="{X}"></SentRequest>)");
    request.StartDatePresent = request.ScheduledTimePresent = request.HistoricalDatePresent = request.FormatPresent =
        true;
    request.State = 0;
    request.StatePresent = true;
    // The order printed is that of the format and not of the calls: ScheduledTime comes before
    // StartDate although it was set after it. The State of 0 appears because it is flagged.
    EXPECT_EQ(Printed(request), R"(<SentRequest Type="Weather" SendTime="2026-12-29T10:15:00Z" id="{X}" State="0" )"
                                R"(ScheduledTime="c" StartDate="s" HistoricalDate="h" Format="grib"></SentRequest>)");

    // In the older form the times are numbers instead of texts, and the id is printed behind the
    // dates. A flagged StartDate of 0 is written as 0.0.
    Weather_Req_SentRequest older;
    older.SendTime = 45291.5;
    older.SetId("{Y}");
    older.StartDate = 0;
    older.StartDatePresent = true;
    EXPECT_EQ(Printed(older), R"(<SentRequest SendTime="45291.5" StartDate="0.0" id="{Y}"></SentRequest>)");
}

std::string ConfigurationWith(std::string_view content) {
    return "<Saved_Configuration>" + std::string(content) + "</Saved_Configuration>";
}
// The least a field needs. It may close at once and have neither value nor items, while a group in
// the short form is an error.
constexpr std::string_view kField = R"(<field ID="f" caption="c"/>)";

TEST(Configuration, ElementErrors) {
    const auto read = [](const std::string& text) {
        return MessageReading(&WeatherxmlAcceptor_::ReadSavedConfigurationDocument, text);
    };
    const std::string group = R"(<group ID="g" caption="c" filter="x">)" + std::string(kField) + "</group>";
    // The root needs at least one field and then at least one group, in that order; a group needs
    // at least one field and may go on with groups. Hence a lone field, a lone group, and a group
    // that holds nothing but a group fail with the same message, and a field after a group is met
    // with the demand for the closing tag.
    const std::pair<std::string, std::string_view> cases[] = {
        {ConfigurationWith(std::string(kField) + group), ""},
        {ConfigurationWith(kField), "At least one element expected in repetition"},
        {ConfigurationWith(group), "At least one element expected in repetition"},
        {ConfigurationWith(std::string(kField) + R"(<group ID="g" caption="c" filter="x">)" + group + "</group>"),
         "At least one element expected in repetition"},
        {ConfigurationWith(std::string(kField) + R"(<group ID="g" caption="c" filter="x">)" + std::string(kField) +
                           group + group + "</group>"),
         ""},
        {ConfigurationWith(std::string(kField) + R"(<group ID="g" caption="c"/>)"),
         "Mandatory attribute missing: filter in group"},
        {ConfigurationWith(std::string(kField) + R"(<group caption="c" filter="x"/>)"),
         "Mandatory attribute missing: ID in group"},
        {ConfigurationWith(std::string(kField) + R"(<group ID="g" filter="x"/>)"),
         "Mandatory attribute missing: caption in group"},
        {ConfigurationWith(std::string(kField) + R"(<group ID="g" caption="c" filter="x"/>)"), "Char expected: >\n"},
        {ConfigurationWith(R"(<field caption="c"/>)"), "Mandatory attribute missing: ID in field"},
        {ConfigurationWith(R"(<field ID="f"/>)"), "Mandatory attribute missing: caption in field"},
        {ConfigurationWith(R"(<field ID="f" caption="c" value="1" value="2"/>)"), "Duplicate attribute: value"},
        {ConfigurationWith(R"(<field ID="f" caption="c"><item caption="c" value="v"/></field>)"),
         "Mandatory attribute missing: ID in item"},
        {ConfigurationWith(R"(<field ID="f" caption="c"><item ID="i" value="v"/></field>)"),
         "Mandatory attribute missing: caption in item"},
        {ConfigurationWith(R"(<field ID="f" caption="c"><item ID="i" caption="c"/></field>)"),
         "Mandatory attribute missing: value in item"},
        {ConfigurationWith(std::string(kField) + group + std::string(kField)),
         "String expected: </Saved_Configuration>\n"},
        {"<Saved_Configuration/>", "Char expected: >\n"},
    };
    for (const auto& [text, message] : cases) EXPECT_EQ(read(text), message) << text;
}

TEST(Configuration, ReadChangedAndPrinted) {
    // The attributes stand out of order, and secret and hidden are unknown names. The first field
    // has items in both the long and the short form.
    const std::string text = ConfigurationWith(
        R"(<field caption="Proxy" ID="HTTPProxyPassword" secret="x" mask="*" type="password" value="old">)"
        R"(<item ID="1" caption="a" value="b"></item><item value="d" caption="c" ID="2"/></field>)"
        R"(<field ID="Timeout" caption="T" value="30"></field>)"
        R"(<group ID="A" caption="a" filter="f" hidden="1"><field ID="x" caption="y"/>)"
        R"(<group ID="B" caption="b" filter="f"><field ID="z" caption="w"/></group></group>)");
    const Reading reading = ReadWith(&WeatherxmlAcceptor_::ReadSavedConfigurationDocument, text);
    ASSERT_NE(reading.root, nullptr) << reading.message;
    EXPECT_EQ(reading.root->GetField(0)->GetItemCount(), 2);
    // Changes the tree between reading and printing, with characters that must be escaped in an
    // attribute.
    reading.root->GetField(0)->SetValue("new \"quoted\" > one");
    // A field is closed with a tag of its own even when it is empty, an item takes the short form.
    // The new value is escaped in print, the greater-than sign included, and the unknown
    // attributes are gone.
    EXPECT_EQ(Printed(*reading.root),
              "<Saved_Configuration>"
              R"(<field ID="HTTPProxyPassword" caption="Proxy" type="password" mask="*" )"
              R"(value="new &quot;quoted&quot; &gt; one"><item ID="1" caption="a" value="b"/>)"
              R"(<item ID="2" caption="c" value="d"/></field><field ID="Timeout" caption="T" value="30"></field>)"
              R"(<group ID="A" caption="a" filter="f"><field ID="x" caption="y"></field>)"
              R"(<group ID="B" caption="b" filter="f"><field ID="z" caption="w"></field></group></group>)"
              "</Saved_Configuration>");
    // Escaping must be undone exactly once on the way back, which gives the value as it was set.
    const Reading back = ReadWith(&WeatherxmlAcceptor_::ReadSavedConfigurationDocument, Printed(*reading.root));
    ASSERT_NE(back.root, nullptr) << back.message;
    EXPECT_EQ(back.root->GetField(0)->value, "new \"quoted\" > one");
}

TEST(Configuration, CharacterReferencesSurviveAWriteAndARead) {
    // 80 is P, 65 is A and hexadecimal 2F is the slash. The middle of the value, &amp;#66;, is an
    // escaped ampersand followed by plain text, so it reads as &#66; and must not be resolved a
    // second time into B.
    const std::string text = ConfigurationWith(R"(<field ID="p" caption="&#80;roxy" value="&#65;&amp;#66;&#x2F;"/>)"
                                               R"(<group ID="g" caption="c" filter="x"><field ID="f" caption="c"/>)"
                                               "</group>");
    const Reading reading = ReadWith(&WeatherxmlAcceptor_::ReadSavedConfigurationDocument, text);
    ASSERT_NE(reading.root, nullptr) << reading.message;
    EXPECT_EQ(reading.root->GetField(0)->value, "A&#66;/");
    const std::string printed = Printed(*reading.root);
    // The characters that came in as references go out as themselves; the ampersand is escaped
    // again. Were it left bare, the next reading would turn &#66; into B.
    EXPECT_NE(printed.find(R"(caption="Proxy" value="A&amp;#66;/")"), std::string::npos) << printed;
    const Reading back = ReadWith(&WeatherxmlAcceptor_::ReadSavedConfigurationDocument, printed);
    ASSERT_NE(back.root, nullptr) << back.message;
    EXPECT_EQ(back.root->GetField(0)->value, "A&#66;/");
    // From here on, reading and printing change nothing more.
    EXPECT_EQ(Printed(*back.root), printed);
}

// A control character that a reference brought in goes out as a reference again: as it stands, no XML reader would
// take the file.
TEST(Configuration, AControlCharacterGoesOutAsAReference) {
    const std::string text = ConfigurationWith(R"(<field ID="p" caption="c" value="a&#1;b&#31;c"/>)"
                                               R"(<group ID="g" caption="c" filter="x"><field ID="f" caption="c"/>)"
                                               "</group>");
    const Reading reading = ReadWith(&WeatherxmlAcceptor_::ReadSavedConfigurationDocument, text);
    ASSERT_NE(reading.root, nullptr) << reading.message;
    // The literal is split because a hexadecimal escape takes as many digits as follow: "\x01b"
    // would be the one character 0x1b.
    EXPECT_EQ(reading.root->GetField(0)->value,
              "a\x01"
              "b\x1f"
              "c");
    const std::string printed = Printed(*reading.root);
    // 31 is 0x1f, the last control character before the blank. Both references are written in
    // decimal.
    EXPECT_NE(printed.find(R"(value="a&#1;b&#31;c")"), std::string::npos) << printed;
    EXPECT_EQ(printed.find('\x01'), std::string::npos);
}

TEST(Configuration, NestingDeeperThanTheLimitIsRefused) {
    // Opens as many groups as asked, each with the field it needs, and closes them all again:
    // nested(2) is a field, two openings and two closings. The text is well formed at any depth
    // from 1 up, so depth is the one thing that can make it fail.
    const auto nested = [](int depth) {
        std::string groups;
        for (int i = 0; i < depth; ++i) groups += R"(<group ID="g" caption="c" filter="f"><field ID="f" caption="c"/>)";
        for (int i = 0; i < depth; ++i) groups += "</group>";
        return ConfigurationWith(std::string(kField) + groups);
    };
    // 150 levels lie under the limit of 200 and must still be read; 100'000 lie far beyond it and
    // must end in a message rather than exhaust the stack.
    EXPECT_NE(ReadWith(&WeatherxmlAcceptor_::ReadSavedConfigurationDocument, nested(150)).root, nullptr);
    const Reading deep = ReadWith(&WeatherxmlAcceptor_::ReadSavedConfigurationDocument, nested(100'000));
    EXPECT_EQ(deep.root, nullptr);
    EXPECT_EQ(deep.message, "Maximum nesting depth exceeded: 200\n");
}

TEST(FileInfo, ElementErrors) {
    const auto read = [](const std::string& text) {
        return MessageReading(&WeatherxmlAcceptor_::ReadWeatherFileInfoDocument, text);
    };
    // The attributes are the mandatory ones in a shuffled order, so the print at the end of the
    // test also shows that they are put back in theirs.
    const std::string attributes =
        R"(TimeStep="3" Period="72" Name="n" Description="d" StartDate="2" SendTime="1" FileName="f")";
    // The coverage here is the one with four sides, as in the requests, but the objects are those
    // of the subscription, as the name Sub_Object in the message shows. A second Coverage isn't
    // allowed, and the reader asks for the closing tag instead.
    const std::pair<std::string, std::string_view> cases[] = {
        {"<Weather_File_Info " + attributes + ">" + std::string(kReqCoverage) + "</Weather_File_Info>", ""},
        {"<Weather_File_Info " + attributes + "/>", "Char expected: >\n"},
        {"<Weather_File_Info " + attributes + "></Weather_File_Info>", "String expected: <Coverage\n"},
        {"<Weather_File_Info " + attributes + ">" + std::string(kReqCoverage) +
             R"(<Object Description="d" HeaderWeight="1" Name="n" Weight="1"/></Weather_File_Info>)",
         "Mandatory attribute missing: id in Sub_Object"},
        {"<Weather_File_Info " + attributes + ">" + std::string(kReqCoverage) + "<Coverage/>",
         "String expected: </Weather_File_Info>\n"},
        {R"(<Weather_File_Info SendTime="1">)", "Mandatory attribute missing: FileName in Weather_File_Info"},
        {R"(<Weather_File_Info FileName="f" SendTime="1" StartDate="1" Description="d" Name="n" Period="1">)",
         "Mandatory attribute missing: TimeStep in Weather_File_Info"},
        {R"(<Weather_File_Info FileName="f" FileName="g">)", "Duplicate attribute: FileName"},
        {"<Weather_File_InfoX>", "White space expected after TAG"},
    };
    for (const auto& [text, message] : cases) EXPECT_EQ(read(text), message) << text;

    const Reading reading =
        ReadWith(&WeatherxmlAcceptor_::ReadWeatherFileInfoDocument,
                 "<Weather_File_Info " + attributes + ">" + std::string(kReqCoverage) + "</Weather_File_Info>");
    ASSERT_NE(reading.root, nullptr);
    // Objects are optional in this document, unlike in a subscription's product. Asking an empty
    // list for its first entry gives null.
    EXPECT_EQ(reading.root->GetObjectCount(), 0);
    EXPECT_EQ(reading.root->GetObject(0), nullptr);
    EXPECT_EQ(Printed(*reading.root),
              R"(<Weather_File_Info FileName="f" SendTime="1.0" StartDate="2.0" Description="d" Name="n" Period="72" )"
              R"(TimeStep="3"><Coverage East="1.0" North="2.0" South="3.0" West="4.0"/></Weather_File_Info>)");
}

TEST(AnyDocument, NumberedErrors) {
    // The root is found letter by letter. Where several names are still possible, a wrong letter
    // gives a numbered error, with another number for each such place: after "<" it is 161, after
    // "<D" 160, after "<S" 156. Once one name is left, the rest of it is demanded as a string:
    // "<DC" can only go on with AM_Requests, so "<DCAM_Request " fails on that.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"x", "Other character expected (162)"},
        {"<Q", "Other character expected (161)"},
        {"<DX", "Other character expected (160)"},
        {"<DCAM_Request ", "String expected: AM_Requests\n"},
        {"<DataCentre", "String expected: taCenter_Requests\n"},
        {"<Saved_X", "Other character expected (155)"},
        {"<Sx", "Other character expected (156)"},
        {"<Save_", "String expected: ved_\n"},
        {"<Subscript", "String expected: bscription\n"},
        {"<Weather_Fil", "String expected: eather_File_Info\n"},
        {"", "Unexpected end of file"},
    };
    for (const auto& [text, message] : cases) {
        xmlBStringContext<std::string> context;
        context.AppendText(text);
        EXPECT_EQ(TheWeatherxmlAcceptor.ReadAnyDocument(context), nullptr) << text;
        EXPECT_EQ(MessageOf(context, text), message) << text;
    }
}

// The place in this list is the expected code less 7801, so the order of the lines is what is
// tested: 22 classes take the codes 7801 to 7822. The goldens rely on the same numbers.
TEST(Elements, TypeCodesCountFromTheFactorysFirstClass) {
    std::vector<std::unique_ptr<xmlBBase>> made;
    made.push_back(WeatherxmlFactory::CreateWeather_Sub_Coverage());
    made.push_back(WeatherxmlFactory::CreateWeather_Sub_Object());
    made.push_back(WeatherxmlFactory::CreateWeather_Sub_Period());
    made.push_back(WeatherxmlFactory::CreateWeather_Sub_TimeStep());
    made.push_back(WeatherxmlFactory::CreateWeather_Sub_Product());
    made.push_back(WeatherxmlFactory::CreateWeather_Sub());
    made.push_back(WeatherxmlFactory::CreateWeather_Sub_Main());
    made.push_back(WeatherxmlFactory::CreateWeather_File_Info());
    made.push_back(WeatherxmlFactory::CreateWeather_Req_Coverage());
    made.push_back(WeatherxmlFactory::CreateWeather_Req_Object());
    made.push_back(WeatherxmlFactory::CreateWeather_Req_SentProduct());
    made.push_back(WeatherxmlFactory::CreateWeather_Req_SentRequest());
    made.push_back(WeatherxmlFactory::CreateWeather_Req_Main());
    made.push_back(WeatherxmlFactory::CreateWeather_Req_Product());
    made.push_back(WeatherxmlFactory::CreateWeather_Req_SentRequest_New());
    made.push_back(WeatherxmlFactory::CreateWeather_Req_Admin());
    made.push_back(WeatherxmlFactory::CreateWeather_Req_Main_New());
    made.push_back(WeatherxmlFactory::CreateWeather_Sub_Req_Main());
    made.push_back(WeatherxmlFactory::CreateWeather_Cfg_Group());
    made.push_back(WeatherxmlFactory::CreateWeather_Cfg_Item());
    made.push_back(WeatherxmlFactory::CreateWeather_Cfg_Field());
    made.push_back(WeatherxmlFactory::CreateWeather_Cfg_Main());
    ASSERT_EQ(made.size(), 22u);
    for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->TypeCode(), 7801 + static_cast<int>(i)) << i;
}

TEST(Elements, ListsClonesAndAdoption) {
    Weather_Sub_Product product;
    EXPECT_EQ(product.GetObjectCount(), 0);
    EXPECT_EQ(product.GetObject(0), nullptr);
    // A null child is ignored and doesn't count.
    product.AddObject(nullptr);
    EXPECT_EQ(product.GetObjectCount(), 0);
    product.SetCoverage(WeatherxmlFactory::CreateWeather_Sub_Coverage());
    product.AddObject(WeatherxmlFactory::CreateWeather_Sub_Object());
    product.AddObject(WeatherxmlFactory::CreateWeather_Sub_Object());
    // The child list holds the adopted children last first; the single child set by its setter is not in it.
    EXPECT_EQ(product.FirstChild(), product.GetObject(1));
    // Two orders exist side by side: GetObject counts in the order of adding, while the sibling
    // links run from the newest child to the oldest.
    EXPECT_EQ(product.GetObject(1)->NextSibling(), product.GetObject(0));
    EXPECT_EQ(product.GetObject(0)->NextSibling(), nullptr);
    EXPECT_EQ(product.Coverage->Parent(), nullptr);

    const std::unique_ptr<xmlBBase> copy = product.Clone();
    // The cast rests on Clone giving an object of the same class, which the code 7805 confirms,
    // the fifth in the factory's list.
    auto& copied = static_cast<Weather_Sub_Product&>(*copy);
    EXPECT_EQ(copied.TypeCode(), 7805);
    EXPECT_EQ(copied.Coverage->Parent(), nullptr);
    // The objects are copied too and belong to the copy; links to the product's own objects would
    // be left hanging once the product is gone.
    EXPECT_EQ(copied.GetObject(0)->Parent(), &copied);
    EXPECT_NE(copied.GetObject(0), product.GetObject(0));

    Weather_Sub_Product other;
    // Adoption moves the links and not the ownership: the object stays in the product's list,
    // where GetObject(1) still finds it, while its parent is now the other product. The old parent
    // closes the gap, so its first child is now the remaining object.
    other.AdoptChild(product.GetObject(1));
    EXPECT_EQ(product.GetObject(1)->Parent(), &other);
    EXPECT_EQ(product.FirstChild(), product.GetObject(0));
    EXPECT_EQ(other.FirstChild(), product.GetObject(1));

    Weather_Sub_Object chained;
    // An object whose chain points to itself is left alone by AdoptChild and stays without a
    // parent.
    chained.chain = &chained;
    other.AdoptChild(&chained);
    EXPECT_EQ(chained.Parent(), nullptr);

    // Cloning into an object of another class is refused with false.
    Weather_Sub_Coverage wrongClass;
    EXPECT_FALSE(product.Clone(wrongClass));
}

TEST(Elements, ReplacingAnAdoptedChildLeavesNoLinkToIt) {
    const Reading reading = ReadWith(&WeatherxmlAcceptor_::ReadWeatherFileInfoDocument,
                                     R"(<Weather_File_Info FileName="f" SendTime="1" StartDate="1" Description="d" )"
                                     R"(Name="n" Period="1" TimeStep="1">)" +
                                         std::string(kReqCoverage) + "</Weather_File_Info>");
    ASSERT_NE(reading.root, nullptr);
    // The reader adopts the coverage, so it heads the child list. This differs from a coverage set
    // by SetCoverage, which gets no parent.
    EXPECT_EQ(reading.root->FirstChild(), reading.root->Coverage.get());
    // The old coverage is destroyed here, so it must be taken out of the child list first, or
    // FirstChild would point at freed memory. The new one isn't linked, which leaves the list
    // empty.
    reading.root->SetCoverage(WeatherxmlFactory::CreateWeather_Req_Coverage());
    EXPECT_EQ(reading.root->FirstChild(), nullptr);
    reading.root->AddObject(WeatherxmlFactory::CreateWeather_Sub_Object());
    // The added object is the only child; a link behind it could lead only to the coverage that is
    // gone.
    EXPECT_EQ(reading.root->FirstChild()->NextSibling(), nullptr);
}

}  // namespace
}  // namespace kestrova
