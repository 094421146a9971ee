/*
 * Checks how texts are read from language files, chosen by a stored number and shown as error
 * messages. Files are written into a temporary folder first; ApplyStoredChoice then lists them,
 * loads the chosen one and corrects a number that names no file. The last test follows the signals
 * of a fatal error before and after its prompt is answered.
 */
#include "core/language/language.h"

#include "core/language/error_messages.h"
#include "core/settings/settings.h"
#include "core/startup/program_state.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

using testing::ElementsAre;

struct LanguageTest : testing::Test {
    TempFolder home;
    Settings settings;
    Language language{home.Folder(), settings};
};

TEST_F(LanguageTest, TheStoredChoiceIsAppliedAndEnglishComesFirst) {
    home.Write("english.lng", "[C-Map]\n109=Refused\n[AuxText]\n18=Start\n33=Final wp\n");
    // Extension and section name are found in either case, and the byte E6 is read as æ. The
    // quotes around text 17 are dropped and its bars become line breaks, while the bar in text 40
    // stays.
    home.Write("dansk.LNG", "[auxtext]\n17=\"a|b|c\"\n18=\n40=x|y\n[C-Map]\n109=N\xE6gtet\n");
    settings.language = 1;
    // Until the choice is applied the English text is used, whatever number is stored.
    EXPECT_EQ(language.ErrorText("C-Map", 109), "Refused");

    language.ApplyStoredChoice();
    EXPECT_THAT(language.Names(), ElementsAre("english", "dansk"));
    const MessageTexts& messages = language.Messages();
    EXPECT_EQ(messages[MessageText::kStopMonitoringQuestion], "a\r\n b\r\n c");
    EXPECT_EQ(messages[MessageText::kRouteSavedAs], "x|y");
    // An entry that is present but empty counts as empty and does not fall back. Text 33 is absent
    // from the second file, so there the English one is used.
    EXPECT_EQ(messages[MessageText::kStart], "");
    EXPECT_EQ(messages[MessageText::kFinalWaypoint], "Final wp");
    EXPECT_EQ(messages[MessageText::kStop], "!");
    EXPECT_EQ(messages[MessageText::kSyncUpdateNow], "Update now");
    EXPECT_EQ(language.ErrorText("C-Map", 109), "Nægtet");
    EXPECT_EQ(language.ErrorText("Server", 113), "Error:113");

    // Two files have the numbers 0 and 1, so 2 goes back to 0, the English file.
    settings.language = 2;
    language.ApplyStoredChoice();
    EXPECT_EQ(settings.language, 0);
}

TEST_F(LanguageTest, WithoutFilesNothingIsChosen) {
    language.ApplyStoredChoice();
    EXPECT_EQ(settings.language, -1);
}

TEST_F(LanguageTest, TheShippedEnglishIsComplete) {
    home.AddShippedFiles();
    language.ApplyStoredChoice();
    for (int i = 0; i < static_cast<int>(MessageText::kCount); ++i) {
        // A text missing everywhere can show as a single "!", so a length of more than 1 is asked
        // for.
        EXPECT_GT(language.Messages()[static_cast<MessageText>(i)].size(), 1) << i;
    }
    for (const int number : {101, 102, 103, 104, 105, 106, 107, 109, 110, 113, 115}) {
        EXPECT_FALSE(language.ErrorText("C-Map", number).startsWith("Error:")) << number;
    }
}

TEST_F(LanguageTest, AFatalErrorStopsAtOnceAndSwitchesOffOnceRead) {
    ProgramState program;
    RecordedPrompts prompts;
    ErrorMessages errors(language, program, prompts);
    QStringList events;
    QObject::connect(&errors, &ErrorMessages::FatalErrorRaised, [&] { events << "stop"; });
    QObject::connect(&errors, &ErrorMessages::FatalErrorConfirmed, [&] { events << "off"; });

    // A warning neither sets the stop flag nor raises a signal, even when it has been answered.
    errors.ShowErrorMessage("C-Map", 102, ErrorSeverity::kWarning);
    prompts.Answer(PromptAnswer::Ok);
    EXPECT_FALSE(program.FatalErrorStop);

    errors.ShowErrorMessage("Server", 106, ErrorSeverity::kFatal);
    // The flag is set before the prompt is answered, so work can stop while the message is still
    // being read.
    EXPECT_TRUE(program.FatalErrorStop);
    EXPECT_EQ(prompts.shown.back().title, "Server");
    EXPECT_THAT(events, ElementsAre("stop"));
    prompts.Answer(PromptAnswer::Ok);
    EXPECT_THAT(events, ElementsAre("stop", "off"));
}

}  // namespace
}  // namespace kestrova
