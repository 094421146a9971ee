#include "apps/helmdeck/station_area.h"

#include <gtest/gtest.h>

#include "core/language/language_file.h"
#include "core/language/message_texts.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

// What the archive reader reported reaches the officer as a box that says it, in the shipped language's words.
TEST(ImportResultBox, TellsEachReportWithItsText) {
    TempFolder home;
    home.AddShippedFiles();
    MessageTexts texts;
    texts.Load(LanguageFile(home.Folder(), "english"));
    const QString damaged = "The file holds a damaged record.";
    const QString replaced = "The imported route differs from the one in use.";
    const struct {
        ImportResultCode code;
        QString title;
        QString text;
        PromptIcon icon;
    } cases[] = {
        {ImportResultCode::kUnzipError, "grivlv.dat", "Error un-zip !", PromptIcon::Error},
        {ImportResultCode::kBadObject, "grivlv.dat", damaged, PromptIcon::Error},
        {ImportResultCode::kPointNoteTooLong, "grivlv.dat", "Error info-len !", PromptIcon::Error},
        {ImportResultCode::kBadIndexLine, "grivlv.dat Indexlines", damaged, PromptIcon::Error},
        {ImportResultCode::kObjectNoteTooLong, "grivlv.dat", "Error info-len !", PromptIcon::Error},
        {ImportResultCode::kChecksumError, "grivlv.dat", "CRC checksum error !", PromptIcon::Error},
        {ImportResultCode::kPrimaryRouteReplaced, "Warning Primary Route!", replaced, PromptIcon::Warning},
        {ImportResultCode::kSecondaryRouteReplaced, "Warning Secondary Route!", replaced, PromptIcon::Warning},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(static_cast<int>(expected.code));
        RecordedPrompts prompts;
        ShowImportResult(prompts, texts, expected.code);
        ASSERT_EQ(prompts.shown.size(), 1U);
        EXPECT_EQ(prompts.shown[0].title, expected.title);
        EXPECT_EQ(prompts.shown[0].text, expected.text);
        EXPECT_EQ(prompts.shown[0].icon, expected.icon);
    }
    RecordedPrompts quiet;
    ShowImportResult(quiet, texts, ImportResultCode::kNone);
    EXPECT_TRUE(quiet.shown.empty());
}

}  // namespace
}  // namespace kestrova
