/*
 * Loads small subscription documents into WeatherSub and checks the order of products, the
 * defaults of their fields and what remains after a failed load. Product and Document build the
 * XML, SubscriptionFile puts it on disk, and LoadFromFile reads it back. The last test checks the
 * date conversion on its own, whose limits also explain why some products are left out.
 */
#include "datacentre/weather_sub.h"

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "xmlbind/document_files.h"

namespace kestrova {
namespace {

/// A product with what the document needs; the rest given by the caller.
std::string Product(
    int id, const std::string& extra = {}, const std::string& coverage = R"(North="60" South="-10")",
    const std::string& body = R"(<Object Description="d" HeaderWeight="2000" Name="Wind" Weight="100" id="4"/>
<TimeStep Value="6"/><Period Value="3"/>)",
    const std::string& valid = "47000.5") {
    // The extra and coverage texts are inserted as they are, so an empty string omits those
    // attributes and lets a test see the defaults.
    return "<Product Name=\"P" + std::to_string(id) + "\" Description=\"About " + std::to_string(id) +
           "\" Scheduled=\"1\" Valid=\"" + valid + "\" id=\"" + std::to_string(id) + "\" " + extra +
           "><Coverage Area=\"400\" Name=\"Atlantic\" " + coverage + "/>" + body + "</Product>";
}

std::string Document(const std::string& products) {
    return "<?xml version=\"1.0\"?>\n<Saved_Weather_Download_Subscription><Weather_Subscription>" + products +
           "</Weather_Subscription></Saved_Weather_Download_Subscription>";
}

// Write uses one fixed name, so each document replaces the one before it in the same folder.
struct SubscriptionFile {
    TempFolder folder;
    QString Write(const std::string& text) const {
        return folder.Write("Subscription.xml", QByteArray::fromStdString(text));
    }
};

TEST(WeatherSub, ProductOrderPrefersTheListThenAscendingIds) {
    // Id 9 is on the preferred list and comes first; the others follow in ascending order, so 10,
    // 1, 9 gives 9, 1, 10. A repeated id appears once.
    const struct {
        std::vector<int> ids;
        std::vector<int> order;
    } cases[] = {{{3, 9, 20}, {9, 3, 20}}, {{10, 1, 9}, {9, 1, 10}}, {{5, 5}, {5}}};
    for (const auto& c : cases) {
        std::string products;
        for (const int id : c.ids) products += Product(id);
        SubscriptionFile file;
        WeatherSub sub;
        ASSERT_TRUE(sub.LoadFromFile(file.Write(Document(products))));
        EXPECT_TRUE(sub.Loaded);
        EXPECT_EQ(sub.ProductOrder, c.order);
    }
}

TEST(WeatherSub, ProductsTakeTheirFieldsAsTheRulesSay) {
    // Two objects share id 4, and the later one wins. Ids 16 and 17 do not reach the result, while
    // the repeated time step of 6 is kept.
    const std::string objects = R"(<Object Description="a" HeaderWeight="1" Name="First" Weight="1" id="4"/>
<Object Description="x" HeaderWeight="1" Name="Sixteen" Weight="1" id="16"/>
<Object Description="y" HeaderWeight="1" Name="Seventeen" Weight="1" id="17"/>
<Object Description="b" HeaderWeight="7" Name="Second" Weight="9" id="4"/>
<TimeStep Value="6"/><TimeStep Value="3"/><TimeStep Value="6"/><Period Value="5"/>)";
    SubscriptionFile file;
    const std::string products =
        Product(5, "", "North=\"1\"", objects) +  // replaced whole by the next
        Product(5, R"(history_days="4")", R"(North="60" width="2.5" height="1.5")", objects) +
        Product(7, "", R"(GUID="{g}" East="0" West="0")") +
        Product(
            8, "", "",
            R"(<Object Description="d" HeaderWeight="1" Name="W" Weight="1" id="4"/><TimeStep Value="6"/><Period Value="3"/>)",
            "3000000");
    // The same document is read under both versions: history_days and width are taken at 405 and
    // stay 0 at 402.
    for (const int sdk : {402, 405}) {
        WeatherSub sub;
        sub.SdkVersion = sdk;
        ASSERT_TRUE(sub.LoadFromFile(file.Write(Document(products))));
        // Product 8 is dated 3000000, past the last convertible date, so it is left out without
        // failing the load.
        EXPECT_EQ(sub.ProductOrder, (std::vector<int>{5, 7}));  // 8 has no valid date
        const WeatherSub_Product& five = sub.Products.at(5);
        EXPECT_EQ(five.North, 60);
        // North alone is given, so South is 0; the absent East and West widen to the whole globe.
        EXPECT_EQ(five.South, 0);
        EXPECT_EQ(five.East, 180);
        EXPECT_EQ(five.West, -180);
        EXPECT_EQ(five.Valid, 47000.5);
        ASSERT_EQ(five.Objects.size(), 1u);
        EXPECT_EQ(five.Objects.at(4).Name, "Second");
        EXPECT_EQ(five.Objects.at(4).Weight, 9);
        EXPECT_EQ(five.TimeSteps, (std::vector<int>{6, 3, 6}));
        EXPECT_EQ(five.Periods, (std::vector<int>{5}));
        EXPECT_EQ(five.HistoryDays, sdk >= 405 ? 4 : 0);
        EXPECT_EQ(five.Width, sdk >= 405 ? 2.5 : 0);
        EXPECT_EQ(five.CoverageGuid, "");
        const WeatherSub_Product& seven = sub.Products.at(7);
        EXPECT_EQ(seven.CoverageGuid, "{g}");
        // With neither North nor South given the range is 80 to -80. East and West both 0 count as
        // unset and also become 180 and -180.
        EXPECT_EQ(seven.North, 80);
        EXPECT_EQ(seven.South, -80);
        EXPECT_EQ(seven.East, 180);
        EXPECT_EQ(seven.West, -180);
    }
}

TEST(WeatherSub, FailuresLeaveTheModelAsTheirKindSays) {
    SubscriptionFile file;
    WeatherSub sub;
    EXPECT_FALSE(sub.LoadFromFile(file.folder.Path("missing.xml")));
    ASSERT_TRUE(sub.LoadFromFile(file.Write(Document(Product(1)))));

    // Missing: nothing changes.
    EXPECT_FALSE(sub.LoadFromFile(file.folder.Path("missing.xml")));
    EXPECT_TRUE(sub.Loaded);
    // Empty: not loaded, the products kept.
    EXPECT_FALSE(sub.LoadFromFile(file.Write("")));
    // The old products are still there, so Loaded, and not the number of products, tells whether
    // the last load worked.
    EXPECT_FALSE(sub.Loaded);
    EXPECT_EQ(sub.Products.size(), 1u);
    // A product without its periods does not parse: empty.
    EXPECT_FALSE(sub.LoadFromFile(file.Write(Document(Product(
        1, "", "", R"(<Object Description="d" HeaderWeight="1" Name="W" Weight="1" id="4"/><TimeStep Value="6"/>)")))));
    EXPECT_FALSE(sub.Loaded);
    EXPECT_TRUE(sub.Products.empty());
    EXPECT_TRUE(sub.ProductOrder.empty());
    // No convertible date: loaded, but nothing in it.
    ASSERT_TRUE(sub.LoadFromFile(file.Write(Document(Product(
        1, "", "",
        R"(<Object Description="d" HeaderWeight="1" Name="W" Weight="1" id="4"/><TimeStep Value="6"/><Period Value="3"/>)",
        "-700000")))));
    // -700000 lies before the earliest convertible date. That drops the product but not the
    // document, so the load succeeds with an empty list.
    EXPECT_TRUE(sub.Loaded);
    EXPECT_TRUE(sub.Products.empty());
}

TEST(WeatherSub, Utf16FilesOfEitherByteOrderLoad) {
    SubscriptionFile file;
    std::string text = Document(Product(9));
    // 8 is the length of "Atlantic". The new name has characters of two and three bytes in UTF-8,
    // which a wrong decoding would garble.
    text.replace(text.find("Atlantic"), 8, "Côte d’Azur");
    WeatherSub sub;
    ASSERT_TRUE(sub.LoadFromFile(file.folder.Write("le.xml", ToUtf16File(text))));
    EXPECT_EQ(sub.Products.at(9).CoverageName, QString::fromUtf8("Côte d’Azur"));
    // The same bytes in the other order.
    QByteArray big = ToUtf16File(text);
    // Swapping the two bytes of each UTF-16 unit reverses the byte order of the whole file,
    // including a byte order mark if it has one.
    for (qsizetype at = 0; at + 1 < big.size(); at += 2) std::swap(big[at], big[at + 1]);
    WeatherSub other;
    ASSERT_TRUE(other.LoadFromFile(file.folder.Write("be.xml", big)));
    EXPECT_EQ(other.Products.at(9).CoverageName, QString::fromUtf8("Côte d’Azur"));
}

TEST(WeatherSub, AutomationDatesKeepTheSecond) {
    EXPECT_EQ(AutomationDateToSecond(39743.5), 39743.5);
    EXPECT_EQ(AutomationDateToSecond(-1.25), -1.25);
    // Automation dates run from -657434, in the year 100, to the end of 9999, day 2958465. Values
    // outside give no date.
    EXPECT_EQ(AutomationDateToSecond(3000000), std::nullopt);
    EXPECT_EQ(AutomationDateToSecond(-657435), std::nullopt);
    // 0.4 of a second is rounded away, leaving exactly day 1.
    EXPECT_EQ(*AutomationDateToSecond(1.0 + 0.4 / 86400), 1.0);
}

}  // namespace
}  // namespace kestrova
