/*
 * Runs the tools and the demo script as separate processes and checks their exit codes and what
 * they print on each output stream. Each test parameter is a command line, to which Start adds the
 * arguments under test. The tools run between two empty temporary folders, one as working folder
 * and one as KESTROVA_HOME, which Written lists afterwards.
 */
#include <QDir>

#include "support/spawned_program.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

struct ToolRun {
    // Stays -1 when the tool did not start or end, which matches neither expected code, 0 nor 2.
    int exit_code = -1;
    QString out;
    QString error;
};

/// Each developer tool, as it is called: asked for help, and given an option that it does not know.
struct ToolArguments : testing::TestWithParam<QStringList> {
    // The first word of the parameter names the program and the rest lead its arguments:
    // {"charttool", "install"} with {"--help"} runs charttool install --help.
    ToolRun Start(const QStringList& extra) {
        SpawnedProgram tool;
        tool.SetWorkingFolder(here.Path());
        const QStringList command = GetParam();
        if (!tool.Start(ProgramPath(command.front()), command.mid(1) + extra, {"KESTROVA_HOME=" + home.Path()}) ||
            !tool.WaitForEnd(std::chrono::minutes(1))) {
            return {};
        }
        return {tool.ExitCode(), tool.Output(), tool.Errors()};
    }
    /// Whatever a tool was asked, these stay empty.
    QStringList Written() const {
        QStringList names;
        // Hidden entries count too, while "." and ".." are left out, as the list could otherwise
        // never be empty.
        for (const TempFolder* folder : {&home, &here})
            names += QDir(folder->Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        return names;
    }

    // Both runs of a test share these folders, so one look at the end covers both.
    TempFolder home;
    TempFolder here;
};

TEST_P(ToolArguments, HelpGoesToStandardOutputAndAnUnknownOptionIsRefused) {
    const ToolRun help = Start({"--help"});
    EXPECT_EQ(help.exit_code, 0) << help.error.toStdString();
    // Matches "Usage" as well as "usage".
    EXPECT_TRUE(help.out.contains("sage")) << help.out.toStdString();

    const ToolRun unknown = Start({"--no-such-option", "folder"});
    EXPECT_EQ(unknown.exit_code, 2);
    EXPECT_TRUE(unknown.error.contains("sage")) << unknown.error.toStdString();
    EXPECT_THAT(Written(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolArguments,
                         testing::Values(QStringList{"demochart"}, QStringList{"charttool"},
                                         QStringList{"charttool", "install"}, QStringList{"charttool", "draw"},
                                         QStringList{"voyagesim"}, QStringList{"soak"}));

/// The demo's script answers at once: it builds nothing for a question, nor where it cannot show the console.
TEST(DemoScript, SaysHowToStartAfreshAndThatItNeedsADisplay) {
    SpawnedProgram help;
    ASSERT_TRUE(help.Start(SourcePath("scripts/run"), {"--help"}));
    ASSERT_TRUE(help.WaitForEnd());
    EXPECT_EQ(help.ExitCode(), 0);
    EXPECT_THAT(help.Output().toStdString(), testing::HasSubstr("--fresh"));

    SpawnedProgram blind;
    ASSERT_TRUE(blind.Start(SourcePath("scripts/run"), {}, {"DISPLAY=", "WAYLAND_DISPLAY="}));
    ASSERT_TRUE(blind.WaitForEnd(std::chrono::seconds(10))) << "it went on without a display";
    EXPECT_EQ(blind.ExitCode(), 1);
    EXPECT_THAT(blind.Errors().toStdString(), testing::HasSubstr("needs a display"));
    EXPECT_THAT(blind.Output().toStdString(), testing::IsEmpty()) << "it began to build";
}

}  // namespace
}  // namespace kestrova
