/*
 * Runs the start-up as a chain of zero-delay timers: each stage queues the next once its own work
 * is done, so the event loop gets a turn in between. Every link goes through one wrapper that
 * checks the stop flags first and turns an exception into a fatal stop. Work has to be added
 * before its stage comes up.
 */
#include "mainwindow/loop/staged_startup.h"

#include <QTimer>

#include "core/startup/program_state.h"

namespace kestrova {
namespace {

// kChartSystem, kOpenPorts and kLanguage have no row, so they begin without a line for the splash.
constexpr std::pair<Stage, const char*> kSplashTexts[] = {
    {Stage::kLoadInitials, "Load initials"}, {Stage::kDaylight, "Daylight"},      {Stage::kSystemReady, "System Ready"},
    {Stage::kChartsReady, "Charts Ready"},   {Stage::kAllCreated, "All Created"}, {Stage::kMaximize, "Maximize"}};

}  // namespace

void StagedStartup::Begin(Work prepare) {
    RunLater([this, prepare = std::move(prepare)] {
        prepare();
        RunLater([this] { RunStage(Stage{}); });
    });
}

bool StagedStartup::GoesOn() const {
    return !program_.FatalErrorStop && !program_.ShuttingDown;
}

void StagedStartup::RunLater(Work work) {
    QTimer::singleShot(0, this, [this, work = std::move(work)] {
        try {
            if (GoesOn()) work();
        } catch (const std::exception& error) {
            program_.FatalErrorStop = true;
            // RunStage sets this state around the work of kLoadInitials, and an exception skips
            // the reset; that is how a failure in the settings is told from any other.
            if (program_.SetupLoadState == ProgramState::kApplyingSettings) {
                Q_EMIT Failed("Corrupted setup parameters", "Loading defaut. RESTART Kestrova ECS !");
            } else {
                Q_EMIT Failed("Kestrova ECS", error.what());
            }
        }
    });
}

void StagedStartup::RunStage(Stage stage) {
    for (const auto& [shown_at, text] : kSplashTexts) {
        if (shown_at == stage) Q_EMIT StepStarted(text);
    }
    const bool applies_settings = stage == Stage::kLoadInitials;
    if (applies_settings) program_.SetupLoadState = ProgramState::kApplyingSettings;
    stages_.Run(stage, [this] { return GoesOn(); });
    if (applies_settings) program_.SetupLoadState = ProgramState::kSettingsNotBeingApplied;
    // A piece of work may have raised a stop flag and cut the stage short; then DevicesReady must
    // not be set, nor the next stage queued.
    if (!GoesOn()) return;

    if (stage == Stage::kOpenPorts) program_.DevicesReady = true;
    if (stage == Stage::kMaximize) {
        Q_EMIT Finished();
    } else {
        RunLater([this, stage] { RunStage(static_cast<Stage>(static_cast<int>(stage) + 1)); });
    }
}

}  // namespace kestrova
