/// Takes the program through the stages of its start-up.
#pragma once

#include <QObject>

#include "mainwindow/loop/step_table.h"
#include "mainwindow/loop/steps.h"

namespace kestrova {

struct ProgramState;

/// A fatal error or a switch-off ends it wherever it is.
class StagedStartup : public QObject {
    Q_OBJECT

public:
    explicit StagedStartup(ProgramState& program) : program_(program) {}

    void Add(Stage stage, Work work) { stages_.Add(stage, std::move(work)); }
    /// Returns at once. `prepare` runs before the first stage, and may add work to any.
    void Begin(Work prepare);

Q_SIGNALS:
    /// A line for the splash. A stage that takes long may emit lines of its own.
    void StepStarted(const QString& text);
    void Finished();
    /// An exception has ended the start-up: tell the operator this, and switch off.
    void Failed(const QString& title, const QString& text);

private:
    bool GoesOn() const;
    void RunLater(Work work);
    void RunStage(Stage stage);

    ProgramState& program_;
    StepTable<Stage> stages_;
};

}  // namespace kestrova
