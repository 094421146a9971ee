/*
 * Tests three pieces of the chart installer's shell: the wrapper that turns an exception into a
 * message, the check that reports an unavailable chart loading mode, and the background window
 * that passes keyboard focus to the loader. The tests share no state.
 */
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>
#include <stdexcept>

#include "apps/chartinstaller/installer_shell.h"
#include "platform/ini_file.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

TEST(InstallerShell, AFailureUnlocksWhatWasLockedAndIsTold) {
    const std::function<void()> failing[] = {
        [] { throw std::runtime_error("The loader could not start"); },
        [] { throw 7; },
    };
    // A thrown value that is not a std::exception still counts as a failure, told with an empty
    // text; nullopt is left for a run without one.
    const std::optional<QString> told[] = {"The loader could not start", ""};
    for (int i = 0; i < 2; ++i) {
        bool locked = false;
        const std::optional<QString> failure = RunCatchingFailure([&] {
            locked = true;
            // The guard runs while the exception unwinds the callback, so locked is false again
            // before the failure is returned.
            const auto unlock = qScopeGuard([&] { locked = false; });
            failing[i]();
        });
        EXPECT_FALSE(locked);
        EXPECT_EQ(failure, told[i]);
    }
    EXPECT_EQ(RunCatchingFailure([] {}), std::nullopt);
}

TEST(InstallerShell, AConsoleSetForThePartnersChartLoadingIsToldOnce) {
    const TempFolder home;
    for (const auto& [settings, boxes] :
         {std::pair{"", 0}, {"[Setup]\nuse_ketrell_sdk=0\n", 0}, {"[Setup]\nuse_ketrell_sdk=1\n", 1}}) {
        home.Write("Kestrova.ini", settings);
        // New in each round, so the count covers that round's settings only.
        RecordedPrompts prompts;
        CheckChartLoadingMode(IniFile(home.Path("Kestrova.ini")), prompts);
        ASSERT_EQ(prompts.shown.size(), boxes) << settings;
        if (boxes == 0) continue;
        EXPECT_EQ(prompts.shown[0].title, "Holmvik");
        EXPECT_EQ(prompts.shown[0].text,
                  "Configured Ketrell chart loading mode is not available\nReverting to C-Map chart loading mode.");
    }
}

TEST(InstallerShell, AClickOnTheBackgroundGivesTheKeysBackToTheLoader) {
    TBgWin background;
    QLineEdit beside(&background);
    QWidget loader(&background);
    auto* field = new QLineEdit(&loader);
    loader.setLayout(new QVBoxLayout);
    loader.layout()->addWidget(field);
    background.SetLoaderWindow(&loader);
    background.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&background));
    // Focus starts in a field outside the loader, so finding it in the loader's field afterwards
    // must be the work of the click.
    beside.setFocus();
    ASSERT_TRUE(beside.hasFocus());

    QTest::mouseClick(&background, Qt::LeftButton, {}, QPoint(background.width() - 5, background.height() - 5));
    EXPECT_TRUE(field->hasFocus());
}

}  // namespace
}  // namespace kestrova
