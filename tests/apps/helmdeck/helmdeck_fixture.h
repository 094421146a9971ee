/// The whole program in a folder of its own, on a clock that the test moves, started and waited for.
#pragma once

#include <memory>

#include "apps/helmdeck/areas.h"
#include "apps/helmdeck/helmdeck.h"
#include "demochart/demo_chart.h"
#include "support/spawned_program.h"
#include "support/test_support.h"

namespace kestrova {

class HelmdeckTest : public testing::Test {
protected:
    HelmdeckTest() { home.AddShippedFiles(); }

    /// Makes the folder a new console whose database "ENC" holds the demo chart, as `scripts/new-console` does.
    [[nodiscard]] bool MakeDemoConsole() {
        return WriteDemoChart(home.Path("demo")) &&
               RunProgram(SourcePath("scripts/new-console"), {home.Path(), home.Path("demo")},
                          {"KESTROVA_BIN=" + ProgramPath("")}) == 0;
    }

    /// Once the test has put into the folder what the program is to find there.
    [[nodiscard]] bool Start() {
        program = std::make_unique<Helmdeck>(home.Folder(), clock, nullptr);
        QObject::connect(&Shared().startup, &StagedStartup::Finished, [this] { started = true; });
        return WaitUntil([this] { return started; });
    }

    Console& Shared() { return program->Shared(); }
    Areas& Built() { return *program->BuiltAreas(); }

    TempFolder home;
    ManualClock clock;
    bool started = false;
    std::unique_ptr<Helmdeck> program;
};

}  // namespace kestrova
