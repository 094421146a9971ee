/*
 * Saves and reads back document files in a temporary folder and looks at the bytes and the
 * permissions that reach the disk. Callers deal in UTF-8, while a saved file is UTF-16.
 */
#include "xmlbind/document_files.h"

#include <sys/stat.h>

#include "support/test_support.h"

namespace kestrova {
namespace {

TEST(DocumentFiles, Utf16LittleEndianBehindAByteOrderMark) {
    TempFolder folder;
    const QString path = folder.Path("request.xml");
    ASSERT_TRUE(SaveUtf16File(path, "<a b=\"\xC2\xB0\"/>", FileAccess::kShared));
    // Two bytes of mark and ten characters of two bytes make 22; the length is given because the
    // text contains zero bytes.
    EXPECT_EQ(folder.Read("request.xml"), QByteArray("\xFF\xFE<\0a\0 \0b\0=\0\"\0\xB0\0\"\0/\0>\0", 22));
    EXPECT_EQ(ReadDocumentFile(path), "<a b=\"\xC2\xB0\"/>");
    folder.Write("plain.xml", "<a/>");
    EXPECT_EQ(ReadDocumentFile(folder.Path("plain.xml")), "<a/>");
    EXPECT_EQ(ReadDocumentFile(folder.Path("missing.xml")), std::nullopt);
}

TEST(DocumentFiles, PasswordsAreForTheOwnerAlone) {
    TempFolder folder;
    const QString path = folder.Path("configuration.xml");
    // The file exists with wider rights, so saving must narrow them too.
    folder.Write("configuration.xml", "old");
    ::chmod(path.toLocal8Bit().constData(), 0644);
    ASSERT_TRUE(SaveUtf16File(path, "<Saved_Configuration/>", FileAccess::kOwnerOnly));
    struct stat status {};
    ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// A break goes between two tags, but not next to text, inside an empty pair such as <d></d>, or
// where a line end already stands.
TEST(DocumentFiles, LineEndsAfterMarkupOnly) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<a><b x=\"1\"/><c>t&gt;u</c><d></d></a>", "<a>\r\n<b x=\"1\"/>\r\n<c>t&gt;u</c>\r\n<d></d>\r\n</a>\r\n"},
        {"<?xml version=\"1.0\"?>\n<a></a>", "<?xml version=\"1.0\"?>\n<a></a>\r\n"},
        {"<Admin><SystemId>s</SystemId></Admin>", "<Admin>\r\n<SystemId>s</SystemId>\r\n</Admin>\r\n"},
    };
    for (const auto& [text, broken] : cases) EXPECT_EQ(BreakLinesAfterMarkup(text), broken) << text;
}

}  // namespace
}  // namespace kestrova
