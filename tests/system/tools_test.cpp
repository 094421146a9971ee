#include <QDir>

#include "support/spawned_program.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

struct ToolRun {
    int exit_code = -1;
    QString out;
    QString error;
};

/// Each developer tool, as it is called: asked for help, and given an option that it does not know.
struct ToolArguments : testing::TestWithParam<QStringList> {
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
        for (const TempFolder* folder : {&home, &here})
            names += QDir(folder->Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        return names;
    }

    TempFolder home;
    TempFolder here;
};

TEST_P(ToolArguments, HelpGoesToStandardOutputAndAnUnknownOptionIsRefused) {
    const ToolRun help = Start({"--help"});
    EXPECT_EQ(help.exit_code, 0) << help.error.toStdString();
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

}  // namespace
}  // namespace kestrova
