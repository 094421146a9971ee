/*
 * Checks how WeatherDLConfig turns a Saved_Configuration document into settings and writes them
 * back. SdkVersion is set before a load because it selects the layout, that is, which groups and
 * fields count. A load also keeps the parsed document, and a save puts the changed values into it,
 * so captions, masks and unknown groups survive. The helpers assemble small documents from nested
 * strings; the round-trip test uses a stored sample copied into a temporary folder.
 */
#include "datacentre/download_config.h"

#include <QFile>

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "xmlbind/document_files.h"
#include "xmlbind/weather_elements_generated.h"

namespace kestrova {
namespace {

// The value goes in unescaped, so callers must pass text that is already valid inside an
// attribute.
std::string Field(const std::string& id, const std::string& value) {
    return "<field ID=\"" + id + "\" caption=\"c\" value=\"" + value + "\"/>";
}
std::string Group(const std::string& id, const std::string& content) {
    return "<group ID=\"" + id + "\" caption=\"c\" filter=\"0\">" + content + "</group>";
}
/// The document needs a field and a group at its root; a group of no layout ends each one here.
std::string Configuration(const std::string& content) {
    return "<Saved_Configuration>" + content + Group("Extra", Field("Kept", "1")) + "</Saved_Configuration>";
}

// These values matter beyond a new record: the tests below expect them again when a field is
// missing, holds an unusable number, or when a load fails.
TEST(WeatherDLConfig, DefaultsOfANewRecord) {
    const WeatherDLConfig config;
    EXPECT_EQ(config.ProtocolType, 1);
    EXPECT_EQ(config.Host, 1);
    EXPECT_EQ(config.Timeout, 30);
    EXPECT_EQ(config.AttachmentSize, 1000);
    EXPECT_EQ(config.HTTPProxyType, 0);
    EXPECT_EQ(config.HTTPProxyPort, 3128);
    EXPECT_EQ(config.HTTPProxyAuthType, 2);
    EXPECT_EQ(config.SMTPServerPort, 25);
    EXPECT_EQ(config.POP3ServerPort, 110);
    EXPECT_TRUE(config.HttpAutoSendReceive && config.EnableBreakRecovery && config.SmtpAutoSendReceive &&
                config.FldRmAftDwnld && config.FileRmAftDwnld);
    EXPECT_EQ(config.POP3CheckReplyInterval, 5);
    EXPECT_EQ(config.HttpCheckReplyInterval, 20);
    EXPECT_EQ(config.MapiCheckReplyInterval, 5);
    EXPECT_EQ(config.SmtpTimeout, 30);
    for (const int size :
         {config.SmtpAttachmentSize, config.MapiAttachmentSize, config.FolderAttachmentSize, config.FileAttachmentSize})
        EXPECT_EQ(size, 1000);
    // The ending alone is compared, so this check does not depend on the server part of the
    // address.
    EXPECT_TRUE(config.HttpHost.endsWith("/datacenterx/DataCenter.asmx"));
    EXPECT_FALSE(config.Loaded);
    EXPECT_EQ(config.Document, nullptr);
}

TEST(WeatherDLConfig, NumbersAndTheirTests) {
    // Leading spaces and a sign are accepted, a trailing space is not. The prefixes $, x and 0X
    // mean hexadecimal, so $1F is 31 and x10 is 16. Text that is no number gives -1, as does
    // 2147483648, one above the largest int, while the smallest int still fits. A result of -1
    // therefore does not tell a bad text from a written -1.
    const struct {
        const char* text;
        int number;
    } numbers[] = {{"42", 42},
                   {"  -7", -7},
                   {"+3", 3},
                   {"$1F", 31},
                   {"x10", 16},
                   {"0X10", 16},
                   {"", -1},
                   {"12a", -1},
                   {"1 ", -1},
                   {"2147483648", -1},
                   {"-2147483648", INT32_MIN},
                   {"abc", -1},
                   {"$FFFFFFFF", -1}};
    for (const auto& n : numbers) EXPECT_EQ(ConfigurationNumber(n.text), n.number) << n.text;

    WeatherDLConfig config;
    config.SdkVersion = 402;
    ASSERT_TRUE(config.LoadFromXml(Configuration(
        Field("ProtocolType", "5") + Field("Host", "0") + Field("Timeout", "abc") +
        Group("HTTPGroup", Field("HttpAutoSendReceive", "True") + Field("EnableBreakRecovery", "1") +
                               Field("HTTPProxyType", "0") +
                               Group("HTTPProxy", Field("HTTPProxyPort", "-1") + Field("HTTPProxyAuthType", "0"))))));
    EXPECT_TRUE(config.Loaded);
    EXPECT_EQ(config.ProtocolType, 5);
    EXPECT_EQ(config.Host, 1);
    // "abc" converts to -1, which does not replace the default of 30. Host and HTTPProxyAuthType
    // likewise keep their defaults when the document says 0.
    EXPECT_EQ(config.Timeout, 30);
    // Switches behave differently from numbers: "True" and "1" do not count as true here, and the
    // field becomes false instead of keeping its default of true.
    EXPECT_FALSE(config.HttpAutoSendReceive);
    EXPECT_FALSE(config.EnableBreakRecovery);
    EXPECT_EQ(config.HTTPProxyType, 0);
    EXPECT_EQ(config.HTTPProxyPort, 3128);
    EXPECT_EQ(config.HTTPProxyAuthType, 2);
}

TEST(WeatherDLConfig, GroupsAreWalkedByTheirRules) {
    const std::string proxy = Group("HTTPProxy", Field("HTTPProxyServer", "proxy.local") +
                                                     Group("HTTPProxyCredentials", Field("HTTPProxyUser", "u")));
    // One document is read under two layouts below. The group Other is placed ahead of the proxy
    // group, a server name is given twice, and the first field of File is not the one the record
    // wants, so each walking rule shows in the results.
    const std::string text = Configuration(
        "<field ID=\"FldRmAftDwnld\" caption=\"no value\"/>" +
        Group("HTTPGroup", Field("HttpHost", "http://a/") + Group("Other", Field("HTTPProxyServer", "no")) + proxy) +
        Group("MAIL", Field("POP3CheckReplyInterval", "7") + Group("POP3", Field("POP3ServerName", "pop")) +
                          Group("SMTP", Field("SMTPServerName", "smtp") + Field("SMTPServerName", "last"))) +
        Group("Folder", "<field ID=\"FldRmAftDwnld\" caption=\"c\"/>" + Field("SendPath", "/send")) +
        Group("File", Field("Other", "x") + Field("FileRmAftDwnld", "false")));
    WeatherDLConfig first;
    first.SdkVersion = 404;
    ASSERT_TRUE(first.LoadFromXml(text));
    EXPECT_EQ(first.HTTPProxyServer, "");  // the proxy group is not the first nested one
    EXPECT_EQ(first.HttpHost, kDataCentreServiceUrl);
    EXPECT_EQ(first.POP3CheckReplyInterval, 7);
    EXPECT_EQ(first.POP3ServerName, "pop");
    // Of two fields with the same ID in a group, the later one wins.
    EXPECT_EQ(first.SMTPServerName, "last");
    EXPECT_EQ(first.SendPath, "/send");
    // Neither FldRmAftDwnld field has a value attribute, so the default of true stands.
    EXPECT_TRUE(first.FldRmAftDwnld);
    EXPECT_TRUE(first.FileRmAftDwnld);  // only the first field of File counts

    WeatherDLConfig second;
    second.SdkVersion = 405;
    ASSERT_TRUE(second.LoadFromXml(text));
    EXPECT_EQ(second.HttpHost, "http://a/");
    EXPECT_EQ(second.POP3CheckReplyInterval, 5);  // MAIL is not a group of this layout
    EXPECT_EQ(second.SMTPServerName, "");
    EXPECT_EQ(second.SendPath, "");
}

TEST(WeatherDLConfig, ASaveKeepsEverythingElseAndReadsBack) {
    TempFolder folder;
    const std::optional<QByteArray> golden = ReadWholeFile(SourcePath("tests/xmlbind/data/configuration.xml"));
    ASSERT_TRUE(golden);
    // The sample is copied first, so that the save below never writes to the source tree.
    const QString path = folder.Write("DCAM/configuration.xml", *golden);
    WeatherDLConfig config;
    ASSERT_TRUE(config.LoadFromFile(path));
    EXPECT_EQ(config.HTTPProxyPassword, "p\"ss<w>&rd");
    config.Timeout = 45;
    config.HTTPProxyUser = "mate & co";
    config.HTTPProxyPassword = "new\"<pass>";
    ASSERT_TRUE(config.SaveToFile(path));

    // The saved file contains the proxy password, so neither group nor others may have read
    // permission on it.
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    const std::string saved = *ReadDocumentFile(path);
    EXPECT_TRUE(saved.starts_with("<Saved_Configuration xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""));
    EXPECT_NE(saved.find("<item ID=\"0\" caption=\"HTTP\" value=\"0\"/>\r\n"), std::string::npos);
    EXPECT_NE(saved.find("<field ID=\"HTTPProxyServer\" caption=\"Server\" value=\"\"/>\r\n"), std::string::npos);
    EXPECT_NE(saved.find("mask=\"###\" value=\"45\"/>\r\n"), std::string::npos);
    EXPECT_NE(saved.find("<group ID=\"FOLDERGroup\" caption=\"Folder\" filter=\"2\">\r\n"), std::string::npos);
    EXPECT_TRUE(saved.ends_with("</Saved_Configuration>\r\n"));
    // Each tag must end its line. The new password contains a > too, so this loop would also fail
    // if that character were written unescaped inside the value.
    for (std::size_t at = saved.find('>'); at != std::string::npos; at = saved.find('>', at + 1))
        EXPECT_EQ(saved.substr(at + 1, 2), "\r\n");

    WeatherDLConfig back;
    ASSERT_TRUE(back.LoadFromFile(path));
    EXPECT_EQ(back.Timeout, 45);
    EXPECT_EQ(back.HTTPProxyUser, "mate & co");
    EXPECT_EQ(back.HTTPProxyPassword, "new\"<pass>");
    EXPECT_EQ(back.SendPath, "C:\\DCAM\\Send");
    // Saving what was just read must reproduce the text exactly, or the document would drift a
    // little with every load and save.
    std::string again;
    ASSERT_TRUE(back.SaveToXml(again));
    EXPECT_EQ(again, saved);
}

// The short declaration of the input is replaced by the full one, followed by CRLF and one more
// line feed. Only Host changes; settings such as Timeout, which the document has no field for, are
// not added, and the unknown group Extra comes out as it went in.
TEST(WeatherDLConfig, TheFirstLayoutWritesItsDeclaration) {
    WeatherDLConfig config;
    config.SdkVersion = 402;
    ASSERT_TRUE(config.LoadFromXml("<?xml version=\"1.0\"?>" + Configuration(Field("Host", "2"))));
    config.Host = 3;
    std::string text;
    ASSERT_TRUE(config.SaveToXml(text));
    EXPECT_EQ(text,
              "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"no\"?>\r\n\n<Saved_Configuration>\r\n"
              "<field ID=\"Host\" caption=\"c\" value=\"3\"/>\r\n<group ID=\"Extra\" caption=\"c\" filter=\"0\">\r\n"
              "<field ID=\"Kept\" caption=\"c\" value=\"1\"/>\r\n</group>\r\n</Saved_Configuration>\r\n");
}

TEST(WeatherDLConfig, FailuresKeepWhatTheirKindSays) {
    TempFolder folder;
    WeatherDLConfig config;
    EXPECT_FALSE(config.LoadFromXml(""));
    std::string text;
    // A save needs a document to put the values into. Here no load has succeeded and the path
    // holds no file either, so both forms of saving fail.
    EXPECT_FALSE(config.SaveToXml(text));
    EXPECT_FALSE(config.SaveToFile(folder.Path("none.xml")));
    EXPECT_FALSE(config.LoadFromFile(folder.Path("none.xml")));

    ASSERT_TRUE(config.LoadFromXml(Configuration(Field("ProtocolType", "5"))));
    // Text that cannot be parsed resets the record: ProtocolType falls from 5 to its default of 1
    // and the earlier document is dropped, so a later save cannot write stale content.
    EXPECT_FALSE(config.LoadFromXml("<Saved_Configuration><field"));
    EXPECT_FALSE(config.Loaded);
    EXPECT_EQ(config.ProtocolType, 1);
    EXPECT_EQ(config.Document, nullptr);

    // Without a document the save takes the file's own.
    const QString path =
        folder.Write("c.xml", QByteArray::fromStdString(Configuration(Field("ProtocolType", "1") +
                                                                      Group("HTTPGroup", Field("HttpTimeout", "1")))));
    // The file starts with an HttpTimeout of 1, so finding 12 afterwards shows that the record's
    // value, and not the file's, was saved.
    config.Timeout = 12;
    ASSERT_TRUE(config.SaveToFile(path));
    EXPECT_NE(ReadDocumentFile(path)->find("value=\"12\""), std::string::npos);
}

}  // namespace
}  // namespace kestrova
