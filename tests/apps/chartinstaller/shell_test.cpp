#include <QScopeGuard>
#include <stdexcept>

#include "apps/chartinstaller/installer_shell.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

TEST(InstallerShell, AFailureUnlocksWhatWasLockedAndIsTold) {
    const std::function<void()> failing[] = {
        [] { throw std::runtime_error("The loader could not start"); },
        [] { throw 7; },
    };
    const std::optional<QString> told[] = {"The loader could not start", ""};
    for (int i = 0; i < 2; ++i) {
        bool locked = false;
        const std::optional<QString> failure = RunCatchingFailure([&] {
            locked = true;
            const auto unlock = qScopeGuard([&] { locked = false; });
            failing[i]();
        });
        EXPECT_FALSE(locked);
        EXPECT_EQ(failure, told[i]);
    }
    EXPECT_EQ(RunCatchingFailure([] {}), std::nullopt);
}

}  // namespace
}  // namespace kestrova
